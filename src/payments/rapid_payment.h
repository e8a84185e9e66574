#pragma once

#include "corrections/adjustment.h"
#include "corrections/payoff.h"
#include "engine/next_payment.h"
#include "payments/multiple_payments.h"
#include "payments/payment_entry.h"
#include "shell/profile.h"

namespace velkor {

/// What a posting of one kind takes from the next instalment's figures, by the office's rules: Fenmark books the
/// late charge and the penalty as penalty out of the interest column, Carrowdale books no penalty at all.
[[nodiscard]] InstalmentAmounts postedAmounts(const NextPayment& next, PaymentKind kind, Profile profile);

/// Which of the three kind buttons may be pressed.
struct KindButtons {
    bool timely = false;
    bool late = false;
    bool penalty = false;

    [[nodiscard]] bool enabled(PaymentKind kind) const;
    bool operator==(const KindButtons&) const = default;
};

/// The rapid payment screen's rules, `cpayrap`, for the contract in the working copy: the next instalment's figures,
/// the proposed kind, the other amount, the tender, the payer, and the postings. It holds no widget.
class RapidPayment {
public:
    /// Opens on what set-up prepared, with the interest date of the main menu.
    RapidPayment(Session& session, WorkingCopy& copy, PaymentSetUp setUp);

    // What the screen shows.
    [[nodiscard]] const WorkingCopy& copy() const { return copy_; }
    [[nodiscard]] const PaymentSummary& makepay() const { return setUp_.ledger.makepay; }
    /// What "Print Receipt" prints: the payment posted last on this screen, else the newest one stored.
    [[nodiscard]] SummaryRow receiptPayment() const;
    [[nodiscard]] const Schedule& amort() const { return setUp_.amort; }
    [[nodiscard]] const NextPayment& next() const { return next_; }
    [[nodiscard]] PaymentKind proposed() const { return proposed_; }
    [[nodiscard]] const KindButtons& buttons() const { return buttons_; }
    [[nodiscard]] bool penaltyRowShown() const { return penaltyRowShown_; }
    [[nodiscard]] bool batchPanelShown() const { return batchPanelShown_; }
    [[nodiscard]] bool isFenmark() const { return profile_.is(Fenmark); }
    [[nodiscard]] const QString& notice() const { return notice_; }
    /// An unsettled bounced payment: the "NSF Payment" button shows.
    [[nodiscard]] bool hasUnsettledNsf() const;
    [[nodiscard]] const QString& parcelName() const { return setUp_.parcel_name; }
    [[nodiscard]] Money principalDue() const { return setUp_.the_prin_due; }
    /// The amount the tender is balanced against: the other amount, or the kind's payment last proposed.
    [[nodiscard]] Money amountToBalance() const { return the_oth_pay.isZero() ? mycheckamt_ : the_oth_pay; }

    // What the clerk changes.
    QDate the_date_paid; ///< "Interest Date"
    QString the_pay_com; ///< "Comments"
    PaymentNumber the_pay_num;
    QDate next_due; ///< "Last Date for Timely Payment" as typed
    Money the_oth_pay;
    Money the_check;
    Money the_cash;
    Money the_card;
    QString the_check_number;
    QString the_paid_by;
    QString address_1;
    QString address_2;
    QString address_3;

    /// Leaving "Interest Date": the figures and the proposal for the new date, which the main menu keeps too.
    /// Answers whether the other amount, run again, offers a multiple payment.
    [[nodiscard]] bool changeInterestDate(QDate date);
    /// Leaving "ENTER Payment amount if Different ": the other amount replaces every kind's proposal. Answers
    /// whether it reaches two instalments, so that a multiple payment may be offered.
    [[nodiscard]] bool changeOtherAmount(Money amount);
    /// The plan that a multiple payment of the other amount would post.
    [[nodiscard]] MultiplePayment multiplePayment() const;
    /// Posts every row of the plan as one instalment each, all or none. An empty plan posts nothing and leaves the
    /// other amount standing. The tender keeps the split of the last row.
    void postPlan(const std::vector<PlannedPayment>& plan);

    // Tender: leaving each of its fields.
    void leaveCheck() { the_cash = amountToBalance() - the_check - the_card; }
    void leaveCash() { the_card = amountToBalance() - the_check - the_cash; }
    /// False when the three parts do not add up to the amount to balance, which the clerk is told.
    [[nodiscard]] bool tenderAddsUp() const { return the_check + the_cash + the_card == amountToBalance(); }
    void clearPayer();

    /// The clerk typed another next due date than the one shown, which may be stored; Fenmark never changes it here.
    [[nodiscard]] bool nextDueChanged() const;
    /// Stores the typed next due date, after the clerk agreed.
    void storeNextDue();

    /// Posts the next instalment as the kind of the button pressed, with the comment, payer and tender shown.
    void post(PaymentKind kind);

    /// The rows of the summary and lines of the history of the family of that row lose their bounced mark.
    void unmarkNsf(size_t row);

    // Corrections, each with the screen's own after-steps. The next payment number stays.

    /// "Reverse Highlighted Line" of the reversal screen, with the screen's payer.
    void reverse(size_t row, Money fee, const QString& comment, QDate date);
    /// The amount the repayment dialog proposes: the other amount, unless it is the balance of the current row.
    [[nodiscard]] Money proposedRepayment(const SummaryRow* current) const;
    /// "NSF Payment": the repayment of a reversal or fee, with the screen's tender and payer.
    void repay(const SummaryRow& chosen, Money amount, const QString& comment, QDate date);
    /// "Delete this Payment".
    void deletePayment(size_t row, const QString& reason);
    /// "Make Changes" of "Change a Payment": answers how many lines were rewritten.
    int change(size_t row, const SummaryRow& edited);
    /// "Add this Adjustment", with the screen's payer; the next payment keeps its number, comment, date and tender.
    void adjust(const AdjustmentEntry& adjustment);

    // Payoffs.

    /// "Payoff entire Contract" may be pressed: principal is still due.
    [[nodiscard]] bool payoffOffered() const { return setUp_.the_prin_due.isPositive(); }
    /// "Payoff a single Parcel": principal still due on a contract of two parcels or more.
    [[nodiscard]] bool parcelPayoffOffered() const { return payoffOffered() && copy_.temp_prop.size() >= 2; }
    /// `singlepay`: the parcels the parcel list offers.
    [[nodiscard]] std::vector<SinglePayRow> parcelsToPayOff() const;
    /// The payoff screen's rules over this contract, with this screen's interest date, timely interest, payer and card
    /// part; its cheque and cash start at nothing, and this screen's stay as they are.
    [[nodiscard]] Payoff payoff(PayoffMode mode, std::optional<SinglePayRow> parcel = {});
    /// After the payoff screen: the next instalment proposed again with the tender left as it was; after a posted
    /// payoff nothing more is posted until the contract is loaded again.
    void afterPayoff(bool paid_off);
    [[nodiscard]] bool paidOff() const { return paidOff_; }

private:
    enum class Rules { Carrowdale, KestrowWendmere, Fenmark, Other };

    void compute(int chargeInstalment);
    void open();
    void proposeAfterAction();
    void enableOnly(PaymentKind kind);
    void propose(PaymentKind kind);
    void alignPaidInFull();
    void withFreshCopyOnFailure(const std::function<void()>& work);
    void restart();
    [[nodiscard]] Money paymentOf(PaymentKind kind) const;
    [[nodiscard]] QDate dueDate() const { return next_due.isValid() ? next_due : next_.next_payment_due_date; }
    void rest(Money otherAmount);
    /// The tender follows a new amount as at opening, all of it by cheque; a split that adds up to it stands.
    void tenderFollows(Money amount);
    void corrected(const std::function<void()>& correction);
    void showUnsettledNsf();
    /// A posting's comment, date, tender and payer as the screen holds them.
    [[nodiscard]] PaymentInputs tendered(const QString& comment, QDate date) const;

    Session& session_;
    WorkingCopy& copy_;
    PaymentSetUp setUp_;
    CommonSettings office_;
    Profile profile_;
    Rules rules_;
    NextPayment next_;
    PaymentKind proposed_ = PaymentKind::Timely;
    KindButtons buttons_;
    bool penaltyRowShown_ = true;
    bool batchPanelShown_ = false;
    QString notice_;
    Money mycheckamt_;
    bool paidOff_ = false;
    HistoryMark payoffMark_; ///< the history when the payoff screen opened
};

} // namespace velkor
