/*
 * Checks what follows when a screen's action throws an error: the action's work is undone, the
 * failure is logged, and a dialog lets the clerk copy, print or mail the report, go back to work
 * or quit. The fixture hands errors from the driver's window to perror(), and openWork() shows a
 * screen whose button always fails. The steps are queued before openWork() is called, and the log,
 * the printed page and the mail are examined after it returns. Apart from Escape, the ways out of
 * the dialog that are tried here end the run, so a second run needs a new driver.
 */
#include "shell/mail_relay.h"
#include "shell/screens/error_handler.h"
#include "shell/settings.h"
#include "support/pdf_text.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using testing::MailRelay;
using testing::ScreenDriver;
using testing::TestOffice;

class ErrorHandler : public ::testing::Test {
protected:
    ErrorHandler()
    {
        driver.window().setErrorHandler([this](const Error& failure) { perror(desk(), failure); });
    }

    Desk desk() { return {office.session(), driver.window()}; }

    /// A screen whose one action stores a row and then fails.
    void openWork()
    {
        driver.run([&] {
            Screen work(driver.window(), "cwork", "Work");
            work.setBody(label("Some work"));
            work.addAction(button("Post", [&] {
                // The throw leaves this block before any commit, so the end of the transaction
                // takes the inserted row back.
                Transaction transaction(office.db());
                office.db().insert(tables::clist, {.ctl_no = 1001});
                throw error;
            }));
            work.run();
        });
    }

    // Collects all labels below the active window, captions included, which is why the test asks
    // for a superset and not for an exact list.
    QStringList labels()
    {
        QStringList words;
        for (const QLabel* each : driver.active()->findChildren<QLabel*>())
            words << each->text();
        return words;
    }

    TestOffice office;
    ScreenDriver driver;
    const Error error{ErrorCode::MissingColumn, "The table payhist has no column ccard.", "missingColumn", 212};
};

// Escape returns to the work screen, where the same button fails a second time before Quit ends
// the run. That makes two failures in one run, and neither may leave a row in the table.
TEST_F(ErrorHandler, AbandonsTheFailedActionWholeAndLetsWorkGoOn)
{
    driver.on("cwork")
        .click("Post")
        .on("contractError")
        .then([&] {
            EXPECT_EQ(driver.active()->windowTitle(), "Program Error");
            // The routine is the action the clerk was in, whatever routine below noticed the failure.
            EXPECT_THAT(labels(), IsSupersetOf({"cwork: Post", "212", "The table payhist has no column ccard.", "207",
                                                "Please tell us what you were doing at the time:"}));
            EXPECT_TRUE(driver.find<QPushButton>("Send Error Report")->isEnabled());
        })
        .click("Copy Error to Clipboard")
        .click("Copy Error to Clipboard")
        .then([&] {
            // The button was clicked twice, yet the text is there once, so copying replaces the
            // clipboard's content and leaves the dialog open. The lines are separated by a bare
            // carriage return.
            EXPECT_EQ(QApplication::clipboard()->text(), "Title: Program Error\rProgram: cwork: Post\rLineNo: 212\r"
                                                         "Message: The table payhist has no column ccard.\rError: 207");
            EXPECT_EQ(office.db().count(tables::clist), 0); // rolled back before the dialog waited
        })
        .key(Qt::Key_Escape)
        .on("cwork")
        .click("Post")
        .on("contractError")
        .click("Quit");
    openWork();

    EXPECT_EQ(office.db().count(tables::clist), 0);
    const auto logged = office.db().all(tables::errorlog);
    // One row for each of the two failures, the one left with Escape and the one left with Quit.
    ASSERT_EQ(logged.size(), 2U);
    EXPECT_EQ(logged[0].prog_name, "cwork: Post");
    EXPECT_EQ(logged[0].line_numbe, "212");
    // The log has the error number behind the message, separated by a blank.
    EXPECT_EQ(logged[0].a_message, "The table payhist has no column ccard. 207");
}

// Without its table, writing the log fails while the first error is being handled. That second
// failure must not keep the dialog from the clerk, who still has to be able to quit.
TEST_F(ErrorHandler, StillShowsTheErrorWhenTheLogCannotBeWritten)
{
    office.db().drop("errorlog");
    driver.on("cwork").click("Post").on("contractError").click("Quit");
    openWork();
}

TEST_F(ErrorHandler, PrintsTheErrorReportAndEnds)
{
    const QString pdf = office.folder() + "/perror.pdf";
    // Set before the screen opens, because the Print step writes to this file while the run is
    // still going on. It is read only after openWork() has returned.
    driver.outside().willPrintTo(pdf);
    driver.on("cwork")
        .click("Post")
        .on("contractError")
        .click("Print Report")
        .on("preview")
        .click("Print")
        .click("Close");
    openWork();
    const QString page = testing::pdfPages(pdf).join('\n');
    EXPECT_THAT(page.toStdString(), HasSubstr("The table payhist has no column ccard."));
    EXPECT_THAT(page.toStdString(), HasSubstr("cwork: Post, line 212"));
    // The report carries the test office's own date, not that of the machine running the test.
    EXPECT_THAT(page.toStdString(), HasSubstr("03/10/2026"));
}

TEST_F(ErrorHandler, MailsTheReportWithTheCommentAndEnds)
{
    // Listens on this machine at a port of its own, so that port has to be stored as a setting
    // before the report is sent.
    MailRelay relay;
    storeSetting(office.session(), setting::mailRelay, "127.0.0.1");
    storeSetting(office.session(), setting::mailPort, QString::number(relay.port()));
    storeSetting(office.session(), setting::supportAddress, "support@maker.example");
    storeSetting(office.session(), setting::mailDomain, "offices.example");
    driver.on("cwork")
        .click("Post")
        .on("contractError")
        .type("comment", "I posted a payment.")
        .click("Send Error Report")
        .answer("OK", "Please make sure you are connected to the internet in order to send the Error Report.\nClick "
                      "OK when your internet is connected or click Cancel to not send the Error Report.")
        .answer("OK", "Error Report has been sent. Program will now exit.");
    openWork();
    const auto received = relay.received();
    ASSERT_EQ(received.size(), 1U);
    // The comment's block is compared with its line ends, since mail uses carriage return and line
    // feed: the heading, a rule of 50 dashes, then what the clerk typed.
    EXPECT_THAT(received[0].content.toStdString(),
                HasSubstr("User Comment\r\n" + std::string(50, '-') + "\r\nI posted a payment.\r\n"));
    EXPECT_THAT(received[0].content.toStdString(), HasSubstr("Message: The table payhist has no column ccard."));
}

// Covers two reasons for not sending. In the first run the clerk declines the question about the
// connection; in the second the clerk agrees, but the sending itself fails. Each has its own
// closing message.
TEST_F(ErrorHandler, SaysWhenTheReportWasNotSent)
{
    driver.on("cwork")
        .click("Post")
        .on("contractError")
        .click("Send Error Report")
        .answer("Cancel", "Please make sure you are connected")
        .answer("OK", "Error Report not sent. Program will now exit.");
    openWork();

    ScreenDriver again; // a new run: the last one ended the program
    // The fixture set its handler on the first driver's window only, so the new window needs one
    // that refers to itself.
    again.window().setErrorHandler([&](const Error& failure) { perror({office.session(), again.window()}, failure); });
    again.on("cwork")
        .click("Post")
        .on("contractError")
        .click("Send Error Report")
        .answer("OK", "Please make sure")
        .answer("OK", "Can not send Error Report. Please check your internet connection."); // no relay is set
    again.run([&] {
        Screen work(again.window(), "cwork", "Work");
        work.addAction(button("Post", [&] { throw error; }));
        work.run();
    });
}

} // namespace
} // namespace velkor
