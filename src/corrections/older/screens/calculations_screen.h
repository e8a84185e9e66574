#pragma once

#include "corrections/older/payoff_amount.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `show_calculations`: the figures of the payoff amount and of the next payment, as they stand.
class CalculationsScreen : public Screen {
public:
    CalculationsScreen(Desk desk, const CalculatedPayoff& figures);
};

/// The record window of `calc_payoff`: one instalment at a time, every field open to change, Previous and Next to
/// move; it answers the instalment it was closed on.
[[nodiscard]] size_t chooseInstalment(Desk desk, Schedule& instalments);

} // namespace velkor
