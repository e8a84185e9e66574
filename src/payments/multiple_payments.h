#pragma once

#include "engine/next_payment.h"
#include "engine/schedule.h"
#include "shell/profile.h"

namespace velkor {

/// One instalment of a multiple payment: a row of `tmpPayments`.
struct PlannedPayment {
    int pmnt = 0; ///< instalment number
    Money sprin;
    Money sint;
    Money spen;
    Money stot;
    QDate rcpt_dt;     ///< the date recorded as paid
    Money sbal;        ///< the balance after it
    QString cash_rcpt; ///< "Timely Payment", "Late Payment" or "Penalty Payment"
    Money acash;
    Money acheck;
    Money acard;

    bool operator==(const PlannedPayment&) const = default;
};

/// `cmultpayment`: one amount received, split into the next instalments of the schedule.
class MultiplePayment {
public:
    struct Inputs {
        Money the_oth_pay;       ///< what was handed over
        QDate the_date_paid;     ///< the payment date, D
        PaymentNumber last_paid; ///< the summary's last payment number
        Money balance;           ///< the principal still owed, the summary's last `sbal`
        Money the_check;
        Money the_cash;
        Money the_card;
    };

    /// Each instalment after the last paid is timely, late or penalty by the office's rules for D. What is left
    /// that does not make another instalment goes onto the last instalment's principal, as far as principal is
    /// owed; what lies beyond the last instalment or the balance is left over and not posted.
    MultiplePayment(const Schedule& amort, const CommonSettings& office, const Inputs& inputs);

    [[nodiscard]] const std::vector<PlannedPayment>& plan() const { return plan_; }
    [[nodiscard]] Money amount() const { return amount_; }
    /// What the instalments of the plan take together.
    [[nodiscard]] Money planned() const;
    /// What the plan does not post of the amount received; nothing for an empty plan, which posts nothing.
    [[nodiscard]] Money rest() const { return rest_; }

    Money the_check;
    Money the_cash;
    Money the_card;
    QString the_check_number;

    // Leaving each tender field balances the others against the amount.
    void leaveCheck();
    void leaveCash();
    void leaveCard();
    /// "Apply check, cash, card to payments": the cheque, then the cash, then the card, row by row.
    void applyTender();
    /// "Make These Payments" waits for the tender to have been applied.
    [[nodiscard]] bool applied() const { return applied_; }

private:
    std::vector<PlannedPayment> plan_;
    Money amount_;
    Money rest_;
    bool applied_ = false;
};

/// What the clerk is told of the money a plan leaves over; empty when the plan takes the whole amount.
[[nodiscard]] QString leftOverNotice(const MultiplePayment& payment);

} // namespace velkor
