/*
 * Prints notices, reports, receipts and agreements from the review screens and checks their text
 * as read back from a PDF. NoticeOffice stores three contracts with known figures, and each test
 * queues its steps on a ScreenDriver before loop() runs them. When a preview is open, previewed()
 * saves its document and returns the text on one line for matching. In these tests Kestrow's
 * contracts open on the detail screen and those of the other offices on the quick screen. A
 * preview or prompt has to be closed before the script can go on with the screen beneath it.
 */
#include "print/screens/preview_screen.h"
#include "review/screens/contract_loop.h"
#include "support/contract_loop.h"
#include "support/pdf_text.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::HasSubstr;

/// Contract 1001 of one parcel owing 1000.00 for 2025, of which instalment 1 paid 100.00 on 10 February; today is
/// 2 May. Contract 1002 belongs to AARON, and 1003 is not executed yet.
struct NoticeOffice {
    // The date given to the office is the "today" that the date prompts offer and the reports
    // count to, so the expected dates and months of interest depend on it.
    explicit NoticeOffice(const QString& county) : office(county, QDate(2026, 5, 2))
    {
        office.setCommon({{"countyname", "Treasurer of the Town"},
                          {"countyphon", "555-0142"},
                          {"penalty", 0.10_dec},
                          {"let_name1", "ANN SMITH"}});
        const WorkingCopy copy = office.contractOwing({1000_usd});
        // The payment and the tax line below must carry this parcel number as well as the contract
        // number to belong to contract 1001.
        const QString parcel = copy.temp_prop[0].parcel_no;
        // The payment is written straight into the history instead of being posted. The final
        // notice must take its balance of 900.00 from this line.
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = "1001",
                                                        .parcel_no = parcel,
                                                        .pmnt = PaymentNumber(1),
                                                        .cash_rcpt_ = "Timely Payment",
                                                        .rcpt_dt = QDate(2026, 2, 10),
                                                        .prin_rcvd = 100_usd,
                                                        .tot_rcvd = 100_usd,
                                                        .balance_du = 900_usd});
        office.db().insert(
            tables::amtsowed,
            TaxLine{
                .ctl_no = "1001", .parcel_no = parcel, .yr_owed = 2025, .tax_owed = 1000_usd, .tot_by_yr_ = 1000_usd});
        (void)office.contractOwing({50_usd}, "1002");
        (void)office.contractOwing({70_usd}, "1003");
        // The empty filter matches all three contracts, so this has to come before the update of
        // 1002, whose owner it would otherwise overwrite.
        office.db().set(tables::contract, {}, {{"owner", "DOE, JANE"}});
        office.db().set(tables::contract, {"ctl_no = '1002'", {}}, {{"last_name", "AARON"}, {"owner", "AARON, JANE"}});
        // An invalid execution date makes 1003 pending. It is there to show that the detail
        // screen's contract list includes pending contracts.
        office.db().set(tables::contract, {"ctl_no = '1003'", {}}, {{"execution_", QDate()}});
    }

    void loop(ScreenDriver& driver) { driveContractLoop(driver, office.session()); }

    /// What the preview showing prints, as pdftotext reads it.
    std::string previewed(ScreenDriver& driver)
    {
        // If another screen is active the result is an empty string, so the text checks fail with
        // a message where a null pointer would crash the test.
        auto* preview = dynamic_cast<PreviewScreen*>(driver.active());
        if (!preview)
            return {};
        // Each call writes to the same name, so the file holds the latest preview. The folder is
        // removed together with the fixture.
        const QString pdf = folder.path() + "/previewed.pdf";
        preview->document().saveAsPdf(pdf);
        // Joining the pages and reducing each run of white space to one blank lets an expected
        // text span lines, table columns or pages.
        return pdfPages(pdf).join('\n').simplified().toStdString();
    }

    TestOffice office;
    QTemporaryDir folder;
};

// The notice is printed once with a typed date, then cancelled at the prompt, and the two other
// papers follow. After Cancel the script expects the quick screen at once, with no preview
// between.
TEST(NoticeButtons, TheQuickScreenPrintsEachNoticeAndCancelInTheDatePromptPrintsNothing)
{
    NoticeOffice office("ORVALE VILLAGE");
    // As the down payment left it: postings do not move the stored next due date.
    office.office.db().set(tables::contract, {"ctl_no = '1001'", {}}, {{"next_due_d", QDate(2026, 2, 28)}});
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Final Default Notice")
        .on("cparam")
        .type("the_date", "06/01/2026")
        .click("OK")
        .on("preview")
        .then([&] {
            const std::string text = office.previewed(driver);
            // The date typed in the prompt is printed in place of the office's own date of
            // 05/02/2026.
            EXPECT_THAT(text, HasSubstr("06/01/2026"));
            EXPECT_THAT(text, HasSubstr("FINAL NOTICE OF DEFAULT, installment agreement 1001"));
            EXPECT_THAT(text, HasSubstr("The unpaid balance of the agreement is $900.00."))
                << "the history's, not the stored";
            EXPECT_THAT(text, HasSubstr("the installment that fell due on 03/31/2026 has not been paid."))
                << "installment 1 of 02/28/2026 was paid on 02/10/2026";
            EXPECT_THAT(text, HasSubstr("Please contact me at 555-0142 should you have any questions."));
        })
        .click("Close")
        .on("clook")
        .click("Final Default Notice")
        .on("cparam")
        .click("Cancel")
        .on("clook")
        .click("DLQT Notice")
        .on("cparam")
        .click("OK") // today's date, as the prompt offers it
        .on("preview")
        .then([&] {
            const std::string text = office.previewed(driver);
            EXPECT_THAT(text, HasSubstr("Treasurer of the Town"));
            // The owner is stored as "DOE, JANE" and printed with the first name in front.
            EXPECT_THAT(text, HasSubstr("URGENT Dear JANE DOE, An audit of our Installment files"));
            EXPECT_THAT(text, HasSubstr("agreement dated 01/15/2026 (copy enc)"));
            EXPECT_THAT(text, HasSubstr("This agreement MUST become current by 05/02/2026."));
            EXPECT_THAT(text, HasSubstr("Sincerely, ______________________________ ANN SMITH"));
        })
        .click("Close")
        .on("clook")
        .click("Defaulted Report")
        .on("preview")
        .then([&] {
            // 3 months at 1 % of 900.00 is 27.00; the penalty 10 % of 927.00; all the principal paid falls to 2025.
            const std::string text = office.previewed(driver);
            EXPECT_THAT(text, HasSubstr("balance 900.00 principal paid to date 100.00"));
            EXPECT_THAT(text, HasSubstr("Interest for 3 months to 05/02/2026: 27.00 penalty 92.70"));
            // The row for 2025 ends with the 100.00 of principal paid and the 27.00 of interest
            // worked out above.
            EXPECT_THAT(text, HasSubstr("2025 1,000.00 0.00 100.00 27.00"));
        })
        .click("Close")
        .on("clook")
        .leaveReview();
    office.loop(driver);
    // The three are the first final notice, the DLQT notice and the Defaulted Report; the
    // cancelled notice adds none.
    EXPECT_EQ(std::ranges::count(driver.outside().shown, QString("preview"), &TestOutside::Shown::name), 3);
}

TEST(ReviewDocuments, WendmereAndBrackwaterAgreementsReprintedFromTheQuickScreenListTheStoredTaxesOwed)
{
    struct Case {
        const char* county;
        int pages;   ///< the agreement's layouts, each previewed in turn
        int taxPage; ///< the one that lists the taxes
    };
    // Pages are counted from 0, so Wendmere lists the taxes on the first of its 2 previews and
    // Brackwater on the second of its 6.
    for (const Case c : {Case{"WENDMERE COUNTY", 2, 0}, Case{"VILLAGE OF BRACKWATER", 6, 1}}) {
        SCOPED_TRACE(c.county);
        NoticeOffice office(c.county);
        ScreenDriver driver;
        driver.findContract("1001").on("clook").click("agr_rpt");
        for (int page = 0; page < c.pages; ++page) {
            driver.on("preview");
            if (page == c.taxPage) {
                // This runs later, inside office.loop, when the for loop over the pages has ended.
                // It may use office and driver, which are still alive then, but must not refer to
                // page.
                driver.then([&] { EXPECT_THAT(office.previewed(driver), HasSubstr("tax year 2025: tax 1,000.00")); });
            }
            // Escape closes the current layout, and the next one is then previewed; after the last
            // the quick screen is back.
            driver.key(Qt::Key_Escape);
        }
        driver.on("clook").leaveReview();
        office.loop(driver);
    }
}

TEST(ReviewPapers, FenmarksReceiptIsItsTransmittalReportAndThePaymentsMadeNameTheirContract)
{
    NoticeOffice office("FENMARK COUNTY");
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Print Receipt")
        .on("preview")
        .then([&] {
            const std::string text = office.previewed(driver);
            EXPECT_THAT(text, HasSubstr("Monthly Installment Transmittal Status Report Contract 1001 JANE DOE"));
            // The instalment number 1 is printed with two decimals, followed by the date, the text
            // and the amount of the stored payment.
            EXPECT_THAT(text, HasSubstr("1.00 02/10/2026 Timely Payment 100.00"));
        })
        .click("Close")
        .on("clook")
        .click("Contract payments Made")
        .on("clooksum")
        .click("Print Payments")
        .on("preview")
        .then([&] {
            const std::string text = office.previewed(driver);
            EXPECT_THAT(text, HasSubstr("Contract Payments Made Contract 1001 JANE DOE"));
        })
        .click("Close")
        .on("clooksum")
        .click("Close this window")
        .on("clook")
        .leaveReview();
    office.loop(driver);
}

// Goes through the detail screen in one visit: the worksheet, a final notice, a cancelled DLQT
// prompt, and then the list that moves to another contract.
TEST(NoticeButtons, TheDetailScreenPrintsTheWorksheetAndKestrowsFinalNoticeAndListsEveryContract)
{
    NoticeOffice office("KESTROW TOWN");
    ScreenDriver driver;
    driver.findContract("1001")
        .on("detaillookup")
        .then([&] {
            auto* pages = driver.find<QTabWidget>("pages");
            // Index 1 is the second tab. It is opened with a mouse click on the tab bar, as a user
            // would, before the worksheet button is used.
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
        })
        .click("Payment Worksheet")
        .on("preview")
        .then([&] {
            const std::string text = office.previewed(driver);
            EXPECT_THAT(text, HasSubstr("INSTALLMENT PAYMENT WORKSHEET"));
            // Amounts on the worksheet have a dollar sign and no thousands separator, unlike the
            // 1,000.00 of the Defaulted Report.
            EXPECT_THAT(text, HasSubstr("2025 $1000.00 $0.00 $0.00 $1000.00"));
        })
        .click("Close")
        .on("detaillookup")
        .click("Final Default Notice")
        .on("cparam")
        .click("OK")
        .on("preview") // Kestrow's notice is previewed as every other office's
        .then([&] {
            const std::string text = office.previewed(driver);
            EXPECT_THAT(text, HasSubstr("FINAL NOTICE OF DEFAULT, installment agreement 1001"));
            // OK was clicked without typing a date, so the notice carries the office's today.
            EXPECT_THAT(text, HasSubstr("05/02/2026"));
        })
        .click("Close")
        .on("detaillookup")
        .click("DLQT Notice")
        .on("cparam")
        .click("Cancel")
        .on("detaillookup")
        .then([&] {
            auto* list = driver.find<QComboBox>("rapidDetail");
            EXPECT_EQ(list->count(), 0) << "nothing is read before the list is opened";
            // Opening the list is what fills it, so it is opened and closed again by hand before
            // the count. The pending events are then handled and the window made active again, so
            // that the script can go on with the screen.
            list->showPopup();
            list->hidePopup();
            QApplication::processEvents();
            list->window()->activateWindow();
            // The three are 1001, 1002 and the unexecuted 1003.
            EXPECT_EQ(list->count(), 3) << "pending contracts too";
        })
        .choose("rapidDetail", "AARON   1002")
        .on("detaillookup")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("last_name")->text(), "AARON"); })
        .click("Return")
        .on("csearch")
        .click("Return to Previous Screen");
    office.loop(driver);
}

} // namespace
} // namespace velkor::testing
