/*
 * Edits a private copy of one payment row and hands it to the caller's callback only when the
 * clerk presses "Make Changes". show() copies the row into the fields and take() copies the fields
 * back, so the two have to cover the same members. Both buttons begin with take(), because the row
 * is stale from the moment the clerk types. Totalling works on the row and is shown again without
 * calling the callback.
 */
#include "corrections/screens/change_payment_screen.h"

#include "corrections/change.h"

namespace velkor {

// The payment arrives by value and is moved into row_, so edits here cannot reach the caller's own
// row.
ChangePaymentScreen::ChangePaymentScreen(Desk desk, SummaryRow payment, Change change)
    : Screen(desk.window, "change_a_payment", "Change a Payment"), desk_(desk), row_(std::move(payment)),
      change_(std::move(change)), total_(new MoneyField), description_(new TextField(30)), date_(new DateField),
      principal_(new MoneyField), interest_(new MoneyField), penalty_(new MoneyField), paidBy_(new TextField(40)),
      cash_(new MoneyField), check_(new MoneyField), card_(new MoneyField), entered_(new DateField)
{
    setWindowTitle("Change a Payment");
    // Each object name equals the SummaryRow member that the field edits, so a field can be found
    // by the name of its column.
    for (auto [field, name] : std::initializer_list<std::pair<QWidget*, const char*>>{{total_, "stot"},
                                                                                      {description_, "cash_rcpt_"},
                                                                                      {date_, "rcpt_dt"},
                                                                                      {principal_, "sprin"},
                                                                                      {interest_, "sint"},
                                                                                      {penalty_, "spen"},
                                                                                      {paidBy_, "paid_by"},
                                                                                      {cash_, "cash"},
                                                                                      {check_, "check"},
                                                                                      {card_, "ccard"},
                                                                                      {entered_, "entry_date"}})
        field->setObjectName(name);
    // The contract number is a Readout and take() does not read it, so it reaches the callback
    // exactly as it was passed in.
    auto* what = captioned({{"Contract #", new Readout(row_.ctl_no)},
                            {"Payment ", total_},
                            {"Description", description_},
                            {"Interest Date", date_},
                            {"Entry Date", entered_},
                            {"Paid By", paidBy_}});
    auto* amounts = captioned({{"Principle", principal_}, {"Interest", interest_}, {"Penalty", penalty_}});
    auto* paid = captioned({{"Cash", cash_}, {"Check", check_}, {"Credit", card_}});
    // take() has to come first: totalAmounts() works on row_, and show() would otherwise put the
    // older values back over what was just typed.
    auto* totals = button("Total Amounts", [this] {
        take();
        totalAmounts(row_);
        show();
    });
    setBody(column({row({group("Payment " + row_.pmnt.toString(), what), group("Amounts", amounts),
                         group("Tender", column({paid, totals}))}),
                    paragraph("Make sure the amounts total the payment amount.", "note"), spare}));
    setWayBack("Return to Previous Screen");
    addAction(button(
        "Make Changes",
        [this] {
            // The callback answers with the number of lines it rewrote. Zero means that the
            // payment has no stored lines left, which gets the warning instead of the
            // confirmation. Both answers close the screen. An exception from the callback skips
            // the message and finish().
            take();
            if (change_(row_) > 0)
                desk_.window.message("Payment changed.", "Payment Changed.", Icon::Information);
            else
                desk_.window.message("No lines of this payment are stored any more, so nothing was changed.",
                                     "Payment Not Changed", Icon::Warning);
            finish();
        },
        "primary"));
    startAt(description_);
    // The fields were created without values, so they are filled here before any button can call
    // take(). A take() before this first show() would overwrite the row with the fields' initial
    // contents.
    show();
}

// Overwrites just the members that have a field. The others, such as ctl_no, pmnt, sexc and sbal,
// keep the values the screen was opened with, or those totalAmounts() left.
void ChangePaymentScreen::take()
{
    row_.stot = total_->value();
    row_.cash_rcpt_ = description_->value();
    row_.rcpt_dt = date_->value();
    row_.sprin = principal_->value();
    row_.sint = interest_->value();
    row_.spen = penalty_->value();
    row_.paid_by = paidBy_->value();
    row_.cash = cash_->value();
    row_.check = check_->value();
    row_.ccard = card_->value();
    row_.entry_date = entered_->value();
}

void ChangePaymentScreen::show()
{
    total_->setValue(row_.stot);
    description_->setValue(row_.cash_rcpt_);
    date_->setValue(row_.rcpt_dt);
    principal_->setValue(row_.sprin);
    interest_->setValue(row_.sint);
    penalty_->setValue(row_.spen);
    paidBy_->setValue(row_.paid_by);
    cash_->setValue(row_.cash);
    check_->setValue(row_.check);
    card_->setValue(row_.ccard);
    entered_->setValue(row_.entry_date);
}

} // namespace velkor
