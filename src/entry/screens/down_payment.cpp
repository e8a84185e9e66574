#include "entry/screens/down_payment.h"

#include "payments/screens/payment_entry_screen.h"

namespace velkor {

void takeDownPayment(Desk desk, const QString& ctl_no)
{
    auto copy = WorkingCopy::load(desk.session.db(), ctl_no);
    if (!copy)
        throw Refusal("Contract " + ctl_no + " is no longer stored; another workstation may have deleted it.", "Notice",
                      Icon::Stop);
    // A contract without payments is offered its down payment there.
    (void)enterPayments(desk, *copy);
}

} // namespace velkor
