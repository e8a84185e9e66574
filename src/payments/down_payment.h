#pragma once

#include "engine/posting.h"

namespace velkor {

class Session;

/// The down payment of an executed contract that has no payment yet, `cdwnrap`: its division into other charges,
/// interest and principal, its date and its tender, spread over the parcels by their share of the delinquent amount.
class DownPayment {
public:
    DownPayment(Session& session, WorkingCopy& copy, Ledger& ledger);

    // Shown as they are.
    [[nodiscard]] Money the_ttl_dwn() const { return copy_.temp_con.tot_del_am; }
    /// The amount the parts must add up to; Brackwater adds its processing fee.
    [[nodiscard]] Money the_dwn_amt() const { return the_dwn_amt_; }
    /// "25.00%    OF": the down payment's share of the delinquent amount, before any fee.
    [[nodiscard]] const QString& percentage() const { return percentage_; }
    [[nodiscard]] bool feeNoted() const { return feeNoted_; }
    /// Empty when the down payment covers the interest and other charges owed.
    [[nodiscard]] const QString& shortfall() const { return shortfall_; }
    [[nodiscard]] Money total() const { return the_penalty + back_interest + the_dif_amt; }

    // What the clerk may correct.
    QDate the_dwn_dat;
    Money the_penalty;   ///< "Other Amount"
    Money back_interest; ///< "Interest Amount"
    Money the_dif_amt;   ///< "Principal Amount"
    Money the_check;
    Money the_cash;
    Money the_card;
    QString check_num; ///< "Chk/Auth"

    void leaveCheck() { the_cash = total() - the_check - the_card; }
    void leaveCash() { the_card = total() - the_check - the_cash; }
    void leaveCard() { the_check = total() - the_cash - the_card; }

    /// Refused when the parts do not add up to the down payment.
    void check() const;
    /// A down payment of nothing, which the clerk is to confirm.
    [[nodiscard]] bool isZero() const { return !the_dwn_amt_.isPositive(); }
    /// "Collect Down Payment": one line per parcel, the summary row, and the contract and its parcels saved, as one
    /// transaction.
    void collect();

private:
    Session& session_;
    WorkingCopy& copy_;
    Ledger& ledger_;
    Money the_dwn_amt_;
    QString percentage_;
    QString shortfall_;
    bool feeNoted_ = false;
};

/// The older down payment of the pending-contract editor, `cpaydwn`: each parcel pays its own interest and other
/// charges first, the rest as principal; only the date may be changed, and there is no tender.
class OlderDownPayment {
public:
    OlderDownPayment(Session& session, WorkingCopy& copy, Ledger& ledger);

    QDate the_dwn_dat;
    [[nodiscard]] Money the_dwn_amt() const { return copy_.temp_con.down_p; }
    /// The interest and other charges owed, at most the down payment.
    [[nodiscard]] Money back_interest() const { return back_interest_; }
    [[nodiscard]] Money the_dif_amt() const { return the_dwn_amt() - back_interest_; }

    /// Refused below nothing: the down payment is to be changed in the payment calculations first.
    void collect();

private:
    Session& session_;
    WorkingCopy& copy_;
    Ledger& ledger_;
    Money back_interest_;
};

/// The interest and other charges that a down payment pays first (none for Carrowdale), at most the down payment.
[[nodiscard]] Money backInterest(Session& session, const WorkingCopy& copy);

} // namespace velkor
