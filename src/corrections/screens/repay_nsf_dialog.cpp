/*
 * Lets the clerk choose a reversal or fee to pay again and leaves the answer in choice_ for the
 * caller. The check box decides the amount: ticked, the typed amount counts; unticked, the choice
 * carries zero, which stands for the line's own amounts. follow() keeps the amount field in step
 * with the box, and pay() builds the choice and closes.
 */
#include "corrections/screens/repay_nsf_dialog.h"

#include <QCheckBox>
#include <QLabel>

namespace velkor {

RepayNsfDialog::RepayNsfDialog(Desk desk, PaymentSummary tempmakepay, Money proposed, const QString& comment,
                               QDate date)
    : Screen(desk.window, "cpaynsf", "Pay NSF Reversal", Dialog), desk_(desk), list_(std::move(tempmakepay)),
      grid_(new Grid<SummaryRow>({GridColumn<SummaryRow>("Contract No", &SummaryRow::ctl_no, 105),
                                  GridColumn<SummaryRow>("Pmnt No", &SummaryRow::pmnt, 85),
                                  GridColumn<SummaryRow>("Description", &SummaryRow::cash_rcpt_, 150),
                                  GridColumn<SummaryRow>("Total", &SummaryRow::stot, 90),
                                  GridColumn<SummaryRow>("Date", &SummaryRow::rcpt_dt, 95)})),
      different_(checkBox("Make different payment amount?", !proposed.isZero(), [this](bool) { follow(); })),
      amountLabel_(label("Payment Amount:")), amount_(new MoneyField(proposed)), date_(new DateField(date)),
      comment_(new TextField(30, TextField::Plain, comment))
{
    setWindowTitle("Pay NSF Reversal");
    grid_->setObjectName("tempmakepay");
    grid_->setMinimumSize(560, 196); // every column, and five rows
    different_->setObjectName("different");
    amount_->setObjectName("gnPaymentAmount");
    date_->setObjectName("the_date_paid");
    comment_->setObjectName("the_pay_com");
    grid_->setRows(list_);
    grid_->goTo(0);
    // Matches the box's starting state: a nonzero proposal opens the dialog with the box ticked
    // and the amount editable. The code sets this here directly and follow() is not used, since
    // follow() would replace the proposed amount.
    amountLabel_->setEnabled(!proposed.isZero());
    amount_->setEnabled(!proposed.isZero());
    // While the box is ticked, moving the highlight leaves the typed amount alone. While it is
    // unticked the disabled field merely displays the line's total with its sign turned, so
    // -125.00 shows as 125.00, and pay() does not read it.
    grid_->onCurrentChanged([this] {
        if (!different_->isChecked() && grid_->current())
            amount_->setValue(-grid_->current()->stot);
    });
    setBody(
        column({label("Select the NSF reversal to pay", "title"), growing(grid_), row({different_, spare}),
                row({captioned({{"Payment Amount:", amount_}, {"Pay Date", date_}, {"Comments", comment_}}), spare}),
                paragraph("To pay the NSF and the bad check fee together, modify the payment amount to include "
                          "the amount of the bad check and the NSF.",
                          "note")}));
    setWayBack("Cancel");
    addAction(button(
        "Pay Selected NSF", [this] { pay(); }, "primary"));
    startAt(grid_);
}

// Ticking offers the highlighted line's total as a starting amount. The sign is turned because a
// reversal is stored as a negative total: -80.00 is offered as 80.00. Unticking sets the field
// back to zero.
void RepayNsfDialog::follow()
{
    const bool ticked = different_->isChecked();
    amountLabel_->setEnabled(ticked);
    amount_->setEnabled(ticked);
    if (ticked && grid_->current())
        amount_->setValue(-grid_->current()->stot);
    else if (!ticked)
        amount_->setValue(Money());
}

void RepayNsfDialog::pay()
{
    const SummaryRow* chosen = grid_->current();
    // With no line highlighted there is nothing to pay, so the dialog simply stays open.
    if (!chosen)
        return;
    Money amount;
    if (different_->isChecked()) {
        // Only a differing amount is confirmed. Declining returns before choice_ is set, so the
        // clerk can correct the amount and try again.
        if (desk_.window.message(
                "Please make sure the payment amount is correct.\nDo you want to make good on this NSF?",
                "Make Payment?", Icon::Question, {"Yes", "No"}, "No")
            != "Yes")
            return;
        amount = amount_->value();
    }
    // The row is copied into the choice, which therefore stays valid after the grid is gone.
    // choice_ is set nowhere else, so cancelling leaves it empty.
    choice_ = Choice{*chosen, amount, comment_->value(), date_->value()};
    finish();
}

} // namespace velkor
