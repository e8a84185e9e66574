#include "entry/screens/down_payment.h"

namespace velkor {

void takeDownPayment(Desk desk, const QString& ctl_no)
{
    desk.window.message("Payment entry is not built yet. Take the down payment of contract " + ctl_no
                            + " from Rapid Payment Entry once it is.",
                        "Make Down Payment", Icon::Information);
}

} // namespace velkor
