#pragma once

#include "shell/screens/desk.h"
#include "store/contract_tables.h"

namespace velkor {

/// `cowed`: the taxes owed of a contract or parcel, with their totals.
void showTaxesOwed(Desk desk, const std::vector<TaxLine>& lines);

/// `cowedadd`: the tax years of one parcel, to add, change and delete. Answers the lines as they are left; the
/// `check` refuses what may not be left, such as one year twice, and keeps the screen open.
[[nodiscard]] std::vector<TaxLine> editTaxesOwed(Desk desk, std::vector<TaxLine> lines, const TaxLine& blank,
                                                 const std::function<void(const std::vector<TaxLine>&)>& check);

} // namespace velkor
