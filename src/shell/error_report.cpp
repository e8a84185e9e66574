/*
 * Records errors in the office's errorlog table and mails a report of one. logError and logFailure
 * both build their row with logRow; errorReportText puts the report together, and sendErrorReport
 * keeps it in the local folder and then sends it.
 */
#include "shell/error_report.h"

#include "base/dates.h"
#include "base/files.h"
#include "shell/mail.h"
#include "shell/settings.h"
#include "shell/version.h"

#include <QDir>
#include <QRegularExpression>

namespace velkor {

namespace {

LoggedError logRow(Session& session, const QString& program, const QString& line, const QString& message)
{
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime now = session.clock.now();
    return {.the_date = now.date(),
            .the_time = now.time().toString(),
            .prog_name = program,
            .line_numbe = line,
            .a_message = message};
}

} // namespace

void logError(Session& session, const QString& program, const QString& line, const QString& message)
{
    session.db().insert(tables::errorlog, logRow(session, program, line, message));
}

bool logFailure(Session& session, const Error& error)
{
    // The row is built before the lock is considered, so it bears the time of the failure even if
    // it is stored later. The code follows the message: "Disk full" with code 7 becomes "Disk full
    // 7".
    const LoggedError row = logRow(session, error.routine(), QString::number(error.line()),
                                   error.message() + ' ' + QString::number(int(error.code())));
    if (error.code() != ErrorCode::DatabaseLocked) {
        session.db().insert(tables::errorlog, row);
        return true;
    }
    // A plain insert could meet the same lock, so the row is set aside and one attempt to store it
    // is made at once; the answer is that attempt's result.
    session.db().insertLater(tables::errorlog, row);
    return session.db().storeDeferred();
}

QStringList errorBlock(const Error& error)
{
    return {"Title: Program Error", "Program: " + error.routine(), "LineNo: " + QString::number(error.line()),
            "Message: " + error.message(), "Error: " + QString::number(int(error.code()))};
}

QByteArray errorReportText(Session& session, const Error& error, const QString& comment)
{
    const auto heading = [](const QString& title) { return QStringList{QString(50, '-'), title, QString(50, '-')}; };
    const Workstation station = session.workstation();
    const Folders& folders = session.folders;

    QStringList lines = heading("Velkor Contract Program Error Report File");
    lines += {"Date: " + formatDate(session.clock.today()),
              "Time: " + session.clock.now().time().toString(),
              "User: " + session.vusername,
              "Station: " + station.station.trimmed(),
              "Version: " + programVersion(),
              "Town: " + station.town_name.trimmed(),
              "Program Dir: " + QDir::toNativeSeparators(folders.program),
              "Local Dir: " + QDir::toNativeSeparators(folders.local),
              "Data Dir: " + QDir::toNativeSeparators(folders.data)};
    // Every kind of line end becomes "\n" before the split, "\r\n" first, as it would otherwise
    // turn into two. "a\r\nb\rc" gives three lines, which the join below ends alike.
    lines << heading("User Comment") << comment.trimmed().replace("\r\n", "\n").replace('\r', '\n').split('\n');
    lines << heading("Error Message") << errorBlock(error);
    // The empty last line makes the join end with a line break, so the log begins on a line of its
    // own.
    lines << heading("Trace Log") << QString();
    return lines.join("\r\n").toUtf8() + readFile(fileIn(folders.local, "event.log"));
}

bool sendErrorReport(Session& session, const Error& error, const QString& comment)
{
    const QByteArray text = errorReportText(session, error, comment);
    // Written before the mail is tried, so the report is at hand when sending fails.
    writeFile(fileIn(session.folders.local, "errorReport.dat"), text);

    MailRelay relay{readSetting(session, setting::mailRelay)};
    // toUShort answers 0 for text that is empty, not a number or above 65535, and the relay then
    // keeps its default port.
    if (const quint16 port = readSetting(session, setting::mailPort).toUShort())
        relay.port = port;
    const QString site = session.workstation().town_name.trimmed();
    QString mailbox = site;
    // Each white-space character becomes one underscore, since a sender's mailbox cannot hold
    // plain blanks: "North Office" sends as North_Office.
    mailbox.replace(QRegularExpression("\\s"), "_");
    return SendEmail(relay, {.recipient = readSetting(session, setting::supportAddress),
                             .sender = mailbox + '@' + readSetting(session, setting::mailDomain),
                             .subject = "Error Report for " + site,
                             .body = text});
}

} // namespace velkor
