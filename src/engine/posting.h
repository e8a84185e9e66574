#pragma once

#include "base/error.h"
#include "engine/payment_summary.h"
#include "engine/working_copy.h"

namespace velkor {

class Session;

/// What the history of a contract was when it was loaded, so that a posting can tell whether another workstation
/// has changed it since.
struct HistoryMark {
    qint64 lines = 0;
    qint64 lastRecno = 0;
    qint64 amounts = 0; ///< cents of principal, interest and penalty together
    qint64 balances = 0;
    qint64 bounced = 0;

    bool operator==(const HistoryMark&) const = default;
};

/// The payments of the contract in hand: its summary in the complete shape, and the mark of the history behind it.
/// The contract's payment history: every line, in stored order.
[[nodiscard]] std::vector<PaymentLine> historyOf(Database& db, const QString& ctl_no);
/// Whether the contract has a line in the payment history.
[[nodiscard]] bool hasHistory(Database& db, const QString& ctl_no);
/// Every stored contract's running balance by its number, in one pass over the history for listings of many
/// contracts: the balance after the last row of its complete summary (balanceAfter), its delinquent amount without one.
[[nodiscard]] std::map<QString, Money> runningBalances(Database& db);

struct Ledger {
    PaymentSummary makepay;
    HistoryMark mark;
    std::vector<qint64> posted; ///< the lines that the last posting through this ledger stored, for its receipt

    /// Builds the summary of the working copy's contract from its history.
    [[nodiscard]] static Ledger load(Database& db, const WorkingCopy& copy);
    [[nodiscard]] static HistoryMark markOf(Database& db, const QString& ctl_no);

    /// `sbal` of the last row: the balance after the last payment; the delinquent amount before any.
    [[nodiscard]] Money balance(const WorkingCopy& copy) const;
};

/// The payment a receipt shows: the one just posted through the ledger, else the newest stored, as its own lines
/// sum it. Refused when the contract has no payment.
[[nodiscard]] SummaryRow receiptPayment(Database& db, const WorkingCopy& copy, const Ledger& ledger);

/// The payment being posted, as the payment and correction screens set it.
struct PaymentInputs {
    PaymentNumber the_pay_num;
    QString the_pay_com; ///< the comment
    Money the_principle;
    Money the_interest;
    Money the_penalty;
    QDate the_date_paid;
    Money the_cash;
    Money the_check;
    Money the_card;
    QString the_check_number;
    QString the_paid_by;
    QString address_1;
    QString address_2;
    QString address_3;
    Money the_excess; ///< over (+) or under (-) payment, written on the first line only
    /// An adjustment of the books that takes in no money, as the review screens make it: it carries no tender.
    bool book_entry = false;

    /// What the tender must add up to: the amounts with the over or under payment.
    [[nodiscard]] Money amount() const { return the_principle + the_interest + the_penalty + the_excess; }
    [[nodiscard]] Money tender() const { return the_cash + the_check + the_card; }
};

/// Refuses a posting whose cash, cheque and card do not add up to what it pays, with the payment screen's own words.
void requireTenderAddsUp(const PaymentInputs& payment);

/// The payoff of one parcel.
struct ParcelPayoff {
    QString the_parcel_id;
    Money my_balance_due;  ///< its principal
    Money interest_to_pay; ///< its interest
    Money sum_late_int;
    Money sum_penalty;
};

/// Told when another workstation changed the contract's payments after it was loaded. The contract in hand has been
/// loaded again.
class HistoryChanged : public Refusal {
public:
    explicit HistoryChanged(const QString& text = "Another workstation has changed the payments of this contract. "
                                                  "Nothing was posted; the contract has been loaded again, so please "
                                                  "check it and post again.");
};

/// Told when another workstation deleted the contract in hand: nothing can be posted to it.
class ContractGone : public Refusal {
public:
    explicit ContractGone(const QString& ctl_no);
};

/// Refuses a posting or correction, with HistoryChanged, when another workstation changed the contract's history since
/// it was loaded or marked it paid in full, defaulted or closed, and loads the contract again; with ContractGone when
/// it deleted the contract. Called inside the transaction that writes.
void requireUnchangedHistory(Session& session, WorkingCopy& copy, Ledger& ledger);

/// `newmakepay`: posts one payment over the parcels not paid in full, in proportion to what each owed after the
/// down payment: one summary row and one history line per parcel. The first unpaid parcel takes the rounding of the
/// amounts, the last one that of the tender. With every parcel paid in full (a payoff cheque that bounced) the
/// payment is spread over all of them. The balance reaching 0, or `payoff`, marks the working contract paid in full.
/// It is one transaction, and nothing is posted when the history changed since it was loaded.
void newmakepay(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentInputs& payment, bool payoff = false);

/// `singlemakepay`: posts the payoff of one parcel as one summary row and one line, and marks the stored parcel paid
/// in full. The line takes the parcel's figures and its balance after them; the summary row the payment's.
void singlemakepay(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentInputs& payment,
                   const ParcelPayoff& parcel);

/// Posts a payment to one parcel only, as one summary row and one line, and leaves the parcel's flags alone: the
/// reversal of that parcel's payoff. The line's balance is the parcel's own after it.
void parcelmakepay(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentInputs& payment,
                   const QString& parcel_no);

/// `cpermpay`: stores lines that a down-payment screen prepared, one per parcel, and adds their summary row. The
/// staged lines carry their own tender, which the screen that staged them has checked.
void cpermpay(Session& session, WorkingCopy& copy, Ledger& ledger, std::vector<PaymentLine>& temp_pay, Money the_cash,
              Money the_check, Money the_card);

} // namespace velkor
