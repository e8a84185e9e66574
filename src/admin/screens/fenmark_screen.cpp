/*
 * Opens a menu of county maintenance functions as a column of buttons that work on the desk's
 * session. The jobs meant for a single run ask first, through onceOnly() or a longer question of
 * their own. Two of the hidden buttons share the last list of recomputed payments, which lives as
 * a local of cfenmark() for as long as its screen runs. The stored tables can also be looked at,
 * one read-only grid after another.
 */
#include "admin/screens/fenmark_screen.h"

#include "admin/fenmark.h"
#include "admin/screens/settings_screens.h"
#include "forms/grid.h"
#include "forms/screen.h"

namespace velkor {
namespace {

// Compares the answer with the label of the button, so whatever is not exactly "Yes" counts as a
// refusal and the caller has to return without touching the data.
bool onceOnly(Desk desk)
{
    return desk.window.message("You only want to run this function once. Do you want to continue?", "Velkor",
                               Icon::Question, {"Yes", "No"}, "No")
           == "Yes";
}

/// One stored table in a grid of all its columns, that cannot be changed.
template <class Row>
void view(Desk desk, const Table<Row>& table)
{
    Screen screen(desk.window, "view_" + table.name, table.name);
    auto* grid = new Grid<Row>(storedColumns(table));
    grid->setObjectName("rows");
    screen.setBody(grid);
    screen.setWayBack("Close");
    grid->showFirstPage({desk.session.db(), table});
    screen.run();
}

} // namespace

void cfenmark(Desk desk)
{
    Screen screen(desk.window, "cfenmark", "Fenmark County Functions");
    QString staged;
    try {
        // Read only for the button's caption. When it throws, staged stays empty, the caption ends
        // after the # sign and the rest of the screen still opens.
        staged = stagedContract(desk.session);
    } catch (const Error&) { // NOLINT(bugprone-empty-catch): a garbled staged table is told when the button is pressed
    }
    QPushButton* fixContract = button("Fix contract # " + staged, [desk] {
        if (!onceOnly(desk))
            return;
        (void)replaceStagedContract(desk.session);
        desk.window.message("done");
    });
    QPushButton* latePenalty = button("Fix late/penalty payments", [desk] {
        if (!onceOnly(desk))
            return;
        // The same list is previewed and then handed to the fix, so the rows passed on are the
        // rows just shown. Answering No leaves them alone but still ends in the message below.
        const auto lines = latePenaltyLines(desk.session);
        desk.preview(latePenaltyReport(lines));
        if (desk.window.message("Do you want to fix these contracts now?", "Velkor", Icon::Question, {"Yes", "No"})
            == "Yes")
            (void)fixLatePenaltyLines(desk.session, lines);
        desk.window.message("done");
    });
    // The last recomputation, which the report button prints again without working it out anew.
    std::optional<std::vector<RecomputedPayment>> recomputed;
    QPushButton* overpayments = button("Fix overpayments", [desk, &recomputed] {
        if (desk.window.message("This function fixes the distribution of principle & interest on payments that were "
                                "much greater than the amount due.  You only want to run this function once. Do you "
                                "want to continue?",
                                "Velkor", Icon::Question, {"Yes", "No"}, "No")
            != "Yes")
            return;
        // Kept before the preview opens, so the list is there for the report button even if the
        // preview fails. A second run replaces it.
        recomputed = recomputeOverpayments(desk.session);
        desk.preview(overpaymentReport(*recomputed));
        desk.window.message("done");
    });
    QPushButton* overpaymentsReport = button("Fix overpayments rpt", [desk, &recomputed] {
        // An empty optional means that no recomputation has run since this screen opened, whereas
        // a run that found nothing leaves an empty list, which is printed.
        if (!recomputed)
            throw Refusal("There is no list of recomputed payments to print yet: run \"Fix overpayments\" first.",
                          "Fix overpayments rpt", Icon::Information);
        desk.preview(overpaymentReport(*recomputed));
    });
    // Nothing shows these: they were run once, long ago.
    for (QPushButton* hidden : {fixContract, latePenalty, overpayments, overpaymentsReport})
        hidden->hide();
    auto* actions = column({
        button(
            "Convert Data",
            [desk, &screen] {
                if (!onceOnly(desk))
                    return;
                // False means that there was nothing to convert, and the screen stays open. After
                // a real conversion it closes instead.
                if (!convertFenmarkData(desk.session)) {
                    desk.window.message("The tables are already in the current layout. Nothing was converted.",
                                        "Convert Data", Icon::Information);
                    return;
                }
                desk.window.message("CONVERSION FINISHED", "Done!");
                screen.finish();
            },
            "tile"),
        button(
            "View Files",
            [desk] {
                // Each call returns when its own screen is closed, so the message follows the last
                // table.
                view(desk, tables::contract);
                view(desk, tables::prop_det);
                view(desk, tables::payhist);
                view(desk, tables::amtsowed);
                desk.window.message("done");
            },
            "tile"),
        button(
            "Fields for Fenmark County Letters", [desk] { openLetterhead(desk); }, "tile"),
        button(
            "Convert names to uppercase",
            [desk] {
                (void)upperCaseNames(desk.session);
                desk.window.message("Done");
            },
            "tile"),
        button(
            "Fillup Original Fields",
            [desk] {
                if (onceOnly(desk))
                    fillOriginalAmounts(desk.session);
            },
            "tile"),
        fixContract,
        latePenalty,
        overpayments,
        overpaymentsReport,
    });
    auto* content = new QWidget;
    content->setLayout(column({group("Functions", actions)}));
    screen.setBody(column({centred(content, 560), spare}));
    screen.setWayBack("Return to Previous Screen");
    screen.run();
}

} // namespace velkor
