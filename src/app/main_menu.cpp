/*
 * Shows the main menu again and again until a showing closes without a change of access. Each
 * showing asks openMenu which buttons to offer, builds the top row and three sections of tiles
 * from Entry lists, and hands control to the screen until it closes. The tiles' handlers work on
 * the same Desk, so they share its session and window. The OlderUpdate record lives in cmain
 * because the menu itself is rebuilt.
 */
#include "app/main_menu.h"

#include "admin/screens/admin_menu.h"
#include "admin/screens/backup_screen.h"
#include "admin/screens/older_update_screen.h"
#include "admin/screens/program_update_screen.h"
#include "app/menu_access.h"
#include "engine/screens/worksheet_screen.h"
#include "entry/screens/add_contract_screen.h"
#include "forms/fields.h"
#include "forms/screen.h"
#include "payments/screens/batch_screen.h"
#include "platform/launcher.h"
#include "platform/machine.h"
#include "reports/screens/reports_menu.h"
#include "review/screens/contract_loop.h"
#include "shell/version.h"

namespace velkor {
namespace {

// One tile of a section. An entry that is not shown takes up no place, while a disabled one stays
// visible.
struct Entry {
    QString caption;
    bool shown = true;
    Handler open; ///< an entry without one is disabled
};

QWidget* section(const QString& title, const std::vector<Entry>& entries)
{
    std::vector<Item> tiles;
    for (const Entry& entry : entries) {
        if (!entry.shown)
            continue;
        QPushButton* tile = button(entry.caption, entry.open, "tile");
        tile->setEnabled(bool(entry.open));
        // The caption is the key here, so rewording it in showMainMenu drops this rule without an
        // error. With ClickFocus the tile takes focus from the mouse, but Tab passes over it.
        if (entry.caption == "Update Program")
            tile->setFocusPolicy(Qt::ClickFocus);
        tiles.emplace_back(tile);
    }
    return group(title, column(tiles));
}

QWidget* whoAndWhen(Session& session, bool batches)
{
    auto* paymentDate = new DateField(session.date_paid_var);
    paymentDate->onLeft([&session, paymentDate] { session.date_paid_var = paymentDate->value(); });
    std::vector<Item> items{captioned({{"Logged on as ", new Readout(session.the_user)}}),
                            captioned({{"Payment Date", paymentDate}})};
    if (batches) {
        auto* batch = new Readout(session.userRecord().mybatch);
        // The Batches tile's handler finds this readout by its object name to refresh it, so the
        // two names must agree.
        batch->setObjectName("mybatch");
        items.emplace_back(captioned({{"Batch", batch}}));
    }
    // The warning depends on an empty user name, not on session.debugging.
    items.insert(items.end(),
                 {growing(label({})), label(session.the_user.isEmpty() ? "Debugging Mode" : "", "warning")});
    return group({}, row(items));
}

void startRemoteSupport(const Session& session)
{
    if (!startProgram("teamviewerqs.exe", session.folders.start))
        throw Refusal("The remote-support program teamviewerqs.exe could not be started.", "Remote Support");
}

/// "Add Contract ": the new-contract wizard, for a user with a batch when batches are in use, in an office whose
/// data has the down-payment percentage.
void addContract(Desk desk)
{
    // Both checks throw, so the wizard opens only when they pass, and a missing batch is reported
    // first.
    requireCurrentBatch(desk.session);
    if (!desk.session.db().hasColumn(tables::ccommon.name, "downpamt"))
        throw Refusal("You need to do a special update to add a contract.", "Special Update Needed", Icon::Stop);
    AddContractScreen::open(desk);
    if (desk.session.profile().is(Carrowdale))
        setCapsLock(false);
}

} // namespace

namespace {

/// One showing of the main menu; true when it closed to be shown again with the buttons that the settings now decide.
bool showMainMenu(Desk desk, OlderUpdate& olderUpdate, bool first)
{
    Session& session = desk.session;
    // openMenu may also grant privileges, so it runs before a tile can be clicked. The result is
    // kept for the comparison after administration.
    const MenuAccess shown = openMenu(session);
    bool changed = false;
    Screen menu(desk.window, "cmain", session.common().countyname.trimmed() + " Installment Contract System");
    // Makes the click handler for one use of the contract loop. The inner lambda copies `use`,
    // because the outer call has returned by the time the tile is clicked. Only the paid-in-full
    // list opens without the batch check.
    const auto contracts = [desk, &session](ContractLoopUse use) {
        return [desk, &session, use] {
            if (use != ContractLoopUse::PaidInFull)
                requireCurrentBatch(session);
            runContractLoop(desk, use);
        };
    };
    const auto batches = [desk, &session, &menu] {
        BatchScreen(desk).run();
        // The readout exists only if batches were on when this menu was built; otherwise findChild
        // gives null.
        if (auto* batch = menu.findChild<Readout*>("mybatch"))
            batch->setValue(session.userRecord().mybatch);
    };
    menu.setBody(column(
        {whoAndWhen(session, shown.batches),
         row({growing(section("Payments and Reports",
                              {{"Rapid Payment Entry", shown.rapidPayment, contracts(ContractLoopUse::RapidPayment)},
                               {"Batches", shown.batches, batches},
                               {"Contract Reports", shown.reports, [desk] { ReportsMenu(desk).run(); }}})),
              growing(
                  section("Contracts", {{"Review Contracts", true, contracts(ContractLoopUse::Review)},
                                        {"Review Paid in Full Contracts", true, contracts(ContractLoopUse::PaidInFull)},
                                        {"Add Contract ", shown.addContract, [desk] { addContract(desk); }},
                                        {"Worksheet", true, [desk] { WorksheetScreen(desk).run(); }}})),
              growing(section("Office",
                              {{"Administrative Functions", shown.administration,
                                [desk, &session, &menu, &changed, shown] {
                                    cadmin(desk);
                                    // Switching batches on, say, changes the buttons at once, not at the next start.
                                    if (openMenu(session) != shown) {
                                        // If switch04 went from off to on, for example, `batches`
                                        // turns from false to true: the menu closes, run returns,
                                        // and cmain builds a new one with the Batches tile and
                                        // readout.
                                        changed = true;
                                        menu.finish();
                                    }
                                }},
                               {"Back Up Data", shown.backup, [desk] { BackupScreen(desk).run(); }},
                               {"Update Program", true, [desk] { ProgramUpdateScreen(desk, programVersion()).run(); }},
                               {"Version: " + programVersion(), true,
                                [desk, &olderUpdate] { OlderUpdateScreen(desk, olderUpdate).run(); }},
                               {"Remote Support", true, [&] { startRemoteSupport(session); }}}))}),
         spare}));
    // Leaving this way keeps `changed` false, which ends the loop in cmain.
    menu.setWayBack("&Quit to Windows");
    menu.onEscape({}); // one Escape too many must not end the program
    if (session.debugging && first)
        desk.window.flash("Debugging is on");
    menu.run();
    return changed;
}

} // namespace

void cmain(Desk desk)
{
    // The older update's destination stays as last chosen for the rest of the run.
    OlderUpdate olderUpdate{.localdir = documentsFolder()};
    for (bool first = true; showMainMenu(desk, olderUpdate, first); first = false) {}
}

} // namespace velkor
