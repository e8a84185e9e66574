/*
 * Drives the detail screen of a Kestrow office through scripted clicks and entries, then checks
 * the stored contract. Each test queues its steps on a ScreenDriver first; nothing runs until the
 * contract loop is started, and the checks inside then() run when the script reaches them, with
 * the screen open. What was saved is read afresh from the database once the loop has ended. The
 * tests cover the status list, the separate status screen, the prompt on leaving a changed
 * contract, an office lacking a column, and the room for rows.
 */
#include "payments/down_payment.h"
#include "review/screens/contract_loop.h"
#include "store/independent.h"
#include "support/contract_loop.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

QString shown(ScreenDriver& driver, const QString& control)
{
    return driver.find<QLineEdit>(control)->text();
}

/// Kestrow's contract 1001 of one parcel owing 100.00 after a down payment of 25.00 that was paid.
struct KestrowOffice {
    // The down payment of 25.00 is put on both the contract and its one parcel and saved before
    // the ledger is loaded and the payment collected. The collected payment becomes the one row
    // that the screen shows in paydetail.
    KestrowOffice()
    {
        WorkingCopy copy = office.contractOwing({100_usd});
        copy.temp_con.down_p = 25_usd;
        copy.temp_prop[0].down_payme = 25_usd;
        copy.save(office.db(), {.contract = true, .parcels = true});
        Ledger ledger = Ledger::load(office.db(), copy);
        DownPayment(office.session(), copy, ledger).collect();
    }

    void loop(ScreenDriver& driver) { driveContractLoop(driver, office.session()); }

    // Reads the row again on each call, so a check sees what is stored at that moment and not what
    // a screen holds. Contract 1001 must exist, since the result is dereferenced unchecked.
    Contract stored() { return *office.db().first(tables::contract, {"ctl_no = '1001'", {}}); }

    TestOffice office{"KESTROW TOWN"};
};

// The list passes through "Ready to Close" on its way to "Pending", so the checks at the end also
// prove that Pending clears the ready flag set just before, along with closed and the execution
// date.
TEST(DetailReview, AClosedContractShowsItsBannerAndDisbursedAmountAndTheStatusListSetsTheFlags)
{
    KestrowOffice office;
    office.office.db().set(tables::contract, {"ctl_no = '1001'", {}}, {{"closed", true}});
    ScreenDriver driver;
    driver.findContract("1001")
        .on("detaillookup")
        .then([&] {
            EXPECT_EQ(driver.find<QComboBox>("status")->currentText(), "Closed");
            EXPECT_EQ(driver.find<QLabel>("banner")->text(), " Closed ");
            EXPECT_EQ(shown(driver, "Disbursed:"), "25.00");
            EXPECT_EQ(shown(driver, "Bank Balance:"), "0.00");
            EXPECT_EQ(driver.rows("paydetail"), 1);
            EXPECT_FALSE(driver.find<QPushButton>("Payoff a single Parcel")->isEnabled()) << "one parcel";
        })
        .choose("status", "Ready to Close")
        .choose("status", "Pending")
        .answer("OK", "The execution date has been removed.")
        .on("detaillookup")
        .then([&] { EXPECT_EQ(shown(driver, "execution_"), ""); })
        .click("Save")
        .click("Return")
        .on("csearch")
        .click("Return to Previous Screen");
    office.loop(driver);
    const Contract stored = office.stored();
    EXPECT_FALSE(stored.closed);
    EXPECT_FALSE(stored.rdyclose);
    EXPECT_FALSE(stored.execution_.isValid());
}

TEST(DetailReview, ReadyToCloseChosenAfterChangeStatusClosedTheContractIsSaved)
{
    KestrowOffice office;
    ScreenDriver driver;
    driver.findContract("1001")
        .on("detaillookup")
        .click("Change Status Details")
        .on("change_status")
        .click("closing_Closed")
        .click("Return to Previous Screen")
        .on("detaillookup")
        .then([&] {
            // The status screen has stored its change by itself, before Save is clicked here, and
            // the list already shows it. The later Save must therefore replace a closed flag that
            // came from another screen.
            EXPECT_TRUE(office.stored().closed);
            EXPECT_EQ(driver.find<QComboBox>("status")->currentText(), "Closed");
        })
        .choose("status", "Ready to Close")
        .click("Save")
        .click("Return")
        .on("csearch")
        .click("Return to Previous Screen");
    office.loop(driver);
    EXPECT_FALSE(office.stored().closed);
    EXPECT_TRUE(office.stored().rdyclose);
}

// Tab leaves the field and so commits what was typed. Leaving contract_num with another number is
// what starts the move, and the prompt comes before 1002 is shown.
TEST(DetailReview, MovingToAnotherContractAsksTheSavePrompt)
{
    KestrowOffice office;
    (void)office.office.contractOwing({50_usd}, "1002");
    ScreenDriver driver;
    driver.findContract("1001")
        .on("detaillookup")
        .type("last_name", "smith")
        .key(Qt::Key_Tab)
        .type("contract_num", "1002")
        .key(Qt::Key_Tab)
        .answer("Yes", "Would you like to save your changes?")
        .on("detaillookup")
        .then([&] { EXPECT_EQ(shown(driver, "contract_num"), "1002"); })
        .click("Return")
        .on("csearch")
        .click("Return to Previous Screen");
    office.loop(driver);
    // The answer "Yes" saved contract 1001, the one being left, and the name typed in small
    // letters is stored in capitals.
    EXPECT_EQ(office.stored().last_name, "SMITH");
}

TEST(DetailReview, AnOfficeWithoutTheClosingFlagsIsSentToTheSpecialUpdate)
{
    KestrowOffice office;
    // As an office before its special update: the sqlite3 program takes the column away.
    test::run("sqlite3", {office.office.db().path(), "ALTER TABLE contract DROP COLUMN closed"});
    ScreenDriver driver;
    driver.findContract("1001").answer("OK", "You must to a special update to use this screen!");
    office.loop(driver); // the loop ends at the message: the detail screen would be a screen left unscripted
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(DetailReview, FitsAndShowsFiveParcelsAndFivePayments)
{
    TestOffice office("KESTROW TOWN");
    // Six parcels and six instalments are one more than the five rows required in view, so the
    // grids are tested with more rows than the minimum.
    WorkingCopy copy = office.contractOwing({100_usd, 110_usd, 120_usd, 130_usd, 140_usd, 150_usd});
    Ledger ledger = Ledger::load(office.db(), copy);
    DownPayment(office.session(), copy, ledger).collect();
    for (int number = 1; number <= 6; ++number) {
        // Each instalment is 11.00 in cash, 10.00 of principal and 1.00 of interest. Number 1 is
        // dated 1 February 2026 and number 6 is dated 1 July.
        newmakepay(office.session(), copy, ledger,
                   {.the_pay_num = PaymentNumber(number),
                    .the_pay_com = "Timely Payment",
                    .the_principle = 10_usd,
                    .the_interest = 1_usd,
                    .the_date_paid = QDate(2026, 1, 1).addMonths(number),
                    .the_cash = 11_usd});
    }
    ScreenDriver driver;
    driver.findContract("1001")
        .on("detaillookup")
        .then([&] {
            EXPECT_EQ(driver.window().size(), QSize(1280, 720)) << "it fits the counter's screen";
            for (const char* grid : {"temp_prop", "paydetail"}) {
                // Both ends are counted, so rows 0 to 4 make 4 - 0 + 1 = 5.
                const auto [first, last] = driver.rowsInView(grid);
                EXPECT_EQ(first, 0) << grid;
                EXPECT_GE(last - first + 1, 5) << grid;
            }
        })
        .click("Return")
        .on("csearch")
        .click("Return to Previous Screen");
    driveContractLoop(driver, office.session());
}

} // namespace
} // namespace velkor::testing
