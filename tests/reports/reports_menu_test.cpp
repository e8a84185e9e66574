/*
 * Drives the reports menu as a user would and checks the screens, messages, PDFs and workbook that
 * come out of it. Each test first queues a script of expected screens and actions on a
 * ScreenDriver, and only then opens the menu inside driver.run. A script starts on "creports" and
 * ends with "Return to Main Screen", which lets the menu return. The screen helpers look at
 * whatever screen is active, so they are called from the steps of a script. Documents and the
 * workbook are read back by outside tools rather than by the program's own code.
 */
#include "print/screens/preview_screen.h"
#include "reports/report_office.h"
#include "reports/screens/reports_menu.h"
#include "support/pdf_text.h"
#include "support/screen_driver.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::Contains;
using ::testing::Not;

/// What Debian's own interpreter, which has xlrd, prints for the script.
QString python(const QString& script, const QStringList& arguments)
{
    QProcess process;
    // With -c the script itself is the program, so the first of the arguments is sys.argv[1].
    process.start("/usr/bin/python3", QStringList{"-c", script} << arguments);
    // A process that fails to start or runs over a minute makes the wait return false, and the
    // exit code is then not looked at. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    EXPECT_TRUE(process.waitForFinished(60'000) && process.exitCode() == 0)
        << process.readAllStandardError().toStdString();
    // Trimming drops the line break that print adds at the end, so expected texts are written
    // without one.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Buttons that exist but are hidden are left out, which is how the tests tell what one office
// offers and another does not.
QStringList captions(ScreenDriver& driver)
{
    QStringList shown;
    for (const auto* each : driver.active()->findChildren<QPushButton*>()) {
        if (each->isVisible())
            shown << each->text();
    }
    return shown;
}

/// Presses a button of the active screen that is never shown, as only the program itself could.
void pressHidden(ScreenDriver& driver, const QString& caption)
{
    for (auto* each : driver.active()->findChildren<QPushButton*>()) {
        if (each->text() == caption) {
            // A button that has become visible is reported but still pressed, so the rest of the
            // script can go on.
            EXPECT_FALSE(each->isVisible()) << caption.toStdString();
            // The click is queued to run from the event loop once this step has returned. Called
            // directly, it would hold the step up for as long as the screen or message it opens
            // stays there, and the script could not go on to answer it.
            QMetaObject::invokeMethod(each, &QPushButton::click, Qt::QueuedConnection);
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Sends the event straight to the button, without a real pointer. It is handled before sendEvent
// returns, so the description can be checked on the next line.
void hover(ScreenDriver& driver, const QString& caption, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(driver.find(caption), &event);
}

QString description(ScreenDriver& driver)
{
    return driver.find<QPlainTextEdit>("the_msgs")->toPlainText();
}

/// The pages of the document that the preview showing shows, as pdftotext reads them.
QStringList previewed(ScreenDriver& driver, const QString& pdf)
{
    // Any other active screen gives an empty list, which the callers' checks on the pages turn
    // into a failed test instead of a crash.
    auto* preview = dynamic_cast<PreviewScreen*>(driver.active());
    if (!preview)
        return {};
    preview->document().saveAsPdf(pdf);
    return pdfPages(pdf);
}

// One driver runs the menu for two offices in turn, as the county decides which buttons appear:
// "Monthly Payments" shows for the first only, "Payment Transaction File" for the second only.
TEST(ReportsMenu, ShowsTheButtonsOfTheOfficeAndDescribesTheOneUnderThePointer)
{
    ReportOffice office("KESTROW AND WENDMERE COUNTY");
    ScreenDriver driver;
    driver.on("creports")
        .then([&] {
            const QStringList shown = captions(driver);
            EXPECT_THAT(shown, Contains("Monthly Payments"));
            EXPECT_THAT(shown, Contains("Ready to Close"));
            EXPECT_THAT(shown, Not(Contains("Payment Transaction File")));
            EXPECT_THAT(shown, Not(Contains("Agreement Master")));
            // Whole captions are compared, so the two blanks matter: with a caption spelt
            // differently from the button's, this check would pass whatever is shown.
            EXPECT_THAT(shown, Not(Contains("Payment Summary  by Entry Date")));
            EXPECT_EQ(description(driver), defaultDescription);
            hover(driver, "Pending Agreements", QEvent::Enter);
            EXPECT_TRUE(description(driver).startsWith("This report shows a count of all pending agreements."));
            hover(driver, "Pending Agreements", QEvent::Leave);
            hover(driver, "Interest by Date", QEvent::Enter);
            // This button is expected to show the default text, whereas "Active Agreements" below
            // empties the box; the two cases must not be merged.
            EXPECT_EQ(description(driver), defaultDescription);
            hover(driver, "Active Agreements", QEvent::Enter);
            EXPECT_EQ(description(driver), "");
            hover(driver, "Payment Summary Report by Entry Date", QEvent::Enter);
            EXPECT_TRUE(description(driver).contains("the user.\n\nAll records"));
        })
        .click("Ready to Close")
        .on("readytoclose")
        .click("Return to Previous")
        .on("creports")
        .click("Agreement Master Entry ASC.")
        .on("agreement_master")
        .then([&] {
            EXPECT_EQ(driver.rows("contract"), 5);
            EXPECT_EQ(driver.cell("contract", 0, 1), "1003") << "the contract entered first, in 2023";
            // Entered in 2026, 1004 comes last although 1005 has the higher number, so the order
            // is that of entry and not of contract number.
            EXPECT_EQ(driver.cell("contract", 4, 1), "1004");
            // Every column is wide enough to read its heading; the grid scrolls sideways to the rest.
            const auto* grid = driver.find<QTableView>("contract");
            const QHeaderView* heads = grid->horizontalHeader();
            // Stops this step if the grid came up with few or no columns, as the loop below would
            // then prove little or nothing.
            ASSERT_GT(heads->count(), 40);
            QFont bold = heads->font();
            // Some styles draw the heading of a selected column in bold, which usually takes more
            // room, so the width is checked against that.
            bold.setBold(true);
            const QFontMetrics caption(bold);
            for (int column = 0; column < heads->count(); ++column) {
                const QString name = grid->model()->headerData(column, Qt::Horizontal).toString();
                EXPECT_GT(heads->sectionSize(column), caption.horizontalAdvance(name)) << name.toStdString();
            }
            // A maximum above zero means the columns together are wider than the visible part of
            // the grid.
            EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
        })
        .click("Return to Reports")
        .on("creports")
        .click("Return to Main Screen");
    // The queued steps run during this call. They hold references to the office and the driver, so
    // both must outlive it.
    driver.run([&] { ReportsMenu({office.session(), driver.window()}).run(); });

    ReportOffice larkmoor;
    driver.on("creports")
        .then([&] {
            const QStringList shown = captions(driver);
            EXPECT_THAT(shown, Not(Contains("Monthly Payments")));
            EXPECT_THAT(shown, Contains("Payment Transaction File"));
        })
        .click("Return to Main Screen");
    driver.run([&] { ReportsMenu({larkmoor.session(), driver.window()}).run(); });
}

TEST(ReportsMenu, PrintsAReportAndCopiesItsTableToAWorkbook)
{
    ReportOffice office;
    QTemporaryDir folder;
    ScreenDriver driver;
    // The slash at the end is part of the chosen folder, and the file name expected in the
    // question below has just one slash before it.
    driver.outside().willChooseFolder(folder.path() + "/");
    // Export is chosen before the report. The report is still previewed first, and the question
    // about the saved file comes once the preview is closed.
    driver.on("creports")
        .click("Export to Excel")
        .click("Total Agreements")
        .on("preview")
        .then([&] {
            const QStringList pages = previewed(driver, folder.filePath("total.pdf"));
            ASSERT_EQ(pages.size(), 1);
            EXPECT_TRUE(pages[0].contains("Total Agreements by Entry Year"));
            EXPECT_TRUE(pages[0].contains(QRegularExpression("Entry Year +Parcels +Delinquent +Down Payment")));
            // The three parcels of 2024 are P-1, P-2 and T-1: 1,200.00 + 100.00 = 1,300.00, less
            // 300.00 down, leaves 1,000.00.
            EXPECT_TRUE(pages[0].contains(QRegularExpression("2024 +3 +1,300.00 +300.00 +1,000.00")));
            // The pending contract 1004 is not in the totals: 300.00 + 1,300.00 + 500.00 =
            // 2,100.00 on 1 + 3 + 1 = 5 parcels.
            EXPECT_TRUE(pages[0].contains(QRegularExpression("Totals +5 +2,100.00 +600.00 +1,500.00")));
            EXPECT_TRUE(pages[0].contains("Page 1 of 1"));
        })
        .key(Qt::Key_Escape)
        .answer("No", "File exported to " + folder.path() + "/TotalAgreements.xls.  Open file now?")
        .on("creports")
        .then([&] {
            EXPECT_EQ(driver.outside().folderPrompts.back().title,
                      "Save Excel File: Browse to the location to save the exported Excel file.");
        })
        .click("Return to Main Screen");
    driver.run([&] { ReportsMenu({office.session(), driver.window()}).run(); });
    // Row 0 holds field names instead of the printed headings, row 1 is 2023 and row 2 is 2024.
    // Python shows 1300.0 rather than '1,300.00' because the cells hold numbers, not formatted
    // text.
    EXPECT_EQ(python("import sys, xlrd\n"
                     "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                     "print(s.row_values(0)); print(s.row_values(2))",
                     {folder.filePath("TotalAgreements.xls")}),
              "['entry_yr', 'the_count', 'Tdel', 'Tdwn', 'Towd']\n[2024.0, 3.0, 1300.0, 300.0, 1000.0]");
    // The question was answered with No, so the workbook must not have been opened.
    EXPECT_TRUE(driver.outside().opened.empty());
}

// Return in the date field has to do the work of OK: the script never clicks that button, and the
// next screen must already be the preview.
TEST(ReportsMenu, ADateTypedAndEnterRunsTheReport)
{
    ReportOffice office;
    QTemporaryDir folder;
    ScreenDriver driver;
    driver.on("creports")
        .click("Arrears Report")
        .on("cparam")
        .type("the_date", "03/10/2026")
        .key(Qt::Key_Return)
        .on("preview")
        .then([&] {
            const QStringList pages = previewed(driver, folder.filePath("arrears.pdf"));
            ASSERT_EQ(pages.size(), 1);
            EXPECT_TRUE(pages[0].contains("due on or before 03/10/2026"));
        })
        .key(Qt::Key_Escape)
        .on("creports")
        .click("Return to Main Screen");
    driver.run([&] { ReportsMenu({office.session(), driver.window()}).run(); });
}

TEST(ReportsMenu, PaidInFullPrintsWithoutThePromptAndTheButtonsNeverShownDoTheirWork)
{
    ReportOffice office;
    QTemporaryDir folder;
    ScreenDriver driver;
    // Printing to a file in the temporary folder keeps the test away from any real printer.
    driver.outside().defaultPrinter = folder.filePath("default-printer.pdf");
    driver.on("creports")
        .click("Paid In Full Agreements")
        .on("preview")
        .click("Print")
        .then([&] {
            // Exactly one document must have gone straight to the default printer.
            EXPECT_EQ(driver.outside().printedWithoutPrompt.size(), 1U);
            EXPECT_TRUE(driver.outside().printed.empty()) << "no printer prompt";
        })
        .key(Qt::Key_Escape)
        .on("creports")
        .then([&] { pressHidden(driver, "Agreement Master"); })
        .on("preview")
        .then([&] {
            const QStringList pages = previewed(driver, folder.filePath("master.pdf"));
            ASSERT_FALSE(pages.isEmpty());
            // Joining the pages lets positions be compared even when two contracts stand on
            // different pages.
            const QString page = pages.join('\n');
            // Every contract, by contract number, the pending one too.
            EXPECT_LT(page.indexOf("1001"), page.indexOf("1002"));
            // Here 1004 comes before 1005 although it was entered two years later, unlike in the
            // listing by entry.
            EXPECT_LT(page.indexOf("1004"), page.indexOf("1005"));
        })
        .key(Qt::Key_Escape)
        .on("creports")
        .then([&] { pressHidden(driver, "Principle Status (unfinished)"); })
        .answer("OK", "Not finished.  (questions)")
        .on("creports")
        .click("Return to Main Screen");
    driver.run([&] { ReportsMenu({office.session(), driver.window()}).run(); });
}

// The payment summaries refuse before they ask for dates while the office has no G/L codes; codes left empty on the
// G/L Codes screen are codes all the same.
TEST(ReportsMenu, ThePaymentSummariesRefuseWithoutTheCodesBeforeTheirDates)
{
    ReportOffice office;
    ScreenDriver driver;
    // The codes are inserted while the menu is open, and the same button must then work, so the
    // menu has to look for them at each click and not just when it opens.
    driver.on("creports")
        .click("Payment Summary Report by Interest Date")
        .answer("OK", "You must enter the G/L codes from the Aministrations screen in order to run this report.")
        .on("creports")
        .click("Payment Summary Report by Entry Date")
        .answer("OK", "You must enter the G/L codes")
        .on("creports")
        .then([&] { office.db().insert(tables::glcode, {.id = 1}); })
        .click("Payment Summary Report by Interest Date")
        .on("c2param")
        .click("Cancel")
        .on("creports")
        .click("Return to Main Screen");
    driver.run([&] { ReportsMenu({office.session(), driver.window()}).run(); });
    const auto& shown = driver.outside().shown;
    // The date screen came up once, for the click after the codes were there; the two refused
    // clicks never reached it.
    EXPECT_EQ(std::ranges::count_if(shown, [](const auto& each) { return each.name == "c2param"; }), 1);
}

TEST(ReportsMenu, ArrearsAndNoticesAskFirstAndStopOnCancel)
{
    ReportOffice office;
    QTemporaryDir folder;
    ScreenDriver driver;
    driver.on("creports")
        .click("Default Notices")
        .on("cdefaultdate")
        .click("Cancel")
        .on("creports")
        .click("Arrears Report")
        .on("cparam")
        .click("OK")
        .on("preview")
        .then([&] {
            const QStringList pages = previewed(driver, folder.filePath("arrears.pdf"));
            ASSERT_EQ(pages.size(), 1);
            EXPECT_TRUE(pages[0].contains("Installments due on or before 03/10/2026"));
            // The columns are next due date, last payment date, last payment number, contract and
            // name. Instalment 2 was the last one paid, so the third, of 04/30/2024, is due.
            EXPECT_TRUE(pages[0].contains(QRegularExpression("04/30/2024 +03/01/2025 +2.00 +1001 +ABBOTT +JANE")));
            // BAKER never paid, so the last payment date is blank and the number 0.00 follows the
            // due date directly.
            EXPECT_TRUE(pages[0].contains(QRegularExpression("07/31/2025 +0.00 +1002 +BAKER +TOM")));
            // ABBOTT's 840.00 and BAKER's 500.00 make 1,340.00; the 1.00 stored on ABBOTT's
            // contract plays no part.
            EXPECT_TRUE(pages[0].contains(QRegularExpression("Contracts in arrears +1,340.00")));
        })
        .key(Qt::Key_Escape)
        .on("creports")
        .click("Default Notices")
        .on("cdefaultdate")
        .type("iMonthSkip", "0")
        .key(Qt::Key_Tab)
        .click("OK")
        .on("preview")
        .then([&] {
            // One letter per contract, each on its own page.
            const QStringList pages = previewed(driver, folder.filePath("default.pdf"));
            // Skipping 0 months leaves the cut-off at the date itself, and by then both contracts
            // are due. Ten months back only ABBOTT would be.
            ASSERT_EQ(pages.size(), 2);
            EXPECT_TRUE(pages[0].contains("Dear JANE ABBOTT:"));
            // The letter asks for what the whole contract owes, over both parcels.
            EXPECT_TRUE(pages[0].contains("$840.00"));
            EXPECT_TRUE(pages[1].contains("Dear TOM BAKER:"));
            // With no payment to speak of, the sentence about the last one must be left out.
            EXPECT_FALSE(pages[1].contains("last payment we received"));
        })
        .key(Qt::Key_Escape)
        .on("creports")
        .click("Return to Main Screen");
    driver.run([&] { ReportsMenu({office.session(), driver.window()}).run(); });
    const auto& shown = driver.outside().shown;
    // One preview for the arrears and one for the notices: the cancelled request opened none.
    EXPECT_EQ(std::ranges::count_if(shown, [](const auto& each) { return each.name == "preview"; }), 2);
}

} // namespace
} // namespace velkor::testing
