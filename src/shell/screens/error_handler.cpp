/*
 * Shows failures to the person at the screen and settles how the program goes on. perror logs
 * first, then asks, and ends the program unless the dialog was just closed. handleBusyOffice
 * installs callbacks that meet lock waits and busy failures with messages of their own. Logging
 * and mailing run through attempt, which turns an exception into false, while printing runs under
 * the window's guard. browseErrorLog opens the stored rows for reading and editing.
 */
#include "shell/screens/error_handler.h"

#include "forms/grid.h"
#include "forms/notices.h"
#include "forms/screen.h"
#include "platform/machine.h"
#include "print/screens/preview_screen.h"
#include "shell/error_report.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>

namespace velkor {
namespace {

/// A moment's wait for another workstation is the office at work; after that the clerk is told why nothing moves.
constexpr auto quietWait = std::chrono::seconds(1);

struct Answer {
    enum Choice { GoOn, Quit, Print, Send } choice = GoOn;
    QString comment;
};

Answer contractError(MainWindow& window, const Error& error)
{
    Screen dialog(window, "contractError", "Program Error", Screen::Dialog);
    dialog.setWindowFlag(Qt::WindowCloseButtonHint);
    auto* comment = new QPlainTextEdit;
    comment->setObjectName("comment");
    comment->setAccessibleName("Comment");
    comment->setTabChangesFocus(true);
    comment->setMaximumHeight(110);
    dialog.setBody(column({captioned({{"Program:", label(error.routine())},
                                      {"LineNo:", label(QString::number(error.line()))},
                                      {"Message:", paragraph(error.message(), "warning")},
                                      {"Error:", label(QString::number(int(error.code())))}}),
                           label("Please tell us what you were doing at the time:"), comment,
                           label("Close this window to go back to your work.", "note")}));

    // Starts as GoOn, so a dialog that ends without a chosen button means going back to work.
    Answer answer;
    const auto answering = [&](Answer::Choice choice) {
        // choice is copied because the call that made this handler is over when the button is
        // pressed. The other locals live until run() has returned.
        return [&, choice] {
            answer = {choice, comment->toPlainText()};
            dialog.finish();
        };
    };
    dialog.setWayBack("&Quit", answering(Answer::Quit));
    dialog.onEscape(answering(Answer::GoOn));
    // Copying does not finish the dialog, so another choice can still follow.
    dialog.addAction(
        button("&Copy Error to Clipboard", [&] { QApplication::clipboard()->setText(errorBlock(error).join('\r')); }));
    dialog.addAction(button("&Print Report", answering(Answer::Print)));
    dialog.addAction(button("&Send Error Report", answering(Answer::Send), "primary"));
    beep();
    dialog.run();
    return answer;
}

/// Reads nothing from the database, which may be what failed.
void printReport(Desk desk, const Error& error)
{
    setCapsLock(false);
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime now = desk.session.clock.now();
    // Names and values are paired by position, six of each: pname takes the routine, pnumb the
    // error code. A new column needs its value at the same place.
    Report report{
        "perror",
        {{"pname", "pline", "pmess", "pdate", "ptime", "pnumb"},
         {{error.routine(), error.line(), error.message(), now.date(), now.time().toString(), int(error.code())}}}};
    PreviewScreen(desk.window, Document::of(std::move(report), desk.session.folders)).run();
}

/// False when the step failed. The handler has nobody to hand its own failures to.
bool attempt(const std::function<bool()>& step)
{
    try {
        return step();
    } catch (const std::exception& failure) {
        qWarning("While handling an error: %s", failure.what());
        return false;
    }
}

void mailReport(Desk desk, const Error& error, const QString& comment)
{
    MainWindow& window = desk.window;
    if (window.message("Please make sure you are connected to the internet in order to send the Error Report.\n"
                       "Click OK when your internet is connected or click Cancel to not send the Error Report.",
                       "Internet Connection Required", Icon::Information, {"OK", "Cancel"})
        == "Cancel") {
        window.message("Error Report not sent. Program will now exit.", "Program Exit", Icon::Warning);
        return;
    }
    const bool sent = attempt([&] {
        // Lives inside the step, so it is gone before the result is shown, also when sending
        // throws.
        const WaitNotice notice(&window, "     Sending Error Report.  Please wait ...    ");
        return sendErrorReport(desk.session, error, comment);
    });
    if (sent)
        window.message("Error Report has been sent. Program will now exit.", "Error Report Sent", Icon::Warning);
    else
        window.message("Can not send Error Report. Please check your internet connection.", "Error", Icon::Stop);
}

} // namespace

void perror(Desk desk, const Error& error)
{
    // Logged before the dialog opens, so the row does not depend on the answer. An exception from
    // the log becomes a warning, and the dialog still comes.
    attempt([&] { return logFailure(desk.session, error); });

    const Answer answer = contractError(desk.window, error);
    if (answer.choice == Answer::GoOn)
        return;
    if (answer.choice == Answer::Print)
        desk.window.guard([&] { printReport(desk, error); });
    if (answer.choice == Answer::Send)
        mailReport(desk, error, answer.comment);
    // Quit comes straight here, Print and Send after their step. A cancelled or failed mail ends
    // the program too.
    desk.window.endProgram();
}

void handleBusyOffice(Desk desk)
{
    // Shared by both callbacks, which are kept after this function has returned. The QPointer
    // becomes null when the notice is deleted, so a later wait makes a new one and no notice is
    // deleted twice.
    auto notice = std::make_shared<QPointer<WaitNotice>>();
    desk.session.db().watchLockWaits(
        {.waiting =
             [&window = desk.window, notice](std::chrono::milliseconds waited) {
                 // A call at 400 ms shows nothing; one at 1000 ms or later puts up the notice,
                 // unless it is already there.
                 if (waited < quietWait)
                     return;
                 if (!*notice)
                     *notice =
                         new WaitNotice(&window, "Another workstation is using the office's data. Please wait...");
                 // Lets the notice be painted while the statement still waits. Keys and clicks are
                 // held back, so that they start no new work in the middle of it.
                 QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
             },
         .over = [notice] { delete notice->data(); }});

    // The handlers take desk by value, as the parameter ends with this function. The session and
    // window it refers to must outlive them.
    desk.window.setBusyHandler(
        {.stored = [desk] { return desk.session.db().storedTransactions(); },
         .answer =
             [desk](const Error& error, bool mayRetry) {
                 attempt([&] { return logFailure(desk.session, error); });
                 // With mayRetry false, part of the work is already saved. No Retry is offered
                 // then, as a second run could do that part again.
                 const QString answer =
                     mayRetry
                         ? desk.window.message("Another workstation is using the office's data, so this could not "
                                               "be done just now. Nothing was saved.\n\nPress Retry to try "
                                               "again, or Cancel to leave it for now.",
                                               "Office Data Busy", Icon::Warning, {"Retry", "Cancel"})
                         : desk.window.message("Another workstation is using the office's data, so this was stopped "
                                               "part way: what was done before was saved, the rest was not.\n\n"
                                               "Please check it before you do it again.",
                                               "Office Data Busy", Icon::Warning);
                 // The other workstation may be done by now, and the log row with it.
                 attempt([&] { return desk.session.db().storeDeferred(); });
                 return answer == "Retry";
             }});
}

void browseErrorLog(Desk desk)
{
    using Column = GridColumn<LoggedError>;
    Database& db = desk.session.db();
    Screen screen(desk.window, "errorlog", "Error Log");
    auto* log = new Grid<LoggedError>({Column::editing("Prog_name", &LoggedError::prog_name, 220),
                                       Column::editing("Line_numbe", &LoggedError::line_numbe, 110),
                                       Column::editing("The_date", &LoggedError::the_date, 110),
                                       Column::editing("The_time", &LoggedError::the_time, 100),
                                       Column::editing("A_message", &LoggedError::a_message)});
    log->setObjectName("log");
    // An edit is written to the database as soon as the grid reports it, together with the row as
    // it was before. There is no separate save.
    log->onEdited(
        [&](const LoggedError& before, const LoggedError& after) { db.update(tables::errorlog, before, after); });
    screen.setBody(log);
    screen.setWayBack("Quit");
    // New rows are appended, so the log opens at its end.
    log->showLastPage({db, tables::errorlog});
    screen.run();
}

} // namespace velkor
