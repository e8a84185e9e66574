/*
 * Builds the administration menu and connects its controls to the settings screens, browsers,
 * repairs and deletions. cadmin first gathers captions and handlers in lists, which tiles and
 * buttons turn into groups, then lays out the groups and runs the screen. The number boxes read
 * the common settings record when the menu is built and write it when the person leaves a box,
 * while the next contract number waits for its own Save button. Handlers report a refusal by
 * letting the exception out, so the success message after the call is not reached.
 */
#include "admin/screens/admin_menu.h"

#include "admin/contract_list.h"
#include "admin/contract_removal.h"
#include "admin/office_settings.h"
#include "admin/repairs.h"
#include "admin/screens/fenmark_screen.h"
#include "admin/screens/parcel_number_screen.h"
#include "admin/screens/settings_screens.h"
#include "admin/screens/table_browser.h"
#include "engine/screens/maintenance_screen.h"
#include "engine/special_update.h"
#include "forms/fields.h"
#include "forms/screen.h"

#include "shell/screens/error_handler.h"
#include "shell/screens/guarded_prompt.h"
#include "shell/screens/user_setup_screen.h"
#include <QGridLayout>

namespace velkor {
namespace {

// One entry of a group; the same pair serves both the large tiles and the plain buttons.
struct Tile {
    QString caption;
    Handler pressed;
};

/// The everyday screens are tiles; browsers, repairs and deletions are plain buttons, so that they stand apart and
/// do not invite a click. Those run down the first of `columns` and then the next.
QWidget* tiles(const QString& title, const std::vector<Tile>& entries)
{
    std::vector<Item> items;
    items.reserve(entries.size());
    for (const Tile& entry : entries)
        items.emplace_back(button(entry.caption, entry.pressed, "tile"));
    return group(title, column(items));
}

QWidget* buttons(const QString& title, const std::vector<Tile>& entries, int columns,
                 const std::vector<Item>& more = {})
{
    auto* grid = new QGridLayout;
    const int lines = (int(entries.size()) + columns - 1) / columns;
    int place = 0;
    for (const Tile& entry : entries) {
        grid->addWidget(button(entry.caption, entry.pressed), place % lines, place / lines);
        ++place;
    }
    // Further items go below the buttons, each across the full width; one with neither a widget
    // nor a layout takes no line.
    int line = lines;
    for (const Item& item : more) {
        if (item.widget)
            grid->addWidget(item.widget, line++, 0, 1, columns);
        else if (item.layout)
            grid->addLayout(item.layout, line++, 0, 1, columns);
    }
    return group(title, grid);
}

/// A box of the menu bound to a number of the common settings record. Without its column the box shows
/// "Please update" and is disabled until the special update adds it.
template <class T>
QWidget* numberBox(Desk desk, const QString& column)
{
    // Decided once, while the menu is being built: a column added later shows up as a working box
    // only after the menu is opened again.
    if (!commonHas(desk.session, column)) {
        auto* missing = new TextField(20, TextField::Plain, "Please update");
        missing->setObjectName(column);
        missing->setEnabled(false);
        return missing;
    }
    auto* box = new Field<T>(commonValue(desk.session, column).as<T>());
    box->setObjectName(column);
    box->setMaximumWidth(110);
    // The handler outlives this call, so it holds copies of the desk, the pointer and the column
    // name; a reference to `column` would dangle.
    box->onLeft([desk, box, column] {
        // Compares with the record as it is now, not as it was when the box was filled, so merely
        // passing through the box stores nothing.
        if (box->value() == commonValue(desk.session, column).as<T>())
            return;
        try {
            storeCommon(desk.session, column, box->value());
        } catch (...) {
            // After a failed store the box goes back to the stored value, so that it does not show
            // a number the record lacks. When the office was merely busy, the typed value stays
            // for another try. Either way the exception goes on to the caller.
            if (!officeWasBusy(std::current_exception()))
                box->setValue(commonValue(desk.session, column).as<T>());
            throw;
        }
    });
    return box;
}

void printContractList(Desk desk)
{
    // An empty result means there is nothing to list, so a notice takes the place of the preview.
    if (auto report = contractListReport(desk.session))
        desk.preview(std::move(*report));
    else
        desk.window.inform("There are no numbers in the list", "Contract List File");
}

} // namespace

void cadmin(Desk desk)
{
    Session& session = desk.session;
    Screen menu(desk.window, "cadmin", "Administrative Functions");
    // Turns a function that takes a desk into a handler without arguments. The inner lambda copies
    // both the desk and the function, so the stored handler does not depend on the `screen`
    // parameter, which is gone once this returns.
    const auto open = [&](const std::function<void(Desk)>& screen) { return [desk, screen] { screen(desk); }; };

    auto* nextNumber = new TextField(10, TextField::Plain, session.common().contract);
    nextNumber->setObjectName("contract");
    nextNumber->setMaximumWidth(110);
    // This handler and the one for Save refer to cadmin's own `desk`, so they must not be called
    // after cadmin returns.
    nextNumber->onLeft([&session, &desk, nextNumber] {
        // The box shows the last number issued, which is used by definition: only a number the clerk typed is checked.
        const bool changed = nextNumber->value().trimmed() != session.common().contract.trimmed();
        // Gives a notice and stores nothing; the number is written when Save is confirmed.
        if (changed && contractNumberUsed(session, nextNumber->value()))
            desk.window.message("This contract number has been used. Please enter another.", "Contract Number Used",
                                Icon::Question);
    });
    QPushButton* save = button("&Save", [&session, &desk, nextNumber] {
        // Any answer other than "Yes" leaves the stored number alone, and "No" is passed as the
        // last argument for the same cautious outcome.
        if (desk.window.message("Are you sure you want to set the next contract number?", "Save Contract Number",
                                Icon::Question, {"Yes", "No"}, "No")
            != "Yes")
            return;
        storeLastContractNumber(session, nextNumber->value());
        desk.window.message("Next contract number updated.", "Saved", Icon::Information);
    });
    save->setObjectName("saveContract");
    // The empty caption sets Save directly under the number it belongs to. The boxes below have no
    // button because they store themselves on being left. The type given to numberBox must suit
    // its column: a whole number for the day, Money for the two limits and Decimal for the rates.
    auto* numbers = group(
        "Office Numbers",
        column({captioned({{"Next Contract Number", nextNumber},
                           {{}, save},
                           {"Rate", numberBox<Decimal>(desk, "rate")},
                           {"Penalty Percentage", numberBox<Decimal>(desk, "penalty")},
                           {"Day Penalty Starts", numberBox<qint64>(desk, "penaltyday")},
                           {"Down Payment Percent", numberBox<Decimal>(desk, "downpamt")},
                           {"Under Limit", numberBox<Money>(desk, "undlimit")},
                           {"Over Limit", numberBox<Money>(desk, "ovrlimit")}}),
                paragraph("Leave the contract number alone except to change the sequence to start with a new number.",
                          "note")}));

    // Not const, unlike the other lists, because entries are appended below; their order here is
    // the order of the tiles.
    std::vector<Tile> settings{
        {"Town Information",
         [desk] {
             // The presence of this column shows whether the screen can work. Throwing keeps the
             // screen from opening.
             if (!commonHas(desk.session, "mailto1"))
                 throw Refusal("You need to do a special update in order to use this screen.", "Special Update Needed");
             openInformation(desk);
         }},
        {"Data Path Setup",
         [desk] {
             // Looks in the workstation's database, not the office's. Here a missing column only
             // brings a warning, and the screen opens after it.
             if (!findColumn(desk.session.workstationDb().columnsOf(tables::cetupfil.name), "unpaid_dir"))
                 desk.window.message("The program needs a special update.", "Special Update Needed", Icon::Warning);
             openDataPaths(desk);
         }},
        {"Special Features", open(openSpecialFeatures)},
        {"G/L Codes", open(openLedgerCodes)},
        {"User and Password Setup", [desk] { UserSetupScreen(desk).run(); }},
    };
    // Added for this profile alone, and before the last two entries, so that it stands between the
    // password setup and the template tile.
    if (session.profile().is(Fenmark))
        settings.push_back({"Fenmark Functions", open(cfenmark)});
    settings.push_back({"Modify Agreement Template", [desk] {
                            desk.window.message("Please use your word processor to modify your template, the "
                                                "templates are found in your data folder and have an .rtf extension.",
                                                "Agreement Template", Icon::Information);
                        }});
    settings.push_back({"Make A Shortcut", [desk] {
                            (void)makeDesktopShortcut(desk.session);
                            desk.window.message("Desktop shortcut created.", "Shortcut Created", Icon::Information);
                        }});

    const std::vector<Tile> browse{
        {"Browse/Change Parcel ID's - Property file", open(browseParcels)},
        {"Browse/Change Parcel ID's - Amts Owed file", open(browseTaxesOwed)},
        {"Browse/Change Payment data", [desk] { browsePayments(desk); }},
        {"Browse/Change Contract data", open(browseContracts)},
        {"Change Parcel Numbers", open(changeparcelnumbers)},
        {"Contract List File", open(printContractList)},
        {"Browse The Error Log", open(browseErrorLog)},
    };

    // The repairs' row counts are dropped, so the closing message is the same when no row needed a
    // change. Fix Payoffs leaves `everyNumber` at false and therefore fills payoff lines only.
    const std::vector<Tile> maintenance{
        {"Special Updates - Global", open(openSpecialUpdate)},
        {"Reindex files on the network", open(openReindex)},
        {"Add an entry date for empty entry dates",
         [desk] {
             (void)fillEntryDates(desk.session);
             desk.window.message("done");
         }},
        {"Fix Paid Amounts",
         [desk] {
             (void)fixPaidAmounts(desk.session);
             desk.window.message("Update complete!", "Complete", Icon::Information);
         }},
        {"Fix Payoffs",
         [desk] {
             (void)fixmissingctlno(desk.session);
             desk.window.message("Payoff fix complete.", "Complete", Icon::Information);
         }},
    };

    // Created before the list because the delete handler captures the pointer. The number is read
    // when the button is pressed, not when the menu is built.
    auto* toDelete = new TextField(20);
    toDelete->setObjectName("contract_to_delete");
    toDelete->setValue("0");
    const std::vector<Tile> deletions{
        {"Delete a Contract",
         [desk, toDelete] {
             // The guard must come before the deletion; when it is not passed, the handler ends
             // without touching a contract.
             if (!passGuard(desk, GuardedAction::DeleteContract))
                 return;
             deleteContract(desk.session, toDelete->value());
             desk.window.message("Contract Deleted. A backup has been made.", "Contract Deleted", Icon::Information);
         }},
        {"Remove Blank Contracts",
         [desk] {
             // Passes the same guard as deleting one contract, since this removes contracts too.
             if (!passGuard(desk, GuardedAction::DeleteContract))
                 return;
             (void)removeBlankContracts(desk.session);
             desk.window.message("Blank contracts removed.", "Removed", Icon::Information);
         }},
    };

    // Kept as the older data update had it, and never shown: the special update adds the same columns.
    QPushButton* dataUpdate = button("Data Update", [desk, &menu] {
        // The right is checked before either database is altered. The menu closes afterwards
        // because its number boxes were built from the columns as they stood before.
        desk.session.requireRightToChange();
        specialUpdate(desk.session.db(), desk.session.workstationDb());
        desk.window.message("Data update complete.", "Complete", Icon::Information);
        menu.finish();
    });
    // An explicit hide() keeps a Qt widget out of sight when its parent is shown, and a hidden
    // widget takes no room in the layout, so it can still be handed to the maintenance group.
    dataUpdate->hide();

    // Three columns side by side: numbers above deletions, then settings, then browsing above
    // repairs. The last one is wrapped in growing() because its groups hold two columns of
    // buttons.
    menu.setBody(column(
        {row({column({numbers, buttons("Deletions", deletions, 1, {captioned({{"Contract to delete", toDelete}})}),
                      spare}),
              column({tiles("Settings", settings), spare}),
              growing(column({buttons("Browse and Change", browse, 2),
                              buttons("Maintenance and Repairs", maintenance, 2, {dataUpdate}), spare}))}),
         spare}));
    menu.setWayBack("Exit Screen");
    menu.startAt(nextNumber);
    // Comes last, once the body, the way back and the starting field are set.
    menu.run();
}

} // namespace velkor
