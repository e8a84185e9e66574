/*
 * Fills the error log with three rows, opens its browse screen and checks the headings, the
 * starting row and a correction typed straight into a cell. The steps run while browseErrorLog()
 * is open, and the table is read again afterwards to see what was stored.
 */
#include "shell/screens/error_handler.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace velkor {
namespace {

using testing::ScreenDriver;
using testing::TestOffice;

TEST(ErrorLogScreen, ShowsTheLogFromItsLastRowAndTakesCorrectionsInPlace)
{
    TestOffice office;
    // The number appears in the date, the line and the message, so that a row can be recognised by
    // any of them.
    for (int line = 1; line <= 3; ++line) {
        office.db().insert(tables::errorlog, {.the_date = QDate(2026, 3, line),
                                              .the_time = "10:00:00",
                                              .prog_name = "cpermpay",
                                              .line_numbe = QString::number(line),
                                              .a_message = "Failure " + QString::number(line)});
    }
    ScreenDriver driver;
    driver.on("errorlog")
        .then([&] {
            const auto* log = driver.find<QTableView>("log");
            QStringList headings;
            for (int column = 0; column < log->model()->columnCount(); ++column)
                headings << log->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_EQ(headings, (QStringList{"Prog_name", "Line_numbe", "The_date", "The_time", "A_message"}));
            // Rows count from zero, so 2 is the last of the three. Column 4 is A_message, the
            // fifth heading.
            EXPECT_EQ(log->currentIndex().row(), 2);
            EXPECT_EQ(driver.cell("log", 2, 4), "Failure 3");
        })
        .clickCell("log", 1, 4, true)
        .keys("Seen by support")
        .key(Qt::Key_Return)
        .click("Quit");
    driver.run([&] { browseErrorLog({office.session(), driver.window()}); });

    const auto rows = office.db().all(tables::errorlog);
    ASSERT_EQ(rows.size(), 3U);
    // The edited cell was in row 1 while the screen had started on row 2. The correction must land
    // in the row that was clicked and leave the last one as it was.
    EXPECT_EQ(rows[1].a_message, "Seen by support");
    EXPECT_EQ(rows[2].a_message, "Failure 3");
}

} // namespace
} // namespace velkor
