/*
 * Prepares a contract's payment figures and chooses the way to enter them. A contract with
 * payments goes to the rapid payment screen, either run in full or used only for a payoff; one
 * without goes to the down payment screen. The outcome tells the caller whether to leave, quit or
 * open the contract again.
 */
#include "payments/screens/payment_entry_screen.h"

#include "documents/receipt.h"
#include "forms/notices.h"
#include "payments/screens/down_payment_screen.h"
#include "payments/screens/rapid_payment_screen.h"

namespace velkor {

PaymentOutcome enterPayments(Desk desk, WorkingCopy& copy, std::optional<PayoffMode> payoff, const QString& the_paid_by)
{
    // The lambda's end destroys the wait notice, so it is gone before a message or screen opens.
    PaymentSetUp setUp = [&] {
        const WaitNotice wait(&desk.window, "Please wait. Getting contract information...");
        return preparePayment(desk.session, copy);
    }();
    setUp.the_paid_by = the_paid_by;
    if (setUp.scheduleUsedUp())
        desk.window.message("This is not a regular payment, the payment schedule seems to be paid off.\n"
                            "If you make a payment now there will be no interest applied.\n\n"
                            "The only option at this point should be payoff.",
                            "Velkor", Icon::Information);
    if (setUp.hasPayments()) {
        RapidPaymentScreen screen(desk, copy, std::move(setUp));
        if (!payoff) {
            screen.run();
            return screen.outcome();
        }
        if (*payoff == PayoffMode::Contract)
            screen.payoffContract();
        else
            screen.payoffParcel();
        return {PaymentOutcome::Next::Leave, copy.the_contract()};
    }
    DownPaymentScreen down(desk, copy, setUp.ledger);
    down.run();
    if (!down.posted())
        return {PaymentOutcome::Next::Quit, {}};
    // setUp is still whole here: it is moved from only in the branch above, which always returns.
    desk.preview(paymentReceipt(setUp.ledger.makepay, setUp.amort, copy.temp_con, copy.temp_prop,
                                desk.session.profile(), ReceiptPath::DownPayment));
    return {PaymentOutcome::Next::Reopen, copy.the_contract()};
}

} // namespace velkor
