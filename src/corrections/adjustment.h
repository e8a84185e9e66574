#pragma once

#include "engine/next_payment.h"
#include "engine/posting.h"

namespace velkor {

/// `temp_adj`: the adjustment being entered on "Add Adjustment", numbered after the last row of the summary.
struct AdjustmentEntry {
    PaymentNumber pmnt;
    QString cash_rcpt_ = "Adjustment";
    QDate rcpt_dt;
    QDate entry_date;
    Money sprin;
    Money sint;
    Money spen;
    Money check;
    Money cash;
    Money card;

    [[nodiscard]] Money amount() const { return sprin + sint + spen; }
    // The tender follows the amount as the clerk leaves each field.
    void leaveAmounts() { check = amount(); }
    void leaveCheck() { cash = amount() - check - card; }
    void leaveCash() { card = amount() - check - cash; }
    void leaveCard() { check = amount() - card - cash; }
};

/// The adjustment the payment screen proposes: after the summary's last row, on the payment date.
[[nodiscard]] AdjustmentEntry proposeAdjustment(const PaymentSummary& makepay, QDate the_date_paid, QDate today);

/// Posts an adjustment like any payment, spread over the unpaid parcels, with the payer of `payer`; one transaction
/// over an unchanged history.
void postAdjustment(Session& session, WorkingCopy& copy, Ledger& ledger, const AdjustmentEntry& adjustment,
                    const PaymentInputs& payer);

/// "Make Adjustment" of the review: amounts only, dated today, numbered after the last row of `listed` (the review's
/// list, by receipt date). Refused when the three amounts add up to nothing.
void postReviewAdjustment(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentSummary& listed,
                          const InstalmentAmounts& amounts);

} // namespace velkor
