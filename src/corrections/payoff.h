#pragma once

#include "engine/posting.h"
#include "engine/schedule.h"
#include "print/report.h"
#include "shell/profile.h"

namespace velkor {

// Payoffs. A taxpayer settles a whole contract (99.00 "Payoff Contract") or one parcel (the last instalment's number
// plus .99, "Payoff Parcel") before the schedule ends: the principal still due, interest for the months since the last
// payment, and the penalties and late charges of the dates missed meanwhile.

enum class PayoffMode {
    Contract, ///< "contract": the whole contract
    Single,   ///< "single": one parcel, chosen from `singlepay`
};

/// A payoff's number: a parcel's (.99) or the whole contract's (99.00).
[[nodiscard]] bool isPayoff(PaymentNumber pmnt);
/// The parcels of these lines, stored and in the copy, are no longer paid in full: their payoff was undone.
void owingAgain(Database& db, WorkingCopy& copy, const std::vector<PaymentLine>& lines);

/// A row of `singlepay`: a parcel that can be paid off.
struct SinglePayRow {
    QString ctl_no;
    QString parcel_no;
    Money prin_bal;     ///< its balance due: that of its history line written last
    PaymentNumber pmnt; ///< that line's number
    Money tot_del_am;   ///< its delinquent amount, shown as "Original Balance"
};

/// `singlepay`: the contract's parcels not paid in full that have a line in the history, by parcel number.
[[nodiscard]] std::vector<SinglePayRow> singlepay(Database& db, const WorkingCopy& copy);

/// What the payment screen hands the payoff screen: the mode, its interest date, the next instalment's timely interest
/// and number, the chosen parcel in parcel mode, and its payer, cheque number and card part.
struct PayoffOpening {
    PayoffMode mode = PayoffMode::Contract;
    QDate the_date_paid;
    Money timely_interest;
    PaymentNumber the_pay_num;
    std::optional<SinglePayRow> parcel; ///< parcel mode; none when `singlepay` was empty
    PaymentInputs payer;                ///< its card part, cheque number, payer and address lines are taken
};

/// The lines of the "Payoff Details" page: before a calculation the patterns, after one the figures.
struct PayoffDetails {
    QString last_payment_date;
    QString months;
    QString balance;
    QString late_interest;
    QString interest;
    QString penalty;
    QString total;
};

/// The figures of the last calculation.
struct PayoffFigures {
    QDate start;             ///< L: from the last payment, or from its instalment's due date
    QDate end;               ///< E: the payoff date, or the default date when that is earlier
    int months = 0;          ///< M
    int missedPenalties = 0; ///< K
    Money penaltyPerDate;
    Money missedPenalty;
    int missedLates = 0; ///< J
    Money latePerDate;
    Money lateInterest;
    Money badCheck; ///< Kestrow: the penalties ever posted
    Money interest; ///< I
    Money penalty;  ///< T
    Money total;
    int counted = 0; ///< Ashvane: the instalments counted, `tempCountAmort`
    bool ashvane = false;
};

/// `payoff_this_contract`'s rules: the payoff of the contract in hand, or of one of its parcels, from its calculation
/// to its posting. It holds no widget.
class Payoff {
public:
    /// `payoff` is the schedule's contract rows, as the payment screen holds them.
    Payoff(Session& session, WorkingCopy& copy, Ledger& ledger, Schedule payoff, PayoffOpening opening);

    // The payoff's values, as the screen shows them.
    PayoffMode mode;
    Money my_balance_due;
    Money original_principle;
    Money principle_paid;
    QString the_parcel_id;
    QDate my_payoff_date; ///< "Payoff Date:", editable
    QDate real_payoff_date;
    int last_payment = 0;
    Money interest_to_pay; ///< editable
    Money starting_interest_to_pay;
    Money sum_penalty;   ///< editable
    Money payoff_amount; ///< also `the_payoff_amount` and `amount_due`
    bool payoff_calculated = false;
    bool paid_off = false;
    Money the_check;
    Money the_cash;
    Money the_card;
    QString the_check_number;
    QString the_paid_by;
    QString address_1;
    QString address_2;
    QString address_3;

    /// Nothing is due: the payoff can be neither calculated nor posted.
    [[nodiscard]] bool noBalance() const { return !my_balance_due.isPositive(); }
    [[nodiscard]] bool postingEnabled() const { return postingEnabled_; }
    [[nodiscard]] bool reportEnabled() const { return reportEnabled_; }
    /// Ashvane calculates its own way; everyone else has "Calculate Payoff".
    [[nodiscard]] bool isAshvane() const { return profile_.is(Ashvane); }
    [[nodiscard]] const PayoffDetails& details() const { return details_; }
    [[nodiscard]] const std::optional<PayoffFigures>& figures() const { return figures_; }
    [[nodiscard]] const WorkingCopy& copy() const { return copy_; }

    /// "Calculate Payoff": months of interest at the office's rate, and the missed penalty and late dates.
    void calculate();
    /// "Ashvane Payoff": the scheduled interest and penalties of the instalments due through the payoff month.
    void calculateAshvane();
    /// A new payoff date wants a new calculation before the payoff is posted.
    void changePayoffDate(QDate date);
    /// Leaving "Interest" or "Penalty": the payoff amount follows, all of it on the cheque.
    void leaveAmounts();
    // The tender always adds up to the payoff amount: leaving one part moves another.
    void leaveCheck() { the_cash = payoff_amount - the_check - the_card; }
    void leaveCash() { the_card = payoff_amount - the_check - the_cash; }
    void leaveCard() { the_check = payoff_amount - the_cash - the_card; }

    /// Refuses a payoff that was not calculated, before anything is asked or printed.
    void requireCalculated() const;
    /// What the posting button checks before the statement prints: calculated, a balance due, a tender that adds up,
    /// and a contract that no other workstation has changed since (else it is loaded again, with HistoryChanged).
    void requirePostable();
    /// The payoff statement, `payoff`, printed before the posting.
    [[nodiscard]] Report statement() const;
    /// The Ashvane payoff statement, `ashvanepayoff`.
    [[nodiscard]] Report ashvaneStatement() const;
    /// Posts the payoff and marks what it paid in full, the contract too when its balance is gone: one transaction,
    /// refused when another workstation changed the history since the contract was loaded.
    void post();
    /// The receipt of the payoff just posted, in the office's layout.
    [[nodiscard]] Report receipt() const;

private:
    /// The payoff as the posting routines take it.
    [[nodiscard]] PaymentInputs payment() const;
    struct LastPayment {
        int family = 0; ///< P
        QDate received; ///< R
    };
    [[nodiscard]] LastPayment lastPayment(const std::vector<PaymentLine>& lines) const;
    [[nodiscard]] PayoffFigures startFigures(const std::vector<PaymentLine>& lines, const LastPayment& last) const;
    void finish(PayoffFigures figures);
    [[nodiscard]] Report statementOf(const QString& layout) const;

    Session& session_;
    WorkingCopy& copy_;
    Ledger& ledger_;
    Schedule payoff_;
    Profile profile_;
    PaymentNumber the_pay_num_;
    bool postingEnabled_ = false;
    bool reportEnabled_ = false;
    PayoffDetails details_;
    std::optional<PayoffFigures> figures_;
};

} // namespace velkor
