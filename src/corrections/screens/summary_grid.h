#pragma once

#include "engine/payment_summary.h"
#include "forms/grid.h"

namespace velkor {

/// The payments of a contract as the payment screen and the corrections list them, latest last. The "NSF" tick box
/// can be clicked only where the caller acts on it.
[[nodiscard]] Grid<SummaryRow>* paymentSummaryGrid(bool nsfClickable = false);

} // namespace velkor
