#pragma once

#include "engine/posting.h"

namespace velkor {

/// A deleted payment's summary row as the archive keeps it: its amounts, tender and payer, with the reason and the
/// time of day.
[[nodiscard]] ArchivedPaymentLine archivedRow(const SummaryRow& row, const QString& reason, const QDateTime& now);

/// `delete_a_payment`, "Delete this Payment": removes the lines of the summary row's payment (its number and comment)
/// from the history, keeps a copy of the row with its amounts and the reason in the deletion archive, repairs the
/// bounced marks of its family by its code, clears the stored contract's paid-in-full flag (and, for a payoff, that
/// of the parcels it paid) and builds the summary
/// again from what remains. One transaction, refused when another workstation changed the history.
void deletePayment(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row, const QString& reason);

} // namespace velkor

namespace velkor {

/// `cdelpay`, "Delete Selected Record" of the review screens: deletes the payment of row `row` of `makepay` (the
/// correction shape: one row per number, comment and entry date) and recomputes from what remains every parcel's
/// balance, last payment and paid-in-full flag and the contract's, with its next due date; archives the payment's
/// lines with the reason and a 14-digit stamp, traces the deletion and saves the copy. One transaction over an
/// unchanged history. Refused without change when the contract has no schedule; answers the message when the parcels'
/// balances disagree with the contract's, also without change.
[[nodiscard]] std::optional<QString> deleteAndRecompute(Session& session, WorkingCopy& copy, Ledger& ledger,
                                                        const PaymentSummary& makepay, size_t row,
                                                        const QString& reason);

/// Where the next due date moves for a payment: the number's code steps it by one period of the contract, forward
/// for a payment or repayment, back for a reversal. Codes of fees, adjustments and payoffs leave it.
[[nodiscard]] QDate nextDueAfter(QDate due, PaymentNumber pmnt, QDate p_start_da, int monthsPerPeriod);

} // namespace velkor
