/*
 * Posts adjustments to the contract under review from three typed amounts and shows the payment
 * history they change. refresh() loads the ledger and the summary, the button hands both to
 * postReviewAdjustment(), and refresh() then loads them again for the next press.
 * makeAdjustmentInReview() is the way in, and its checks run before the window is built.
 */
#include "corrections/screens/make_adjustment_window.h"

#include "corrections/adjustment.h"
#include "engine/posting.h"
#include "shell/screens/guarded_prompt.h"
#include "shell/session.h"

namespace velkor {

MakeAdjustmentWindow::MakeAdjustmentWindow(Desk desk, WorkingCopy& copy)
    : Screen(desk.window, "make_adjustment", "Payment History", Dialog), desk_(desk), copy_(copy),
      grid_(new Grid<SummaryRow>(
          {GridColumn<SummaryRow>("Pmnt", &SummaryRow::pmnt, 54),
           GridColumn<SummaryRow>("Comm", &SummaryRow::cash_rcpt_, 118),
           GridColumn<SummaryRow>("Date", &SummaryRow::rcpt_dt, 92),
           GridColumn<SummaryRow>("prin", &SummaryRow::sprin, 75), GridColumn<SummaryRow>("int", &SummaryRow::sint, 65),
           GridColumn<SummaryRow>("pen", &SummaryRow::spen, 65), GridColumn<SummaryRow>("exc", &SummaryRow::sexc, 50),
           GridColumn<SummaryRow>("tot", &SummaryRow::stot, 80), GridColumn<SummaryRow>("bal", &SummaryRow::sbal, 85),
           GridColumn<SummaryRow>("PIF", &SummaryRow::paid_in_fu, 36),
           GridColumn<SummaryRow>("NSF", &SummaryRow::n_s_f, 43)})),
      principal_(new MoneyField), interest_(new MoneyField), penalty_(new MoneyField)
{
    setWindowTitle("Make Adjustment");
    grid_->setObjectName("makepay");
    grid_->setMinimumSize(780, 240);
    principal_->setObjectName("principal");
    interest_->setObjectName("interest");
    penalty_->setObjectName("penalty");
    // The balance falls by the principal entered, sign included: a balance of -80.00 with -80.00
    // entered gives -80.00 - (-80.00) = 0.00.
    setBody(column({growing(group("Payment History", grid_)),
                    row({captioned({{"Principal", principal_}, {"Interest", interest_}, {"Penalty", penalty_}}),
                         column({paragraph("Postive principal amounts decreases the balance due while negative "
                                           "princaple amounts increases the balance due.",
                                           "note"),
                                 paragraph("For example: To make the balance due 0.00 when there is a -80.00, enter "
                                           "in -80.00 in the pricipal box to make the balance due 0.00.",
                                           "note")})})}));
    setWayBack("Quit");
    addAction(button(
        "Add Adjustment",
        [this] {
            // Posting uses the ledger and list from the last refresh(), so the reload has to
            // follow directly. Without it a second press would work from a history that lacks the
            // first adjustment.
            postReviewAdjustment(desk_.session, copy_, ledger_, listed_,
                                 {principal_->value(), interest_->value(), penalty_->value()});
            refresh();
        },
        "primary"));
    // ledger_ and listed_ are still default-constructed up to this point, so this call must come
    // before the button can be used.
    refresh();
    startAt(principal_);
}

// Reloads the ledger and the summary together so that both describe the same stored history. The
// highlight goes to the last row: with five rows that is index 4, and with an empty list the index
// passed is -1.
void MakeAdjustmentWindow::refresh()
{
    Database& db = desk_.session.db();
    ledger_ = Ledger::load(db, copy_);
    listed_ = summarise(historyOf(db, copy_.the_contract()), SummaryShape::correction, copy_.temp_con.tot_del_am);
    grid_->setRows(listed_);
    grid_->goTo(int(listed_.size()) - 1);
}

void makeAdjustmentInReview(Desk desk, WorkingCopy& copy)
{
    // Tested before the guarded prompt, so the clerk is not asked to pass it for a contract that
    // cannot be adjusted yet. The refusal leaves as an exception for the caller to handle.
    if (copy.temp_con.execution_.isNull())
        throw Refusal("You must enter an execution date to execute this contract before continuing");
    // A prompt that is not passed ends the action quietly, with no window and no exception.
    if (!passGuard(desk, GuardedAction::MakeAdjustment))
        return;
    // The window is a temporary that lives until run() returns. It holds the working copy by
    // reference for that time, and adjustments go to the caller's own copy.
    MakeAdjustmentWindow(desk, copy).run();
}

} // namespace velkor
