/*
 * Opens the defaulted report screen on a contract with two payments and checks the figures it
 * shows, once with a default date and once without. The script then goes through the print preview
 * and back before it leaves the screen, so both ways out are exercised.
 */
#include "reports/screens/defaulted_report_screen.h"

#include "support/payment_lines.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLineEdit>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::HasSubstr;

/// Contract 1001 owing 100.00: a down payment of 20.00 principal on 01/15/2026 leaves 80.00, instalment 1 of
/// 10.00 principal on 02/10/2026 leaves 70.00.
struct DefaultedContract {
    DefaultedContract()
    {
        // The contract must exist before its payment lines are added, because they carry the
        // parcel number taken from this copy.
        copy = office.contractOwing({100_usd});
        const QString parcel = copy.temp_prop[0].parcel_no;
        office.db().insert(tables::payhist,
                           historyLine("1001", parcel, 0, "Down Payment", QDate(2026, 1, 15), 20_usd, 80_usd));
        office.db().insert(tables::payhist,
                           historyLine("1001", parcel, 100, "Timely Payment", QDate(2026, 2, 10), 10_usd, 70_usd));
    }

    // Declared before the copy and ready when the constructor's body runs, which fills the copy
    // from it.
    TestOffice office; // today 03/10/2026
    WorkingCopy copy{Contract{}, {}};
};

// Reads a field by its caption from the screen now open, so call it only from within a step.
QString shown(ScreenDriver& driver, const QString& caption)
{
    return driver.find<QLineEdit>(caption)->text();
}

TEST(DefaultedReportScreen, ShowsTheDefaultFiguresOfTheDefaultDateOrTodayAndPrintsTheReport)
{
    // Interest at a flat 1 % of the balance of 70.00 a month from February: 3 months to 05/20, 1 to today.
    for (const auto& [defaulted, heading, date, months, interest] :
         {std::tuple{QDate(2026, 5, 20), "This Contract is Defaulted", "05/20/2026", "3", "2.10"},
          std::tuple{QDate(), "Not defaulted, today's date used.", "03/10/2026", "1", "0.70"}}) {
        // A new office for each case, so that neither sees what the other stored.
        DefaultedContract office;
        // The null date of the second case stands for a contract not in default; the screen then
        // falls back to the office's today, 03/10/2026.
        office.copy.temp_con.default_ = defaulted;
        ScreenDriver driver;
        driver.on("defaulted_report")
            .then([&] {
                EXPECT_THAT(driver.describe().toStdString(), HasSubstr(std::string("label: ") + heading));
                EXPECT_EQ(shown(driver, "Contract #"), "1001");
                EXPECT_EQ(shown(driver, "Principle Balance Due"), "70.00");
                EXPECT_EQ(shown(driver, "Defaulted Date"), date);
                // Months are counted by the calendar, without the odd days: 02/10 to 05/20 gives
                // 3, and 70.00 * 1% * 3 = 2.10.
                EXPECT_EQ(shown(driver, "Interest Months"), months);
                EXPECT_EQ(shown(driver, "Default Interest"), interest);
                EXPECT_EQ(shown(driver, "Last Payment Date"), "02/10/2026");
            })
            .click("Display/Print Report")
            .on("preview")
            .key(Qt::Key_Escape)
            .on("defaulted_report")
            .click("Return to Previous Screen");
        // The steps above are only queued; they run here, while the screen is open.
        driver.run([&] { showDefaultedReport({office.office.session(), driver.window()}, office.copy.temp_con); });
    }
}

} // namespace
} // namespace velkor::testing
