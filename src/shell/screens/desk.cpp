/*
 * Adds the shared values to a report and shows it in the preview window.
 */
#include "shell/screens/desk.h"

#include "print/screens/preview_screen.h"

namespace velkor {

void Desk::preview(Report report) const
{
    report.values["today"] = session.clock.today();
    report.give("ccommon", tables::ccommon, session.common());
    // Read now, because the report is moved away in the next statement.
    const bool onDefaultPrinter = report.onDefaultPrinter;
    PreviewScreen(window, Document::of(std::move(report), session.folders), onDefaultPrinter).run();
}

} // namespace velkor
