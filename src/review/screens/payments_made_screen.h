#pragma once

#include "engine/payment_summary.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `clooksum`: the payments of the contract in hand, one row per payment number and description, opening on the
/// last fifteen. It shows and prints them and changes nothing.
class PaymentsMadeScreen : public Screen {
public:
    PaymentsMadeScreen(Desk desk, PaymentSummary makepay, Contract temp_con);

private:
    Desk desk_;
    PaymentSummary makepay_;
    Contract temp_con_; ///< whose payments they are, as the printout names it
};

} // namespace velkor
