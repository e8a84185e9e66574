/*
 * Walks the payoff screen in an offscreen session from each of its entrances: the payment screen,
 * the contract review and a call that asks for a payoff at once. Each test queues its steps on a
 * ScreenDriver, then runs the real screens, and finally reads the database to see what was posted.
 * PaidCounter supplies a contract with one instalment paid, so the amounts can be followed by
 * hand. A calculation has to come before a payoff, a changed date cancels it, and nothing is
 * posted until the question is answered with Yes.
 */
#include "corrections/bounced.h"
#include "payments/counter.h"
#include "payments/screens/payment_entry_screen.h"
#include "payments/screens/rapid_payment_screen.h"
#include "review/screens/contract_loop.h"
#include "support/contract_loop.h"
#include "support/screen_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

// The counter's contract with instalment 1 paid on 02/20/2026: 1,105.38 due, 368.46 on each of its three parcels.
// The penalty setting of 0.50 makes the penalty per date 0.53; the late charge is 1.07.
struct PaidCounter {
    // The county picks the rules of the office, while the penalty setting stays the same for every
    // test built on this.
    explicit PaidCounter(const QString& county = "LARKMOOR COUNTY") : counter(county, {{"penalty", 0.5_dec}})
    {
        counter.open(QDate(2026, 2, 20)).post(PaymentKind::Timely);
    }

    void paymentScreen(ScreenDriver& driver, QDate interestDate)
    {
        driver.run([&] {
            // The session's date is set before the payment is prepared; it is also the date that
            // the payoff screen opens with.
            counter.office.session().date_paid_var = interestDate;
            RapidPaymentScreen(Desk{counter.office.session(), driver.window()}, counter.copy,
                               preparePayment(counter.office.session(), counter.copy))
                .run();
        });
    }

    std::vector<PaymentLine> linesOf(PaymentNumber pmnt)
    {
        // Payment numbers are stored in hundredths, so 99.00 is looked up as 9900 and 1.99 as 199.
        return counter.office.db().all(tables::payhist, {"pmnt = ?", {pmnt.hundredths()}});
    }

    Counter counter;
};

QString text(ScreenDriver& driver, const QString& control)
{
    return driver.find<QLineEdit>(control)->text();
}

bool enabled(ScreenDriver& driver, const QString& control)
{
    return driver.find<QWidget>(control)->isEnabled();
}

/// Clicks the tab of a page of the payoff screen.
void showPage(ScreenDriver& driver, const QString& page)
{
    // The active screen must have a tab bar. A real click is sent to the tab, so the page changes
    // just as it does for a user, and steps open a page before they read its fields.
    auto* tabs = driver.active()->findChild<QTabBar*>();
    for (int at = 0; at < tabs->count(); ++at) {
        // Qt marks the shortcut letter of a caption with an ampersand, which is taken out of a
        // copy of the text before comparing.
        if (tabs->tabText(at).remove('&') == page)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(at).center());
    }
}

/// Whether a button of the active screen is shown, found even when it is not.
bool shownButton(ScreenDriver& driver, const QString& caption)
{
    for (const QPushButton* each : driver.active()->findChildren<QPushButton*>()) {
        // isVisibleTo asks whether the button would be seen once the screen itself is shown, so a
        // button hidden by its own setting or its page gives false.
        if (each->text() == caption)
            return each->isVisibleTo(driver.active());
    }
    // A caption that matches no button throws instead of giving false, or a misspelt name would
    // pass as a hidden button.
    throw std::runtime_error("no button " + caption.toStdString());
}

TEST(PayoffScreens, TheWholeContractIsPaidOffFromThePaymentScreenWithItsDetailsAndTender)
{
    PaidCounter paid;
    ScreenDriver driver;
    // Kept from the payment screen so that the payoff screen's first interest can be compared with
    // it in a later step.
    QString timelyInterest;
    driver.on("cpayrap")
        .then([&] {
            EXPECT_TRUE(enabled(driver, "Payoff entire Contract"));
            EXPECT_TRUE(enabled(driver, "Payoff a single Parcel"));
            timelyInterest = text(driver, "timely_interest");
        })
        .type("the_check", "50")
        .key(Qt::Key_Tab)
        .click("Payoff entire Contract")
        .on("payoff_this_contract")
        .then([&] {
            EXPECT_EQ(text(driver, "identity"), "1001");
            // The date handed to paymentScreen at the end of the test.
            EXPECT_EQ(text(driver, "my_payoff_date"), "06/10/2026");
            EXPECT_EQ(text(driver, "interest_to_pay"), timelyInterest) << "the next instalment's interest at first";
            EXPECT_EQ(text(driver, "the_check"), "0.00") << "the payment screen's tender is set aside";
            EXPECT_EQ(text(driver, "my_balance_due"), "1,105.38");
            EXPECT_FALSE(enabled(driver, "Payoff This Contract"));
            EXPECT_FALSE(enabled(driver, "Ashvane Payoff Report"));
            EXPECT_FALSE(driver.active()->findChild<QLabel*>("no_balance")->isVisibleTo(driver.active()));
        })
        .click("Calculate Payoff")
        .then([&] {
            // Four months at 1% on 1,105.38 make 44.22, and two missed dates at 0.53 and 1.07 make
            // 3.20. The whole amount is first put on the cheque.
            EXPECT_EQ(text(driver, "interest_to_pay"), "44.22");
            EXPECT_EQ(text(driver, "sum_penalty"), "3.20");
            EXPECT_EQ(text(driver, "the_payoff_amount"), "1,152.80");
            EXPECT_EQ(text(driver, "the_check"), "1,152.80");
            EXPECT_TRUE(enabled(driver, "Payoff This Contract"));
        })
        .then([&] {
            showPage(driver, "Payoff Details");
            EXPECT_EQ(text(driver, "detail_last_payment"), "02/20/2026");
            // The details spell out the same calculation as text, with plain numbers that have no
            // thousands separator.
            EXPECT_EQ(text(driver, "detail_months"), "06/10/2026 - 02/20/2026 = 4 months");
            EXPECT_EQ(text(driver, "detail_interest"), "4 * 0.01 * 1105.38 = 44.22");
            EXPECT_EQ(text(driver, "detail_penalty"), "2 * 0.53 + 2.14 + 0.00 = 3.20");
            EXPECT_EQ(text(driver, "detail_total"), "1105.38 + 44.22 + 3.20 = 1152.80");
        })
        .then([&] { showPage(driver, "Make Payment"); })
        .type("the_check", "1000")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(text(driver, "the_cash"), "152.80"); })
        .type("the_paid_by", "Owner")
        .key(Qt::Key_Tab)
        .click("Payoff This Contract")
        .answer("No", "This will payoff and close the contract. Are you sure this is what you want to do?")
        .on("payoff_this_contract")
        .then([&] { EXPECT_TRUE(paid.linesOf(99.00_pmnt).empty()) << "No posts nothing"; })
        .click("Payoff This Contract")
        .answer("Yes", "This will payoff and close the contract.")
        .on("preview") // the statement, before the posting
        .then([&] { EXPECT_TRUE(paid.linesOf(99.00_pmnt).empty()); })
        .key(Qt::Key_Escape)
        .on("preview") // the receipt
        .then([&] { EXPECT_EQ(paid.linesOf(99.00_pmnt).size(), 3U); })
        .key(Qt::Key_Escape)
        .on("cpayrap")
        .then([&] {
            EXPECT_EQ(text(driver, "the_check"), "50.00") << "the tender typed before is back";
            EXPECT_EQ(text(driver, "Payment #"), "2.00");
            // After a payoff no further payment or reversal is offered on this screen, although
            // the next payment number still reads 2.00.
            EXPECT_FALSE(enabled(driver, "Timely Payment"));
            EXPECT_FALSE(enabled(driver, "Late Payment"));
            EXPECT_FALSE(enabled(driver, "NSF or Reverse a Payment"));
            // The payoff is the last row of the summary, one row for the three lines stored.
            const int last = driver.rows("makepay") - 1;
            EXPECT_EQ(driver.cell("makepay", last, 0), "99.00");
            EXPECT_EQ(driver.cell("makepay", last, 1), "Payoff Contract");
        })
        .click("Return to Previous Screen");
    paid.paymentScreen(driver, QDate(2026, 6, 10));

    const auto lines = paid.linesOf(99.00_pmnt);
    ASSERT_EQ(lines.size(), 3U);
    // Each kind of tender is shared over the parcels on its own, with the odd cent on the last
    // line: 1,000.00 gives 333.33, 333.33 and 333.34, and 152.80 gives 50.93, 50.93 and 50.94.
    EXPECT_THAT(column(lines, &PaymentLine::check), ElementsAre(333.33_usd, 333.33_usd, 333.34_usd));
    EXPECT_THAT(column(lines, &PaymentLine::cash), ElementsAre(50.93_usd, 50.93_usd, 50.94_usd));
    EXPECT_EQ(lines[0].paid_by, "Owner");
    EXPECT_TRUE(paid.counter.office.db().first(tables::contract, {})->paid_in_fu);
}

TEST(PayoffScreens, AshvaneCalculatesItsOwnWayPrintsItsStatementAndLeavingPostsNothing)
{
    PaidCounter paid("ASHVANE COUNTY");
    ScreenDriver driver;
    driver.on("cpayrap")
        .click("Payoff entire Contract")
        .on("payoff_this_contract")
        .then([&] {
            // Ashvane has its own calculation button in place of the standard one, so the standard
            // button must be hidden and not just disabled.
            EXPECT_FALSE(shownButton(driver, "Calculate Payoff"));
            EXPECT_FALSE(enabled(driver, "Ashvane Payoff Report"));
        })
        .click("Ashvane Payoff")
        .then([&] {
            // 1,105.38 + 30.28 scheduled interest + 0.53 penalty. The report is enabled now
            // because it has figures to print.
            EXPECT_EQ(text(driver, "the_payoff_amount"), "1,136.19");
            EXPECT_TRUE(enabled(driver, "Ashvane Payoff Report"));
        })
        .then([&] {
            showPage(driver, "Payoff Details");
            EXPECT_EQ(text(driver, "detail_interest"), "30.28");
            EXPECT_EQ(text(driver, "detail_penalty"), "1 penalty date: 0.53 + 0.00 + 0.00 = 0.53");
        })
        .click("Ashvane Payoff Report")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("payoff_this_contract")
        .then([&] { showPage(driver, "Make Payment"); })
        .type("my_payoff_date", "05/11/2026")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_FALSE(enabled(driver, "Payoff This Contract")) << "a new date wants a new calculation"; })
        .click("Return to Previous Screen")
        .on("cpayrap")
        .then([&] { EXPECT_TRUE(enabled(driver, "NSF or Reverse a Payment")); })
        .click("Return to Previous Screen");
    paid.paymentScreen(driver, QDate(2026, 5, 10));
    EXPECT_TRUE(paid.linesOf(99.00_pmnt).empty());
    EXPECT_FALSE(paid.counter.office.db().first(tables::contract, {})->paid_in_fu);
}

TEST(PayoffScreens, TheReviewPaysOffOneParcelOnAPaymentScreenNeverShown)
{
    PaidCounter paid("KESTROW COUNTY");
    // A bounced cheque's fee of 25.00 on instalment 1, and the instalment paid again on 03/12.
    {
        // The inner block ends this entry before the review opens the contract, so the review
        // starts from what is stored.
        RapidPayment entry = paid.counter.open(QDate(2026, 3, 12));
        // The first argument is the row in the payment summary: row 0 is the down payment, row 1
        // the instalment.
        entry.reverse(1, 25_usd, "NSF ", QDate(2026, 3, 11));
        // The reversal is what makes the instalment payable again, so it must come first. No fee
        // is charged on the repayment.
        entry.repay(repayable(entry.makepay()).front(), Money(), "NSF ", QDate(2026, 3, 12));
    }
    ScreenDriver driver;
    driver.findContract("1001")
        .on("detaillookup") // Kestrow reviews on the detail screen
        .click("Payoff a single Parcel")
        .on("pick_parcel_to_pay")
        .then([&] {
            // Each row shows the parcel, its original 400.00 and the 368.46 still owed, which is
            // unchanged since the instalment was reversed and then paid again.
            EXPECT_EQ(driver.rows("singlepay"), 3);
            EXPECT_EQ(driver.cell("singlepay", 1, 0), "100.2-1-14");
            EXPECT_EQ(driver.cell("singlepay", 1, 1), "400.00");
            EXPECT_EQ(driver.cell("singlepay", 1, 2), "368.46");
        })
        .key(Qt::Key_Escape) // no way out but Continue
        .on("pick_parcel_to_pay")
        .clickCell("singlepay", 1, 0)
        .click("Continue")
        .on("payoff_this_contract")
        .then([&] {
            // The payoff screen is headed by the parcel instead of the contract number, and its
            // interest starts at nothing until it is calculated.
            EXPECT_EQ(text(driver, "identity"), "100.2-1-14");
            EXPECT_EQ(text(driver, "interest_to_pay"), "0.00");
        })
        .type("my_payoff_date", "03/20/2026")
        .key(Qt::Key_Tab)
        .click("Calculate Payoff")
        .then([&] {
            showPage(driver, "Payoff Details");
            // The repayment of 03/12 is the parcel's last payment; the fee's 25.00 is Kestrow's bad-cheque penalty.
            EXPECT_EQ(text(driver, "detail_months"), "03/20/2026 - 03/12/2026 = 0 months");
            // The three terms are missed penalty dates, late interest and bad-cheque fees; only
            // the last applies here.
            EXPECT_EQ(text(driver, "detail_penalty"), "0 * 0.00 + 0.00 + 25.00 = 25.00");
            EXPECT_EQ(text(driver, "detail_total"), "368.46 + 0.00 + 25.00 = 393.46");
        })
        .then([&] { showPage(driver, "Make Payment"); })
        .click("Payoff This Parcel")
        .answer("Yes", "This will payoff the current parcel. Are you sure this is what you want to do?")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("preview")
        .key(Qt::Key_Escape)
        .on("detaillookup") // the same contract again, with fresh figures
        .click("Return")
        .on("csearch")
        .click("Return to Previous Screen");
    // The loop runs the search, the review and the payoff in turn, so the steps above cross
    // several screens. The payment screen is not among them: the review leads straight to the
    // parcel list.
    driveContractLoop(driver, paid.counter.office.session());

    // A parcel payoff is filed under 1.99 here, after instalment 1, and not under the 99.00 of a
    // whole contract.
    const auto lines = paid.linesOf(1.99_pmnt);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].parcel_no, "100.2-1-14");
    EXPECT_EQ(lines[0].tot_rcvd, 393.46_usd);
    EXPECT_EQ(lines[0].check, 393.46_usd);
    Database& db = paid.counter.office.db();
    // The parcel is closed while the contract stays open, because the other two parcels still owe.
    EXPECT_TRUE(db.first(tables::prop_det, {"parcel_no = ?", {"100.2-1-14"}})->paid_in_fu);
    EXPECT_FALSE(db.first(tables::contract, {})->paid_in_fu);
}

TEST(PayoffScreens, OneParcelIsPaidOffOnlyFromTheReviewAndNothingDueLeavesNothingToPayOff)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({500_usd});
    Ledger ledger = Ledger::load(office.db(), copy);
    // Collecting the down payment posts the single line that the count further down expects.
    DownPayment(office.session(), copy, ledger).collect();
    ScreenDriver driver;
    driver.on("cpayrap")
        .then([&] {
            EXPECT_TRUE(enabled(driver, "Payoff entire Contract"));
            // With one parcel the contract payoff already covers it, so the payment screen doesn't
            // offer both.
            EXPECT_FALSE(enabled(driver, "Payoff a single Parcel")) << "one parcel";
        })
        .click("Return to Previous Screen")
        // The review's parcel payoff runs all the same, through the parcel list.
        .on("pick_parcel_to_pay")
        .then([&] { EXPECT_EQ(driver.rows("singlepay"), 1); })
        .click("Continue")
        .on("payoff_this_contract")
        .then([&] { EXPECT_EQ(text(driver, "my_balance_due"), "500.00"); })
        .click("Return to Previous Screen");
    // Two entries run one after the other in the order of the queued steps: the plain payment
    // screen first, then the mode that goes straight to the parcel list.
    driver.run([&] {
        const Desk desk{office.session(), driver.window()};
        (void)enterPayments(desk, copy);
        (void)enterPayments(desk, copy, PayoffMode::Single);
    });
    EXPECT_EQ(office.lines().size(), 1U) << "left without paying, nothing is posted";

    // Paid in full: nothing is offered, and the review's payoff finds no balance.
    Ledger paid = Ledger::load(office.db(), copy);
    newmakepay(
        office.session(), copy, paid,
        {.the_pay_num = 1.00_pmnt, .the_pay_com = "Timely Payment", .the_principle = 500_usd, .the_check = 500_usd});
    // A second driver carries its own queue of steps for the paid contract.
    ScreenDriver nothing;
    nothing.on("cpayrap")
        .then([&] {
            EXPECT_FALSE(enabled(nothing, "Payoff entire Contract"));
            EXPECT_FALSE(enabled(nothing, "Payoff a single Parcel"));
        })
        .click("Return to Previous Screen")
        .on("payoff_this_contract")
        .then([&] {
            // The screen still opens without a balance, but it says so and leaves the user nothing
            // to do except return.
            EXPECT_TRUE(nothing.find<QLabel>("no_balance")->isVisible());
            EXPECT_FALSE(enabled(nothing, "Calculate Payoff"));
            EXPECT_FALSE(enabled(nothing, "Payoff This Contract"));
        })
        .click("Return to Previous Screen");
    nothing.run([&] {
        const Desk desk{office.session(), nothing.window()};
        (void)enterPayments(desk, copy);
        (void)enterPayments(desk, copy, PayoffMode::Contract);
    });
}

} // namespace
} // namespace velkor::testing
