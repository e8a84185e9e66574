/*
 * Works out what pays off a contract on a given date: the principal balance, a flat monthly
 * interest, and the penalty and late interest of the instalment chosen as next. The chosen
 * instalment comes from a callback, which sees the rows after the last payment. The payoff amount
 * is fixed before the next payment's figures are calculated, and these then overwrite part of the
 * result, so the two stages cannot change places.
 */
#include "corrections/older/payoff_amount.h"

namespace velkor {
namespace {

int monthNumber(QDate date)
{
    // Counting months from year zero makes a difference work across a year's end: December 2023 is
    // 24288 and January 2024 is 24289, one month apart. An invalid date counts as 0.
    return date.isValid() ? date.year() * 12 + date.month() : 0;
}

} // namespace

CalculatedPayoff calc_payoff(QDate payoffDate, const Schedule& amort, PaymentSummary& makepay, const Contract& temp_con,
                             const CommonSettings& office, const ChooseInstalment& choose)
{
    const Schedule rows = contractRows(amort);
    CalculatedPayoff figures;
    const auto first = std::ranges::find(rows, 1, &ScheduleRow::pay_num);
    if (first != rows.end())
        figures.principle_financed = first->start_bal;

    figures.last_payment_number = lastPaymentNumber(makepay);
    for (const SummaryRow& row : makepay) {
        // The down payment carries the default number, so this test keeps it out of the sums,
        // which are set against the balance financed after it.
        if (row.pmnt > PaymentNumber()) {
            figures.principle_paid += row.sprin;
            figures.interest_paid += row.sint;
        }
    }
    figures.principle_balance = figures.principle_financed - figures.principle_paid;

    // Instalments are compared in hundredths: after payment 5.00, which is 500, the last due date
    // is that of instalment 5 and the rows left begin with 6.
    const qint64 last = figures.last_payment_number.hundredths();
    const auto lastDue =
        std::ranges::find_if(rows, [&](const ScheduleRow& row) { return qint64(row.pay_num) * 100 >= last; });
    if (lastDue != rows.end())
        figures.last_payment_due_date = lastDue->due_date;

    Schedule after;
    std::ranges::copy_if(rows, std::back_inserter(after),
                         [&](const ScheduleRow& row) { return qint64(row.pay_num) * 100 > last; });
    int chargeInstalment = 0;
    if (!after.empty()) {
        // The callback may change the list, so its answer is capped at the last row. An answer of
        // 9 for four rows takes index 3.
        const size_t chosen = std::min(choose(after), after.size() - 1);
        const ScheduleRow& next = after[chosen];
        figures.next_payment_due = next.pay_num;
        figures.next_payment_due_date = next.due_date;
        figures.next_payment_penalty_date = next.pen_date;
        figures.next_payment_penalty_amount = next.pen_py_int;
        figures.next_payment_late_interest = next.lat_py_int;
        chargeInstalment = after.front().pay_num;
    }

    figures.payoff_month = monthNumber(payoffDate);
    figures.last_payment_month = monthNumber(figures.last_payment_due_date);
    figures.penalty_payment_month = monthNumber(figures.next_payment_penalty_date);
    figures.interest_months = figures.payoff_month - figures.last_payment_month;
    figures.penalty_months = figures.payoff_month - figures.penalty_payment_month;
    // A balance of 10,000.00 over 3 months gives 300.00.
    figures.interest_remaining = figures.principle_balance.scaled(figures.interest_months, 100);
    figures.payoff_amount = figures.principle_balance + figures.interest_remaining + figures.next_payment_penalty_amount
                            + figures.next_payment_late_interest;

    // The next payment's figures follow, and replace those they share with the payoff's except its amount, its
    // month numbers and the chosen instalment's charges.
    figures.next = calc_pay_data(rows, makepay, temp_con, office, payoffDate, chargeInstalment);
    const NextPayment& next = figures.next;
    figures.principle_financed = next.principle_financed;
    figures.principle_paid = next.principle_paid;
    figures.interest_paid = next.interest_paid;
    figures.principle_balance = next.principle_balance;
    figures.last_payment_number = next.last_payment_number;
    figures.next_payment_due = next.next_payment_due;
    figures.next_payment_due_date = next.next_payment_due_date;
    figures.next_payment_penalty_date = next.next_payment_penalty_date;
    figures.interest_remaining = next.interest_remaining;
    // A count of zero does not replace the one the payoff amount was worked out with.
    if (next.interest_months != 0)
        figures.interest_months = next.interest_months;
    return figures;
}

} // namespace velkor
