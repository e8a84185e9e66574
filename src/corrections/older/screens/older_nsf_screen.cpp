/*
 * Shows the payments held in the ledger and passes the highlighted one, with the entered date and
 * comment, to `reverseOlder`. The screen works on the caller's working copy and ledger by
 * reference and closes itself once the reversal returns. Leaving by the way back sets the caller's
 * `kill_it` instead, which tells the two endings apart.
 */
#include "corrections/older/screens/older_nsf_screen.h"

#include "corrections/screens/summary_grid.h"
#include "documents/receipt.h"

namespace velkor {

OlderNsfScreen::OlderNsfScreen(Desk desk, WorkingCopy& copy, Ledger& ledger, const OlderReversalInputs& inputs,
                               bool& kill_it)
    : Screen(desk.window, "cpentrynsf", "Bounced Check"), desk_(desk), copy_(copy), ledger_(ledger), inputs_(inputs),
      grid_(paymentSummaryGrid()), entered_(new DateField(inputs.the_date_paid)),
      comment_(new TextField(30, TextField::Plain, inputs.the_pay_com))
{
    entered_->setObjectName("the_date_paid");
    comment_->setObjectName("the_pay_com");
    // Leaving the date field replaces the whole comment, including one typed by hand, so the date
    // is best settled first.
    entered_->onLeft([this] { comment_->setValue(entryDateComment(entered_->value(), inputs_)); });
    auto* owner = new Readout(copy.temp_con.owner);
    owner->setMinimumWidth(owner->fontMetrics().averageCharWidth() * 34);
    auto* contract =
        row({captioned({{"Name", owner}}), captioned({{"Contract", new Readout(copy.the_contract())}}), spare});
    auto* entry = row({captioned({{"Entry Date", entered_}}), growing(captioned({{"Comments", comment_}})), spare});
    auto* print = button("Print", [this] {
        Report report = paymentHistory(ledger_.makepay, copy_.temp_con, copy_.temp_prop, desk_.session.profile());
        report.values["rpt_title"] = "Monthly Installment Transmittal Status Report";
        desk_.preview(std::move(report));
    });
    setBody(column({group("Contract", contract), growing(grid_), group("Reversal", entry)}));
    setWayBack("Return to Contract Screen", [this, &kill_it] {
        kill_it = true;
        finish();
    });
    addAction(print);
    addAction(button(
        "N S F", [this] { reverseHighlighted(); }, "primary"));
    grid_->setRows(ledger_.makepay);
    // The size is cast before the subtraction, so an empty ledger gives -1 and not an unsigned
    // wrap.
    grid_->goTo(int(ledger_.makepay.size()) - 1);
    startAt(grid_);
}

void OlderNsfScreen::reverseHighlighted()
{
    MainWindow& window = desk_.window;
    // Answering Yes goes back to the screen with nothing reversed; any other answer carries on to
    // the confirmation.
    if (comment_->value().contains("payment", Qt::CaseInsensitive)
        && window.message("You have the word payment in the comment. This is not a payment.  Would you like to "
                          "change the comment?",
                          "Change the comment?", Icon::Question, {"Yes", "No"})
               == "Yes")
        return;
    const SummaryRow* highlighted = grid_->current();
    const PaymentNumber number = highlighted ? highlighted->pmnt : PaymentNumber();
    if (window.message("You are reversing payment number: " + number.toString() + "\n\n", "N S F", Icon::Question,
                       {"OK", "Cancel"})
        != "OK") {
        window.message("Payment not reversed.", "N S F", Icon::Information);
        return;
    }
    // Without a highlighted row `number` is just a default `PaymentNumber`, so this check has to
    // stay ahead of the reversal.
    if (!highlighted)
        throw Refusal("Please highlight a valid payment number", "No payment records found", Icon::Information);
    // If this throws, `finish` is not reached and the screen is not closed by this method.
    reverseOlder(desk_.session, copy_, ledger_, number, comment_->value(), entered_->value(), Money(), Money(),
                 Money());
    finish();
}

} // namespace velkor
