/*
 * Lets the clerk reverse payment lines one after another, with an optional bad check fee, comment
 * and date. The posting itself is the caller's callback, which receives the line's index. The
 * screen stays open afterwards and shows the list again.
 */
#include "corrections/screens/reverse_payment_screen.h"

#include "corrections/bounced.h"
#include "corrections/screens/summary_grid.h"

namespace velkor {

ReversePaymentScreen::ReversePaymentScreen(Desk desk, const PaymentSummary& makepay, const QString& comment, QDate date,
                                           Reverse reverse)
    : Screen(desk.window, "reverse_payment", "Reverse a Payment"), desk_(desk), makepay_(makepay),
      reverse_(std::move(reverse)), grid_(paymentSummaryGrid()), fee_(new MoneyField), comment_(new TextField(30)),
      date_(new DateField(date))
{
    fee_->setObjectName("bad_check_fee");
    comment_->setObjectName("the_pay_com");
    comment_->setValue(comment);
    date_->setObjectName("the_date_paid");
    auto* reverseButton = button(
        "Reverse Highlighted Line", [this] { reverseHighlighted(); }, "primary");
    setBody(
        column({label("Click and highlight Line to Reverse", "title"), growing(grid_),
                group("Reversal", row({captioned({{"Bad Check Fee (if any):", fee_}}),
                                       captioned({{"Comments", comment_}}), captioned({{"Date", date_}}), spare}))}));
    setWayBack("Return to Previous Screen");
    addAction(reverseButton);
    grid_->setRows(makepay_);
    grid_->goTo(int(makepay_.size()) - 1);
    startAt(grid_);
}

void ReversePaymentScreen::reverseHighlighted()
{
    // The grid row doubles as the index into makepay_, so the grid must show the rows in that same
    // order. No highlight, or one past the end, does nothing.
    const int highlighted = grid_->currentRow();
    if (highlighted < 0 || size_t(highlighted) >= makepay_.size())
        return;
    Money fee = fee_->value();
    // A fee typed as -25.00 is taken as 25.00 and written back before the question, so the clerk
    // sees the amount that will be used.
    if (fee.isNegative()) {
        fee = -fee;
        fee_->setValue(fee);
    }
    const SummaryRow& row = makepay_[size_t(highlighted)];
    if (desk_.window.message("Are you sure you want to reverse this line?\nPayment Number: " + row.pmnt.toString(),
                             "Reverse Line?", Icon::Question, {"Yes", "No"}, "No")
        != "Yes")
        return;
    // Runs only after a "Yes", so declining leaves the payments as they were.
    reverse_(size_t(highlighted), fee, comment_->value(), date_->value());
    grid_->setRows(makepay_);
    // Back to the latest rows.
    const int rows = int(makepay_.size());
    // The row count is taken after the callback, so the highlight is worked out for the list now
    // shown.
    grid_->goTo(highlightAfterReversal(rows));
}

} // namespace velkor
