#pragma once

#include "engine/amounts_paid.h"
#include "engine/posting.h"
#include "engine/schedule.h"
#include "print/report.h"

namespace velkor {

/// What a parcel owes once the staged payoff is posted: `ctemp_bdue`.
struct BalanceAfterPayoff {
    Money balance;
    bool paidOff = false;

    bool operator==(const BalanceAfterPayoff&) const = default;
};

/// The older payoff calculator, `cinitpoff` with its screen `cpayoff`: for a payoff date it stages the lines that
/// settle what a contract (or one of its parcels) still owes, instalment by instalment from its parcel schedules,
/// and posts them only when asked. Nothing is written before `post`.
class OlderPayoff {
public:
    /// The preparation. `parcel` is the highlighted row of the working copy for a one-parcel payoff. Refuses a
    /// contract without an execution date, without unpaid parcels, without any payment or without a schedule, and a
    /// one-parcel payoff while a reversal is unsettled. The caller has offered to save unsaved changes first.
    OlderPayoff(Session& session, WorkingCopy& copy, std::optional<size_t> parcel = {});

    /// The refusal of a contract that has not been executed, which comes before anything else.
    static void requireExecuted(const WorkingCopy& copy);

    /// "Calculate Payoff" for the payoff date: stages the lines anew. A stop is refused with its message, and leaves
    /// nothing staged and nothing to post.
    void calculate(QDate payoffDate);
    /// "Post Payoff": the staged lines, the parcels and the contract, in one transaction.
    void post();

    /// `temp_again`: the staged lines by payment number.
    [[nodiscard]] PaymentSummary temp_again() const;
    /// "Payoff Amount": the totals and the excess of what is staged.
    [[nodiscard]] Money payoffAmount() const;
    /// The payoff report `cpayoff` over what is staged, with the screen's figures.
    [[nodiscard]] Report payoffReport() const;
    /// `cmakepay` over the contract's payments, titled "Payoff Transmittal Report".
    [[nodiscard]] Report transmittalReport() const;

    [[nodiscard]] const std::vector<PaymentLine>& temp_pay() const { return temp_pay_; }
    [[nodiscard]] bool can_post() const { return can_post_; }
    [[nodiscard]] const PaymentSummary& makepay() const { return makepay_; }

    // The figures of the screen.
    Money the_total; ///< delinquent amount of the parcels in the payoff
    Money the_down;
    Money the_bal; ///< what they owed after the down payment
    Money cttlprnpd;
    Money the_prin_due;  ///< principal still due
    QDate the_pay_date;  ///< "Next Payment Due on"
    QDate the_date_paid; ///< the payoff date
    QString parcel_name;

    // What a calculation leaves for the posting.
    std::vector<BalanceAfterPayoff> ctemp_bdue; ///< by row of the working copy
    QDate tcNextDue;
    QDate tcLastPDate;
    PaymentNumber tcLastPNo;
    Money tcBalDue;

private:
    struct Lines;

    [[nodiscard]] std::vector<size_t> walk() const;

    Session& session_;
    WorkingCopy& copy_;
    std::optional<size_t> parcel_;
    Ledger ledger_;
    std::vector<PaymentLine> history_;
    PaymentSummary makepay_; ///< by payment number, with the parcels' balances summed
    Schedule amort_;         ///< the parcels' instalments
    AmountsPaid paid_;
    QDate amort_lastpay;
    bool pay_nsf_flg_ = false;
    PaymentNumber ctemp_pnum;
    QDate ctemp_pdat;
    std::vector<PaymentLine> temp_pay_;
    PaymentNumber lastGroup_;
    bool can_post_ = false;
};

} // namespace velkor
