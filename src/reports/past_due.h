#pragma once

#include "reports/report_catalogue.h"
#include "store/contract_tables.h"

// The contracts behind with their instalments, and the notices and listing made of them.
namespace velkor {

/// The next due date of a contract whose last payment had this number: the month end of the instalment after it.
[[nodiscard]] QDate nextDueAfter(const Contract& contract, PaymentNumber last);

/// `GetUnpaidContracts`: the executed contracts, not defaulted, deferred, bankrupt or paid in full, whose last
/// payment, balance and next due date recomputed from the payment history show an instalment due on or before the
/// cut-off; by next due date and last name. The balance is the contract's running balance. Cancelling it throws the
/// Refusal "Report canceled.".
[[nodiscard]] std::vector<Contract> GetUnpaidContracts(ReportContext& context, QDate cutOff);

/// The cut-off of a default notice: the last day of the month before the month that lies the months late before
/// the date entered; the date itself when none.
[[nodiscard]] QDate defaultCutOff(QDate entered, int iMonthSkip);

[[nodiscard]] Report reminderNotices(ReportContext& context, const Parameters& parameters);
[[nodiscard]] Report defaultNotices(ReportContext& context, const Parameters& parameters);
[[nodiscard]] Report arrearsReport(ReportContext& context, const Parameters& parameters);

} // namespace velkor
