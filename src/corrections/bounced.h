#pragma once

#include "engine/next_payment.h"
#include "engine/posting.h"

namespace velkor {

// Bounced cheques. A reversal posts a payment's amounts negated, and marks its whole family (every line whose number
// has its integer part) bounced, `n_s_f`. A family that is marked and holds a payment ("Timely Payment" and the like)
// is an unsettled NSF until it is paid again (code .80) or unmarked by hand.

/// A marked family with a payment in it: the payment screen shows "NSF Payment".
[[nodiscard]] bool hasUnsettledNsf(const PaymentSummary& makepay);

/// The row the reversal screen highlights after a reversal, counted from 0: with more than 17 rows the fifteenth
/// before the last, so that the latest rows are in view; else the first.
[[nodiscard]] constexpr int highlightAfterReversal(int rows)
{
    return rows > 17 ? rows - 1 - 15 : 0;
}

/// The number of the reversal of `reversed`, or of the fee after a reversal, posted with `comment`: 3.00 and 3.10 give
/// 3.70, 3.70 gives 3.71. A parcel's payoff 4.99, and a step that would reach .99, take the lowest code from .70 that
/// the family has free, so that the reversal stays in its family; a number that the family already holds with the same
/// comment steps on, so that the two postings stay apart in the summary.
[[nodiscard]] PaymentNumber reversalNumber(const PaymentSummary& makepay, PaymentNumber reversed,
                                           const QString& comment);
/// The number of the repayment of `chosen`: 3.70 and 3.71 give 3.80, 3.81 gives 3.82; kept within the family likewise.
[[nodiscard]] PaymentNumber repaymentNumber(const PaymentSummary& makepay, PaymentNumber chosen,
                                            const QString& comment);

/// Marks or unmarks a family on the stored lines and in the summary, inside the caller's transaction.
void markFamily(Database& db, const QString& ctl_no, PaymentSummary& makepay, int family, bool bounced);

/// "Reverse Highlighted Line": posts the reversal of the summary row (and the fee line, when there is a fee; a negative
/// fee is taken as positive) with the comment, date and payer of `payment`, and marks its family, all in one
/// transaction that is refused when another workstation changed the history. The parcels that a payoff paid are no
/// longer paid in full; a parcel's payoff is reversed on its own parcel.
void reversePayment(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row, Money fee, PaymentInputs payment);

/// The reversals and fees that may be paid again: the marked rows with a negative total.
[[nodiscard]] PaymentSummary repayable(const PaymentSummary& makepay);

/// The amounts of the repayment of `chosen`: its own amounts turned positive; an `amount` above their total raises the
/// penalty by the difference, one up to it lowers the principal; zero keeps them.
[[nodiscard]] InstalmentAmounts repaymentAmounts(const SummaryRow& chosen, Money amount);

/// Posts the repayment of `chosen` with the tender, payer, comment and date of `payment` (its amounts and number are
/// set here) and unmarks the family, in one transaction.
void repayReversal(Session& session, WorkingCopy& copy, Ledger& ledger, const SummaryRow& chosen, Money amount,
                   PaymentInputs payment);

/// The "NSF" tick box: unmarks the family of the summary row, posting nothing.
void unmarkBounced(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row);

} // namespace velkor
