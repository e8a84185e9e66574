#pragma once

#include "reports/report_catalogue.h"

// The listings and counts of the agreements by their state, and the money totalled by year.
namespace velkor {

/// Every contract not yet executed, by owner. A Refusal when there is none.
[[nodiscard]] Report pendingAgreements(ReportContext& context, const Parameters&);
/// The parcels of the executed contracts, counted and summed by the contracts' year of entry.
[[nodiscard]] Report totalAgreements(ReportContext& context, const Parameters&);
/// The executed contracts paid in full, by year of entry; printed from the preview without the printer prompt.
[[nodiscard]] Report paidInFullAgreements(ReportContext& context, const Parameters&);
/// `cmaster`: every stored contract, by contract number. Its button is never shown.
[[nodiscard]] Report agreementMaster(ReportContext& context, const Parameters&);
/// How many contracts there are, pending, active and closed.
[[nodiscard]] Report pendingActiveClosed(ReportContext& context, const Parameters&);
/// The payment lines received, totalled by the calendar year of receipt.
[[nodiscard]] Report receivedByYear(ReportContext& context, const Parameters&);
/// The taxes owed, totalled by tax year.
[[nodiscard]] Report owedByTaxYear(ReportContext& context, const Parameters&);
/// One percent a month on the balance, for the months from the last payment's to the as-of date's; nothing when
/// that comes out below zero or the last payment is empty or before 1970.
[[nodiscard]] Money monthlyInterestDue(Money balance, QDate lastPaid, QDate asOf);
/// The active contracts with what their payment history has paid, and the interest due by `b_date`.
[[nodiscard]] Report activeAgreements(ReportContext& context, const Parameters& parameters);
/// The archive of deleted payment lines, in the order they were deleted.
[[nodiscard]] Report traceDeletedPayments(ReportContext& context, const Parameters&);

} // namespace velkor
