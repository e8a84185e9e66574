/*
 * Works the payment screen, the administrative menu and a small made-up screen while a second
 * session keeps the office's database busy, and checks what the clerk sees, what is stored and
 * what is logged. A test first queues its steps on the driver and then opens the screen, so the
 * steps run while the screen is waiting for input. Calls of hold() and release() among those
 * steps, or inside the action itself, decide when the database is blocked and when it is free
 * again. What was posted is read back through the counter, and the error log through the second
 * session.
 */
#include "admin/screens/admin_menu.h"
#include "forms/notices.h"
#include "payments/counter.h"
#include "payments/screens/rapid_payment_screen.h"
#include "shell/screens/error_handler.h"
#include "support/screen_driver.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Only a part of the message, which the tests give to answer() to make sure that it is the busy
// message they are answering.
constexpr auto busyText = "Another workstation is using the office's data";

/// The counter's contract on the payment screen of a workstation that meets a busy office as the program does, and a
/// second workstation of the office that holds its data, as it does while it stores a payment of its own.
class BusyOffice : public ::testing::Test {
protected:
    BusyOffice()
    {
        // Both handlers have to be in place before a screen opens, because the screen's actions
        // run inside driver.run() and their failures are dealt with there.
        driver.window().setErrorHandler([this](const Error& failure) { perror(desk(), failure); });
        handleBusyOffice(desk());
        // Short, so that a test expecting the busy message gets it soon. The test of the wait
        // notice raises it, since there the wait has to outlast the steps.
        counter.office.db().setPatience(300ms);
        counter.office.session().date_paid_var = QDate(2026, 2, 20);
    }

    Desk desk() { return {counter.office.session(), driver.window()}; }

    void openPaymentScreen()
    {
        driver.run([&] {
            RapidPaymentScreen(desk(), counter.copy, preparePayment(counter.office.session(), counter.copy)).run();
        });
    }

    // The open transaction is all that keeps the office busy. Nothing is written in it, and
    // release() ends it without a commit, so the second workstation leaves no rows behind.
    void hold() { holding.emplace(other->db()); }
    void release() { holding.reset(); }

    // Reads through the second session, which can read even while it holds the office itself. The
    // cancel test relies on that.
    [[nodiscard]] std::vector<LoggedError> log() { return other->db().all(tables::errorlog); }

    // The notice may not exist yet, or may exist but be hidden; both count as not shown.
    [[nodiscard]] bool waitNoticeShown()
    {
        const auto* notice = driver.window().findChild<WaitNotice*>();
        return notice && notice->isVisible() && notice->text().contains("Please wait");
    }

    Counter counter;
    ScreenDriver driver;
    std::unique_ptr<Session> other = counter.office.anotherWorkstation();
    // Declared after the session it works on, so it is destroyed first and never outlives that
    // session's database.
    std::optional<Transaction> holding;
};

// The hold starts after the name has been entered and left, so it is the posting that meets the
// busy office. The payment number then tells whether anything was posted: it moves from 1.00 to
// 2.00 on success.
TEST_F(BusyOffice, RetryPostsThePaymentOnceWhenTheOtherWorkstationIsDone)
{
    driver.on("cpayrap")
        .type("the_paid_by", "JANE ROE")
        .key(Qt::Key_Tab)
        .then([&] { hold(); })
        .click("Timely Payment")
        .on("message")
        .then([&] {
            // These checks run while the message is still open. The release comes last, so that
            // the Retry that follows finds the office free.
            EXPECT_EQ(driver.active()->windowTitle(), "Office Data Busy");
            EXPECT_THAT(driver.messageText().toStdString(), HasSubstr("Nothing was saved."));
            EXPECT_TRUE(counter.linesOf(1).empty());
            release();
        })
        .answer("Retry", busyText)
        .on("cpayrap")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Payment #")->text(), "2.00"); })
        .click("Return to Previous Screen");
    openPaymentScreen();

    const std::vector<PaymentLine> posted = counter.linesOf(1);
    ASSERT_EQ(posted.size(), 3U) << "one line for each parcel, once";
    EXPECT_EQ(posted.front().paid_by, "JANE ROE");
    // The payment is spread over the lines, so the amount is checked on their sum. A second
    // posting would show both here and in the number of lines.
    Money received;
    for (const PaymentLine& line : posted)
        received += line.tot_rcvd;
    EXPECT_EQ(received, 106.62_usd);
    // The first try is logged although the retry succeeded, and the row names the screen and the
    // button.
    const auto logged = log();
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged.front().prog_name, "cpayrap: Timely Payment");
    EXPECT_THAT(logged.front().a_message.toStdString(), HasSubstr(" 202"));
}

TEST_F(BusyOffice, CancelChangesNothingKeepsTheEntriesAndTheLogRowWaitsUntilTheOfficeIsFree)
{
    driver.on("cpayrap")
        .type("the_paid_by", "JANE ROE")
        .key(Qt::Key_Tab)
        .then([&] { hold(); })
        .click("Timely Payment")
        .answer("Cancel", busyText)
        .on("cpayrap")
        .then([&] {
            // The number is still 1.00 and the name still in its box, so the clerk can press the
            // same button again without typing anything anew.
            EXPECT_EQ(driver.find<QLineEdit>("Payment #")->text(), "1.00");
            EXPECT_EQ(driver.find<QLineEdit>("the_paid_by")->text(), "JANE ROE");
            EXPECT_TRUE(counter.linesOf(1).empty());
            EXPECT_TRUE(log().empty()) << "the other workstation still holds the office";
            release();
        })
        .click("Timely Payment") // the log row goes with this posting
        .on("cpayrap")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Payment #")->text(), "2.00"); })
        .click("Return to Previous Screen");
    openPaymentScreen();

    EXPECT_EQ(counter.linesOf(1).size(), 3U);
    // The one row belongs to the cancelled try; the posting that carried it into the log adds none
    // of its own.
    EXPECT_EQ(log().size(), 1U);
}

TEST_F(BusyOffice, AWaitNoticeShowsAfterAMomentAndTheWorkGoesOnWhenTheOfficeIsFree)
{
    // Far longer than the steps need, so the wait ends because the office is released and not
    // because patience runs out.
    counter.office.db().setPatience(20s);
    driver.on("cpayrap")
        .then([&] { hold(); })
        .click("Timely Payment")
        .waitUntil([&] { return waitNoticeShown(); }, "the wait notice")
        .then([&] { release(); })
        .waitUntil([&] { return driver.find<QLineEdit>("Payment #")->text() == "2.00"; }, "the posting")
        .then([&] { EXPECT_FALSE(waitNoticeShown()); })
        .click("Return to Previous Screen");
    openPaymentScreen();

    EXPECT_EQ(counter.linesOf(1).size(), 3U);
    EXPECT_TRUE(log().empty()) << "waiting is no failure";
}

TEST_F(BusyOffice, TheAdministrativeMenuMeetsItTheSameWay)
{
    driver.on("cadmin")
        .then([&] { hold(); })
        .type("rate", "9.5")
        .key(Qt::Key_Tab)
        .answer("Cancel", busyText)
        .on("cadmin")
        .then([&] {
            // The refused rate must not reach the session's common data either, while the box goes
            // on showing the entry, formatted as 9.50.
            EXPECT_NE(counter.office.common().rate, 9.5_dec);
            EXPECT_EQ(driver.find<QLineEdit>("rate")->text(), "9.50") << "the entry stays";
        })
        .type("rate", "9.75")
        .key(Qt::Key_Tab)
        .on("message")
        .then([&] { release(); })
        .answer("Retry", busyText)
        .on("cadmin")
        .click("Exit Screen");
    driver.run([&] { cadmin(desk()); });

    EXPECT_EQ(counter.office.common().rate, 9.75_dec);
    // One row for the cancelled 9.5 and one for the 9.75 that was stored on the retry.
    EXPECT_EQ(log().size(), 2U);
}

// The action commits row 1001 before it meets the busy office with row 1002. Running it again
// would insert 1001 a second time, so the message has an OK to answer and says that the rest was
// not stored.
TEST_F(BusyOffice, WorkThatStoredPartOfItselfIsNotOfferedAgain)
{
    driver.on("cwork").click("Post").answer("OK", "the rest was not").on("cwork").click("Close");
    driver.run([&] {
        Screen work(driver.window(), "cwork", "Work");
        work.setBody(label("Some work"));
        work.setWayBack("Close");
        work.addAction(button("Post", [&] {
            Database& db = counter.office.db();
            Transaction first(db);
            db.insert(tables::clist, {.ctl_no = 1001});
            first.commit();
            // Has to stand between the two transactions: earlier, nothing would have been stored,
            // and later, nothing would fail.
            hold();
            Transaction second(db);
            db.insert(tables::clist, {.ctl_no = 1002});
            second.commit();
        }));
        work.run();
    });
    // The log row could not be written while the office was held, so the release must come before
    // storeDeferred(), which writes it.
    release();

    ASSERT_EQ(counter.office.db().count(tables::clist), 1);
    EXPECT_TRUE(counter.office.db().storeDeferred());
    EXPECT_EQ(log().size(), 1U);
}

} // namespace
} // namespace velkor::testing
