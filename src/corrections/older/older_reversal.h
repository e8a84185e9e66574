#pragma once

#include "engine/posting.h"

namespace velkor {

/// What the opener of the older bounced-cheque screen hands it besides the contract in hand.
struct OlderReversalInputs {
    QDate the_date_paid; ///< the entry date proposed
    QString the_pay_com; ///< the comment proposed
    QDate the_pay_date;  ///< a due date, against which the entry date names the comment
    Money the_bal;       ///< a balance ...
    Money the_pay_prn;   ///< ... and a principal: when it covers the balance the comment reads "PIF-"
};

/// The comment that leaving the "Entry Date" proposes: "Timely Payment" up to the due date, "Late Payment" after it,
/// "Penalty Payment" from 16 days after it, and "PIF-" when the principal covers the balance; the last that fits.
[[nodiscard]] QString entryDateComment(QDate entered, const OlderReversalInputs& inputs);

/// The older reversal of a bounced cheque: every history line of payment `pmnt` is posted again negated, numbered
/// as a reversal in its family (.70 for a payment) and flagged bounced, with the comment and entry date given, through
/// the staging poster. The reversed lines themselves stay unflagged and no fee is charged. The parcels and the contract
/// in hand owe the principal again; saving them is the opener's. One transaction: when a line's parcel is not in the
/// working copy, nothing is posted and the copy is as it was.
void reverseOlder(Session& session, WorkingCopy& copy, Ledger& ledger, PaymentNumber pmnt, const QString& comment,
                  QDate entered, Money the_cash, Money the_check, Money the_card);

} // namespace velkor
