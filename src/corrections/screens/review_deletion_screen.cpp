/*
 * Lets a clerk delete payments one after another, rebuilding the list from the database between
 * deletions. deletePaymentsInReview passes the guard, then opens a new screen on each turn of its
 * loop. A deletion finishes the screen with kill_it_ still false, so the loop loads the ledger and
 * history again; the way back sets the flag and ends it. The working copy is shared by all turns.
 */
#include "corrections/screens/review_deletion_screen.h"

#include "corrections/deletion.h"
#include "corrections/screens/summary_grid.h"
#include "engine/posting.h"
#include "shell/screens/guarded_prompt.h"
#include "shell/session.h"

#include <QLabel>

namespace velkor {

ReviewDeletionScreen::ReviewDeletionScreen(Desk desk, WorkingCopy& copy, Ledger& ledger, PaymentSummary makepay)
    : Screen(desk.window, "cdelpay", "Delete a Payment", Dialog), desk_(desk), copy_(copy), ledger_(ledger),
      makepay_(std::move(makepay)), grid_(paymentSummaryGrid(false, "Date", "bal")),
      reason_(new TextField(60, TextField::Plain, "Payment Deleted")), wait_(label("Please Wait", "warning"))
{
    setWindowTitle("Delete a Payment");
    reason_->setObjectName("reason");
    grid_->setMinimumSize(860, 260);
    // Fills the grid from the member, because the parameter of the same role was moved from in the
    // initialiser list.
    grid_->setRows(makepay_);
    // On the newest payment, in view: a highlight fifteen rows from the end would hide the latest rows.
    grid_->goTo(int(makepay_.size()) - 1);
    wait_->setVisible(false);
    setBody(column({growing(grid_), row({captioned({{"Reason for Deletion:", reason_}}), spare, wait_})}));
    // The flag is set before finish(), since the loop reads it as soon as run() returns.
    setWayBack("Close this window", [this] {
        kill_it_ = true;
        finish();
    });
    addAction(button(
        "Delete Selected Record", [this] { deleteSelected(); }, "primary"));
    startAt(grid_);
}

void ReviewDeletionScreen::deleteSelected()
{
    const int selected = grid_->currentRow();
    // The grid row serves directly as an index into makepay_, so the grid must show the rows in
    // the summary's order.
    if (makepay_.empty() || selected < 0)
        return;
    if (desk_.window.message("Delete payment number: " + makepay_[size_t(selected)].pmnt.toString(), "Delete Payment",
                             Icon::Question, {"Yes", "No"})
        != "Yes")
        return;
    wait_->setVisible(true);
    const auto disagreement =
        deleteAndRecompute(desk_.session, copy_, ledger_, makepay_, size_t(selected), reason_->value());
    // A disagreement is shown to the clerk but does not keep the screen open; the next turn lists
    // what is then stored.
    if (disagreement)
        desk_.window.message(*disagreement);
    wait_->setVisible(false);
    finish();
}

void deletePaymentsInReview(Desk desk, WorkingCopy& copy)
{
    if (!passGuard(desk, GuardedAction::DeletePaymentInReview))
        return;
    for (bool kill_it = false; !kill_it;) {
        // Loaded anew on each turn, because the last deletion changed the payments. The screen
        // keeps a reference to this ledger, so it must be declared before the screen and outlive
        // it.
        Ledger ledger = Ledger::load(desk.session.db(), copy);
        const auto lines = historyOf(desk.session.db(), copy.the_contract());
        ReviewDeletionScreen screen(desk, copy, ledger,
                                    summarise(lines, SummaryShape::correction, copy.temp_con.tot_del_am));
        screen.run();
        kill_it = screen.kill_it();
    }
}

} // namespace velkor
