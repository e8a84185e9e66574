/*
 * Plays scripted visits to the correction screens and then checks what reached the database. A
 * screen test first hands the ScreenDriver its whole script of expected screens, clicks, typed
 * text, answers and checks; the script plays when run is called with the code that opens the
 * screen. Its callbacks hold references to local variables, which therefore have to outlive that
 * run. Checks inside the script read grids and fields as they stand at that moment, while those
 * after it read stored rows. One test skips the screens and posts adjustments straight to the
 * ledger.
 */
#include "base/dates.h"
#include "corrections/adjustment.h"
#include "corrections/screens/make_adjustment_window.h"
#include "corrections/screens/review_deletion_screen.h"
#include "payments/counter.h"
#include "payments/screens/rapid_payment_screen.h"
#include "shell/settings.h"
#include "support/screen_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

/// The payment screen over the counter's contract, driven by the steps set on the driver before.
void runPaymentScreen(Counter& counter, ScreenDriver& driver)
{
    // The date paid is set first because preparePayment and the screen are both handed this
    // session.
    driver.run([&] {
        counter.office.session().date_paid_var = QDate(2026, 2, 20);
        RapidPaymentScreen(Desk{counter.office.session(), driver.window()}, counter.copy,
                           preparePayment(counter.office.session(), counter.copy))
            .run();
    });
}

// Looks the button up by its exact text, hidden buttons included, since findChildren ignores
// visibility. False therefore means a button that exists but is not showing; a missing or renamed
// one throws, so EXPECT_FALSE cannot pass by accident. Call it while the payment screen is the
// active one.
bool nsfPaymentShown(ScreenDriver& driver)
{
    for (const QPushButton* button : driver.active()->findChildren<QPushButton*>()) {
        if (button->text() == "NSF Payment")
            return button->isVisible();
    }
    throw std::runtime_error("the payment screen has no NSF Payment button");
}

// Follows payment family 1 through its whole course: 1.00 bounces as 1.70, is made good as 1.80,
// bounces again as 1.81, is unmarked, and then has 1.81 deleted. The steps build on each other, so
// the row indexes in the script hold only in this order.
TEST(CorrectionScreens, BounceWithAFeeRepayReverseAgainUnmarkAndDeleteBehindTheGuard)
{
    Counter counter;
    storeSetting(counter.office.session(), setting::supportPassword, "Help4u");
    ScreenDriver driver;
    driver.on("cpayrap")
        .then([&] { EXPECT_FALSE(nsfPaymentShown(driver)); })
        .click("Timely Payment")
        .click("NSF or Reverse a Payment")
        .on("reverse_payment")
        .type("bad_check_fee", "-25")
        .click("Reverse Highlighted Line")
        .answer("No", "Payment Number: 1.00")
        .on("reverse_payment")
        .then([&] { EXPECT_EQ(driver.rows("makepay"), 2) << "No posts nothing"; })
        .click("Reverse Highlighted Line")
        .answer("Yes", "Are you sure you want to reverse this line?")
        .on("reverse_payment")
        .then([&] {
            EXPECT_EQ(driver.rows("makepay"), 4);
            EXPECT_EQ(driver.cell("makepay", 2, 0), "1.70");
            EXPECT_EQ(driver.cell("makepay", 3, 1), "Bad Check Fee");
            // The fee is posted with the minus sign it was typed with; only the entry field drops
            // it.
            EXPECT_EQ(driver.cell("makepay", 3, 6), "-25.00");
            EXPECT_EQ(driver.find<QLineEdit>("bad_check_fee")->text(), "25.00") << "shown positive";
        })
        .click("Return to Previous Screen")
        .on("cpayrap")
        .then([&] {
            EXPECT_TRUE(nsfPaymentShown(driver));
            EXPECT_EQ(driver.find<QLabel>("notice")->text(), "There is an unsettled NSF!");
        })
        .click("Timely Payment")
        .answer("No", "Are you sure you want to make a payment and not pay the NSF?")
        .on("cpayrap")
        .then([&] { EXPECT_EQ(driver.rows("makepay"), 4) << "nothing posted past the NSF"; })
        .click("NSF Payment")
        .on("cpaynsf")
        .then([&] {
            EXPECT_EQ(driver.rows("tempmakepay"), 2);
            EXPECT_FALSE(driver.find<QLineEdit>("gnPaymentAmount")->isEnabled());
            const auto* grid = driver.find<QTableView>("tempmakepay");
            // Integer division counts whole rows: a viewport 160 high over rows of 30 gives 5. It
            // needs a row 0, whose height is the divisor.
            EXPECT_GE(grid->viewport()->height() / grid->rowHeight(0), 5) << "room for five reversals";
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << "every column is in view";
        })
        .click("different")
        .type("gnPaymentAmount", "131.62")
        .click("Pay Selected NSF")
        .answer("Yes", "Do you want to make good on this NSF?")
        .answer("OK", "NFS payment reversal made.")
        .on("cpayrap")
        .then([&] {
            EXPECT_EQ(driver.rows("makepay"), 5);
            EXPECT_EQ(driver.cell("makepay", 4, 0), "1.80");
            EXPECT_EQ(driver.cell("makepay", 4, 5), "131.62");
            // Column 6 now offsets the -25.00 that the bounce put there in row 3.
            EXPECT_EQ(driver.cell("makepay", 4, 6), "25.00");
            EXPECT_FALSE(nsfPaymentShown(driver));
        })
        .click("NSF or Reverse a Payment")
        .on("reverse_payment")
        .click("Reverse Highlighted Line") // the last row, the repayment
        .answer("Yes", "Payment Number: 1.80")
        .on("reverse_payment")
        .click("Return to Previous Screen")
        .on("cpayrap")
        .then([&] {
            // The repayment was at index 4, so its reversal comes at index 5 with the next
            // hundredth after 1.80.
            EXPECT_EQ(driver.cell("makepay", 5, 0), "1.81");
            EXPECT_TRUE(nsfPaymentShown(driver)) << "reversing the repayment bounces the family again";
        })
        .clickCell("makepay", 1, 10)
        .answer("Yes", "Are you sure you want unmark this NSF payment?")
        .on("cpayrap")
        .then([&] { EXPECT_FALSE(nsfPaymentShown(driver)); })
        .clickCell("makepay", 5, 1)
        .click("Delete Selected Payment")
        .on("pword")
        .type("Password", "wrong")
        .key(Qt::Key_Return)
        .on("cpayrap")
        .then([&] { EXPECT_EQ(driver.rows("makepay"), 6) << "a wrong password deletes nothing"; })
        .clickCell("makepay", 5, 1)
        .click("Delete Selected Payment")
        .on("pword")
        .type("Password", "Help4u")
        .key(Qt::Key_Return)
        .on("delete_a_payment")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Payment #")->text(), "1.81"); })
        .type("reason", "cheque cleared after all")
        .click("Delete this Payment")
        .answer("OK", "Payment has been deleted.")
        .on("cpayrap")
        .then([&] {
            EXPECT_EQ(driver.rows("makepay"), 5);
            // Its code from .80 on makes the family bounced again, as deleting its repayment would.
            EXPECT_TRUE(nsfPaymentShown(driver));
        })
        .click("Return to Previous Screen");
    runPaymentScreen(counter, driver);

    const auto archive = counter.office.db().all(tables::dpayhist);
    // A single line shows that the attempt with the wrong password archived nothing. The assertion
    // also guards the indexing below.
    ASSERT_EQ(archive.size(), 1U);
    EXPECT_EQ(archive[0].pmnt, 1.81_pmnt);
    EXPECT_EQ(archive[0].reason, "cheque cleared after all 03/10/2026 MASTER");
    // Equality checks both directions: every line of family 1 must be marked, the original 1.00
    // included, and lines of other families must not be.
    for (const PaymentLine& line : counter.office.lines())
        EXPECT_EQ(line.n_s_f, line.pmnt.family() == 1) << line.pmnt.toString().toStdString();
}

// The password is asked once per visit, and the list opens again after either answer to the
// confirmation. That is why the script expects "cdelpay" three times but "pword" once.
TEST(CorrectionScreens, TheReviewDeletesOnePaymentAtATimeBehindTheGuardAndRecomputes)
{
    TestOffice office;
    storeSetting(office.session(), setting::servicePassword, "SERVICE");
    WorkingCopy copy = office.contractOwing({300_usd, 100_usd});
    copy.temp_con.p_start_da = QDate(2008, 1, 31);
    copy.save(office.db(), {.contract = true});
    Ledger ledger = Ledger::load(office.db(), copy);
    // Posts a down payment of nothing, with month offset -1, and five payments of 40.00, the fifth
    // with offset 4. Numbers match row indexes, so clicking row 5 selects payment 5.00.
    for (int n = 0; n <= 5; ++n)
        newmakepay(office.session(), copy, ledger,
                   {.the_pay_num = PaymentNumber(n),
                    .the_pay_com = n == 0 ? "Down Payment" : "Timely Payment",
                    .the_principle = n == 0 ? Money() : 40_usd,
                    .the_date_paid = endOfMonth(QDate(2008, 1, 1), n - 1),
                    .the_check = n == 0 ? Money() : 40_usd});

    ScreenDriver driver;
    driver.on("pword")
        .type("Password", "SERVICE")
        .key(Qt::Key_Return)
        .on("cdelpay")
        .then([&] {
            EXPECT_EQ(driver.rows("makepay"), 6);
            EXPECT_EQ(driver.find<QLineEdit>("reason")->text(), "Payment Deleted");
        })
        .clickCell("makepay", 5, 1)
        .click("Delete Selected Record")
        .answer("No", "Delete payment number: 5.00")
        .on("cdelpay")
        .then([&] { EXPECT_EQ(driver.rows("makepay"), 6) << "No deletes nothing"; })
        .clickCell("makepay", 5, 1)
        .type("reason", "posted twice")
        .click("Delete Selected Record")
        .answer("Yes", "Delete payment number: 5.00")
        .on("cdelpay")
        .then([&] { EXPECT_EQ(driver.rows("makepay"), 5) << "opened again on what remains"; })
        .click("Close this window");
    driver.run([&] { deletePaymentsInReview({office.session(), driver.window()}, copy); });

    const Contract stored = *office.db().first(tables::contract, {});
    // With four payments left, the fifth is due next: 31 January plus four months.
    EXPECT_EQ(stored.next_due_d, QDate(2008, 5, 31));
    // 300.00 and 100.00 owed, less four payments of 40.00.
    EXPECT_EQ(stored.balance_du, 240_usd);
    // Here the reason is archived just as typed, without the date and name that deletion from the
    // payment screen appends.
    EXPECT_EQ(office.db().all(tables::dpayhist).front().reason, "posted twice");

    // A fresh driver, so that the last screen on record belongs to this refused visit and not to
    // the previous one.
    ScreenDriver refused;
    refused.on("pword").type("Password", "nothing").key(Qt::Key_Return);
    refused.run([&] { deletePaymentsInReview({office.session(), refused.window()}, copy); });
    EXPECT_EQ(refused.outside().shown.back().name, "pword") << "a wrong code opens no list";
}

// Leaving a field with Tab rebalances the tender against the principal of 10.00, so each typed
// value needs its Tab. The principal first goes wholly to the check; 4.00 in cash then leaves 10 -
// 10 - 4 = -4.00 for the card; a card amount of 0 moves the difference back to the check, 10 - 4 -
// 0 = 6.00.
TEST(CorrectionScreens, AnAdjustmentTakesItsTenderAsEachFieldIsLeftAndKeepsTheNextPayment)
{
    Counter counter;
    ScreenDriver driver;
    driver.on("cpayrap")
        .click("Timely Payment")
        .click("Adjustment Payment")
        .on("add_adjustment")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Payment ")->text(), "1.10"); })
        .type("sprin", "10")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("check")->text(), "10.00"); })
        .type("cash", "4")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("the_card")->text(), "-4.00"); })
        .type("the_card", "0")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("check")->text(), "6.00"); })
        .click("Add this Adjustment")
        .answer("OK", "An adjustment line has been added.")
        .on("cpayrap")
        .then([&] {
            EXPECT_EQ(driver.cell("makepay", 2, 0), "1.10");
            EXPECT_EQ(driver.cell("makepay", 2, 1), "Adjustment");
            // The adjustment is numbered within family 1, so it does not use up the next payment
            // number.
            EXPECT_EQ(driver.find<QLineEdit>("Payment #")->text(), "2.00");
        })
        .click("Return to Previous Screen");
    runPaymentScreen(counter, driver);

    // Payment numbers are stored in hundredths, so 110 stands for 1.10.
    const auto lines = counter.office.db().all(tables::payhist, {"pmnt = ?", {qint64(110)}});
    // One adjustment is stored as several lines, hence the sums below.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(sum(lines, &PaymentLine::prin_rcvd), 10_usd);
    EXPECT_EQ(sum(lines, &PaymentLine::check), 6_usd);
    EXPECT_EQ(sum(lines, &PaymentLine::cash), 4_usd);
    EXPECT_EQ(sum(lines, &PaymentLine::ccard), Money());
}

// Payment 4 has a later receipt date than payment 5, so numbering under the highest payment number
// would give 5.10 and fail here.
TEST(ReviewAdjustment, FollowsTheLatestReceiptDateCountsOnAndRefusesNothing)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd});
    Ledger ledger = Ledger::load(office.db(), copy);
    for (const auto& [number, paid] : {std::pair(4, QDate(2026, 3, 5)), std::pair(5, QDate(2026, 3, 1))})
        newmakepay(office.session(), copy, ledger,
                   {.the_pay_num = PaymentNumber(number),
                    .the_principle = 10_usd,
                    .the_date_paid = paid,
                    .the_check = 10_usd});
    // Built from the stored lines at each call: the second posting has to see 4.10 in order to
    // arrive at 4.20.
    const auto listed = [&] { return summarise(office.lines(), SummaryShape::correction, copy.temp_con.tot_del_am); };
    // An adjustment without amounts throws, and the count of four lines below confirms that it
    // left none behind.
    EXPECT_THROW(postReviewAdjustment(office.session(), copy, ledger, listed(), {}), Refusal);
    postReviewAdjustment(office.session(), copy, ledger, listed(), {.principal = -5_usd, .interest = 1_usd});
    postReviewAdjustment(office.session(), copy, ledger, listed(), {.principal = -5_usd, .interest = 1_usd});
    const auto lines = office.lines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[2].pmnt, 4.10_pmnt) << "after the payment with the latest receipt date";
    EXPECT_EQ(lines[3].pmnt, 4.20_pmnt);
    EXPECT_EQ(lines[3].rcpt_dt, office.session().clock.today());
    // Only principal moves the balance; the two interest amounts of 1.00 leave it alone.
    EXPECT_EQ(ledger.balance(copy), 90_usd) << "100.00 less 20.00 paid, raised by 10.00 adjusted";
}

// Visits the change screen twice: an edited comment is abandoned by returning, then a new
// principal is confirmed. The unchanged comment in between shows that leaving a field stores
// nothing by itself.
TEST(CorrectionScreens, AChangeIsWrittenOnlyByMakeChanges)
{
    Counter counter;
    ScreenDriver driver;
    driver.on("cpayrap")
        .click("Timely Payment")
        .clickCell("makepay", 1, 1)
        .click("Edit Selected Payment")
        .on("change_a_payment")
        .type("cash_rcpt_", "Wrong")
        .key(Qt::Key_Tab)
        .click("Return to Previous Screen")
        .on("cpayrap")
        .then([&] { EXPECT_EQ(driver.cell("makepay", 1, 1), "Timely Payment") << "leaving changes nothing"; })
        .clickCell("makepay", 1, 1)
        .click("Edit Selected Payment")
        .on("change_a_payment")
        .type("sprin", "90")
        .key(Qt::Key_Tab)
        .click("Total Amounts")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("stot")->text(), "102.00"); })
        .click("Make Changes")
        .answer("OK", "Payment changed.")
        .on("cpayrap")
        .then([&] {
            // The total of 102.00 is this principal plus the 12.00 the payment carries besides it.
            EXPECT_EQ(driver.cell("makepay", 1, 3), "90.00");
            EXPECT_EQ(driver.cell("makepay", 1, 5), "102.00");
        })
        .click("Return to Previous Screen");
    runPaymentScreen(counter, driver);
    EXPECT_EQ(sum(counter.linesOf(1), &PaymentLine::check), 102_usd);
}

// A press without an amount brings a message and then the window again. After a posting the window
// stays open with its amount kept, so the second press posts another -5.00 without retyping.
TEST(CorrectionScreens, TheReviewsAdjustmentWindowPostsOnePerPressAndAsksForAnAmount)
{
    Counter counter;
    storeSetting(counter.office.session(), setting::servicePassword, "SERVICE");
    ScreenDriver driver;
    driver.on("pword")
        .type("Password", "SERVICE")
        .key(Qt::Key_Return)
        .on("make_adjustment")
        .click("Add Adjustment")
        .answer("OK", "Please enter an amount.")
        .on("make_adjustment")
        .type("principal", "-5")
        .key(Qt::Key_Tab)
        .click("Add Adjustment")
        .click("Add Adjustment")
        .then([&] {
            EXPECT_EQ(driver.rows("makepay"), 3);
            EXPECT_EQ(driver.cell("makepay", 2, 0), "0.20");
            // Two adjustments of -5.00 raise the balance by 10.00, from 1,200.00.
            EXPECT_EQ(driver.cell("makepay", 2, 8), "1,210.00");
        })
        .click("Quit");
    driver.run([&] { makeAdjustmentInReview({counter.office.session(), driver.window()}, counter.copy); });
}

} // namespace
} // namespace velkor::testing
