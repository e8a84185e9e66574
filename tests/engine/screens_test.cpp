/*
 * Plays scripted sessions against the screens: on, type, key, click and then queue steps on a
 * ScreenDriver, and driver.run opens the screen while the steps are worked through. Checks inside
 * a step see the open screen; checks after run see what is left in the working copy and the
 * database. The steps capture the test's locals by reference, so those locals must outlive the
 * run.
 */
#include "engine/screens/maintenance_screen.h"
#include "engine/screens/payment_calculation_screen.h"
#include "engine/screens/worksheet_screen.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

QString shown(ScreenDriver& driver, const QString& caption)
{
    // Dereferences what find returns, so the caption must belong to a QLineEdit on the screen that
    // is open at that moment.
    return driver.find<QLineEdit>(caption)->text();
}

TEST(WorksheetScreen, WorksOutTermsByKeysAndPrintsTheProjectedSchedule)
{
    TestOffice office;
    // These settings lead to the figures below: 25% of 1000.00 is 250.00 down, which leaves
    // 750.00, and 12% a year is 1% a month, so a payment is 750 x 0.01 / (1 - 1.01^-6) = 129.41.
    office.setCommon({{"downpamt", 25_dec}, {"rate", 12_dec}});
    ScreenDriver driver;
    driver.on("cwrksheet")
        .then([&] { EXPECT_FALSE(driver.find<QPushButton>("Print Payment Schedule")->isEnabled()); })
        .type("the_total", "1000")
        .key(Qt::Key_Tab)
        .click("Set 25% Down")
        .then([&] {
            EXPECT_EQ(shown(driver, "Balance Due"), "750.00");
            EXPECT_EQ(shown(driver, "the_down"), "250.00");
            EXPECT_TRUE(driver.describe().contains("Down Payment = 25.00%"));
        })
        .type("months", "6")
        .key(Qt::Key_Tab)
        .then([&] {
            EXPECT_EQ(shown(driver, "Total # of Payments"), "6");
            EXPECT_EQ(shown(driver, "Payment Amount"), "129.41");
        })
        .click("Calculate Payments")
        .then([&] {
            EXPECT_EQ(driver.rows("myAmort"), 6);
            EXPECT_EQ(driver.cell("myAmort", 0, 2), "7.50");
            // 750.00 at 1% a month: interest 7.50, 6.28, 5.05, 3.81, 2.55 and 1.28.
            EXPECT_EQ(shown(driver, "Total Payments"), "776.47");
        })
        .click("Print Payment Schedule")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("cwrksheet")
        .click("Return to Previous");
    driver.run([&] { WorksheetScreen({office.session(), driver.window()}).run(); });
    EXPECT_EQ(office.db().count(tables::contract), 0) << "nothing of the worksheet is stored";
}

TEST(PaymentCalculationScreen, SharesTheDownPaymentAndRefusesAContractWithPayments)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd, 100_usd, 100_usd});
    ScreenDriver driver;
    // 100.00 down over three equal parcels leaves a cent, which goes to the first: 33.34, then
    // 33.33. The report shows two previews in turn, so Escape is pressed twice before the screen
    // is back.
    driver.on("cpaycalc")
        .type("the_down", "100")
        .key(Qt::Key_Tab)
        .click("Calculate Payments")
        .then([&] {
            EXPECT_EQ(driver.cell("master_amort", 0, 2), "33.34");
            EXPECT_EQ(driver.cell("master_amort", 1, 2), "33.33");
        })
        .click("Payment Schedule Report")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("preview")
        .key(Qt::Key_Escape)
        .on("cpaycalc")
        .click("Return to Previous Screen");
    driver.run([&] { PaymentCalculationScreen({office.session(), driver.window()}, copy, {}).run(); });
    EXPECT_EQ(copy.temp_prop[0].down_payme, 33.34_usd);
    EXPECT_EQ(office.db().all(tables::prop_det)[0].down_payme, 0_usd) << "the caller saves";

    // Taken after the first session, so it holds a down payment of 33.34. Sharing out 150.00 would
    // make that 50.00, so an equal value afterwards proves that the refusal left the parcels
    // alone.
    const WorkingCopy before = copy;
    driver.on("cpaycalc")
        .type("the_down", "150")
        .key(Qt::Key_Tab)
        .click("Calculate Payments")
        .answer("OK", "It appears that this contract has payments on it.")
        .on("cpaycalc")
        .click("Return to Previous Screen");
    driver.run([&] {
        PaymentCalculationScreen({office.session(), driver.window()}, copy, {.found_payments = true}).run();
    });
    EXPECT_EQ(copy.temp_prop[0].down_payme, before.temp_prop[0].down_payme);
}

// 300.00 at 1% a month over 12 instalments: an instalment of 26.65 (300 x 0.01 / (1 - 1.01^-12) = 26.6546), about
// 19.86 of interest in all, and the payments are the balance and the interest.
TEST(PaymentCalculationScreen, ShowsTheSchedulesTotalsAndATermTheListDoesNotOfferLeavesTheListEmpty)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd, 100_usd, 100_usd});
    ScreenDriver driver;
    driver.on("cpaycalc")
        .then([&] {
            const double interest = shown(driver, "Total Interest").remove(',').toDouble();
            EXPECT_GT(interest, 19.80);
            EXPECT_LT(interest, 19.90);
            EXPECT_DOUBLE_EQ(shown(driver, "Total Payments").remove(',').toDouble(), 300 + interest);
            EXPECT_EQ(driver.find<QComboBox>("the_toa")->currentText(), "") << "the contract's term is 12 months";
        })
        .choose("the_toa", "36")
        .then([&] { EXPECT_EQ(driver.find<QComboBox>("the_toa")->currentText(), "36"); })
        .type("months", "20")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.find<QComboBox>("the_toa")->currentText(), ""); })
        .click("Return to Previous Screen");
    driver.run([&] { PaymentCalculationScreen({office.session(), driver.window()}, copy, {}).run(); });
}

TEST(MaintenanceScreens, TheReindexWarnsThenMarksTheLogAndTheQuitDoesNothing)
{
    TestOffice office;
    office.contractOwing({10_usd});
    // The row is only marked as deleted, so a select with withDeleted still finds it. Quitting
    // must leave it there, and the reindex is what takes it out for good.
    office.db().remove(tables::contract, {});
    ScreenDriver driver;
    driver.on("reindex").click("Quit");
    driver.run([&] { openReindex({office.session(), driver.window()}); });
    EXPECT_EQ(office.db().select(tables::contract, {.withDeleted = true}).size(), 1U);

    driver.on("reindex")
        .then([&] { EXPECT_TRUE(driver.describe().contains("You are about to reindex the data files.")); })
        .click("Reindex files")
        .answer("OK", "Reindex is complete.");
    driver.run([&] { openReindex({office.session(), driver.window()}); });
    EXPECT_TRUE(office.db().select(tables::contract, {.withDeleted = true}).empty());
    const auto log = office.db().all(tables::errorlog);
    // The screen was opened twice but there is one entry, so quitting logged nothing.
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].prog_name, "*!*!*! RENDEX !*!*!*!*");
    EXPECT_EQ(log[0].a_message, "MASTER");

    // Checks no data, only that the update runs through to its closing message.
    driver.on("cspecup").click("Update Data").answer("OK", "Data update complete.");
    driver.run([&] { openSpecialUpdate({office.session(), driver.window()}); });
}

} // namespace
} // namespace velkor::testing
