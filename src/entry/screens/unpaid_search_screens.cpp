/*
 * Lets the clerk find a parcel in the customer's unpaid-tax files and starts an entry from it.
 * Both dialogs run through one template and differ in their columns, opening rows and search
 * function; each answers the key of the picked row. The import reads the files, shows the dialog
 * that fits the customer, builds the parcel from the same rows by that key and hands it to the
 * entry. The search functions hold the rows by reference, so the rows must outlive the dialog.
 */
#include "entry/screens/unpaid_search_screens.h"

#include "base/text.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "store/office_tables.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace velkor {
namespace {

/// The search box, the choice of what to search by, the list and the two ways out that both screens share.
template <class Row>
std::optional<QString> runSearch(Desk desk, const QString& name, const QString& caption, const QStringList& by,
                                 std::vector<GridColumn<Row>> columns,
                                 const std::function<void(Grid<Row>&, const QString&, const QString&)>& search,
                                 const std::vector<Row>& opening, const QStringList& neverOffered = {})
{
    Screen screen(desk.window, name, caption, Screen::Dialog);
    auto* text = new TextField(40, TextField::Capitals);
    text->setObjectName("searchText");
    auto* searchBy = choice(by, [](const QString&) {});
    searchBy->setObjectName("searchBy");
    // Shown, so that the clerk sees it exists, but never to be chosen.
    for (const QString& disabled : neverOffered) {
        searchBy->addItem(disabled);
        // QComboBox has no call of its own to disable an entry, so this goes through its item
        // model. The entry just added is the last one, at count() - 1.
        if (auto* entries = qobject_cast<QStandardItemModel*>(searchBy->model()))
            entries->item(searchBy->count() - 1)->setEnabled(false);
    }
    auto* list = new Grid<Row>(std::move(columns));
    list->setObjectName("SerialList");
    list->setMinimumSize(760, 300);
    list->setRows(opening);
    std::optional<QString> chosen;
    auto* find = button("Search", [&] { search(*list, text->value(), searchBy->currentText()); });
    text->onEnter([&] { search(*list, text->value(), searchBy->currentText()); });
    screen.setBody(
        column({row({captioned({{"Search For", text}, {"Search By", searchBy}}), find, spare}), growing(list)}));
    screen.setWayBack("Quit");
    screen.addAction(button(
        "Select parcel and exit",
        [&] {
            // The dialog closes even when no row is current, and the answer is then empty, just as
            // after "Quit".
            if (const Row* row = list->current())
                chosen = row->key();
            screen.finish();
        },
        "primary"));
    screen.startAt(text);
    screen.run();
    return chosen;
}

} // namespace

std::optional<QString> searchSerialList(Desk desk, const std::vector<SerialListRow>& rows)
{
    using Row = SerialListRow;
    // A member pointer cannot name one element of the address array, so each address column reads
    // through a small function that remembers its line.
    auto addr = [](int line) { return [line](const Row& row) { return row.addr[size_t(line)]; }; };
    return runSearch<Row>(
        desk, "seriallistsearch", "Serial List Search", {"Sbl", "Owner"},
        {{"Town", &Row::town_name, 60},
         {"Taxmap Number", &Row::sbl, 140},
         {"Owner 1", &Row::owner1, 180},
         {"Address 1", addr(0), 160},
         {"Address 2", addr(1), 160}},
        [&rows](Grid<Row>& list, const QString& text, const QString& by) {
            // The three arguments select the overload that searches rows, not this dialog. It
            // keeps every parcel in the list and answers a position; with 40 parcels and a text
            // that sorts after them all, that is 40, one past the last row.
            auto found = velkor::searchSerialList(rows, text, by == "Owner");
            list.setRows(std::move(found.rows));
            list.goTo(int(found.found));
        },
        rows);
}

std::optional<QString> searchTaxbase(Desk desk, const std::vector<TaxbaseRow>& rows)
{
    using Row = TaxbaseRow;
    return runSearch<Row>(desk, "sarnothsearch", "DLQT Search", {"Swis + Taxmap", "Owner"},
                          {{"Swiss", &Row::swiss, 80},
                           {"Printkey", &Row::printkey, 160},
                           {"Acntno", &Row::acntno, 100},
                           {"Owner", &Row::owner, 240}},
                          [&rows](Grid<Row>& list, const QString& text, const QString& by) {
                              // Here the list is narrowed to the matching rows. It opens empty, so
                              // there is nothing to pick before the first search.
                              list.setRows(velkor::searchTaxbase(rows, text, by == "Owner"));
                              list.goTo(0);
                          },
                          {}, {"Account"});
}

bool importUnpaidParcel(Desk desk, PendingEntry& entry)
{
    Session& session = desk.session;
    if (!session.workstationDb().hasColumn(tables::cetupfil.name, "unpaid_dir"))
        throw Refusal(
            "The program needs a special update and the Unpaid Directory needs to be set in order to use this.",
            "Special Update Needed", Icon::Warning);
    // A blank directory setting is refused by this constructor, before any file is read or dialog
    // shown.
    const UnpaidTaxFiles files(session.workstation().unpaid_dir);
    const bool kestrow = session.profile().is(Kestrow);
    UnpaidParcel parcel;
    QString parcel_no;
    std::optional<Municipality> town;
    if (kestrow) {
        const auto rows = files.serialList();
        const auto key = searchSerialList(desk, rows);
        if (!key || key->isEmpty())
            return false;
        parcel = serialListParcel(rows, *key);
        parcel_no = parcel.town.trimmed() + parcel.mapNumber.trimmed();
        town = municipalityByTown(session.db(), parcel.town);
    } else {
        const auto rows = files.taxbase();
        // The history is read before the dialog opens, so an unreadable file is reported before
        // the clerk has searched for anything.
        const auto history = files.taxHistory();
        const auto key = searchTaxbase(desk, rows);
        if (!key || key->isEmpty())
            return false;
        parcel = taxbaseParcel(rows, history, *key);
        parcel_no = parcel.mapNumber.trimmed();
        // The town field holds a code in this file, so the municipality is found by number and not
        // by name as above.
        town = municipalityByCode(session.db(), leadingNumber(parcel.town));
    }
    // An unknown municipality does not stop the import; an empty name is passed instead. The
    // warning does not change the result either, since a parcel was picked.
    if (!entry.import(parcel, importedOwner(parcel), parcel_no, town ? town->cty_twn_nm.trimmed() : QString()))
        desk.window.message("This parcel has no tax due at this time.", "No Tax Due", Icon::Warning);
    return true;
}

} // namespace velkor
