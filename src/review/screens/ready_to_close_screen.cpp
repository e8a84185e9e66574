/*
 * Offers three actions: preview the contracts ready to close, close them, and preview the closed
 * ones. Both reports take their rows from closingList() and their layout from closingReport(), and
 * the ClosingList value has to be the same in both calls. The screen keeps no list between clicks,
 * so a report shows what the database holds when its button is pressed.
 */
#include "review/screens/ready_to_close_screen.h"

#include "forms/arrange.h"
#include "review/ready_to_close.h"

#include <QGridLayout>

namespace velkor {

ReadyToCloseScreen::ReadyToCloseScreen(Desk desk)
    : Screen(desk.window, "readytoclose", "Ready to Close Reports"), desk_(desk)
{
    const std::array<std::pair<QPushButton*, QString>, 3> actions{{
        {button("Ready to Close Report", [this] { readyReport(); }),
         "This report will show installment contracts that are marked \"Ready to Close\""},
        {button(
             "Close Contracts", [this] { closeContracts(); }, "primary"),
         "This will close installment contracts with the \"Ready to Close\" status set.  The amount paid will be "
         "removed from payment reports."},
        {button("Closed Contracts Report", [this] { closedReport(); }),
         "This report will show installment contracts that are marked closed."},
    }};
    auto* table = new QGridLayout;
    // Row r holds button r in column 0 and its explanation in column 1, which takes the spare
    // width through the stretch set after the loop.
    for (int r = 0; r < 3; ++r) {
        actions[size_t(r)].first->setMinimumWidth(220);
        table->addWidget(actions[size_t(r)].first, r, 0, Qt::AlignTop);
        table->addWidget(paragraph(actions[size_t(r)].second), r, 1);
    }
    table->setColumnStretch(1, 1);
    auto* panel = new QWidget;
    panel->setLayout(table);
    setBody(column({centred(group({}, panel), 760), spare}));
    setWayBack("Return to Previous");
}

void ReadyToCloseScreen::readyReport()
{
    // The list is read once, so the rows tested for emptiness are the ones printed.
    const auto rows = closingList(desk_.session.db(), ClosingList::ReadyToClose);
    if (rows.empty()) {
        desk_.window.inform("No contracts are \"Ready to Close\" at this time.", "Notice");
        return;
    }
    desk_.preview(closingReport(rows, ClosingList::ReadyToClose));
}

void ReadyToCloseScreen::closeContracts()
{
    // Any answer but "Yes" returns before closeReadyContracts() is called.
    if (desk_.window.message("Are you sure you want to close \"Ready to Close\"contracts?", "Close Contracts",
                             Icon::Question, {"Yes", "No"}, "No")
        != "Yes")
        return;
    (void)closeReadyContracts(desk_.session);
    desk_.window.inform("\"Ready to Close\" contracts have been closed.", "Closed");
}

void ReadyToCloseScreen::closedReport()
{
    desk_.preview(closingReport(closingList(desk_.session.db(), ClosingList::Closed), ClosingList::Closed));
}

} // namespace velkor
