#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// "Make Down Payment": the down payment of a contract just added, taken through payment entry.
void takeDownPayment(Desk desk, const QString& ctl_no);

} // namespace velkor
