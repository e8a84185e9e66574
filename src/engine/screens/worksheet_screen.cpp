/*
 * Lets terms be tried out on a Worksheet that belongs to the screen. The shared panel edits the
 * down payment, term and frequency, while the dates and the delinquent amount are written straight
 * into `sheet_`. calculate() has the sheet work out its figures, and show() copies them to the
 * controls and the schedule grid. Printing is open just while the sheet reports itself calculated.
 */
#include "engine/screens/worksheet_screen.h"

#include "forms/controls.h"

namespace velkor {

// `sheet_` must stay declared before `terms_`, which refers to it, and before the date fields,
// which start from its dates.
WorksheetScreen::WorksheetScreen(Desk desk)
    : Screen(desk.window, "cwrksheet", "Temporary Worksheet"), desk_(desk),
      sheet_(desk.session.common(), desk.session.clock.today()), terms_(
                                                                     sheet_, [this] { show(); }, 2),
      start_(new DateField(sheet_.the_pstart)), execution_(new DateField(sheet_.the_exe)), delinquent_(new MoneyField),
      schedule_(TermsPanel::scheduleGrid())
{
    start_->setObjectName("the_pstart");
    execution_->setObjectName("the_exe");
    delinquent_->setObjectName("the_total");
    schedule_->setObjectName("myAmort");
    // These three handlers store the value and do no more: the figures and the grid stay as they
    // were until the next show().
    start_->onLeft([this] { sheet_.the_pstart = start_->value(); });
    execution_->onLeft([this] { sheet_.the_exe = execution_->value(); });
    delinquent_->onLeft([this] { sheet_.the_total = delinquent_->value(); });
    downButton_ = button(sheet_.downCaption(), [this] {
        sheet_.setDownByPercent();
        show();
    });
    print_ = button("Print Payment Schedule", [this] { print(); });
    print_->setEnabled(false);

    auto* terms = captioned({{"Payment Start Date", start_},
                             {"Execution Date", execution_},
                             {"Delinquent Amount", delinquent_},
                             {{}, terms_.percentage()},
                             {"Down Payment", row({terms_.down(), downButton_, spare})},
                             {"Term of Agreement", terms_.term()},
                             {"Pay Frequency", terms_.frequency()}});
    setBody(column(
        {paragraph("This screen allows for temporary calculations.  Simply enter in a delinquent amount, set the "
                   "down payment, and contract terms then calculate payments or print the payment schedule."),
         label("Nothing on this screen is saved to the permanent file.", "warning"),
         row({group("Terms", terms), growing(column({group("Payments", terms_.figures()), spare}))}),
         growing(group("Payment Schedule", schedule_))}));
    setWayBack("Return to Previous");
    addAction(print_);
    addAction(button(
        "Calculate Payments", [this] { calculate(); }, "primary"));
    startAt(delinquent_);
    show();
}

void WorksheetScreen::show()
{
    terms_.show();
    delinquent_->setValue(sheet_.the_total);
    start_->setValue(sheet_.the_pstart);
    execution_->setValue(sheet_.the_exe);
    schedule_->setRows(sheet_.myAmort());
    // Judged again at each refresh, so a change that leaves the sheet uncalculated closes printing
    // until the figures are worked out once more.
    print_->setEnabled(sheet_.calculated());
}

void WorksheetScreen::calculate()
{
    sheet_.calculate();
    show();
}

void WorksheetScreen::print()
{
    // Previews what the sheet holds without calculating first; the disabled button is what keeps
    // this from being reached too early.
    desk_.preview(sheet_.projectedSchedule());
}

} // namespace velkor
