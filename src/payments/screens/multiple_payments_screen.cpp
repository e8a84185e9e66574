/*
 * Shows how one amount would be spread over several instalments and lets the user divide it among
 * check, cash and card. The screen owns its MultiplePayment: leaving a tender field stores all
 * three amounts, applies that field's rule and shows the plan again. The tender then has to be
 * applied to the plan before the payments can be accepted. Accepting only sets a flag and closes;
 * the caller reads the plan through payment() and posts it.
 */
#include "payments/screens/multiple_payments_screen.h"

namespace velkor {

// The parameter is moved from first, so the fields take their starting amounts from payment_. This
// relies on payment_ being declared before them in the class.
MultiplePaymentsScreen::MultiplePaymentsScreen(Desk desk, MultiplePayment payment)
    : Screen(desk.window, "cmultpayment", "Make Multiple Payments", Dialog), payment_(std::move(payment)),
      check_(new MoneyField(payment_.the_check)), cash_(new MoneyField(payment_.the_cash)),
      card_(new MoneyField(payment_.the_card)), checkNumber_(new TextField(10, TextField::Plain)),
      plan_(new Grid<PlannedPayment>({GridColumn<PlannedPayment>(" PayNo", &PlannedPayment::pmnt, 60),
                                      GridColumn<PlannedPayment>(" Principle", &PlannedPayment::sprin, 85),
                                      GridColumn<PlannedPayment>(" Interest", &PlannedPayment::sint, 75),
                                      GridColumn<PlannedPayment>(" Penalty", &PlannedPayment::spen, 70),
                                      GridColumn<PlannedPayment>(" Total", &PlannedPayment::stot, 85),
                                      GridColumn<PlannedPayment>(" Balance", &PlannedPayment::sbal, 90),
                                      GridColumn<PlannedPayment>(" Pay Date", &PlannedPayment::rcpt_dt, 95),
                                      GridColumn<PlannedPayment>(" Note", &PlannedPayment::cash_rcpt, 125),
                                      GridColumn<PlannedPayment>("Check", &PlannedPayment::acheck, 80),
                                      GridColumn<PlannedPayment>("Cash", &PlannedPayment::acash, 80),
                                      GridColumn<PlannedPayment>("C Card", &PlannedPayment::acard, 80)}))
{
    setWindowTitle("Multiple Payments");
    check_->setObjectName("the_check");
    cash_->setObjectName("the_cash");
    card_->setObjectName("the_card");
    checkNumber_->setObjectName("the_check_number");
    plan_->setObjectName("tmpPayments");
    plan_->setMinimumSize(990, 200);
    // The handlers capture this lambda by value, since the local itself is gone once the
    // constructor returns.
    const auto taken = [this] {
        payment_.the_check = check_->value();
        payment_.the_cash = cash_->value();
        payment_.the_card = card_->value();
    };
    check_->onLeft([this, taken] {
        taken();
        payment_.leaveCheck();
        show();
    });
    cash_->onLeft([this, taken] {
        taken();
        payment_.leaveCash();
        show();
    });
    card_->onLeft([this, taken] {
        taken();
        payment_.leaveCard();
        show();
    });
    checkNumber_->onLeft([this] { payment_.the_check_number = checkNumber_->value(); });
    // Works on the amounts stored in payment_, not on the fields directly; the show that follows
    // brings in the new plan and the state of the accept button.
    auto* apply = button("Apply check, cash, card to payments", [this] {
        payment_.applyTender();
        show();
    });
    make_ = button(
        "Make These Payments",
        [this] {
            accepted_ = true;
            finish();
        },
        "primary");
    setBody(column(
        {paragraph("These are the payments that will be made with the check of $" + payment_.amount().toPlainString()
                   + ". The amounts per payment take into account any fee or penalty that may be due. "),
         paragraph("The payment date is recorded as the date due of the payment.  Any extra that is not "
                   "enough to make another full payment is added onto the last payment.",
                   "note"),
         leftOver(), growing(plan_),
         row({captioned({{"Check", check_}, {"Cash", cash_}}),
              captioned({{"Credit Card", card_}, {"Chk#/ CC Auth", checkNumber_}}), spare, column({apply, spare})})}));
    setWayBack("Don't Make Payments");
    addAction(make_);
    startAt(check_);
    // Must come after make_ and plan_ exist, because it sets both.
    show();
}

// Called once, from the constructor: the text and its visibility describe what was left over then,
// and show does not renew them. With nothing left over the paragraph is hidden.
QWidget* MultiplePaymentsScreen::leftOver() const
{
    auto* told = paragraph(leftOverNotice(payment_), "warning");
    told->setObjectName("left_over");
    told->setVisible(payment_.rest().isPositive());
    return told;
}

void MultiplePaymentsScreen::show()
{
    check_->setValue(payment_.the_check);
    cash_->setValue(payment_.the_cash);
    card_->setValue(payment_.the_card);
    plan_->setRows(payment_.plan());
    // Each tender handler ends in show, so whether the plan may be accepted is decided anew after
    // every change of an amount.
    make_->setEnabled(payment_.applied());
}

} // namespace velkor
