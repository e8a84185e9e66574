#pragma once

#include "print/report.h"
#include "shell/session.h"
#include "store/contract_tables.h"

// What the Fenmark office needed once of its own data.
namespace velkor {

/// The older column types that the Fenmark data came in have long been brought to the current layout, and turning
/// them back would cut names and make contract numbers numbers. So this only brings an older office up to date,
/// and answers false, changing nothing, when the tables are in the current layout already.
bool convertFenmarkData(Session& session);

/// Every contract's owner, contact and address in capitals, the notes included. Answers how many rows changed.
int upperCaseNames(Session& session);

/// The amounts at creation of every contract and parcel become the present amounts.
void fillOriginalAmounts(Session& session);

/// The payment lines whose penalty is counted in their total but whose interest does not hold it; on the layout
/// `cpayhisttmp`.
[[nodiscard]] std::vector<PaymentLine> latePenaltyLines(Session& session);
[[nodiscard]] Report latePenaltyReport(const std::vector<PaymentLine>& lines);
/// Adds each line's penalty to its interest; answers how many lines changed.
int fixLatePenaltyLines(Session& session, const std::vector<PaymentLine>& lines);

} // namespace velkor
