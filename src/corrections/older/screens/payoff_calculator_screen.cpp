/*
 * Drives an `OlderPayoff` from a payoff date to a posted payoff. Calculating stages lines in the
 * payoff object, and `refresh` copies them, the payoff amount and the next due date onto the
 * screen. Printing and posting are open just while the object says it can post. A successful post
 * previews the transmittal report and closes the screen.
 */
#include "corrections/older/screens/payoff_calculator_screen.h"

namespace velkor {
namespace {

// The balance column carries no total: it shows what is left after each payment, and adding those
// up would count the same debt repeatedly.
Grid<SummaryRow>* stagedGrid()
{
    using Column = GridColumn<SummaryRow>;
    auto* grid = new Grid<SummaryRow>({
        Column("Pmnt", &SummaryRow::pmnt, 54),
        Column("Comm", &SummaryRow::cash_rcpt_, 170),
        Column("Date", &SummaryRow::rcpt_dt, 92),
        Column("Prin", &SummaryRow::sprin, 90).totalled(),
        Column("Int", &SummaryRow::sint, 80).totalled(),
        Column("Tot", &SummaryRow::stot, 90).totalled(),
        Column("Pen", &SummaryRow::spen, 70).totalled(),
        Column("Exc", &SummaryRow::sexc, 60).totalled(),
        Column("PIF", &SummaryRow::paid_in_fu, 40),
        Column("Bal Due", &SummaryRow::sbal, 90),
        Column("NSF", &SummaryRow::n_s_f, 48),
    });
    grid->setObjectName("temp_again");
    return grid;
}

} // namespace

PayoffCalculatorScreen::PayoffCalculatorScreen(Desk desk, OlderPayoff& payoff)
    : Screen(desk.window, "cpayoff", "Payoff Calculations"), desk_(desk), payoff_(payoff),
      prinDue_(new Readout(payoff.the_prin_due)), nextDue_(new Readout(payoff.the_pay_date)),
      payoffDate_(new DateField(payoff.the_date_paid)), grid_(stagedGrid()), amount_(label({}, "proposal"))
{
    payoffDate_->setObjectName("the_date_paid");
    amount_->setObjectName("payoff_amount");
    auto* figures = row({captioned({{"Total Delinquent Amount", new Readout(payoff.the_total)},
                                    {"Down Payment Paid", new Readout(payoff.the_down)},
                                    {"Principle due after down payment", new Readout(payoff.the_bal)}}),
                         captioned({{"Total Principle Paid after down payment", new Readout(payoff.cttlprnpd)},
                                    {"Total Principle Amount Due", prinDue_},
                                    {"Next Payment Due on", nextDue_}}),
                         spare});
    auto* calculating = button("Calculate Payoff", [this] { calculate(); });
    post_ = button(
        "Post Payoff", [this] { post(); }, "primary");
    print_ = button("Print Payoff Report", [this] { desk_.preview(payoff_.payoffReport()); });
    setBody(column({row({growing(group(payoff.parcel_name, figures), 3),
                         growing(group("Payoff", captioned({{"Payoff Date", payoffDate_}})), 1)}),
                    growing(grid_), amount_}));
    setWayBack("Return to\nContract Screen");
    addAction(calculating);
    addAction(print_);
    addAction(post_);
    // Sets the amount and both buttons from the payoff object before the screen is first shown.
    refresh();
    startAt(payoffDate_);
}

void PayoffCalculatorScreen::refresh()
{
    const PaymentSummary staged = payoff_.temp_again();
    grid_->setRows(staged);
    // Opens on the last rows.
    const int rows = int(staged.size());
    // Leaves the last 18 rows from the target row on: 25 rows go to index 7, while 18 or fewer
    // start at 0.
    grid_->goTo(rows > 18 ? rows - 18 : 0);
    amount_->setText("Payoff Amount: $" + payoff_.payoffAmount().toPlainString());
    nextDue_->setValue(payoff_.the_pay_date);
    post_->setEnabled(payoff_.can_post());
    print_->setEnabled(payoff_.can_post());
}

void PayoffCalculatorScreen::calculate()
{
    // A refused date leaves nothing staged, so the screen is refreshed before the refusal travels
    // on. Without that the lines of the previous date would still be on show.
    try {
        payoff_.calculate(payoffDate_->value());
    } catch (const Refusal&) {
        refresh();
        throw;
    }
    refresh();
}

void PayoffCalculatorScreen::post()
{
    try {
        // Any exception other than `HistoryChanged` passes straight through, leaving the screen
        // open with its staged lines.
        payoff_.post();
    } catch (const HistoryChanged&) {
        // The payoff has to be started again over the history as it now stands.
        finish();
        throw;
    }
    desk_.preview(payoff_.transmittalReport());
    finish();
}

void runOlderPayoff(Desk desk, WorkingCopy& copy, std::optional<size_t> parcel)
{
    // Comes before the offer to save, so that a contract that cannot be paid off is refused
    // without a question.
    OlderPayoff::requireExecuted(copy);
    if (!copy.con_saved
        && desk.window.message("Would you like to save your changes?", "Save changes?", Icon::Question, {"Yes", "No"})
               == "Yes") {
        // Just the contract part is saved, and `con_saved` is set after `save` returns, so a
        // failed save still counts as unsaved. Answering No goes on with the working copy as it
        // is.
        copy.save(desk.session.db(), {.contract = true});
        copy.con_saved = true;
    }
    OlderPayoff payoff(desk.session, copy, parcel);
    PayoffCalculatorScreen(desk, payoff).run();
}

} // namespace velkor
