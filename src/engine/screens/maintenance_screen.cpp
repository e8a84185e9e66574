/*
 * Puts a warning in front of long work and runs that work on the clerk's word. The two open
 * functions each build one screen with its own wording and a callback, and run it on the spot. The
 * callback works in the same thread as the window, so events are pumped by hand wherever the
 * screen has to repaint. An exception from the work brings the warning back and travels on to the
 * caller.
 */
#include "engine/screens/maintenance_screen.h"

#include "engine/reindex.h"
#include "engine/special_update.h"
#include "forms/controls.h"
#include "shell/error_report.h"

#include <QApplication>

namespace velkor {

// The base class is initialised before any member, so it still reads the name and heading before
// `wording` is moved into `wording_`. The body must use `wording_`, since the parameter is
// empty-handed by then.
MaintenanceScreen::MaintenanceScreen(Desk desk, Wording wording, std::function<void(QLabel&)> work)
    : Screen(desk.window, wording.name, wording.heading), desk_(desk), wording_(std::move(wording)),
      work_(std::move(work)), status_(label({}, "note"))
{
    std::vector<Item> lines;
    // The first line becomes the title because `lines` is still empty when it is made; for the
    // reindex that is "WARNING", and the four lines after it are plain.
    for (const QString& line : wording_.warning)
        lines.emplace_back(label(line, lines.empty() ? "title" : ""));
    warning_ = group({}, column(lines));
    busy_ = group({}, column({label(wording_.busy, "title"), label("Please be patient."), status_}));
    busy_->hide();
    setBody(column({spare, row({spare, warning_, busy_, spare}), spare}));
    setWayBack("Quit");
    addAction(button(
        wording_.action, [this] { start(); }, "primary"));
}

void MaintenanceScreen::start()
{
    warning_->hide();
    busy_->show();
    // Lets the busy box be painted now; the work below holds the thread, and the warning would
    // otherwise stay in view.
    QApplication::processEvents();
    try {
        work_(*status_);
    } catch (...) {
        busy_->hide();
        warning_->show();
        throw;
    }
    desk_.window.message(wording_.complete, "Complete", Icon::Information);
    finish();
}

void openSpecialUpdate(Desk desk)
{
    MaintenanceScreen(desk,
                      {.name = "cspecup",
                       .heading = "Update Data Files",
                       .warning = {"Make sure that everyone but you is out of the program, and then you must click "
                                   "on the update button."},
                       .action = "Update Data",
                       .busy = "Updating!!!",
                       .complete = "Data update complete."},
                      [desk](QLabel& status) {
                          // Asked before any table is touched. The call gives no result to test,
                          // so a refusal can stop the work only by an exception, which start()
                          // handles.
                          desk.session.requireRightToChange();
                          specialUpdate(desk.session.db(), desk.session.workstationDb(), [&](const QString& table) {
                              status.setText(table);
                              QApplication::processEvents();
                          });
                      })
        .run();
}

void openReindex(Desk desk)
{
    MaintenanceScreen(
        desk,
        {.name = "reindex",
         .heading = "Reindexing Files",
         .warning = {"WARNING", "You are about to reindex the data files.", "Please make sure all other users",
                     "are out of this program before attempting", "to reindex."},
         .action = "Reindex files",
         .busy = "Reindexing!!!",
         .complete = "Reindex is complete."},
        [desk](QLabel&) {
            desk.session.requireRightToChange();
            // Logged before the work, so a reindex that fails has its mark too.
            logError(desk.session, "*!*!*! RENDEX !*!*!*!*", {}, desk.session.the_user);
            creindex(desk.session.db());
        })
        .run();
}

} // namespace velkor
