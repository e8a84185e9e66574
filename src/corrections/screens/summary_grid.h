#pragma once

#include "engine/payment_summary.h"
#include "forms/grid.h"

namespace velkor {

/// The payments of a contract as the payment screen and the corrections list them, latest last. The "NSF" tick box
/// can be clicked only where the caller acts on it; the review's deletion names two columns its own way.
[[nodiscard]] Grid<SummaryRow>* paymentSummaryGrid(bool nsfClickable = false, const QString& dateCaption = "date",
                                                   const QString& balanceCaption = "bal due");

} // namespace velkor
