/*
 * Lets the clerk find a contract by typing into one of four boxes or by picking from a coloured
 * list. Leaving a filled box runs its search, and pickContract() either takes the single contract
 * found or opens the list at the place the search reached. The contract screens set their answer
 * before they finish, and the caller reads it with found() after run(). The parcel list works
 * apart from this path and answers with a whole parcel.
 */
#include "review/screens/find_contract_screen.h"

#include "forms/theme.h"

namespace velkor {
namespace {

QWidget* swatch(const StatusColour& colour)
{
    auto* shown = new QLabel;
    shown->setFixedSize(18, 18);
    shown->setStyleSheet(QString("background: rgb(%1, %2, %3); border: 1px solid #8E99A7; border-radius: 3px;")
                             .arg(colour.red)
                             .arg(colour.green)
                             .arg(colour.blue));
    return shown;
}

QWidget* legend()
{
    std::vector<Item> lines;
    // Each caption must equal the legend text of an entry in statusLegend(), because the entry
    // found is used directly for the swatch. Change the two together.
    for (const char* caption : {"- Pending", "- Active", "- Paid in Full", "- Defaulted", "- Bankrupt"}) {
        const auto& all = statusLegend();
        const auto colour = std::ranges::find(all, QString(caption), &StatusColour::legend);
        lines.emplace_back(row({swatch(*colour), label(caption), spare}));
    }
    lines.emplace_back(spare);
    return group("Status", column(lines));
}

} // namespace

// Keeps its own copy of the search result but only a reference to the search, which must outlive
// the screen. The answer starts as QuitList, so a list that closes without a choice counts as
// quitting.
ContractListScreen::ContractListScreen(Desk desk, const ContractSearch& search, const SearchResult& from)
    : Screen(desk.window, "cbrowse", "Select Contract"), search_(search), from_(from),
      contracts_(new Grid<Contract>({GridColumn<Contract>("Owner", &Contract::owner, 330),
                                     GridColumn<Contract>("Owner Address", &Contract::addr_1, 420),
                                     GridColumn<Contract>("Execution Date", &Contract::execution_, 140),
                                     GridColumn<Contract>("Contract #", &Contract::ctl_no, 120)}))
{
    contracts_->setObjectName("contracts");
    contracts_->colourRows([](const Contract& contract) {
        const StatusColour& colour = statusColour(contract);
        return QColor(colour.red, colour.green, colour.blue);
    });
    auto* select = button(
        "Select Highlighted Contract",
        [this] {
            const Contract* row = contracts_->current();
            // The number is trimmed here, so callers get it without padding. Without a current row
            // it is empty.
            found_ = {FoundContract::Left::Chosen, row ? row->ctl_no.trimmed() : QString()};
            finish();
        },
        "primary");
    // Choosing a row goes through the button's click, so both ways give the same answer.
    contracts_->onChosen([select] { select->click(); });
    auto* deleted = button("Show Deleted", [this] { list(true); });
    setBody(row({growing(contracts_), column({legend(), row({deleted, spare})})}));
    setWayBack("Quit Look-Up", [this] {
        found_ = {FoundContract::Left::QuitList, {}};
        finish();
    });
    addAction(select);
    startAt(contracts_);
    list(false);
}

// Fills the grid in the order that the search used. After an owner search that reached SMITH, the
// list opens at SMITH; if the clerk moves to SMYTHE and presses Show Deleted, it is filled again
// from SMYTHE, so the place is kept.
void ContractListScreen::list(bool withDeleted)
{
    const QString tag = from_.tag.isEmpty() ? QString() : from_.tag;
    const Pager<Contract> pager = search_.pager(tag, withDeleted);
    const Contract* now = contracts_->current();
    // The starting value must be of the field the list is ordered by: the owner, the first address
    // line or else the contract number. The current row counts only when deleted contracts are
    // asked for; otherwise the place comes from the search.
    const Value at = now && withDeleted ? Value(tag == "owner"     ? now->owner
                                                : tag == "address" ? now->addr_1
                                                                   : now->ctl_no)
                                        : from_.from;
    // With no order named, or a place that is not text, there is nothing to start from, and the
    // first page is shown.
    if (tag.isEmpty() || at.kind() != Value::Kind::Text)
        contracts_->showFirstPage(pager);
    else
        contracts_->showPageFrom(pager, at);
}

ParcelListScreen::ParcelListScreen(Desk desk)
    : Screen(desk.window, "cbrowse2", "Select Parcel"),
      parcels_(new Grid<Parcel>({GridColumn<Parcel>("Contract #", &Parcel::ctl_no, 120),
                                 GridColumn<Parcel>("Tax Map Number", &Parcel::parcel_no, 260),
                                 GridColumn<Parcel>("Property Address", &Parcel::property_a, 420)}))
{
    parcels_->setObjectName("parcels");
    auto* select = button(
        "Select Highlighted Parcel",
        [this] {
            // The row is copied into the answer, so it stays valid after the grid is gone. Without
            // a current row the answer stays empty, as after Quit Look-Up.
            if (const Parcel* row = parcels_->current())
                found_ = *row;
            finish();
        },
        "primary");
    parcels_->onChosen([select] { select->click(); });
    setBody(row({growing(parcels_)}));
    setWayBack("Quit Look-Up");
    addAction(select);
    startAt(parcels_);
    parcels_->showFirstPage(Pager<Parcel>(desk.session.db(), tables::prop_det, "printkey"));
}

FindContractScreen::FindContractScreen(Desk desk, const ContractSearch& search, const QString& browse_title)
    : Screen(desk.window, "csearch", browse_title), desk_(desk), search_(search)
{
    auto* owner = new TextField(30, TextField::Capitals);
    auto* address = new TextField(30);
    auto* taxMap = new TextField(30);
    auto* number = new TextField(20);
    owner->setObjectName("own_name");
    address->setObjectName("s_address");
    taxMap->setObjectName("map_no");
    number->setObjectName("contract_num");
    // The search is handed in as a function, not as a pointer to a member: GCC 12 with the address sanitizer stored
    // the screen's address wrongly in a handler that captured one, and leaving the box then crashed.
    using Search = std::function<SearchResult(const QString&)>;
    // Ties one box to one search. A blank box does nothing when left, so the clerk can tab from
    // owner to address without starting a search. The text is trimmed for that test only; the
    // search gets it as typed.
    const auto searching = [this](TextField* field, Search how) {
        field->onLeft([this, field, how = std::move(how)] {
            if (!field->value().trimmed().isEmpty())
                searched(how(field->value()));
        });
    };
    searching(owner, [this](const QString& text) { return search_.byOwner(text); });
    searching(address, [this](const QString& text) { return search_.byAddress(text); });
    searching(taxMap, [this](const QString& text) { return search_.byTaxMap(text); });
    searching(number, [this](const QString& text) { return search_.byNumber(text); });
    auto* fields =
        captioned({{"Owner", owner}, {"Address", address}, {"Tax Map Number", taxMap}, {"Contract Number", number}});
    setBody(
        centred(group("Search by.....", column({fields, label("Type into one box and press Enter.", "note")})), 520));
    // Returned differs from QuitList: the contract loop always ends on Returned, but after
    // QuitList it ends only for rapid payments and otherwise opens this dialog again.
    setWayBack("Return to Previous Screen", [this] {
        found_ = {FoundContract::Left::Returned, {}};
        finish();
    });
    startAt(owner);
}

// The pick list, if needed, runs while this dialog is still open. The dialog then closes whatever
// the answer was, and quitting the list is passed on to the caller.
void FindContractScreen::searched(const SearchResult& result)
{
    found_ = pickContract(desk_, search_, result);
    finish();
}

// The contract loop also calls this directly for a number it already has, without the find dialog.
// A result with a chosen number opens no screen. Otherwise the answer is returned by value, since
// the list screen ends with this function.
FoundContract pickContract(Desk desk, const ContractSearch& search, const SearchResult& result)
{
    if (!result.chosen.isEmpty())
        return {FoundContract::Left::Chosen, result.chosen};
    ContractListScreen list(desk, search, result);
    list.run();
    return list.found();
}

} // namespace velkor
