/*
 * Works out the default figures of one contract, shows them as readouts and previews the matching
 * report on request.
 */
#include "reports/screens/defaulted_report_screen.h"

#include "forms/fields.h"
#include "forms/screen.h"
#include "review/contract_notices.h"
#include "shell/session.h"

namespace velkor {

void showDefaultedReport(Desk desk, const Contract& temp_con)
{
    Session& session = desk.session;
    // Calculated once, before the screen opens: the readouts and the report come from the same
    // result, so they agree with each other.
    DefaultedBalance made = defaultedReport(session.db(), session.common(), temp_con, session.clock.today());
    const DefaultFigures& f = made.figures;
    Screen screen(desk.window, "defaulted_report", "Defaulted Report");
    // Only the heading depends on whether the contract has a default date; the date shown below
    // comes from the figures either way.
    screen.setBody(
        centred(group(temp_con.default_.isValid() ? "This Contract is Defaulted" : "Not defaulted, today's date used.",
                      captioned({{"Contract #", new Readout(temp_con.ctl_no.trimmed())},
                                 {"Principle Balance Due", new Readout(f.my_balance)},
                                 {"Defaulted Date", new Readout(f.todays_date)},
                                 {"Interest Months", new Readout(qint64(f.interest_months))},
                                 {"Default Interest", new Readout(f.default_interest)},
                                 {"Last Payment Date", new Readout(f.my_last_payment_date)}})),
                420));
    // The report is not moved out, so the button can be pressed again. The handler refers to
    // locals, so the screen must end within this function.
    screen.addAction(button(
        "Display/Print Report", [&] { desk.preview(made.report); }, "primary"));
    screen.setWayBack("Return to Previous Screen");
    screen.run();
}

} // namespace velkor
