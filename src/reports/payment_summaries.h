#pragma once

#include "reports/report_catalogue.h"

// What the payment history received over a range of dates: by payment, as interest, and as deposits.
namespace velkor {

/// Refuses the payment summaries, before their dates are asked for, while the office has no G/L codes: until the
/// G/L Codes screen was first opened, which gives the codes their rows.
void requireLedgerCodes(Database& db);

/// The first and last receipt dates of the ledger, of the lines not bounced when asked; empty when none.
[[nodiscard]] std::pair<QDate, QDate> receiptDates(Database& db, bool leaveBouncedOut);

/// The payment summary by receipt date: one row per contract and payment number received from a_date to
/// b_date, with the four general-ledger codes. A Refusal without the codes or without payments.
[[nodiscard]] Report paymentSummaryByReceipt(ReportContext& context, const Parameters& parameters);
/// The same by entry date; Ashvane puts it in the order of the municipal code that begins each parcel number.
[[nodiscard]] Report paymentSummaryByEntry(ReportContext& context, const Parameters& parameters);
/// The interest received per executed contract, down payments and reversals left out.
[[nodiscard]] Report interestByDate(ReportContext& context, const Parameters& parameters);
/// The deposits entered per day, adjustments left out and reversals of bounced cheques apart.
[[nodiscard]] Report depositSummary(ReportContext& context, const Parameters& parameters);

} // namespace velkor
