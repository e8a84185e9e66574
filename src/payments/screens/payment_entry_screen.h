#pragma once

#include "corrections/payoff.h"
#include "engine/working_copy.h"
#include "payments/payment_entry.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `crapidpay`: payment entry for the contract in the working copy, which has an execution date. A contract without
/// payments takes its down payment, and its receipt is printed; any other opens the rapid payment screen, or with a
/// payoff mode runs that payoff of the screen without showing it. The payer starts as `the_paid_by`.
PaymentOutcome enterPayments(Desk desk, WorkingCopy& copy, std::optional<PayoffMode> payoff = {},
                             const QString& the_paid_by = {});

} // namespace velkor
