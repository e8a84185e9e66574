/*
 * Turns one amount of money into a run of consecutive instalments, each priced by the office's
 * rules for the payment date. The constructor builds the whole plan, walking the schedule while
 * money and principal last, and then puts a remainder on the last planned row or reports it as
 * left over. The tender fields can be balanced against the amount afterwards, and applying them
 * spreads check, cash and card over the finished rows. Nothing is stored here.
 */
#include "payments/multiple_payments.h"

#include "store/office_tables.h"

namespace velkor {
namespace {

enum class Rules { Carrowdale, Fenmark, GraceDays, Other };

constexpr ByProfile<Rules> planRules{
    {{Carrowdale, Rules::Carrowdale}, {Fenmark, Rules::Fenmark}, {Tiverane | Kestrow, Rules::GraceDays}},
    otherwise(Rules::Other)};

/// Interest, penalty and note of one instalment paid on `paid`.
void priceRow(PlannedPayment& row, const ScheduleRow& due, Rules rules, QDate paid, const CommonSettings& office,
              Money onePercent)
{
    // Both comparisons are strict, so paying on the due date is timely and paying on the penalty
    // date is only late. The penalty date is tested first because a payment past it would normally
    // satisfy the late test too. A timely row takes the schedule's interest, whatever interest was
    // passed in.
    const auto byDates = [&](Money interest, Money lateCharge) {
        if (paid > due.pen_date) {
            row.cash_rcpt = commentOf(PaymentKind::Penalty);
            row.sint = interest + lateCharge;
            row.spen = due.pen_py_int;
        } else if (paid > due.due_date) {
            row.cash_rcpt = commentOf(PaymentKind::Late);
            row.sint = interest + lateCharge;
        } else {
            row.cash_rcpt = commentOf(PaymentKind::Timely);
            row.sint = due.int_;
        }
    };
    switch (rules) {
    case Rules::Carrowdale: byDates(due.int_, due.payment.times(office.penalty)); break;
    case Rules::Fenmark: byDates(onePercent, due.lat_py_int); break;
    case Rules::Other: byDates(due.int_, due.lat_py_int); break;
    // The late charge goes into spen here, while the date rules above add it to sint. Due on 1
    // March, a payment on 16 March is timely and one on 17 March is late; there is no separate
    // penalty stage.
    case Rules::GraceDays:
        row.sint = due.int_;
        if (paid > due.due_date.addDays(15)) {
            row.cash_rcpt = commentOf(PaymentKind::Late);
            row.spen = due.lat_py_int;
        } else {
            row.cash_rcpt = commentOf(PaymentKind::Timely);
        }
        break;
    }
}

} // namespace

MultiplePayment::MultiplePayment(const Schedule& amort, const CommonSettings& office, const Inputs& inputs)
    : the_check(inputs.the_check), the_cash(inputs.the_cash), the_card(inputs.the_card), amount_(inputs.the_oth_pay)
{
    const Profile profile(office.county);
    const Rules rules = planRules(profile);
    // Taken once from the opening balance, so each row priced with it gets the same figure:
    // 12,000.00 owed gives 120.00, however far the plan reduces the balance.
    const Money onePercent = inputs.balance.scaled(1, 100);
    Money left = inputs.the_oth_pay;
    Money balance = inputs.balance;
    bool furtherInstalment = false;
    for (const ScheduleRow& due : amort) {
        if (due.pay_num <= inputs.last_paid.family() || !left.isPositive())
            continue;
        if (!balance.isPositive())
            break;
        PlannedPayment row{.sprin = due.app_to_p, .rcpt_dt = profile.is(Kestrow) ? inputs.the_date_paid : due.pen_date};
        priceRow(row, due, rules, inputs.the_date_paid, office, onePercent);
        // The last instalment takes what is still owed, never more.
        row.sprin = std::min(row.sprin, std::max(Money(), balance));
        row.stot = row.sprin + row.sint + row.spen;
        // An instalment is planned in full or not at all. The flag separates running short of
        // money from running out of schedule or balance, which decides where the remainder goes.
        if (left < row.stot) {
            furtherInstalment = true;
            break;
        }
        left -= row.stot;
        // plan_ does not hold this row yet, so after instalment 4 the first row gets 5 and the
        // next 6.
        row.pmnt = inputs.last_paid.family() + 1 + int(plan_.size());
        balance -= row.sprin;
        row.sbal = balance;
        plan_.push_back(row);
    }
    // What does not make a further instalment is paid on the last one's principal, as far as principal is owed.
    // Beyond the last instalment, or beyond the balance, money is not posted: the clerk is told what is left.
    if (!plan_.empty() && furtherInstalment && left.isPositive()) {
        // Receiving 1,000.00 for instalments of 350.00 plans two and leaves 300.00, so the second
        // row becomes 650.00 and its balance falls by 300.00. The cap at sbal keeps that balance
        // from going negative.
        const Money extra = std::min(left, std::max(Money(), plan_.back().sbal));
        plan_.back().sprin += extra;
        plan_.back().stot += extra;
        plan_.back().sbal -= extra;
        left -= extra;
    }
    rest_ = plan_.empty() ? Money() : left;
}

Money MultiplePayment::planned() const
{
    Money total;
    for (const PlannedPayment& row : plan_)
        total += row.stot;
    return total;
}

QString leftOverNotice(const MultiplePayment& payment)
{
    // An empty plan has a rest of zero, so it gives no notice either.
    if (!payment.rest().isPositive())
        return {};
    return QString("The installments take $%1 of the $%2 received: $%3 is left over and is not posted.")
        .arg(payment.planned().toString(), payment.amount().toString(), payment.rest().toString());
}

void MultiplePayment::leaveCheck()
{
    // Cash takes all that the check leaves and the card is cleared: of 500.00, a check of 300.00
    // gives 200.00 cash. Lowering the cash to 150.00 then moves 50.00 to the card in leaveCash().
    the_cash = amount_ - the_check;
    the_card = Money();
}

void MultiplePayment::leaveCash()
{
    the_card = amount_ - the_check - the_cash;
}

void MultiplePayment::leaveCard()
{
    the_check = amount_ - the_card - the_cash;
}

void MultiplePayment::applyTender()
{
    // Working on local copies keeps the entered tender intact, so applying again starts from the
    // full amounts.
    Money check = the_check;
    Money cash = the_cash;
    Money card = the_card;
    const auto take = [](Money& pot, Money wanted) {
        const Money given = std::max(Money(), std::min(pot, wanted));
        pot -= given;
        return given;
    };
    // With two rows of 350.00, a check of 500.00 and 200.00 cash, the first row is all check and
    // the second takes 150.00 check and 200.00 cash.
    for (PlannedPayment& row : plan_) {
        row.acheck = take(check, row.stot);
        row.acash = take(cash, row.stot - row.acheck);
        row.acard = take(card, row.stot - row.acheck - row.acash);
    }
    applied_ = true;
}

} // namespace velkor
