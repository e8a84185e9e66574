#pragma once

#include "engine/amounts_paid.h"
#include "engine/posting.h"
#include "engine/schedule.h"

namespace velkor {

class Session;

/// What payment entry has ready for one contract of the working copy, before a screen opens: `crapidpay`.
struct PaymentSetUp {
    Ledger ledger;
    Schedule amort; ///< the contract rows of the schedule only
    Terms terms;
    AmountsPaid paid;
    Money the_prin_due;         ///< the principal still due
    PaymentNumber last_pay_num; ///< of the summary's last row; 0 without payments
    PaymentNumber the_pay_num;  ///< the next payment number; 0 on the way to the down payment
    QString parcel_name;        ///< the parcel number of a single-parcel contract, else "All Parcels"
    QString the_paid_by;        ///< the payer the caller presets: "Owner" from the main menu, else none

    /// Without any, the contract takes its down payment first.
    [[nodiscard]] bool hasPayments() const { return !ledger.makepay.empty(); }
    /// Every instalment of the schedule has been paid and principal is still due, so only a payoff is regular.
    [[nodiscard]] bool scheduleUsedUp() const;
    /// The instalment that was paid last, or the first before any; none when the last number carries a code.
    [[nodiscard]] const ScheduleRow* lastPaidRow() const;
};

/// Rebuilds the payment summary, the schedule and what each parcel has paid, from the stored history.
[[nodiscard]] PaymentSetUp preparePayment(Session& session, const WorkingCopy& copy);

} // namespace velkor

namespace velkor {

/// How payment entry for one contract was left, which the contract loop that opened it acts on.
struct PaymentOutcome {
    enum class Next {
        Leave,  ///< "Return to Previous Screen": rapid payment entry ends; a review shows the contract again
        Reopen, ///< the same contract again with fresh figures: a down payment posted, a next due date changed
        Other,  ///< another contract, by the number in `contract_num`
        Quit,   ///< the down payment was not made: rapid payment entry ends
    };
    Next next = Next::Leave;
    QString contract_num;
};

} // namespace velkor
