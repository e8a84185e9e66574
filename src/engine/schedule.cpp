/*
 * Turns a balance, a yearly rate, an instalment count and a frequency into the rows of a repayment
 * schedule. Both builders, camortit and NewAmort, first work out one list of due and penalty
 * dates, then hand it to blocks(), which calls block() once for the whole contract and once per
 * parcel, so rows with the same position in each block share their dates. They differ in date
 * rules, penalty rule and numbering. shareDownPayment writes the parcel figures that paymentTerms
 * adds up into Terms and that blocks() amortizes. The results go to small filters that pick out
 * contract rows, parcel rows or one row per parcel.
 */
#include "engine/schedule.h"

#include "engine/working_copy.h"

#include "base/dates.h"
#include "shell/profile.h"

#include <cmath>

namespace velkor {
namespace tables {
// The numbers are column widths. The 25 of `town` and the 20 of `parcel_no` match the lengths to
// which blocks() cuts those texts, so change them together.
const Table<ScheduleRow> amort("amort", {
                                            {"pay_num", &ScheduleRow::pay_num, 10},
                                            {"start_bal", &ScheduleRow::start_bal, 15},
                                            {"int", &ScheduleRow::int_, 15},
                                            {"app_to_p", &ScheduleRow::app_to_p, 15},
                                            {"remain_bal", &ScheduleRow::remain_bal, 15},
                                            {"payment", &ScheduleRow::payment, 12},
                                            {"lat_py_int", &ScheduleRow::lat_py_int, 12},
                                            {"lat_py_tot", &ScheduleRow::lat_py_tot, 15},
                                            {"pen_py_int", &ScheduleRow::pen_py_int, 12},
                                            {"pen_pay_tt", &ScheduleRow::pen_pay_tt, 15},
                                            {"due_date", &ScheduleRow::due_date},
                                            {"pen_date", &ScheduleRow::pen_date},
                                            {"town", &ScheduleRow::town, 25},
                                            {"parcel_no", &ScheduleRow::parcel_no, 20},
                                            {"ctl_no", &ScheduleRow::ctl_no, 10},
                                            {"begin_bal", &ScheduleRow::begin_bal, 15},
                                            {"pay_amt", &ScheduleRow::pay_amt, 12},
                                            {"del_bal", &ScheduleRow::del_bal, 15},
                                            {"down_bal", &ScheduleRow::down_bal, 15},
                                        });
} // namespace tables

namespace {

struct Dates {
    QDate due;
    QDate penalty;
};

/// How one builder charges a penalty on an instalment.
enum class PenaltyRule {
    HundredthsOfPayment, ///< payment * penalty / 100
    FractionOfPayment,   ///< payment * penalty
    FractionOfLateTotal, ///< (payment + late charge) * penalty
};

/// The due and penalty dates of instalments 1 to N; every block of a schedule has the same.
using DateRule = std::function<Dates(int instalment)>;

// Rounds to the nearest cent, halves away from zero. Amounts leave floating point here before they
// are added up, so sums stay exact.
Money cents(double amount)
{
    return Money::fromCents(std::llround(amount * 100));
}

/// The rows of one block: the whole contract, or one parcel.
Schedule block(Money opening, const Terms& terms, const std::vector<Dates>& dates, PenaltyRule rule, Decimal penalty,
               const ScheduleRow& model)
{
    const int count = int(dates.size());
    // Kept unrounded for the split of each row; only `pay_amt` shows it rounded.
    const double level = levelPayment(opening, terms.the_rate, terms.num_annual_p, count);
    // The rate is held in hundredths of a percent: one 100 makes it a percent, the other a
    // fraction, and the payments a year make it a rate per period. At 12.00 monthly, 1000.00 bears
    // 100000 * 1200 / 120000 = 1000 cents, or 10.00.
    const qint64 rateDenominator = qint64(100) * 100 * terms.num_annual_p;

    Schedule rows;
    rows.reserve(dates.size());
    Money balance = opening;
    // What the rounded principals have not yet covered of the opening balance. After the last
    // instalment it holds just the rounding difference, which may be negative.
    Money check = opening;
    for (int k = 1; k <= count; ++k) {
        ScheduleRow row = model;
        // Only the printed number is shifted; dates and amounts go by k.
        row.pay_num = k + terms.the_offset;
        row.begin_bal = opening;
        row.pay_amt = cents(level);
        row.start_bal = balance;
        row.int_ = balance.scaled(terms.the_rate.hundredths(), rateDenominator);
        const Money principal = cents(level - double(row.int_.cents()) / 100);
        check -= principal;
        // The last row takes the difference so that the block ends at a balance of exactly 0. For
        // 100.00 at no interest over 3, each principal rounds to 33.33, `check` ends at 0.01 and
        // the last row pays 33.34, while its `pay_amt` still says 33.33.
        row.app_to_p = k == count ? principal + check : principal;
        row.remain_bal = balance - row.app_to_p;
        row.payment = row.int_ + row.app_to_p;
        row.lat_py_int = row.payment.percent(1_dec);
        row.lat_py_tot = row.payment + row.lat_py_int;
        switch (rule) {
        case PenaltyRule::HundredthsOfPayment:
            // Here the penalty is a percentage: 5.00 is 500 hundredths, and 500 / 10000 of a
            // 100.00 payment is 5.00.
            row.pen_py_int = row.payment.scaled(penalty.hundredths(), 100 * 100);
            row.pen_pay_tt = row.payment + row.pen_py_int;
            break;
        case PenaltyRule::FractionOfPayment:
            row.pen_py_int = row.payment.times(penalty);
            row.pen_pay_tt = row.payment + row.pen_py_int;
            break;
        case PenaltyRule::FractionOfLateTotal:
            // The penalty is charged on top of the late charge and the total includes both: a
            // payment of 100.00 with 1.00 late charge and a penalty of 0.05 gives 5.05, in all
            // 106.05.
            row.pen_py_int = row.lat_py_tot.times(penalty);
            row.pen_pay_tt = row.lat_py_tot + row.pen_py_int;
            break;
        }
        row.due_date = dates[k - 1].due;
        row.pen_date = dates[k - 1].penalty;
        rows.push_back(std::move(row));
        // Takes off the principal without the rounding difference. The two differ only on the last
        // row, after which the balance is not read again.
        balance -= principal;
    }
    return rows;
}

/// The contract block, then a block for each parcel from the first, stopping at the first paid in full.
Schedule blocks(const Terms& terms, const QString& contractNumber, std::span<const Parcel> parcels,
                const std::vector<Dates>& dates, PenaltyRule rule, Decimal penalty)
{
    // With a two-digit parcel count the `parcel_no` text is exactly 20 characters; a longer count
    // loses letters at the end of "Parcels".
    ScheduleRow whole{.town = ScheduleRow::various,
                      .parcel_no = (ScheduleRow::various + "   " + terms.the_num_parcel + " Parcels").left(20),
                      .ctl_no = contractNumber,
                      .del_bal = terms.the_total,
                      .down_bal = terms.the_down};
    // The contract block has to come first: camortit stops adding up its totals at the first
    // parcel row.
    Schedule amort = block(terms.the_bal, terms, dates, rule, penalty, whole);
    for (const Parcel& parcel : parcels) {
        if (parcel.paid_in_fu)
            break;
        const ScheduleRow model{.town = parcel.town_name.left(25),
                                .parcel_no = parcel.parcel_no.left(20),
                                .ctl_no = parcel.ctl_no,
                                .del_bal = parcel.tot_del_am,
                                .down_bal = parcel.down_payme};
        // Each parcel is amortized and rounded on its own, so the parcel rows of an instalment
        // need not add up to the cent to the contract row.
        std::ranges::move(block(parcel.owed_after, terms, dates, rule, penalty, model), std::back_inserter(amort));
    }
    return amort;
}

// A count of 0 or less gives no dates, and block() then makes no rows.
std::vector<Dates> datesOf(int count, const DateRule& rule)
{
    std::vector<Dates> dates;
    for (int k = 1; k <= count; ++k)
        dates.push_back(rule(k));
    return dates;
}

/// The 15th (Wendmere: the 1st) of the month after the due date.
int monthlyPenaltyDay(const Profile& profile, int otherwise)
{
    return profile.is(Wendmere) ? 1 : otherwise;
}

/// The due and penalty dates of instalment k of the older builder. Most offices want their due dates on month ends
/// and their penalty dates on the 15th, whatever the frequency.
Dates newAmortDate(const Terms& terms, const Profile& profile, QDate today, int k)
{
    // One month back, because the steps below add it again: the first instalment falls in the
    // month of the start date, or in the current month without one.
    const QDate reference = (terms.my_start_date.isValid() ? terms.my_start_date : today).addMonths(-1);
    Dates dates;
    if (const Frequency frequency = frequencyOf(terms.the_freq); frequency == Frequency::Monthly) {
        const QDate due = endOfMonth(reference.addMonths(1), k - 1);
        dates = {due, dayOfMonth(due, 1, monthlyPenaltyDay(profile, 16))};
    } else {
        const int step = frequency == Frequency::Quarterly ? 3 : 6;
        // Counted from the reference each time, not from the previous due date, so a day shortened
        // by a short month does not carry over to later instalments. Quarterly from 15 January, k
        // = 2 adds 4 months to 15 December and gives 15 April.
        const QDate due = reference.addMonths(1 + step * (k - 1));
        dates = {due, due.addMonths(1)};
    }
    // Replaces the days chosen above but keeps their months. The monthly 16th therefore remains
    // only for Fenmark, and the 1st for Wendmere.
    if (!profile.is(Fenmark | Wendmere))
        dates = {endOfMonth(dates.due), dayOfMonth(dates.penalty, 0, 15)};
    return dates;
}

} // namespace

Frequency frequencyOf(const QString& the_freq)
{
    const QString text = the_freq.trimmed();
    if (text.compare("Quarterly", Qt::CaseInsensitive) == 0)
        return Frequency::Quarterly;
    if (text.compare("SemiAnnual", Qt::CaseInsensitive) == 0)
        return Frequency::SemiAnnual;
    // Blank or unknown text ends here without an error; even "Semi-Annual" with a hyphen counts as
    // monthly.
    return Frequency::Monthly;
}

int paymentsPerYear(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Quarterly: return 4;
    case Frequency::SemiAnnual: return 2;
    case Frequency::Monthly: break;
    }
    return 12;
}

int paymentsOverTerm(int months, Frequency frequency)
{
    // Multiplies before dividing, so part years count: 18 months quarterly is 72 / 12 = 6, where
    // dividing first would give 4.
    return months * paymentsPerYear(frequency) / 12;
}

double levelPayment(Money balance, Decimal annualRate, int perYear, int count)
{
    // Also keeps the division by `perYear` below from meeting a zero.
    if (count <= 0 || perYear <= 0)
        return 0;
    const double amount = double(balance.cents()) / 100;
    const double rate = double(annualRate.hundredths()) / 100 / 100 / perYear;
    // The annuity formula would be 0 / 0 here. The exact comparison works because a rate of 0
    // hundredths converts to exactly 0.
    if (rate == 0)
        return amount / count;
    // 1000.00 at 12.00 over 12 monthly payments has a period rate of 0.01 and gives about 88.85.
    return amount * rate / (1 - std::pow(1 + rate, -count));
}

BuiltSchedule camortit(const Terms& given, const QString& ctl_no, std::span<const Parcel> temp_prop,
                       const CommonSettings& office, QDate today)
{
    BuiltSchedule built;
    if (given.the_bal.isZero())
        return built;
    Terms terms = given;
    // Cleared in a copy, so this builder numbers its instalments from 1 whatever the caller set.
    terms.the_offset = 0;

    const Profile profile(office.county);
    const bool started = terms.my_start_date.isValid();
    // With a start date the first instalment falls in that month; without one it falls in the
    // month after today, unlike newAmortDate, which then begins in the current month.
    const QDate reference = started ? terms.my_start_date.addMonths(-1) : today;
    const QDate firstMonth = reference.addMonths(1);
    const DateRule rule = [&](int k) -> Dates {
        switch (frequencyOf(terms.the_freq)) {
        case Frequency::Quarterly: {
            const QDate due = endOfMonth(firstMonth, 3 * (k - 1));
            return {due, dayOfMonth(due, 1, 15)};
        }
        case Frequency::SemiAnnual: {
            const QDate due = reference.addMonths(1 + 6 * (k - 1));
            return {due, due.addMonths(1)};
        }
        case Frequency::Monthly: break;
        }
        const QDate due = endOfMonth(firstMonth, k - 1);
        return {due, dayOfMonth(due, 1, monthlyPenaltyDay(profile, 15))};
    };

    built.amort = blocks(terms, ctl_no, temp_prop, datesOf(terms.the_num_pay, rule), PenaltyRule::HundredthsOfPayment,
                         office.penalty);
    for (const ScheduleRow& row : built.amort) {
        // The parcel rows repeat the same debt, so adding them would count it twice.
        if (!row.isWholeContract())
            break;
        built.the_int += row.int_;
        built.the_total_pay += row.payment;
    }
    built.paystartdate = built.amort.empty() ? QDate() : built.amort.front().due_date;
    return built;
}

std::optional<QDate> NewAmortDueAfter(const Terms& terms, PaymentNumber last, const CommonSettings& office, QDate today)
{
    // The first instalment whose number, after the offset, is above the last one paid.
    const qint64 paid = last.hundredths() >= 0 ? last.hundredths() / 100 : -((99 - last.hundredths()) / 100);
    // Inverts the numbering of block(), where the number is k plus the offset. A last payment of
    // 3.50 counts as 3, so with no offset k is 4; with an offset of 2 and a last payment of 5.00,
    // k is also 4, the instalment numbered 6. Numbers before the first instalment give k = 1.
    const qint64 k = std::max<qint64>(1, paid + 1 - terms.the_offset);
    if (terms.the_bal.isZero() || k > terms.the_num_pay)
        return std::nullopt;
    // Uses the same date function as NewAmort, so both agree for the same terms, office and
    // `today`. The check against the instalment count comes first, so k fits an int.
    return newAmortDate(terms, Profile(office.county), today, int(k)).due;
}

Schedule NewAmort(const Terms& terms, std::span<const Parcel> temp_prop, const CommonSettings& office, QDate today)
{
    if (terms.the_bal.isZero())
        return {};
    const Profile profile(office.county);
    const PenaltyRule penalty = profile.is(Fenmark) ? PenaltyRule::FractionOfLateTotal : PenaltyRule::FractionOfPayment;
    // Taken from the first parcel; without parcels the contract rows carry an empty number.
    const QString contractNumber = temp_prop.empty() ? QString() : temp_prop.front().ctl_no;
    const std::vector<Dates> dates =
        datesOf(terms.the_num_pay, [&](int k) { return newAmortDate(terms, profile, today, k); });
    return blocks(terms, contractNumber, temp_prop, dates, penalty, office.penalty);
}

Schedule contractRows(const Schedule& amort)
{
    Schedule kept;
    std::ranges::copy_if(amort, std::back_inserter(kept), &ScheduleRow::isWholeContract);
    return kept;
}

Schedule parcelRows(const Schedule& amort)
{
    Schedule kept;
    std::ranges::copy_if(amort, std::back_inserter(kept),
                         [](const ScheduleRow& row) { return !row.isWholeContract(); });
    return kept;
}

Schedule masterAmort(const Schedule& amort)
{
    std::map<QString, ScheduleRow> byParcel;
    for (const ScheduleRow& row : amort) {
        if (!row.isWholeContract()) {
            // Keeps the first row of each parcel, which is enough because the copied fields are
            // the same on all rows of a block.
            byParcel.try_emplace(row.parcel_no, ScheduleRow{.town = row.town,
                                                            .parcel_no = row.parcel_no,
                                                            .begin_bal = row.begin_bal,
                                                            .pay_amt = row.pay_amt,
                                                            .del_bal = row.del_bal,
                                                            .down_bal = row.down_bal});
        }
    }
    Schedule master;
    // The map hands the rows out sorted by parcel number, not in schedule order.
    for (auto& [parcel, row] : byParcel)
        master.push_back(std::move(row));
    return master;
}

Terms paymentTerms(const WorkingCopy& copy)
{
    Terms terms;
    for (const Parcel& parcel : copy.temp_prop) {
        // Both conditions are needed: without `adjpmt`, a parcel paid in full still counts with
        // its figures.
        if (copy.temp_con.adjpmt && parcel.paid_in_fu)
            continue;
        terms.the_bal += parcel.owed_after;
        terms.the_total += parcel.tot_del_am;
        terms.the_down += parcel.down_payme;
    }
    terms.my_start_date = copy.temp_con.p_start_da;
    terms.the_rate = copy.temp_con.int_rate;
    terms.the_freq = copy.temp_con.pay_freq;
    terms.num_annual_p = paymentsPerYear(frequencyOf(copy.temp_con.pay_freq));
    terms.the_num_pay = copy.temp_con.num_p;
    // Counts every parcel, including those left out of the sums above.
    terms.the_num_parcel = QString::number(copy.temp_prop.size());
    return terms;
}

void shareDownPayment(std::vector<Parcel>& parcels, Money down, Money whole, Decimal annualRate, int perYear, int count)
{
    std::vector<Money> weights;
    weights.reserve(parcels.size());
    for (const Parcel& parcel : parcels)
        weights.push_back(parcel.tot_del_am);
    // The shares come back in the order of the weights, so `downs[i]` belongs to `parcels[i]`.
    const auto downs = split(down, weights, Remainder::CentByCent, whole);
    for (size_t i = 0; i < parcels.size(); ++i) {
        Parcel& parcel = parcels[i];
        parcel.down_payme = downs[i];
        parcel.owed_after = parcel.tot_del_am - parcel.down_payme;
        // Needs `owed_after` from the line before. It rounds like cents(), so it equals the
        // `pay_amt` of the parcel's block when rate, frequency and count are the same.
        parcel.payment_am =
            Money::fromCents(std::llround(levelPayment(parcel.owed_after, annualRate, perYear, count) * 100));
        // The payment state is wiped whatever it held, so calling this for parcels that already
        // have payments loses their last payment and paid mark.
        parcel.last_p_dat = QDate();
        parcel.last_p_no = PaymentNumber();
        parcel.paid_in_fu = false;
        // The full delinquent amount, before the down payment is taken off, unlike `owed_after`.
        parcel.balance_du = parcel.tot_del_am;
    }
}

} // namespace velkor
