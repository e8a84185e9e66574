#pragma once

#include "store/contract_tables.h"
#include "store/office_tables.h"

namespace velkor {

class WorkingCopy;

/// One instalment of a schedule, `amort`: either of the whole contract (town "Various") or of one parcel.
struct ScheduleRow {
    int pay_num = 0;  ///< instalment number
    Money start_bal;  ///< balance before the instalment
    Money int_;       ///< `int`: its interest
    Money app_to_p;   ///< its principal
    Money remain_bal; ///< balance after it
    Money payment;    ///< interest and principal
    Money lat_py_int; ///< late charge
    Money lat_py_tot; ///< payment and late charge
    Money pen_py_int; ///< penalty
    Money pen_pay_tt; ///< payment and penalty
    QDate due_date;
    QDate pen_date; ///< from when the penalty is due
    QString town;   ///< "Various" on the rows of the whole contract
    QString parcel_no;
    QString ctl_no;
    Money begin_bal; ///< the block's opening balance
    Money pay_amt;   ///< the block's level payment
    Money del_bal;   ///< delinquent amount
    Money down_bal;  ///< down payment

    [[nodiscard]] bool isWholeContract() const { return town.trimmed() == various; }

    static inline const QString various = QStringLiteral("Various");

    bool operator==(const ScheduleRow&) const = default;
};

using Schedule = std::vector<ScheduleRow>;

namespace tables {
/// The schedule's columns, for layouts: it is never stored.
extern const Table<ScheduleRow> amort;
} // namespace tables

enum class Frequency { Monthly, Quarterly, SemiAnnual };

/// "Quarterly" and "SemiAnnual" in any letter case; anything else is monthly.
[[nodiscard]] Frequency frequencyOf(const QString& the_freq);
/// 12, 4 or 2.
[[nodiscard]] int paymentsPerYear(Frequency frequency);
/// Instalments over a term of months: months/12 payments-a-year, the fraction dropped.
[[nodiscard]] int paymentsOverTerm(int months, Frequency frequency);

/// The level payment of an annuity paid at the end of each period, not rounded. The one place money is a double.
/// At a rate of 0 it is the balance divided by the count; over no periods it is 0.
[[nodiscard]] double levelPayment(Money balance, Decimal annualRate, int perYear, int count);

/// Shares a down payment over the parcels by their delinquent amounts out of `whole`, the cents left over going one
/// at a time from the first parcel, and gives each parcel what it owes after it, its level instalment and a balance
/// as at the start: nothing paid yet.
void shareDownPayment(std::vector<Parcel>& parcels, Money down, Money whole, Decimal annualRate, int perYear,
                      int count);

/// What the schedule of the contract in hand is built from.
struct Terms {
    QDate my_start_date; ///< payment start date; empty means from today
    Money the_bal;       ///< amount financed
    Decimal the_rate;    ///< percent a year
    int num_annual_p = 12;
    int the_num_pay = 0;
    QString the_freq;
    QString the_num_parcel; ///< for the contract rows' `parcel_no`
    Money the_total;        ///< delinquent amount
    Money the_down;         ///< down payment
    int the_offset = 0;     ///< shifts the instalment numbers; only the older builder honours it
};

struct BuiltSchedule {
    Schedule amort;
    Money the_int;       ///< interest of the contract rows
    Money the_total_pay; ///< payments of the contract rows
    /// The first due date; none when the schedule is empty, and the caller keeps what it had.
    std::optional<QDate> paystartdate;
};

/// The instalments of a contract: one block for the whole, then one per parcel until the first paid in full.
/// The last instalment of a block absorbs the rounding, so its principal adds up to the balance.
[[nodiscard]] BuiltSchedule camortit(const Terms& terms, const QString& ctl_no, std::span<const Parcel> temp_prop,
                                     const CommonSettings& office, QDate today);

/// The older builder of the worksheet and the reports: instalments numbered after `the_offset`, its own penalty and
/// date rules, and for most offices due dates on month ends and penalty dates on the 15th.
/// The due date of NewAmort's first instalment numbered after the last one paid, without working out any amount;
/// none when nothing is financed or every instalment is paid.
[[nodiscard]] std::optional<QDate> NewAmortDueAfter(const Terms& terms, PaymentNumber last,
                                                    const CommonSettings& office, QDate today);
[[nodiscard]] Schedule NewAmort(const Terms& terms, std::span<const Parcel> temp_prop, const CommonSettings& office,
                                QDate today);

/// The schedule inputs of a contract as payment entry builds them: the parcels' sums (only the parcels not paid in
/// full when the contract's instalment changes after a parcel payoff), and its frequency and count.
[[nodiscard]] Terms paymentTerms(const WorkingCopy& copy);

[[nodiscard]] Schedule contractRows(const Schedule& amort);
[[nodiscard]] Schedule parcelRows(const Schedule& amort);

/// `master_amort`: one row per parcel of the schedule, with its delinquent, down, owed and level payment.
[[nodiscard]] Schedule masterAmort(const Schedule& amort);

} // namespace velkor
