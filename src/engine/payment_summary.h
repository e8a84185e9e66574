#pragma once

#include "store/contract_tables.h"

namespace velkor {

/// One row of the payment summary `makepay`: one payment of the contract in hand, summed over its parcels.
struct SummaryRow {
    QString ctl_no;
    QString parcel_no; ///< one of its parcels, for information
    PaymentNumber pmnt;
    QString cash_rcpt_; ///< comment
    QDate rcpt_dt;
    Money sprin; ///< principal
    Money sint;  ///< interest
    Money stot;  ///< principal, interest and penalty; excess not included
    Money spen;  ///< penalty and late charges
    Money sexc;  ///< excess
    bool paid_in_fu = false;
    Money sbal;         ///< the contract's balance after this payment
    bool n_s_f = false; ///< bounced
    QString paid_by;
    Money cash;
    Money check;
    QString addr_1;
    QString addr_2;
    QString addr_3;
    QString check_num;
    QDate entry_date;
    Money excess; ///< of the last line, not summed
    QString username;
    QString batch;
    Money ccard;

    bool operator==(const SummaryRow&) const = default;
};

using PaymentSummary = std::vector<SummaryRow>;

namespace tables {
/// The summary's columns, for layouts and grids: it is never stored.
extern const Table<SummaryRow> makepay;
} // namespace tables

/// How a screen wants the payments of a contract summed. Every screen's summary comes from `summarise`.
struct SummaryShape {
    enum class Group { Number, NumberAndComment, NumberCommentAndEntry, NumberAndDate };
    enum class Order { NumberDateCommentDown, NumberCommentDown, Number, DateCommentDown, NewestDateNumber };
    enum class Balance {
        Running,          ///< from the delinquent amount down: the down payment by its total, the rest by principal
        RunningOverLines, ///< the same running balance, with each row's total the sum of its lines' totals
        ParcelsAfter,     ///< the sum of the lines' parcel balances
    };
    enum class Tender { Summed, LastLine };

    Group group;
    Order order;
    Balance balance;
    Tender tender = Tender::Summed;
    bool onlyParcelLines = false; ///< leaves out lines without a parcel number

    /// What payment entry and the posting routines work on.
    static const SummaryShape complete;
    /// The review screens' lists of payments, with the balance as payment entry has it.
    static const SummaryShape paymentsView;
    /// The defaulted report's rows, whose balance it works out from the first row's parcel balances.
    static const SummaryShape defaulted;
    /// The pending-contract editor and the older payoff screens.
    static const SummaryShape shortLayout;
    /// The deletion and adjustment paths of the review screens.
    static const SummaryShape correction;
    /// The detail review screen's activity: one row per number and receipt date, newest first.
    static const SummaryShape activity;
    /// Receipt reprints.
    static const SummaryShape receipt;
};

/// The running balance after a row of the complete shape, from the balance before it.
[[nodiscard]] Money balanceAfter(Money before, const SummaryRow& row);

/// The payments among `lines` (one contract's), as the shape wants them. `delinquent` starts the running balance.
[[nodiscard]] PaymentSummary summarise(std::span<const PaymentLine> lines, const SummaryShape& shape, Money delinquent);

/// One posting summed from its own lines, those of `recnos`; without them the newest lines in stored order that share
/// a number and comment, one per parcel. Its balance is the contract's after it, in stored order. None when no line
/// is left.
[[nodiscard]] std::optional<SummaryRow> postingOf(std::span<const PaymentLine> lines, std::span<const qint64> recnos,
                                                  Money delinquent);

/// The last payment number: that of the last row, 0 without any.
[[nodiscard]] PaymentNumber lastPaymentNumber(const PaymentSummary& makepay);

} // namespace velkor
