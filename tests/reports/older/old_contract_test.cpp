/*
 * Covers two pieces of the older reports: the copy of a parcel's tax lines and the screen that
 * edits an old contract. The first is called directly on a filled table. The second is driven
 * field by field, and the stored row is read back from the database during and after the run.
 */
#include "reports/older/amounts_owed.h"
#include "reports/older/screens/old_contract_screen.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

TEST(AmountsOwed, CopiesOneParcelOfOneContractWithEveryColumnAndNothingForAParcelWithoutTaxes)
{
    TestOffice office;
    const auto owed = [&](const QString& ctl_no, const QString& parcel, int year, Money tax) {
        // The total is kept in step with its parts: 10.00 interest and 2.50 other charges make the
        // 12.50 added to the tax.
        office.db().insert(tables::amtsowed, TaxLine{.ctl_no = ctl_no,
                                                     .parcel_no = parcel,
                                                     .yr_owed = year,
                                                     .tax_owed = tax,
                                                     .int_owed = 10_usd,
                                                     .other_owed = 2.50_usd,
                                                     .tot_by_yr_ = tax + 12.50_usd,
                                                     .pendingId = "P1",
                                                     .userName = "CLERK"});
    };
    // The four lines differ in contract, parcel or year, so a match on parcel alone would also
    // bring in 1002's 900.00, and one on contract alone the 300.00 of the other parcel.
    owed("1001", "100.1-1-7", 2024, 500_usd);
    owed("1001", "100.2-1-14", 2024, 300_usd);
    owed("1002", "100.1-1-7", 2024, 900_usd);
    owed("1001", "100.1-1-7", 2025, 520_usd);

    const std::vector<TaxLine> temp_amt = get_amt(office.db(), "1001", "100.1-1-7");
    ASSERT_EQ(temp_amt.size(), 2U);
    EXPECT_EQ(temp_amt[0].yr_owed, 2024);
    EXPECT_EQ(temp_amt[1].yr_owed, 2025);
    // 520.00 + 12.50, which shows that the second line is that of 2025 with its own amounts.
    EXPECT_EQ(temp_amt[1].tot_by_yr_, 532.50_usd);
    EXPECT_EQ(temp_amt[1].other_owed, 2.50_usd);
    EXPECT_EQ(temp_amt[1].userName, "CLERK");
    // A parcel without tax lines gives an empty list, not an error.
    EXPECT_TRUE(get_amt(office.db(), "1001", "100.3-1-21").empty());
}

TEST(OldContractScreen, StoresEachFieldAsItIsLeft)
{
    TestOffice office;
    const OldContract stored{.entry_yr = 1998, .ctl_no = "77", .last_name = "ROWE", .pay_freq = "Monthly"};
    OldContract row = stored;
    // The screen is given the record number under which the row was stored, so that its changes
    // reach that row.
    row.recno = office.db().insert(tables::contract_old, stored);

    ScreenDriver driver;
    // Each entry is followed by Tab because leaving the field is what stores it. The last name is
    // checked in the database while the screen is still open, so storing can't wait for the close.
    driver.on("fast_old_data")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Last_name:")->text(), "ROWE"); })
        .type("Last_name:", "ROWELL")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(office.db().first(tables::contract_old)->last_name, "ROWELL"); })
        .type("Orgtot:", "1234.50")
        .key(Qt::Key_Tab)
        .type("Execution_:", "06/01/1998")
        .key(Qt::Key_Tab)
        .click("Return to Previous Screen");
    driver.run([&] { OldContractScreen(Desk{office.session(), driver.window()}, row).run(); });

    // Read anew from the database rather than from the row given to the screen, as only the
    // database shows what was stored.
    const OldContract after = *office.db().first(tables::contract_old);
    EXPECT_EQ(after.last_name, "ROWELL");
    EXPECT_EQ(after.orgtot, 1234.50_usd);
    EXPECT_EQ(after.execution_, QDate(1998, 6, 1));
    // Fields that were never edited must keep their values when others are stored.
    EXPECT_EQ(after.entry_yr, 1998);
    EXPECT_EQ(after.pay_freq, "Monthly");
}

} // namespace
} // namespace velkor::testing
