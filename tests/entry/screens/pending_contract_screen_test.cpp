/*
 * Completes contracts that were stored without an execution date: parcels and taxes are filled in,
 * payments are calculated, and the database is checked for the result. Screens and PendingEditor
 * work on a WorkingCopy owned by the test, so a lambda can look into it while the script is being
 * played. One test goes through the contract search instead, and another uses PendingEditor with
 * no screen at all. As elsewhere, scripts are queued on a ScreenDriver before the screen is
 * opened.
 */
#include "entry/screens/pending_contract_screen.h"
#include "review/screens/contract_loop.h"
#include "support/contract_loop.h"
#include "support/screen_driver.h"
#include "support/sound_ledger.h"
#include "support/test_office.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

/// A contract stored by the wizard without an execution date, loaded as the review loop loads it.
WorkingCopy pendingContract(TestOffice& office, const QString& ctl_no = "3001")
{
    // Fields not named here keep their defaults, execution_ among them. No parcel or tax line is
    // stored either, so a test that needs one adds it itself.
    office.db().insert(tables::contract, Contract{.ctl_no = ctl_no,
                                                  .last_name = "DOE",
                                                  .first_name = "JANE",
                                                  .p_start_da = QDate(2026, 4, 30),
                                                  .term_of_ag = 12,
                                                  .pay_freq = "Monthly",
                                                  .num_p = 12,
                                                  .int_rate = 9_dec});
    // Can be dereferenced without a check because the contract was inserted just above under the
    // same number.
    return *WorkingCopy::load(office.db(), ctl_no, WorkingCopy::TaxOrder::ByYear);
}

// Starts with a contract that has no parcel and goes through the numbered steps in order. The
// figures are 1000.00 + 200.00 = 1200.00 owed, less 300.00 down, leaving 900.00.
TEST(PendingContractScreen, CompletesAndExecutesAPendingContract)
{
    TestOffice office;
    // Has to outlive the run: the screen edits this very object, and the lambdas read it
    // meanwhile.
    WorkingCopy copy = pendingContract(office);
    ScreenDriver driver;
    driver.on("cadd")
        .then([&] {
            // With no parcel and no taxes yet, the later steps are closed to the clerk; the script
            // opens them one at a time.
            EXPECT_TRUE(driver.describe().contains("This contract is PENDING"));
            EXPECT_FALSE(driver.find<QPushButton>("Step 3 - Taxes Owed for highlighted parcel")->isEnabled());
            EXPECT_FALSE(driver.find<QPushButton>("Step 5 - Payment Calculations, set Execution Date")->isEnabled());
        })
        .click("Step 2 - Add A Parcel")
        .click("Step 3 - Taxes Owed for highlighted parcel")
        .answer("OK", "You must select a town name for this parcel")
        .on("cadd")
        .then([&] {
            // The clerk names the parcel and its town in the grid.
            auto* grid = driver.find<QTableView>("temp_prop");
            // Writes through the grid's model, as an edit in a cell would. The town is what the
            // first click on Step 3 was refused for.
            grid->model()->setData(grid->model()->index(0, 0), "100.1-1-7");
            grid->model()->setData(grid->model()->index(0, 1), "Alderdale");
            // The edit reaches the working copy at once, before Step 4 saves anything.
            EXPECT_EQ(copy.temp_prop.at(0).town_name, "Alderdale");
        })
        .click("Step 3 - Taxes Owed for highlighted parcel")
        .on("cowedadd")
        .click("Add A Line")
        .then([&] {
            auto* grid = driver.find<QTableView>("temp_amt");
            // Column 1 is the year and column 2 the tax.
            grid->model()->setData(grid->model()->index(0, 1), 2025);
            grid->model()->setData(grid->model()->index(0, 2), "1000.00");
        })
        .click("Add A Line")
        .then([&] {
            auto* grid = driver.find<QTableView>("temp_amt");
            // The same year as the first line, on purpose: leaving the screen is then refused
            // until the year is changed to 2024 below.
            grid->model()->setData(grid->model()->index(1, 1), 2025);
            grid->model()->setData(grid->model()->index(1, 2), "200.00");
        })
        .click("Delete A Line")
        .on("message")
        .key(Qt::Key_Return) // a removal is not made by Enter alone: No is preselected
        .on("cowedadd")
        .then([&] { EXPECT_EQ(driver.rows("temp_amt"), 2); })
        .click("Return to Previous Screen")
        .answer("OK", "two records with the same year")
        .on("cowedadd")
        .then([&] {
            auto* grid = driver.find<QTableView>("temp_amt");
            grid->model()->setData(grid->model()->index(1, 1), 2024);
        })
        .click("Return to Previous Screen")
        .on("cadd")
        .then([&] { EXPECT_EQ(copy.temp_prop.at(0).tot_del_am, 1200_usd); })
        .click("Step 4 - Get a Contract # and SAVE")
        .click("Step 5 - Payment Calculations, set Execution Date")
        .on("cpaycalc")
        .type("the_exe", "03/12/2026")
        .key(Qt::Key_Tab)
        .type("the_down", "300")
        .key(Qt::Key_Tab)
        .click("Calculate Payments")
        .click("Return to Previous Screen")
        .on("cadd")
        .then([&] { EXPECT_FALSE(driver.describe().contains("This contract is PENDING")); })
        .click("Delinquent Tax Installment Agreement")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("preview")
        .key(Qt::Key_Escape)
        .on("cadd")
        .click("Return to Main Screen")
        .answer("Yes", "You are about to exit without saving your changes.");
    // The screen is a temporary that lives until run returns, which is long enough for the whole
    // script.
    driver.run([&] { PendingContractScreen({office.session(), driver.window()}, copy).run(); });

    const auto stored = office.db().first(tables::contract, {"ctl_no = ?", {"3001"}});
    ASSERT_TRUE(stored);
    // The script left with "Yes" to the warning about unsaved changes, yet the execution date must
    // be stored: what the earlier steps wrote is not undone by leaving that way.
    EXPECT_EQ(stored->execution_, QDate(2026, 3, 12)) << "the contract is executed";
    EXPECT_EQ(stored->tot_del_am, 1200_usd);
    EXPECT_EQ(stored->down_p, 300_usd);
    EXPECT_EQ(office.db().count(tables::amtsowed, {"ctl_no = ?", {"3001"}}), 2);
    const auto parcel = office.db().first(tables::prop_det, {"ctl_no = ?", {"3001"}});
    ASSERT_TRUE(parcel);
    // The single parcel bears the whole down payment: 1200.00 - 300.00.
    EXPECT_EQ(parcel->owed_after, 900_usd);
}

// Starts from a parcel and a tax line that are already stored, and adds a second year. Taxes
// loaded from the database and taxes just typed must count together: 132.00 + 50.00 = 182.00.
TEST(PendingContractScreen, FromReviewContractsItCompletesTheStoredTaxesOwedAndExecutesOnTheirWholeAmount)
{
    TestOffice office;
    (void)pendingContract(office);
    // Inserted directly, without the screens, so the totals have to agree by hand: the parcel's
    // 132.00 is the amount of its one tax line below.
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "3001",
                                                .parcel_no = "100.1-1-7",
                                                .town_name = "Alderdale",
                                                .tot_del_am = 132_usd,
                                                .owed_after = 132_usd});
    office.db().insert(
        tables::amtsowed,
        TaxLine{
            .ctl_no = "3001", .parcel_no = "100.1-1-7", .yr_owed = 2024, .tax_owed = 132_usd, .tot_by_yr_ = 132_usd});
    ScreenDriver driver;
    // The contract is opened from the search, so the script returns to csearch at the end and has
    // to leave that screen as well.
    driver.findContract("3001")
        .on("cadd")
        .then([&] {
            // In contrast to a contract without taxes, these buttons are enabled as soon as the
            // screen opens.
            for (const char* stored : {"Step 5 - Payment Calculations, set Execution Date",
                                       "Delinquent Tax Installment Agreement", "Payment Coupons"})
                EXPECT_TRUE(driver.find<QPushButton>(stored)->isEnabled()) << stored << ": the taxes owed are there";
        })
        .click("Delete A Parcel")
        .answer("Yes", "Delete 100.1-1-7 ?")
        .answer("OK", "You must delete the taxes owed for this property before you can delete the property")
        .on("cadd")
        .click("Step 3 - Taxes Owed for highlighted parcel")
        .on("cowedadd")
        .then([&] { EXPECT_EQ(driver.rows("temp_amt"), 1) << "the stored year is shown"; })
        .click("Add A Line")
        .then([&] {
            auto* grid = driver.find<QTableView>("temp_amt");
            // Row 1, because row 0 holds the stored line for 2024.
            grid->model()->setData(grid->model()->index(1, 1), 2025);
            grid->model()->setData(grid->model()->index(1, 2), "50.00");
        })
        .click("Return to Previous Screen")
        .on("cadd")
        .then([&] { EXPECT_EQ(driver.cell("temp_prop", 0, 4), "182.00") << "the parcel's total, both years"; })
        .click("Step 4 - Get a Contract # and SAVE")
        .click("Step 5 - Payment Calculations, set Execution Date")
        .on("cpaycalc")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Delinquent Amount")->text(), "182.00"); })
        .type("the_exe", "03/12/2026")
        .key(Qt::Key_Tab)
        .click("Calculate Payments")
        .click("Return to Previous Screen")
        .on("cadd")
        .click("Return to Main Screen")
        .answer("Yes", "You are about to exit without saving your changes.")
        .on("csearch")
        .click("Return to Previous Screen");
    driveContractLoop(driver, office.session());

    const auto stored = office.db().first(tables::contract, {"ctl_no = ?", {"3001"}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->execution_, QDate(2026, 3, 12));
    EXPECT_EQ(stored->tot_del_am, 182_usd) << "the stored 132.00 and the 50.00 added";
    // No down payment was typed, so the whole amount is still owed after it.
    EXPECT_EQ(stored->owed_aft_d, 182_usd);
    // The stored line and the new one. Had saving added the loaded rows again, there would be
    // three lines here and two parcels below.
    EXPECT_EQ(office.db().count(tables::amtsowed, {"ctl_no = ?", {"3001"}}), 2);
    EXPECT_EQ(office.db().count(tables::prop_det, {"ctl_no = ?", {"3001"}}), 1);
    EXPECT_TRUE(soundLedger(office.db(), "3001"));
}

// Tab must move on from the notes and not be typed into them, so both the focus and the exact text
// are checked.
TEST(PendingContractScreen, TabLeavesTheNotesForTheNextControl)
{
    TestOffice office;
    WorkingCopy copy = pendingContract(office);
    ScreenDriver driver;
    driver.on("cadd")
        .type("contact_no", "CALLS ON FRIDAYS")
        .key(Qt::Key_Tab)
        .then([&] {
            EXPECT_EQ(QApplication::focusWidget(), driver.find<QWidget>("Paid in Full"));
            EXPECT_EQ(driver.find<QPlainTextEdit>("contact_no")->toPlainText(), "CALLS ON FRIDAYS");
        })
        .click("Return to Main Screen")
        .answer("Yes", "You are about to exit without saving your changes.");
    driver.run([&] { PendingContractScreen({office.session(), driver.window()}, copy).run(); });
}

// Uses PendingEditor directly. A contract stored under "0" gets a real number when saved, and its
// parcels must follow, or they would be left belonging to no contract.
TEST(PendingContractScreen, AContractNumberedZeroTakesItsRowsToItsNewNumber)
{
    TestOffice office;
    office.setCommon({{"contract", "77"}});
    WorkingCopy copy = pendingContract(office, "0");
    office.db().insert(tables::prop_det,
                       Parcel{.ctl_no = "0", .parcel_no = "9.1", .town_name = "Alderdale", .tot_del_am = 50_usd});
    // Loaded a second time because the parcel was inserted after the first load. This comes before
    // the editor is built on the copy.
    copy = *WorkingCopy::load(office.db(), "0", WorkingCopy::TaxOrder::ByYear);
    PendingEditor editor(office.session(), copy);
    copy.temp_con.first_name = "JOHN";
    // The name was changed directly in the copy, so the test also marks the contract as unsaved
    // itself.
    copy.con_saved = false;
    editor.save(true);
    // The last number used was 77, so this contract gets 78, which is then kept as the new last
    // number.
    EXPECT_EQ(copy.the_contract(), "78");
    // The rows are moved, not copied: nothing may remain under "0".
    EXPECT_EQ(office.db().count(tables::contract, {"ctl_no = ?", {"0"}}), 0);
    EXPECT_EQ(office.db().count(tables::prop_det, {"ctl_no = ?", {"0"}}), 0);
    EXPECT_EQ(office.db().count(tables::prop_det, {"ctl_no = ?", {"78"}}), 1);
    EXPECT_EQ(office.common().contract, "78");

    // A parcel owing taxes keeps its number, and cannot be deleted while it has tax lines.
    copy.temp_amt.push_back({.ctl_no = "78", .parcel_no = "9.1", .yr_owed = 2025, .tax_owed = 50_usd});
    // A changed copy is offered to the editor, so the parcel in temp_prop stays as it is unless
    // the editor accepts it. The tax line refers to its parcel by the number 9.1 and would lose it
    // through a renaming.
    Parcel renamed = copy.temp_prop.at(0);
    renamed.parcel_no = "9.2";
    EXPECT_THROW(editor.changeParcel(0, renamed), Refusal);
    EXPECT_THROW(editor.deleteParcel(0), Refusal);
    EXPECT_EQ(copy.temp_prop.at(0).parcel_no, "9.1");
}

} // namespace
} // namespace velkor::testing
