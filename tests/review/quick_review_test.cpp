/*
 * Plays a clerk's steps on the contract review screens and checks what they show and what they
 * store. A test prepares contracts in a test office, lists the steps on a ScreenDriver (the screen
 * expected next, clicks, typing, answers to prompts) and then starts the contract loop or a single
 * screen, which plays them. Checks inside then() run while that screen is open; checks after the
 * loop read the database.
 */
#include "corrections/deletion.h"
#include "corrections/screens/review_deletion_screen.h"
#include "engine/ledger_check.h"
#include "payments/down_payment.h"
#include "review/screens/change_status_screen.h"
#include "review/screens/contract_loop.h"
#include "support/contract_loop.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

QString shown(ScreenDriver& driver, const QString& control)
{
    return driver.find<QLineEdit>(control)->text();
}

bool enabled(ScreenDriver& driver, const QString& control)
{
    return driver.find<QWidget>(control)->isEnabled();
}

// Two contracts without payments: 1001 with three parcels of 100.00 and 1002 with one of 500.00.
// The first takes the default number of contractOwing, which the tests look up as 1001.
struct ReviewOffice {
    ReviewOffice()
    {
        (void)office.contractOwing({100_usd, 100_usd, 100_usd});
        (void)office.contractOwing({500_usd}, "1002");
    }

    void loop(ScreenDriver& driver) { driveContractLoop(driver, office.session()); }

    // Reads the database anew at each call, so a check sees what is stored and not what a screen
    // holds. The result is dereferenced at once, so the contract must exist.
    Contract stored(const QString& ctl_no = "1001")
    {
        return *office.db().first(tables::contract, {"ctl_no = ?", {ctl_no}});
    }

    TestOffice office;
};

/// Timely payments numbered 1 to `count`, a month apart from the month after `start`, each of the same principal and
/// interest, paid in cash.
void payInstalments(Session& session, WorkingCopy& copy, Ledger& ledger, int count, Money principal, Money interest,
                    QDate start)
{
    for (int number = 1; number <= count; ++number) {
        // All payments go through the same copy and ledger, each on top of the one before. The
        // date is counted from `start` and not from the last payment, so a short month does not
        // shift later ones: from 31 January the dates are 28 February, then 31 March.
        newmakepay(session, copy, ledger,
                   {.the_pay_num = PaymentNumber(number),
                    .the_pay_com = "Timely Payment",
                    .the_principle = principal,
                    .the_interest = interest,
                    .the_date_paid = start.addMonths(number),
                    .the_cash = principal + interest});
    }
}

TEST(QuickReview, OpensFromTheFindDialogAndYesToTheSavePromptStoresTheParcelFlagsWithTheContract)
{
    ReviewOffice office;
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .then([&] {
            EXPECT_EQ(driver.find<QLabel>("status")->text(), "Active");
            // No down payment has been collected on 1001, so the button offers one, and the
            // payoffs and added taxes are disabled.
            EXPECT_EQ(driver.find<QPushButton>("make_payment")->text(), "Make a Down Payment");
            EXPECT_FALSE(enabled(driver, "Payoff entire Contract"));
            EXPECT_FALSE(enabled(driver, "Payoff a single Parcel"));
            EXPECT_FALSE(enabled(driver, "Add Taxes Owed"));
            EXPECT_EQ(driver.rows("temp_prop"), 3);
            EXPECT_EQ(shown(driver, "contract_num"), "1001");
            EXPECT_FALSE(driver.describe().contains("DLQT Notice")) << "Larkmoor has no delinquency letter";
        })
        .type("last_name", "smith")
        .key(Qt::Key_Tab)
        .clickCell("temp_prop", 1, 9) // a click ticks the box
        .click("Return to Main Screen")
        .answer("Yes", "Would you like to save your changes?")
        .on("csearch")
        .click("Return to Previous Screen");
    // The chain above only lists the steps; they are played here. Its checks hold references to
    // `office` and `driver`, so both must live until the loop returns.
    office.loop(driver);
    // The name was typed in small letters and is stored in capitals.
    EXPECT_EQ(office.stored().last_name, "SMITH");
    const auto parcels = office.office.db().all(tables::prop_det, {"ctl_no = '1001'", {}});
    ASSERT_EQ(parcels.size(), 3U);
    // The driver counts rows from 0, so the click on row 1 ticked the second parcel and no other.
    EXPECT_EQ(std::vector<bool>({parcels[0].paid_in_fu, parcels[1].paid_in_fu, parcels[2].paid_in_fu}),
              std::vector<bool>({false, true, false}));
}

TEST(QuickReview, ARecalculationCountsAsUnsavedAndAnotherNumberOpensThatContract)
{
    // Payment Calculations changes the open contract without asking to save it. The prompt comes
    // only when another contract number is typed, and Yes must store the new figures before 1002
    // replaces them on the screen.
    ReviewOffice office;
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Payment Calculations")
        .on("cpaycalc")
        .type("the_down", "100")
        .key(Qt::Key_Tab)
        .click("Calculate Payments")
        .click("Return to Previous Screen")
        .on("clook")
        .then([&] { EXPECT_EQ(driver.cell("temp_prop", 0, 5), "33.34"); })
        .type("contract_num", "1002")
        .key(Qt::Key_Tab)
        .answer("Yes", "Would you like to save your changes?")
        .on("clook")
        .then([&] {
            EXPECT_EQ(driver.rows("temp_prop"), 1);
            EXPECT_EQ(shown(driver, "contract_num"), "1002");
        })
        .click("Contract payments Made")
        .on("clooksum")
        .then([&] { EXPECT_EQ(driver.rows("makepay"), 0); })
        .click("Close this window")
        .on("clook")
        .type("contract_num", "")
        .key(Qt::Key_Tab)
        .on("csearch")
        .click("Return to Previous Screen");
    // Emptying the number leads back to the find dialog, with no save prompt expected, since
    // nothing was changed on 1002.
    office.loop(driver);
    const auto parcels = office.office.db().all(tables::prop_det, {"ctl_no = '1001'", {}});
    ASSERT_EQ(parcels.size(), 3U);
    // 100.00 does not divide evenly by three: the first parcel takes the odd cent with 33.34, the
    // others 33.33.
    EXPECT_EQ(parcels[0].down_payme, 33.34_usd) << "the new shares are stored with the new terms";
    EXPECT_EQ(parcels[2].down_payme, 33.33_usd);
}

TEST(QuickReview, LogInGovernsTheButtonsAndAStatusThatBarsPaymentWorkDisablesThem)
{
    ReviewOffice office;
    // Set in the database before the screen opens, so the review loads the contract as bankrupt.
    office.office.db().set(tables::contract, {"ctl_no = '1001'", {}}, {{"bankrupt", true}});
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .then([&] {
            EXPECT_EQ(driver.find<QLabel>("status")->text(), "Bankrupt");
            for (const char* off : {"make_payment", "Payment Calculations", "Fix Next Due Date", "Final Default Notice",
                                    "Taxes Owed for Selected Parcel"})
                EXPECT_FALSE(enabled(driver, off)) << off;
            // Only the payment work is barred; saving and looking at past payments stay possible.
            EXPECT_TRUE(enabled(driver, "SAVE CHANGES"));
            EXPECT_TRUE(enabled(driver, "Contract payments Made"));
        })
        .leaveReview();
    office.loop(driver);

    // From here on log-in counts and the user holds the reports privilege alone. The contract is
    // still bankrupt. SAVE CHANGES was enabled above, so the missing privileges are what disables
    // it now, and Final Default Notice, disabled above, must be enabled in spite of the
    // bankruptcy.
    office.office.setCommon({{"switch20", QString("Y")}});
    office.office.session().privileges = {};
    office.office.session().privileges.lreports = true;
    ScreenDriver loggedIn;
    loggedIn.findContract("1001")
        .on("clook")
        .then([&] {
            for (const char* off : {"make_payment", "SAVE CHANGES", "Change Status", "Paid In Full"})
                EXPECT_FALSE(enabled(loggedIn, off)) << off;
            EXPECT_TRUE(enabled(loggedIn, "Final Default Notice")) << "the reports privilege alone decides";
        })
        .leaveReview();
    office.loop(loggedIn);
}

} // namespace
} // namespace velkor::testing

#include "payments/down_payment.h"

namespace velkor::testing {
namespace {

TEST(ChangeStatus, StoresEachOptionAtOnceAndTheQuickScreenShowsItsNextStatus)
{
    ReviewOffice office;
    Database& db = office.office.db();
    db.set(tables::contract, {"ctl_no = '1001'", {}}, {{"bankrupt", true}});
    // 1002 needs a payment on file for the later steps: its button then reads Make Payment, and
    // Pending is refused with a message where 1001 gets a question.
    WorkingCopy paying = *WorkingCopy::load(db, "1002");
    Ledger ledger = Ledger::load(db, paying);
    DownPayment(office.office.session(), paying, ledger).collect();
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Change Status")
        .on("change_status")
        .then([&] { EXPECT_FALSE(driver.describe().contains("Ready to Close")) << "not Larkmoor's"; })
        .click("Set to NOT in Bankruptcy")
        .click("Defaulted")
        .then([&] { EXPECT_EQ(office.stored().default_, QDate(2026, 3, 10)) << "today, as the box showed"; })
        .type("default_date", "3/1/2026")
        .key(Qt::Key_Tab)
        .click("Defaulted")
        .click("Pending")
        .answer("No", "Are you sure you want to change this contract to pending?")
        .on("change_status")
        .then([&] { EXPECT_TRUE(driver.find<QRadioButton>("active")->isChecked()); })
        .click("Return to Previous Screen")
        .on("clook")
        .then([&] {
            // The bankruptcy was taken off and the default set on the other screen, so the review
            // must show the new status without being opened again.
            EXPECT_EQ(driver.find<QLabel>("status")->text(), "Defaulted");
            EXPECT_FALSE(enabled(driver, "make_payment"));
        })
        .click("SAVE CHANGES")
        .click("Return to Main Screen")
        .findContract("1002")
        .on("clook")
        .then([&] { EXPECT_EQ(driver.find<QPushButton>("make_payment")->text(), "Make Payment"); })
        .click("Change Status")
        .on("change_status")
        .click("Pending")
        .answer("OK", "Payments on this contract found.")
        .on("change_status")
        .click("Return to Previous Screen")
        .on("clook")
        .leaveReview();
    office.loop(driver);
    // The review was already open with the flag set when Change Status cleared it. A save that
    // wrote the older value back would make the contract bankrupt again.
    EXPECT_FALSE(office.stored().bankrupt) << "a later save keeps the change";
    EXPECT_EQ(office.stored().default_, QDate(2026, 3, 1));
    // Neither attempt at Pending went through, one answered with No and one refused because of
    // payments, so both contracts keep their execution date.
    EXPECT_TRUE(office.stored().execution_.isValid());
    EXPECT_TRUE(office.stored("1002").execution_.isValid());
}

TEST(ChangeStatus, TheCopyRemembersWhatItStoredSoThatTakingTheChangeBackOnTheScreenIsSaved)
{
    ReviewOffice office;
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Change Status")
        .on("change_status")
        .click("Set to Paid in Full (CLOSED)")
        .click("Return to Previous Screen")
        .on("clook")
        .then([&] {
            // Already stored here, although SAVE CHANGES has not been clicked yet.
            EXPECT_TRUE(office.stored().paid_in_fu);
            EXPECT_EQ(driver.find<QLabel>("status")->text(), "Closed");
            EXPECT_TRUE(driver.find<QCheckBox>("Check1")->isChecked()) << "the box shows the new status";
        })
        .click("Check1")
        .click("SAVE CHANGES")
        .leaveReview();
    office.loop(driver);
    // The flag goes from false to true to false. Measured against the value first loaded, the last
    // step would look like no change and be skipped, so the save has to compare with what Change
    // Status stored.
    EXPECT_FALSE(office.stored().paid_in_fu) << "unticked after Change Status ticked it";
}

TEST(PaymentCalculations, LeavingTheNameBoxesChangesNoNameAndATypedOneChangesOnlyItself)
{
    ReviewOffice office;
    // Long names, so that a box holding fewer letters would cut them if merely leaving it wrote
    // its text back.
    office.office.db().set(tables::contract, {"ctl_no = '1001'", {}},
                           {{"first_name", "MARGARET ELIZABETH ANNE"}, {"last_name", "WORTHINGTON-HARGREAVES"}});
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Payment Calculations")
        .on("cpaycalc")
        .click("first_name")
        .key(Qt::Key_Tab)
        .click("last_name")
        .key(Qt::Key_Tab)
        .click("Return to Previous Screen")
        .on("clook")
        .click("SAVE CHANGES")
        .click("Payment Calculations")
        .on("cpaycalc")
        .type("last_name", "smith")
        .key(Qt::Key_Tab)
        .click("Return to Previous Screen")
        .on("clook")
        .then([&] { EXPECT_EQ(office.stored().last_name, "WORTHINGTON-HARGREAVES") << "nothing stored by leaving"; })
        .click("SAVE CHANGES")
        .leaveReview();
    office.loop(driver);
    // The first visit only passes through both boxes and is followed by a save, and the second
    // types a last name only. The first name has to come through both unchanged.
    EXPECT_EQ(office.stored().first_name, "MARGARET ELIZABETH ANNE");
    EXPECT_EQ(office.stored().last_name, "SMITH");
}

TEST(PaymentsMade, ShowsTheRunningBalanceAlsoAfterAPaymentInTheMiddleIsDeleted)
{
    ReviewOffice office;
    Session& session = office.office.session();
    // This copy and ledger serve only to enter the payments. The review gets just the session and
    // finds the contract in the database.
    WorkingCopy copy = *WorkingCopy::load(office.office.db(), "1002");
    Ledger ledger = Ledger::load(office.office.db(), copy);
    // Payments on 1 February, 1 March and 1 April, each with 100.00 of principal, bring the 500.00
    // down to 400.00, 300.00 and 200.00.
    payInstalments(session, copy, ledger, 3, 100_usd, 5_usd, QDate(2026, 1, 1));
    deletePayment(session, copy, ledger, 1, "entered twice"); // instalment 2: what is owed goes up by its 100.00
    ScreenDriver driver;
    driver.findContract("1002")
        .on("clook")
        .click("Contract payments Made")
        .on("clooksum")
        .then([&] {
            EXPECT_EQ(QApplication::activeModalWidget()->windowTitle(), "c-looksum");
            // A failed ASSERT leaves only this lambda, not the test: it keeps the cells below from
            // being read when rows are missing, and the remaining steps still play.
            ASSERT_EQ(driver.rows("makepay"), 2);
            EXPECT_EQ(driver.cell("makepay", 0, 9), "400.00");
            // The third payment stood at 200.00 before the deletion. Its balance must follow the
            // payments that are left and not the figure from the day it was made.
            EXPECT_EQ(driver.cell("makepay", 1, 9), "300.00") << "500.00 less two instalments' principal";
            // The ledger check has to arrive at the same balance as the last row on the screen.
            EXPECT_EQ(checkLedger(office.office.db(), "1002").balance, 300_usd);
        })
        .click("Close this window")
        .on("clook")
        .leaveReview();
    office.loop(driver);
}

TEST(ChangeStatus, TheReadyToCloseOptionsStoreWhatTheStatusListStores)
{
    // Kestrow has the Ready to Close options, which the review office's county lacks.
    TestOffice office("KESTROW TOWN");
    WorkingCopy copy = office.contractOwing({100_usd});
    ScreenDriver driver;
    driver.on("change_status")
        .click("closing_Ready to Close")
        .then([&] {
            // Read between two clicks, to show that each option is stored at once and that Ready
            // to Close does not close the contract as well.
            const Contract stored = *office.db().first(tables::contract);
            EXPECT_TRUE(stored.rdyclose);
            EXPECT_FALSE(stored.closed);
        })
        .click("closing_Closed")
        .click("closing_Open")
        .click("Return to Previous Screen");
    // The screen is opened directly, without the find dialog and the review, and works on this
    // test's own copy.
    driver.run([&] { ChangeStatusScreen({office.session(), driver.window()}, copy).run(); });
    const Contract stored = *office.db().first(tables::contract);
    EXPECT_FALSE(stored.rdyclose || stored.closed || stored.paid_in_fu);
    // The copy in memory must agree with the database, or a later save from it could bring the old
    // marks back.
    EXPECT_FALSE(copy.temp_con.rdyclose || copy.temp_con.closed);
}

} // namespace
} // namespace velkor::testing

#include "shell/settings.h"

namespace velkor::testing {
namespace {

TEST(FixNextDueDate, BehindTheGuardTheChosenInstalmentIsStoredAndTextThatIsNoDateIsRefused)
{
    ReviewOffice office;
    // The screen for the due date stands behind this password. A wrong one must lead back to the
    // review, which is why the steps expect clook after it and then start again.
    storeSetting(office.office.session(), setting::servicePassword, "SERVICE");
    // Two years of installments: the list opens fifteen rows from its end.
    office.office.db().set(tables::contract, {"ctl_no = '1001'", {}},
                           {{"num_p", qint64(24)}, {"term_of_ag", qint64(24)}});
    // Filled while the list is open and compared after the loop, so the test need not work out the
    // due date itself.
    QString second;
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Fix Next Due Date")
        .on("pword")
        .type("Password", "WRONG")
        .key(Qt::Key_Return)
        .on("clook")
        .click("Fix Next Due Date")
        .on("pword")
        .type("Password", "SERVICE")
        .key(Qt::Key_Return)
        .on("cndue")
        .then([&] {
            EXPECT_TRUE(driver.describe().contains("Last payment # paid is currently: 0.00"));
            EXPECT_GT(driver.rows("amort"), 1);
            // With the box still empty, the first click on Change must only bring a message; the
            // date is not changed.
            EXPECT_EQ(shown(driver, "tDateNextDue"), "") << "nothing is chosen until the clerk chooses it";
        })
        .click("Change")
        .answer("OK", "Please choose a payment from the list or type the next due date.")
        .on("cndue")
        .clickCell("amort", 1, 0)
        .then([&] {
            second = driver.cell("amort", 1, 0);
            // The click on a row copies its date into the box, and that is what Change then
            // stores.
            EXPECT_EQ(shown(driver, "tDateNextDue"), second);
        })
        .click("Change")
        .answer("Yes", "Do you want the next due date from: ")
        .on("clook")
        .leaveReview();
    office.loop(driver);
    const Contract stored = office.stored();
    // The list shows dates as month/day/year text, so the chosen one is parsed back before it is
    // compared with the stored date.
    EXPECT_EQ(stored.next_due_d, QDate::fromString(second, "MM/dd/yyyy")) << "the second instalment's due date";
    EXPECT_NE(stored.next_due_d, QDate(2026, 2, 28));
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(QuickReview, MakeADownPaymentOpensPaymentEntryAndADefaultedContractTakesNone)
{
    ReviewOffice office;
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Make a Down Payment")
        .on("cdwnrap")
        .key(Qt::Key_Escape)
        .on("csearch") // the review closed with payment entry: the down payment was not made

        .click("Return to Previous Screen");
    office.loop(driver);

    // The column is called default, while the field of Contract is default_, because the plain
    // word is reserved in C++.
    office.office.db().set(tables::contract, {"ctl_no = '1002'", {}}, {{"default", QDate(2026, 3, 1)}});
    office.office.setCommon({{"switch02", QString("N")}});
    ScreenDriver defaulted;
    defaulted.findContract("1002")
        .on("clook")
        .then([&] { EXPECT_FALSE(enabled(defaulted, "make_payment")) << "a defaulted contract takes no payment"; })
        .leaveReview();
    office.loop(defaulted);
}

TEST(QuickReview, WithTheDelinquencyLetterItFitsAndShowsFiveParcelsAboveTheirTotals)
{
    // Orvale's screen is the widest and tallest: it adds "DLQT Notice" to the notices.
    TestOffice office("VILLAGE OF ORVALE");
    (void)office.contractOwing({100_usd, 110_usd, 120_usd, 130_usd, 140_usd, 150_usd});
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .then([&] {
            ASSERT_TRUE(driver.find("DLQT Notice")->isVisible());
            EXPECT_EQ(driver.window().size(), QSize(1280, 720)) << "it fits the counter's screen";
            const auto [first, last] = driver.rowsInView("temp_prop");
            EXPECT_EQ(first, 0);
            // Both row numbers belong to the view, hence the added 1: rows 0 to 4 are five rows.
            EXPECT_GE(last - first + 1, 5);
        })
        .leaveReview();
    // Called directly, because this test has an office of its own and no ReviewOffice.
    driveContractLoop(driver, office.session());
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(ReviewPayment, NoWaitNoticeStandsOverThePaymentScreenOpenedFromEitherReview)
{
    // Larkmoor reviews on the quick screen, Kestrow on the detail screen.
    for (const auto& [county, review] : {std::pair{"LARKMOOR COUNTY", "clook"}, {"KESTROW TOWN", "detaillookup"}}) {
        // Each county gets a new office and driver, so nothing carries over from one round to the
        // next.
        TestOffice office(county);
        WorkingCopy copy = office.contractOwing({400_usd});
        Ledger ledger = Ledger::load(office.db(), copy);
        // With the down payment collected, make_payment opens the payment screen cpayrap; without
        // it the button would lead to the down payment.
        DownPayment(office.session(), copy, ledger).collect();
        // Looks through every label named "notice" at any depth of the window, since a notice that
        // is hidden still exists as a child. Only a visible one counts.
        const auto noticeShown = [&](ScreenDriver& driver) {
            const auto notices = driver.window().findChildren<QLabel*>("notice");
            return std::ranges::any_of(notices, [](const QLabel* each) { return each->isVisible(); });
        };
        ScreenDriver driver;
        driver.findContract("1001")
            .on(review)
            .click("make_payment")
            .on("cpayrap")
            .then([&] { EXPECT_FALSE(noticeShown(driver)) << county << ": the payment screen waits for the clerk"; })
            .click("Return to Previous Screen")
            .on(review)
            .then([&] { EXPECT_FALSE(noticeShown(driver)) << county; })
            .key(Qt::Key_Escape)
            .on("csearch")
            .click("Return to Previous Screen");
        driveContractLoop(driver, office.session());
    }
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

/// Contract 1002 of the review office with 24 monthly payments of 10.00 principal and 1.00 interest.
void payTwentyFourInstalments(ReviewOffice& office)
{
    Session& session = office.office.session();
    WorkingCopy copy = *WorkingCopy::load(office.office.db(), "1002");
    Ledger ledger = Ledger::load(office.office.db(), copy);
    // The payments run from 1 February 2024 to 1 January 2026 and leave 500.00 less 240.00, that
    // is 260.00.
    payInstalments(session, copy, ledger, 24, 10_usd, 1_usd, QDate(2024, 1, 1));
}

// Serves both the review's list and the deletion's, as both tables are called makepay. Rows count
// from 0, so the 24th payment is row 23. A failed ASSERT returns from this function only.
void expectTheNewestInView(ScreenDriver& driver)
{
    ASSERT_EQ(driver.rows("makepay"), 24);
    EXPECT_EQ(driver.cell("makepay", 23, 9), "260.00") << "500.00 less 24 instalments of 10.00";
    const auto [first, last] = driver.rowsInView("makepay");
    EXPECT_EQ(last, 23) << "the newest payment is in view";
    EXPECT_GE(last - first + 1, 5);
    // Being in view is not enough: the newest payment must also be the current row.
    EXPECT_EQ(driver.find<QTableView>("makepay")->currentIndex().row(), 23) << "highlighted";
}

TEST(PaymentsMade, ItAndTheDeletionListOpenOnTheNewestPaymentWithTheRowsBeforeItInView)
{
    // The deletion's list is the tightest: it leaves room for the reason below.
    ReviewOffice office;
    payTwentyFourInstalments(office);
    ScreenDriver driver;
    driver.findContract("1002")
        .on("clook")
        .click("Contract payments Made")
        .on("clooksum")
        .then([&] { expectTheNewestInView(driver); })
        .click("Close this window")
        .on("clook")
        .leaveReview();
    office.loop(driver);

    // Loaded only now, after the payments are stored, so the copy and the ledger include all 24.
    WorkingCopy copy = *WorkingCopy::load(office.office.db(), "1002");
    Ledger ledger = Ledger::load(office.office.db(), copy);
    const auto lines = office.office.lines("1002");
    ScreenDriver deletion;
    deletion.on("cdelpay").then([&] { expectTheNewestInView(deletion); }).click("Close this window");
    // The deletion screen is opened directly, with the summary of the contract's payment lines
    // that it lists.
    deletion.run([&] {
        ReviewDeletionScreen({office.office.session(), deletion.window()}, copy, ledger,
                             summarise(lines, SummaryShape::correction, copy.temp_con.tot_del_am))
            .run();
    });
}

} // namespace
} // namespace velkor::testing
