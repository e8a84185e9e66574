#pragma once

#include "engine/payment_summary.h"
#include "engine/working_copy.h"
#include "print/report.h"

namespace velkor {

class Session;

/// One parcel of the per-parcel payoff, `myParcels`: what the next instalment of its schedule leaves to pay.
struct ParcelToPay {
    int pay_num = 0;
    QString ctl_no;
    QString parcel_no;
    QString town;
    QDate due_date;
    QDate pen_date;
    Money start_bal;  ///< "Starting Balance"
    Money int_;       ///< `int`: "Interest"
    Money remain_bal; ///< "Remaining Balance"
    Money pen_py_int; ///< "Penalty"
    Money pay_amt;
    Money totdue;    ///< interest and remaining balance
    Money totpendue; ///< and the penalty too

    bool operator==(const ParcelToPay&) const = default;
};

/// The per-parcel payoff, `cpayoff` with its screen `cpayoff2`: the contract loaded afresh, each parcel with what
/// the instalment after the last one paid leaves owing, paid off one parcel at a time or all at once. Each payoff
/// writes its lines, the parcels and the contract in one transaction.
class ParcelPayoffSheet {
public:
    /// Loads the stored contract of that number; refuses one that is not stored with "No Contract Found".
    ParcelPayoffSheet(Session& session, const QString& ctl_no);

    [[nodiscard]] const WorkingCopy& copy() const { return copy_; }
    [[nodiscard]] const std::vector<ParcelToPay>& myParcels() const { return myParcels_; }
    /// "Total Principle Paid after down payment": the principal of the payments that did not bounce and are no down
    /// payment.
    [[nodiscard]] Money principalPaid() const { return principalPaid_; }
    /// "Principle due after down payment".
    [[nodiscard]] Money principalAfterDown() const { return copy_.temp_con.tot_del_am - copy_.temp_con.down_p; }
    /// The owner's name and address as the screen's box shows them, three lines.
    [[nodiscard]] QString addressBlock() const;
    /// True once nothing is left to pay off here.
    [[nodiscard]] bool finished() const { return finished_; }

    /// "Payoff All": a paid-in-full line for every parcel with a remaining balance, and the contract paid in full.
    void payoffAll(QDate payDate);
    /// "Payoff Selected": the parcel of that row of `myParcels`; the contract is paid in full with the last one.
    void payoffSelected(size_t row, QDate payDate);

    /// `cmakepay` over the contract's payments, titled "Payoff Transmittal Report"; none without payments.
    [[nodiscard]] std::optional<Report> transmittalReport();

private:
    /// Writes the payoff line of a row and marks its stored parcel, inside the caller's transaction.
    void payOff(const ParcelToPay& parcel, QDate payDate);
    void clear(ParcelToPay& parcel);

    Session& session_;
    WorkingCopy copy_;
    std::vector<ParcelToPay> myParcels_;
    Money principalPaid_;
    bool finished_ = false;
};

} // namespace velkor
