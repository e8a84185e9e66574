/*
 * Works out what the next instalment costs when paid on time, late or at the penalty stage, by the
 * rules of the office's county. calc_pay_data gathers the shared inputs in a Basis, hands them to
 * one branch function that fills the NextPayment, and overrides the result when the branch finds
 * no principal to collect. amountsOf then picks one of the three cases. The branches differ in
 * where interest comes from and in whether a charge is already inside an interest total, so their
 * formulas are not interchangeable.
 */
#include "engine/next_payment.h"

#include "base/dates.h"
#include "shell/profile.h"

namespace velkor {
namespace {

// Inputs the branches share. next points into the caller's schedule, so a Basis must not outlive
// it; balance stays zero when there is no payment yet.
struct Basis {
    const ScheduleRow* next = nullptr; ///< the first instalment after the last payment
    ScheduleRow none;                  ///< stands in for it past the end of the schedule
    Money balance;                     ///< `sbal` of the last payment
    QDate lastPaid;
    const CommonSettings& office;
    QDate paid;

    [[nodiscard]] const ScheduleRow& row() const { return next ? *next : none; }
};

Money paidAfterDown(const PaymentSummary& makepay, Money SummaryRow::*amount)
{
    Money total;
    for (const SummaryRow& row : makepay) {
        if (row.pmnt > PaymentNumber())
            total += row.*amount;
    }
    return total;
}

void takeNextDates(NextPayment& pay, const Basis& basis)
{
    pay.next_payment_due = basis.row().pay_num;
    pay.next_payment_due_date = basis.row().due_date;
    pay.next_payment_penalty_date = basis.row().pen_date;
}

void carrowdale(NextPayment& pay, const Basis& basis, PaymentSummary& makepay, const Contract& temp_con)
{
    // The down payment counts wholly as principal here, so its row is rewritten in the caller's
    // summary before the sums are taken. The balance can then start from tot_del_am: 1000.00 owed
    // with 200.00 down leaves 800.00.
    if (!makepay.empty() && makepay.front().pmnt == PaymentNumber()) {
        makepay.front().sprin = makepay.front().stot;
        makepay.front().sint = Money();
    }
    pay.principle_paid = sum(makepay, &SummaryRow::sprin);
    pay.interest_paid = sum(makepay, &SummaryRow::sint);
    pay.principle_balance = temp_con.tot_del_am - pay.principle_paid;
    takeNextDates(pay, basis);
    pay.interest_remaining = basis.row().int_;
    if (pay.principle_balance < basis.row().app_to_p) {
        // Interest of the last bit of principal: 1% for each month since the last payment, past the grace days.
        const qint64 days = basis.lastPaid.isValid() && basis.paid.isValid() ? basis.lastPaid.daysTo(basis.paid) : 0;
        // Up to the grace days no month is charged. With 10 days of grace, 60 days make 2 months,
        // and a balance of 30.00 bears 0.60 interest.
        const qint64 months = days <= basis.office.penaltyday ? 0 : scaleRounded(days, 1, 30);
        pay.interest_remaining = pay.principle_balance.scaled(months, 100);
    }
    // Interest comes out of the payment first and the rest is principal, capped at the last
    // balance: 100.00 with 8.00 interest leaves 92.00, or 50.00 if only that is owed.
    pay.principle_timely = std::min(basis.row().payment - pay.interest_remaining, basis.balance);
    pay.timely_payment = pay.principle_timely + pay.interest_remaining;
    pay.principle_late = pay.principle_timely;
    pay.timely_interest = pay.interest_remaining;
    // The penalty setting is a percentage here, read in hundredths: 5.00 is 500, and 200.00 * 500
    // / 10000 gives 10.00.
    pay.late_interest = pay.timely_payment.scaled(basis.office.penalty.hundredths(), 100 * 100);
    pay.total_late_interest = pay.timely_interest;
    pay.late_payment = pay.principle_late + pay.total_late_interest + pay.late_interest;
    const Money left = pay.principle_balance - pay.principle_timely;
    // A small remainder is moved from interest to principal, so this payment clears the principal
    // at the same price. With 105.00 owed, 100.00 principal and 8.00 interest, the 5.00 left makes
    // them 105.00 and 3.00, still 108.00 together.
    if (left <= pay.interest_remaining) {
        pay.principle_timely += left;
        pay.principle_late += left;
        pay.interest_remaining -= left;
        pay.total_late_interest -= left;
        pay.timely_payment = pay.principle_timely + pay.interest_remaining;
        pay.late_payment = pay.principle_late + pay.total_late_interest;
    }
}

/// Fenmark and Ashvane: interest is 1% of the principal owed, whatever the schedule says.
void fenmarkOrAshvane(NextPayment& pay, const Basis& basis, const PaymentSummary& makepay, const Contract& temp_con,
                      bool fenmark)
{
    pay.principle_paid = paidAfterDown(makepay, &SummaryRow::sprin);
    pay.interest_paid = paidAfterDown(makepay, &SummaryRow::sint);
    pay.principle_balance = temp_con.owed_aft_d - pay.principle_paid;
    takeNextDates(pay, basis);
    pay.interest_remaining = pay.principle_balance.percent(1_dec);
    pay.late_interest = fenmark ? basis.row().lat_py_int : Money();
    pay.principle_timely = std::min(basis.row().payment - pay.interest_remaining, basis.balance);
    pay.principle_late = pay.principle_penalty = pay.principle_timely;
    pay.timely_payment = pay.principle_timely + pay.interest_remaining;
    pay.timely_penalty = Money();
    pay.timely_interest = pay.interest_remaining;
    pay.penalty_interest = basis.row().pen_py_int;
    // For Fenmark this total already holds the late charge, so late_payment adds only the
    // principal to it; the other branch functions keep the charge apart.
    pay.total_late_interest = pay.late_interest + pay.timely_interest;
    // Fenmark's late charge is taken back out, so the penalty charge replaces it: with 5.00
    // interest, 2.00 late and 6.00 penalty, 7.00 + 6.00 - 2.00 gives 11.00.
    pay.total_penalty_interest =
        fenmark ? pay.total_late_interest + pay.penalty_interest - basis.row().lat_py_int : pay.total_late_interest;
    pay.late_payment = pay.principle_late + pay.total_late_interest;
    pay.penalty_payment = pay.principle_penalty + pay.total_penalty_interest;
}

void kestrowBrackwaterNarrowby(NextPayment& pay, const Basis& basis, const PaymentSummary& makepay,
                               const Contract& temp_con)
{
    pay.principle_paid = paidAfterDown(makepay, &SummaryRow::sprin);
    pay.interest_paid = paidAfterDown(makepay, &SummaryRow::sint);
    pay.principle_balance = pay.principle_financed - pay.principle_paid;
    takeNextDates(pay, basis);
    // Must follow takeNextDates, which sets the same field. The later date wins, so the contract's
    // next_due_d can postpone the schedule's date but not bring it forward.
    pay.next_payment_due_date = std::max(temp_con.next_due_d, basis.row().due_date);
    pay.interest_remaining = pay.principle_balance.percent(1_dec);
    pay.principle_timely = std::min(basis.row().payment - pay.interest_remaining, basis.balance);
    pay.principle_late = pay.principle_penalty = pay.principle_timely;
    pay.timely_payment = pay.principle_timely + pay.interest_remaining;
    pay.timely_penalty = Money();
    pay.timely_interest = pay.interest_remaining;
    pay.penalty_interest = basis.row().pen_py_int;
    // Unlike Fenmark, the late and penalty charges add up: 5.00 interest, 2.00 late and 6.00
    // penalty make 13.00.
    pay.total_penalty_interest = basis.row().lat_py_int + pay.timely_interest + pay.penalty_interest;
    pay.penalty_payment = pay.principle_penalty + pay.total_penalty_interest;
    // Here the penalty setting is a fraction.
    pay.late_interest = pay.timely_payment.times(basis.office.penalty);
    pay.total_late_interest = pay.timely_interest;
    pay.late_payment = pay.timely_payment + pay.late_interest;
}

/// Wendmere and every other office: the schedule's own interest and principal, and a late charge of one penalty
/// charge for each month since the last payment.
void byMonthsLate(NextPayment& pay, const Basis& basis, const PaymentSummary& makepay, bool wendmere)
{
    pay.penalty_interest = Money();
    pay.principle_paid = paidAfterDown(makepay, &SummaryRow::sprin);
    pay.interest_paid = paidAfterDown(makepay, &SummaryRow::sint);
    pay.principle_balance = pay.principle_financed - pay.principle_paid;
    takeNextDates(pay, basis);
    pay.interest_remaining = basis.row().int_;
    pay.interest_months = monthsBetween(basis.lastPaid, basis.paid);
    pay.principle_timely = std::min(basis.row().app_to_p, basis.balance);
    pay.principle_late = pay.principle_penalty = pay.principle_timely;
    pay.timely_payment = pay.principle_timely + pay.interest_remaining;
    pay.timely_penalty = Money();
    pay.timely_interest = pay.interest_remaining;
    pay.total_late_interest = pay.timely_interest;
    pay.total_penalty_interest = pay.total_late_interest + pay.penalty_interest;

    // Wendmere drops a month once more than one has passed, the others when the payment falls on
    // or before day penaltyday of its month. Three months at 3.00 then cost 6.00 instead of 9.00.
    const bool oneMonthFree = wendmere ? pay.interest_months > 1 : basis.paid.day() <= basis.office.penaltyday;
    const int monthsCharged = oneMonthFree ? pay.interest_months - 1 : pay.interest_months;
    // Zero months with one dropped gives -1, which the max turns into no charge.
    pay.late_interest = std::max(pay.penalty_interest_amount * monthsCharged, Money());
    pay.late_payment = pay.principle_late + pay.total_late_interest + pay.late_interest;
    pay.penalty_payment = pay.principle_penalty + pay.total_penalty_interest;
}

enum class Branch { Carrowdale, Fenmark, Ashvane, Kestrow, Wendmere, ByMonths };

// Fenmark and Ashvane share a function, as do Wendmere and the remaining offices; their values
// stay separate because calc_pay_data tells the variants apart by them.
constexpr ByProfile<Branch> branchOf{{
                                         {Carrowdale, Branch::Carrowdale},
                                         {Fenmark, Branch::Fenmark},
                                         {Ashvane, Branch::Ashvane},
                                         {Kestrow | Brackwater | Narrowby, Branch::Kestrow},
                                         {Wendmere, Branch::Wendmere},
                                     },
                                     otherwise(Branch::ByMonths)};

} // namespace

QString commentOf(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Late: return "Late Payment";
    case PaymentKind::Penalty: return "Penalty Payment";
    case PaymentKind::Timely: break;
    }
    return "Timely Payment";
}

// Gives principal, interest and charge, in that order. For a late Fenmark payment the interest
// already contains the charge, so adding all three would count it twice.
InstalmentAmounts amountsOf(const NextPayment& next, PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Late: return {next.principle_late, next.total_late_interest, next.late_interest};
    case PaymentKind::Penalty: return {next.principle_penalty, next.total_penalty_interest, next.penalty_interest};
    case PaymentKind::Timely: break;
    }
    return {next.principle_timely, next.timely_interest, Money()};
}

NextPayment calc_pay_data(const Schedule& amort, PaymentSummary& makepay, const Contract& temp_con,
                          const CommonSettings& office, QDate the_date_paid, int chargeInstalment)
{
    NextPayment pay;
    // byMonthsLate and the closing step multiply this charge, so it is set before the switch. A
    // number not in the schedule falls back to the first row's charge.
    const auto charged = std::ranges::find(amort, chargeInstalment, &ScheduleRow::pay_num);
    if (charged != amort.end())
        pay.penalty_interest_amount = charged->pen_py_int;
    else if (!amort.empty())
        pay.penalty_interest_amount = amort.front().pen_py_int;
    pay.last_payment_number = lastPaymentNumber(makepay);
    if (!amort.empty())
        pay.principle_financed = amort.front().start_bal;

    Basis basis{.office = office, .paid = the_date_paid};
    if (!makepay.empty()) {
        basis.balance = makepay.back().sbal;
        basis.lastPaid = makepay.back().rcpt_dt;
    }
    // Relies on the schedule being in payment order: after payment 3 the first higher number is 4.
    // With none left, next stays null and row() gives the default row.
    const auto next = std::ranges::find_if(
        amort, [&](const ScheduleRow& row) { return PaymentNumber(row.pay_num) > pay.last_payment_number; });
    if (next != amort.end())
        basis.next = &*next;

    switch (branchOf(Profile(office.county))) {
    case Branch::Carrowdale: carrowdale(pay, basis, makepay, temp_con); break;
    case Branch::Fenmark:
    case Branch::Ashvane:
        fenmarkOrAshvane(pay, basis, makepay, temp_con, branchOf(Profile(office.county)) == Branch::Fenmark);
        break;
    case Branch::Kestrow: kestrowBrackwaterNarrowby(pay, basis, makepay, temp_con); break;
    case Branch::Wendmere:
    case Branch::ByMonths:
        byMonthsLate(pay, basis, makepay, branchOf(Profile(office.county)) == Branch::Wendmere);
        break;
    }

    // Past the schedule, or with its principal used up, the rest of the principal is due, with 1% a month.
    if (!pay.principle_timely.isPositive()) {
        // Summed afresh because Carrowdale's principle_paid includes the down payment, while only
        // later payments come off principle_financed.
        const Money paidToDate = paidAfterDown(makepay, &SummaryRow::sprin);
        pay.principle_timely = pay.principle_late = pay.principle_penalty = pay.principle_financed - paidToDate;
        pay.timely_payment = pay.principle_timely;
        pay.final_payment = true;
        pay.interest_months = monthsBetween(basis.lastPaid, the_date_paid);
        // With 1000.00 financed, 940.00 paid and two months at a 3.00 charge, 60.00 principal,
        // 1.20 interest and 6.00 in charges make 67.20. No month is dropped here.
        pay.total_late_interest = pay.principle_late.scaled(pay.interest_months, 100);
        pay.late_interest = pay.penalty_interest_amount * pay.interest_months;
        pay.late_payment = pay.principle_late + pay.total_late_interest + pay.late_interest;
    }
    return pay;
}

} // namespace velkor
