/*
 * Lets the clerk edit the terms of the working copy and see the figures that result. Each edit
 * goes to `terms_` when its field is left or its button pressed, and show() copies the state of
 * `terms_` back into the controls. The down payment, term and frequency are handled by `panel_`,
 * which works on the same `terms_` and calls show() after its own changes. Leaving passes through
 * `terms_` as well, which decides whether the clerk is told of a missing execution date.
 */
#include "engine/screens/payment_calculation_screen.h"

#include "forms/controls.h"

namespace velkor {

// `terms_` must stay declared before `panel_`, which keeps a reference to it. The handler given to
// `panel_` calls show(), which uses fields created after the panel, so it must not run until the
// constructor has made them all.
PaymentCalculationScreen::PaymentCalculationScreen(Desk desk, WorkingCopy& copy, PaymentCalculation::Opening opening)
    : Screen(desk.window, "cpaycalc", "Payment Calculations"), desk_(desk),
      terms_(copy, desk.session.common(), desk.session.clock.today(), opening), panel_(
                                                                                    terms_, [this] { show(); }, 2),
      first_(new TextField(20, TextField::Capitals, copy.temp_con.first_name)),
      last_(new TextField(20, TextField::Capitals, copy.temp_con.last_name)), execution_(new DateField),
      start_(new DateField), delinquent_(new Readout), paid_(checkBox("Paid in Full", false)),
      parcels_(new Grid<ScheduleRow>({GridColumn<ScheduleRow>("Parcel #", &ScheduleRow::parcel_no),
                                      GridColumn<ScheduleRow>("Delinquent", &ScheduleRow::del_bal).totalled(),
                                      GridColumn<ScheduleRow>("Down Payment", &ScheduleRow::down_bal).totalled(),
                                      GridColumn<ScheduleRow>("Owed", &ScheduleRow::begin_bal).totalled(),
                                      GridColumn<ScheduleRow>("Payment", &ScheduleRow::pay_amt).totalled()}))
{
    first_->setObjectName("first_name");
    last_->setObjectName("last_name");
    execution_->setObjectName("the_exe");
    start_->setObjectName("the_pstart");
    // For display alone: show() sets it from the working copy, and the clerk cannot tick it.
    paid_->setEnabled(false);
    parcels_->setObjectName("master_amort");
    // Whichever name is left, both are handed over together. show() does not refill these two
    // fields; they take their text from the copy once, when the screen is built.
    const auto names = [this] { terms_.setNames(first_->value(), last_->value()); };
    first_->onLeft(names);
    last_->onLeft(names);
    execution_->onLeft([this] {
        terms_.setExecutionDate(execution_->value());
        show();
    });
    // No refresh follows here, unlike the execution date, so anything the new start date alters in
    // the controls appears at the next show().
    start_->onLeft([this] { terms_.setStartDate(start_->value()); });
    auto* today = button("Enter today's date here", [this] {
        terms_.setExecutionDate(desk_.session.clock.today());
        show();
    });
    // The caption is read once, while the screen is built, and does not follow later changes to
    // the terms.
    auto* share = button(terms_.downShareCaption(), [this] {
        terms_.setDownByShare();
        show();
    });

    auto* contract = captioned({{"Contract", new Readout(copy.temp_con.ctl_no)},
                                {"First:", first_},
                                {"Last", last_},
                                {"Execution Date", execution_},
                                {{}, row({today, spare})},
                                {"Payment Start Date", start_}});
    auto* terms = captioned({{"Delinquent Amount", delinquent_},
                             {{}, panel_.percentage()},
                             {"Down Payment", row({panel_.down(), share, spare})},
                             {"Term of Agreement", panel_.term()},
                             {"Pay Frequency", panel_.frequency()},
                             {{}, paid_}});
    setBody(column(
        {paragraph("Press the Calculate Payments button after changes to this screen to update amounts. "
                   "Nothing will be saved unless you press the calculate payments button."),
         label("The contract is PENDING until and execution date is entered, then it becomes ACTIVE.", "note"),
         growing(row({column({group("Contract", contract), group("Terms", terms), spare}),
                      growing(column({growing(group("Parcels", parcels_)), group("Payments", panel_.figures())}))}))}));
    setWayBack("Return to Previous Screen", [this] { leave(); });
    addAction(button("Payment Schedule Report", [this] { printSchedules(); }));
    addAction(button(
        "Calculate Payments",
        [this] {
            // The figures are worked out in `terms_`; without show() after it the screen would
            // keep the old ones.
            terms_.calculate();
            show();
        },
        "primary"));
    startAt(execution_);
    // Comes last because it writes to the panel, the fields and the grid, all of which must exist.
    show();
}

// Copies one way, from `terms_` to the controls. Text still being typed in a field that has not
// been left is not in `terms_` yet and would be overwritten.
void PaymentCalculationScreen::show()
{
    panel_.show();
    execution_->setValue(terms_.the_exe);
    start_->setValue(terms_.the_pstart);
    delinquent_->setValue(terms_.the_total);
    paid_->setChecked(terms_.copy().temp_con.paid_in_fu);
    parcels_->setRows(terms_.parcels());
}

void PaymentCalculationScreen::printSchedules()
{
    for (Report& report : terms_.scheduleReports())
        desk_.preview(std::move(report));
    // Fills the controls again, so that a change made to the terms while the reports were built is
    // seen.
    show();
}

void PaymentCalculationScreen::leave()
{
    // A true result asks for the notice, which is shown while the screen is still open. The screen
    // then closes with or without it; an exception from the call skips finish().
    if (terms_.leave(desk_.session.db()))
        desk_.window.inform("Note - your contract will not be active until an execution date is set", "Velkor");
    finish();
}

} // namespace velkor
