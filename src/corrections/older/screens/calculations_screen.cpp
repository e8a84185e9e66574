/*
 * Presents payoff figures in two forms: a screen of read-only values that were worked out before
 * it opened, and a record window that steps through a schedule one instalment at a time. The
 * record window edits the caller's schedule directly, so a value is changed there as soon as its
 * field is left and closing does not undo it. Its position in the schedule is shared by the
 * display, the two move buttons and the return value.
 */
#include "corrections/older/screens/calculations_screen.h"

#include "forms/fields.h"

namespace velkor {

CalculationsScreen::CalculationsScreen(Desk desk, const CalculatedPayoff& figures)
    : Screen(desk.window, "show_calculations", "Show Calculations")
{
    // Widens an int to `qint64`, the integer form handed to `Readout` on these screens.
    const auto number = [](int value) { return new Readout(qint64(value)); };
    auto* paid = captioned({{"Principle Paid to date", new Readout(figures.principle_paid)},
                            {"Interest Paid to date", new Readout(figures.interest_paid)},
                            {"Original Principle after down payment", new Readout(figures.principle_financed)},
                            {"Principle - Balance Due", new Readout(figures.principle_balance)},
                            {"Interest Remaining as of Entry Date", new Readout(figures.interest_remaining)}});
    auto* next = captioned({{"Last Payment Number", new Readout(figures.last_payment_number)},
                            {"Next Payment  Number", number(figures.next_payment_due)},
                            {"Next Payment  Due Date", new Readout(figures.next_payment_due_date)},
                            {"Next Paymt  Plty Date", new Readout(figures.next_payment_penalty_date)},
                            {"Next Payment Penalty ", new Readout(figures.next_payment_penalty_amount)},
                            {"Late Charges", new Readout(figures.next_payment_late_interest)}});
    auto* months = captioned({{"Interest Months", number(figures.interest_months)},
                              {"Penalty Months", number(figures.penalty_months)},
                              {"Payoff Month", number(figures.payoff_month)},
                              {"Penalty Payment Month", number(figures.penalty_payment_month)}});
    setBody(column(
        {row({group("Paid and Owed", paid), group("Next Payment", next), group("Months", months), spare}), spare}));
    setWayBack("Return to Previous Screen");
}

// An empty schedule returns 0 without opening a window, the same answer as closing on the first
// instalment. A caller that indexes with the result has to rule out an empty schedule first.
size_t chooseInstalment(Desk desk, Schedule& instalments)
{
    if (instalments.empty())
        return 0;
    size_t at = 0;
    Screen window(desk.window, "calc_payoff", "Next Installment", Screen::Dialog);
    auto* number = new Readout;
    auto* due = new DateField;
    auto* penaltyDate = new DateField;
    auto* start = new MoneyField;
    auto* interest = new MoneyField;
    auto* principal = new MoneyField;
    auto* remaining = new MoneyField;
    auto* payment = new MoneyField;
    auto* late = new MoneyField;
    auto* penalty = new MoneyField;
    // Has to run after each change of `at`. Otherwise the fields would show one instalment while
    // `keep` writes into another.
    const auto show = [&] {
        const ScheduleRow& row = instalments[at];
        number->setValue(qint64(row.pay_num));
        due->setValue(row.due_date);
        penaltyDate->setValue(row.pen_date);
        start->setValue(row.start_bal);
        interest->setValue(row.int_);
        principal->setValue(row.app_to_p);
        remaining->setValue(row.remain_bal);
        payment->setValue(row.payment);
        late->setValue(row.lat_py_int);
        penalty->setValue(row.pen_py_int);
    };
    // What is typed is kept in the instalment as its field is left.
    const auto keep = [&](auto* field, auto member) {
        // `field` and `member` are captured by value because they are parameters that end with
        // this call. The row is looked up when the field is left, so the value goes to whichever
        // instalment `at` names at that moment.
        field->onLeft([&, field, member] { instalments[at].*member = field->value(); });
    };
    // Each field is stored on its own: a changed interest recalculates neither the payment nor the
    // remaining balance. The payment number has no `keep` and stays as it was.
    keep(due, &ScheduleRow::due_date);
    keep(penaltyDate, &ScheduleRow::pen_date);
    keep(start, &ScheduleRow::start_bal);
    keep(interest, &ScheduleRow::int_);
    keep(principal, &ScheduleRow::app_to_p);
    keep(remaining, &ScheduleRow::remain_bal);
    keep(payment, &ScheduleRow::payment);
    keep(late, &ScheduleRow::lat_py_int);
    keep(penalty, &ScheduleRow::pen_py_int);
    auto* previous = button("Previous", [&] {
        // `at` is unsigned, so 0 is caught before the subtraction, which would wrap to a huge
        // index.
        at = at == 0 ? 0 : at - 1;
        show();
    });
    auto* following = button("Next", [&] {
        // Stops on the last row: with three instalments, Next at index 2 gives min(3, 2) = 2. The
        // early return for an empty schedule keeps `size() - 1` from wrapping.
        at = std::min(at + 1, instalments.size() - 1);
        show();
    });
    window.setBody(row({captioned({{"Pay_num", number},
                                   {"Due_date", due},
                                   {"Pen_date", penaltyDate},
                                   {"Start_bal", start},
                                   {"Int", interest}}),
                        captioned({{"App_to_p", principal},
                                   {"Remain_bal", remaining},
                                   {"Payment", payment},
                                   {"Lat_py_int", late},
                                   {"Pen_py_int", penalty}})}));
    window.setWayBack("Close");
    window.addAction(previous);
    window.addAction(following);
    show();
    window.run();
    return at;
}

} // namespace velkor
