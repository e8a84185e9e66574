/*
 * Shows one payment read-only beside a reason the clerk can edit, and passes that reason to the
 * caller's callback when the button is pressed. The contract number and payment are read only
 * while the screen is built. The callback receives nothing but the reason, so it must already know
 * which payment it deletes.
 */
#include "corrections/screens/delete_payment_screen.h"

namespace velkor {

DeletePaymentScreen::DeletePaymentScreen(Desk desk, const QString& the_contract, const SummaryRow& payment,
                                         Delete remove)
    : Screen(desk.window, "delete_a_payment", "Delete a Payment"), desk_(desk), remove_(std::move(remove)),
      reason_(new TextField(40, TextField::Plain, "Deleted Payment"))
{
    reason_->setObjectName("reason");
    auto* shown = captioned({{"Contract #", new Readout(the_contract)},
                             {"Payment #", new Readout(payment.pmnt)},
                             {"Description", new Readout(payment.cash_rcpt_)},
                             {"Date", new Readout(payment.rcpt_dt)}});
    auto* amounts = captioned({{"Principle", new Readout(payment.sprin)},
                               {"Interest", new Readout(payment.sint)},
                               {"Penalty", new Readout(payment.spen)},
                               {"Payment Amt", new Readout(payment.stot)}});
    auto* remove_button = button(
        "Delete this Payment",
        [this] {
            // The callback runs before the message, so an exception from it prevents both the
            // "deleted" notice and the closing of the screen.
            remove_(reason_->value());
            desk_.window.message("Payment has been deleted.", "Payment Deleted", Icon::Information);
            finish();
        },
        "primary");
    setBody(column(
        {group("Payment", row({growing(shown), growing(amounts)})), group("Reason for Deletion", reason_), spare}));
    setWayBack("Return to Previous Screen");
    addAction(remove_button);
    startAt(reason_);
}

} // namespace velkor
