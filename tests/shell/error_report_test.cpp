/*
 * Checks the text of the error report, the copy kept on disk, the mail made from it and the row
 * written to the error log. The fixture sets the clock, user, station and town, so that header()
 * can spell out the exact beginning of the report. The mailing test sends to a relay on this
 * machine and compares what arrived with the kept copy.
 */
#include "base/files.h"
#include "shell/error_report.h"
#include "shell/mail_relay.h"
#include "shell/settings.h"
#include "shell/version.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::MailRelay;
using testing::TestOffice;

class ErrorReport : public ::testing::Test {
protected:
    ErrorReport()
    {
        // The report prints these as 03/10/2026 and 14:05:09, and the log row has the same time.
        office.session().clock.set(QDate(2026, 3, 10), QTime(14, 5, 9));
        office.session().vusername = "Adams";
        // The blanks are there on purpose. Those at the ends are dropped in the report, while the
        // two inside the town's name stay.
        office.session().workstationDb().set(tables::cetupfil, {},
                                             {{"station", " FRONT-DESK "}, {"town_name", " Ashby  Town "}});
    }

    /// What the report says before its comment, which depends only on where the office was installed.
    QString header()
    {
        const Folders& folders = office.session().folders;
        const QString line(50, '-');
        return line + "\r\nVelkor Contract Program Error Report File\r\n" + line
               + "\r\nDate: 03/10/2026\r\nTime: 14:05:09\r\nUser: Adams\r\nStation: FRONT-DESK\r\nVersion: "
               + programVersion() + "\r\nTown: Ashby  Town\r\nProgram Dir: " + folders.program
               + "\r\nLocal Dir: " + folders.local + "\r\nData Dir: " + folders.data + "\r\n";
    }

    TestOffice office;
    const Error error{ErrorCode::MissingColumn, "The table payhist has no column ccard.", "cpermpay", 212};
};

TEST_F(ErrorReport, HasItsBlocksInOrderWithTheTraceByteForByte)
{
    const QString line(50, '-');
    // No trace file has been written yet, so the report ends right after the heading of its last
    // block. The comment is missing too and leaves an empty line.
    EXPECT_EQ(QString::fromUtf8(errorReportText(office.session(), error, {})),
              header() + line + "\r\nUser Comment\r\n" + line + "\r\n\r\n" + line + "\r\nError Message\r\n" + line
                  + "\r\nTitle: Program Error\r\nProgram: cpermpay\r\nLineNo: 212\r\nMessage: The table payhist has "
                    "no column ccard.\r\nError: 207\r\n"
                  + line + "\r\nTrace Log\r\n" + line + "\r\n");

    // The byte 0xff is never valid in UTF-8, and the line ends are single line feeds. Both would
    // be changed if the trace were decoded or its line ends converted, so the report is compared
    // as bytes.
    const QByteArray trace("click cmain.review\r\nkeypress 13\n\xff");
    writeFile(fileIn(office.session().folders.local, "event.log"), trace);
    // The blanks around the comment are trimmed, but the line break inside it stays.
    const QByteArray report = errorReportText(office.session(), error, "  I posted\r\na payment  ");
    EXPECT_TRUE(report.endsWith(line.toUtf8() + "\r\n" + trace));
    EXPECT_TRUE(report.contains("User Comment\r\n" + line.toUtf8() + "\r\nI posted\r\na payment\r\n" + line.toUtf8()));
}

TEST_F(ErrorReport, IsKeptInTheLocalFolderAndMailedToSupport)
{
    MailRelay relay;
    Session& session = office.session();
    storeSetting(session, setting::mailRelay, "127.0.0.1");
    storeSetting(session, setting::mailPort, QString::number(relay.port()));
    storeSetting(session, setting::supportAddress, "support@maker.example");
    storeSetting(session, setting::mailDomain, "offices.example");

    ASSERT_TRUE(sendErrorReport(session, error, "It stopped."));
    const QByteArray kept = readFile(fileIn(session.folders.local, "errorReport.dat"));
    // The text contains the time, so it can be built again and compared only because the session's
    // clock was set.
    EXPECT_EQ(kept, errorReportText(session, error, "It stopped."));
    const auto received = relay.received();
    ASSERT_EQ(received.size(), 1U);
    // The sender is made from the town and the mail domain. Each blank becomes an underscore, so
    // the two in "Ashby  Town" give two underscores, while the subject keeps the name as it is.
    EXPECT_EQ(received.front().sender, "Ashby__Town@offices.example");
    EXPECT_THAT(received.front().recipients, ::testing::ElementsAre("support@maker.example"));
    EXPECT_TRUE(received.front().content.startsWith("From: Ashby__Town@offices.example\r\nTo: support@maker.example"
                                                    "\r\nSubject: Error Report for Ashby  Town\r\n\r\n"));
    // The mail carries the same bytes as the kept file, followed by one more line end.
    EXPECT_TRUE(received.front().content.endsWith(kept + "\r\n"));

    // Refused by the relay, the report is not sent but still kept.
    storeSetting(session, setting::supportAddress, "refused@maker.example");
    EXPECT_FALSE(sendErrorReport(session, error, "again"));
    // Finding the new comment shows that the file was written again for this report and is not
    // left over from the first.
    EXPECT_TRUE(readFile(fileIn(session.folders.local, "errorReport.dat")).contains("again"));
    storeSetting(session, setting::mailRelay, "");
    EXPECT_FALSE(sendErrorReport(session, error, "unset"));
    // Still only the first report: neither of the two failed attempts reached the relay's list.
    EXPECT_EQ(relay.received().size(), 1U);
}

TEST_F(ErrorReport, TheLogKeepsProgramLineTimeAndMessage)
{
    logError(office.session(), "cchekpas", {}, "NOBODY");
    const auto rows = office.db().all(tables::errorlog);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].the_date, QDate(2026, 3, 10));
    EXPECT_EQ(rows[0].the_time, "14:05:09");
    EXPECT_EQ(rows[0].prog_name, "cchekpas");
    EXPECT_EQ(rows[0].a_message, "NOBODY");
}

} // namespace
} // namespace velkor
