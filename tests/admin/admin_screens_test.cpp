/*
 * Drives the administration screens as a user would and checks what ends up on screen and in the
 * database. A test first fills the office's tables, then records a script on the driver: the
 * screen expected next, what is typed and clicked, and the answer to each message. Nothing of the
 * script happens until driver.run opens the screen, so values are read inside then steps while it
 * is open, and after run once it has closed. Messages are matched by a part of their text, and a
 * refused entry is followed by naming the screen again.
 */
#include "admin/overpaid_contract.h"
#include "admin/screens/admin_menu.h"
#include "admin/screens/fenmark_screen.h"
#include "admin/screens/parcel_number_screen.h"
#include "admin/screens/settings_screens.h"
#include "admin/screens/table_browser.h"
#include "print/screens/preview_screen.h"
#include "shell/settings.h"
#include "support/pdf_text.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::ScreenDriver;
using testing::TestOffice;

// The office is declared before the driver, so the driver is destroyed first, while the office it
// worked on still exists.
class AdminScreens : public ::testing::Test {
protected:
    // The county decides the Profile, so a derived fixture can choose it here. The password is
    // stored before any screen opens, because deleting and editing are refused without it.
    explicit AdminScreens(const QString& county = "LARKMOOR COUNTY") : office(county)
    {
        storeSetting(office.session(), setting::servicePassword, "SERVICE");
    }

    Desk desk() { return {office.session(), driver.window()}; }

    // Adds one payment line, all of it principal. The parcel number is built from the contract
    // number, "1.1-1-12" for contract 12, and every line has payment number 1, so lines of one
    // contract differ only by amount and stored order.
    void payment(const QString& ctl_no, Money total)
    {
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = ctl_no,
                                                        .parcel_no = "1.1-1-" + ctl_no,
                                                        .pmnt = PaymentNumber(1),
                                                        .prin_rcvd = total,
                                                        .tot_rcvd = total});
    }

    [[nodiscard]] QStringList tileCaptions() const
    {
        QStringList captions;
        for (const QPushButton* each : driver.active()->findChildren<QPushButton*>()) {
            // Asks whether the button would show if the screen does, so the answer depends on the
            // button and its parents within the screen and not on the window itself.
            if (each->isVisibleTo(driver.active()))
                captions << each->text();
        }
        return captions;
    }

    // The row is -1 when nothing is selected.
    [[nodiscard]] int currentRow() const { return driver.find<QTableView>("rows")->currentIndex().row(); }

    TestOffice office;
    ScreenDriver driver;
};

// Contract 7 exists and is also the last number issued, so leaving the box untouched would bring
// up the "has been used" message if that number were not exempt. " 12 " is refused although the
// stored number has no blanks. The number stays 7 after No and becomes 500 after Yes, while rate
// and penalty are stored on leaving the box, without a question.
TEST_F(AdminScreens, TheLastContractNumberIsCheckedWhenLeftAndStoredOnlyAfterTheQuestion)
{
    office.db().insert(tables::contract, {.ctl_no = "12"});
    office.db().insert(tables::contract, {.ctl_no = "7"});
    office.setCommon({{"contract", "7"}});
    driver.on("cadmin")
        .key(Qt::Key_Tab) // leaving the last number issued, untouched, is no mistake
        .then([&] {
            const QStringList captions = tileCaptions();
            // The six numbers are boxes; the hidden Data Update and Fenmark's button are not shown.
            EXPECT_EQ(captions.size(), 31 - 6 - 2);
            EXPECT_FALSE(captions.contains("Fenmark Functions"));
            EXPECT_FALSE(captions.contains("Data Update"));
        })
        .type("contract", " 12 ")
        .key(Qt::Key_Tab)
        .answer("OK", "This contract number has been used. Please enter another.")
        .on("cadmin")
        .click("saveContract")
        .answer("No", "Are you sure you want to set the next contract number?")
        .on("cadmin")
        .then([&] { EXPECT_EQ(office.common().contract, "7"); })
        .type("contract", "500")
        .click("saveContract")
        .answer("Yes", "Are you sure")
        .answer("OK", "Next contract number updated.")
        .on("cadmin")
        .type("rate", "abc")
        .key(Qt::Key_Tab)
        .answer("OK", "not")
        .on("cadmin")
        .type("rate", "9.5")
        .key(Qt::Key_Tab)
        .type("penalty", "5")
        .key(Qt::Key_Tab)
        .answer("OK", "does not fit")
        .on("cadmin")
        .click("Exit Screen");
    driver.run([&] { cadmin(desk()); });
    EXPECT_EQ(office.common().contract, "500");
    EXPECT_EQ(office.common().rate, 9.5_dec);
    // The refused 5 was never stored, so the penalty is still zero.
    EXPECT_EQ(office.common().penalty, Decimal());
}

// The number stays in its box after the deletion, so the second click asks for the same contract
// again: the password is taken first, and then the contract is not found. The payment line is not
// lost but is counted in dpayhist afterwards.
TEST_F(AdminScreens, DeletingAContractTakesTheServicePassword)
{
    office.db().insert(tables::contract, {.ctl_no = "12"});
    payment("12", 10.00_usd);
    driver.on("cadmin")
        .type("contract_to_delete", " 12")
        .click("Delete a Contract")
        .on("pword")
        .type("Password", "SERVICE")
        .key(Qt::Key_Return)
        .answer("OK", "Contract Deleted. A backup has been made.")
        .on("cadmin")
        .click("Delete a Contract")
        .on("pword")
        .type("Password", "SERVICE")
        .key(Qt::Key_Return)
        .answer("OK", "contract not found")
        .on("cadmin")
        .click("Exit Screen");
    driver.run([&] { cadmin(desk()); });
    EXPECT_EQ(office.db().count(tables::contract), 0);
    EXPECT_EQ(office.db().count(tables::dpayhist), 1);
}

// Contract numbers are text, so the five sort as 100, 12, 120, 19, 2. Seeking 13 passes 120, since
// "2" comes before "3" in the second place, and lands on 19 with 2 below it. The later steps count
// on 19 then being row 0 and 2 being row 1.
TEST_F(AdminScreens, ThePaymentBrowserFindsByTextOrderAndChangesCellsOnlyBehindThePassword)
{
    for (const char* number : {"19", "12", "120", "2", "100"})
        payment(number, 10.00_usd);
    // Reads the line back with deleted ones included, as the last argument asks; otherwise at(0)
    // would throw once contract 2's line is marked deleted.
    const auto stored = [&](const QString& ctl_no) {
        return office.db().select(tables::payhist, {{"ctl_no = ?", {ctl_no}}, "recno", 1, true}).at(0);
    };
    driver.on("brow_payhist")
        .then([&] {
            ASSERT_EQ(driver.rows("rows"), 5);
            EXPECT_EQ(driver.cell("rows", 0, 1), "100");
        })
        .type("Contract # to find", "12")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.cell("rows", currentRow(), 1), "12"); })
        .type("Contract # to find", "13")
        .key(Qt::Key_Tab)
        .then([&] {
            EXPECT_EQ(driver.cell("rows", currentRow(), 1), "19");
            EXPECT_EQ(driver.cell("rows", currentRow() + 1, 1), "2");
        })
        .clickCell("rows", 0, 5, true)
        .keys("55")
        .key(Qt::Key_Return)
        .answer("OK", "Bad Password")
        .on("brow_payhist")
        .clickCell("rows", 0, 0)
        .answer("OK", "Bad Password")
        .on("brow_payhist")
        .then([&] {
            EXPECT_EQ(stored("19").tot_rcvd, 10.00_usd);
            EXPECT_FALSE(stored("19").deleted);
        })
        .type("Password", "service")
        .clickCell("rows", 0, 5, true)
        .keys("abc")
        .key(Qt::Key_Return)
        .answer("OK", "\"abc\" is not an amount")
        .on("brow_payhist")
        .clickCell("rows", 0, 5, true)
        .keys("55")
        .key(Qt::Key_Return)
        .clickCell("rows", 1, 0)
        .then([&] {
            EXPECT_EQ(stored("19").tot_rcvd, 55.00_usd);
            EXPECT_TRUE(stored("2").deleted);
            // The deleted line is still in the table but not in the count: five lines less one. A
            // second click on the same cell takes the mark away again.
            EXPECT_EQ(office.db().count(tables::payhist), 4);
        })
        .clickCell("rows", 1, 0)
        .then([&] { EXPECT_FALSE(stored("2").deleted); })
        .click("Return to Previous Screen");
    driver.run([&] { browsePayments(desk()); });
}

// The lines are stored in the order 12, 120, 12, so a browser that did not filter would show three
// rows, and Next Line would stop at 20.00. At the last line of the contract Next Line stays where
// it is.
TEST_F(AdminScreens, FromTheReviewThePaymentBrowserShowsOneContractsLinesDeletedOnesIncluded)
{
    payment("12", 10.00_usd);
    payment("120", 20.00_usd);
    payment("12", 30.00_usd);
    // Amounts are stored as hundredths, so 30.00 is 3000 in SQL. The line is only marked deleted,
    // which is why the browser still lists it with "Yes".
    office.db().remove(tables::payhist, {"tot_rcvd = 3000"});
    driver.on("brow_payhist")
        .then([&] {
            ASSERT_EQ(driver.rows("rows"), 2);
            EXPECT_EQ(driver.cell("rows", 0, 5), "10.00");
            EXPECT_EQ(driver.cell("rows", 1, 0), "Yes");
        })
        .click("Edit Selected Line")
        .answer("OK", "Bad Password")
        .on("brow_payhist")
        .type("Password", "SERVICE")
        .click("Edit Selected Line")
        .on("payhist_editor")
        .type("cash_rcpt_", "Corrected")
        .key(Qt::Key_Tab)
        .click("Next Line")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("tot_rcvd")->text(), "30.00"); })
        .click("Next Line") // the other contract's line is not among them
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("tot_rcvd")->text(), "30.00"); })
        .click("Close")
        .on("brow_payhist")
        .click("Return to Previous Screen");
    driver.run([&] { browsePayments(desk(), " 12 "); });
    EXPECT_EQ(office.lines("12").at(0).cash_rcpt_, "Corrected");
}

// Contract 12 is deleted before the browser opens, and the search must find it all the same. For
// 13 the text order is 100, 12, 120, 19, so the next one is 19. The number stands in column 2
// here, not in column 1 as in the payment browser.
TEST_F(AdminScreens, TheContractBrowserFindsTheTrimmedNumberOrTheNextInTextOrder)
{
    for (const char* number : {"120", "12", "100", "19"})
        office.db().insert(tables::contract, {.ctl_no = number});
    office.db().remove(tables::contract, {"ctl_no = '12'"});
    driver.on("brow_contract")
        .type("Contract # to find", "  12 ")
        .key(Qt::Key_Tab)
        .then([&] {
            EXPECT_EQ(driver.cell("rows", currentRow(), 2), "12");
            EXPECT_EQ(driver.cell("rows", currentRow(), 0), "Yes");
        })
        .type("Contract # to find", "13")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.cell("rows", currentRow(), 2), "19"); })
        .click("Return to Previous Screen");
    driver.run([&] { browseContracts(desk()); });
}

// B is stored before A, yet B is expected in row 1, so the rows run by parcel number and not by
// stored order. The deleted row must stay in its place with its mark set, while the count no
// longer includes it.
TEST_F(AdminScreens, TheParcelBrowserDeletesTheHighlightedRowAndKeepsItOnView)
{
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "12", .parcel_no = "B"});
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "12", .parcel_no = "A"});
    driver.on("brow_prop")
        .clickCell("rows", 1, 1)
        .click("Delete Highlited item")
        .then([&] {
            EXPECT_EQ(driver.cell("rows", 1, 1), "B");
            EXPECT_EQ(driver.cell("rows", 1, 0), "Yes");
            EXPECT_EQ(office.db().count(tables::prop_det), 1);
        })
        .click("Return to Previous Screen");
    driver.run([&] { browseParcels(desk()); });
}

// Contracts 12 and 120 both hold a parcel OLD, so a change that matched too widely would show in
// the final count: just the one of contract 120 may be left. The message also tells how many rows
// were changed.
TEST_F(AdminScreens, ChangingAParcelNumberListsTheNewOneAndRefusesAnEmptyChoice)
{
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "12", .parcel_no = "OLD"});
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "120", .parcel_no = "OLD"});
    driver.on("changeparcelnumbers")
        .type("Contract number:", " 12 ")
        .click("Search Contract Number")
        .type("New parcel number:", "NEW")
        .click("Change Parcel Number")
        .answer("OK", "Choose the parcel")
        .on("changeparcelnumbers")
        .then([&] { driver.find<QListWidget>("parcels")->setCurrentRow(0); })
        .click("Change Parcel Number")
        .answer("OK", "Parcel number updated.\n\nParcel OLD of contract 12 is now NEW: 1 parcel row")
        .on("changeparcelnumbers")
        .then([&] { EXPECT_EQ(driver.find<QListWidget>("parcels")->item(0)->text(), "NEW"); })
        // A contract typed over after the search holds no such parcel: nothing changes, and that is said.
        .type("Contract number:", "13")
        .type("New parcel number:", "NEWER")
        .then([&] { driver.find<QListWidget>("parcels")->setCurrentRow(0); })
        .click("Change Parcel Number")
        .answer("OK", "No parcel number was changed: contract 13 holds no parcel NEW.")
        .on("changeparcelnumbers")
        .click("Quit");
    driver.run([&] { changeparcelnumbers(desk()); });
    EXPECT_EQ(office.db().count(tables::prop_det, {"parcel_no = 'OLD'"}), 1);
}

// One script covers two openings of the same screen, the first closed by Quit and the second by
// Save and Quit. The check between the two calls proves that Quit stored nothing; the code is then
// held without the blanks typed around it. Row 2 is the interest code.
TEST_F(AdminScreens, LedgerCodesAreStoredBySaveAndQuitAndNotByQuit)
{
    driver.on("glcodes")
        .type("Interest:", "  4000-10 ")
        .click("Quit")
        .on("glcodes")
        .type("Interest:", "  4000-10 ")
        .click("Save and Quit");
    driver.run([&] {
        openLedgerCodes(desk());
        EXPECT_EQ(office.db().first(tables::glcode, {"id = 2"})->glcode, "");
        openLedgerCodes(desk());
    });
    EXPECT_EQ(office.db().first(tables::glcode, {"id = 2"})->glcode, "4000-10");
}

// The first opening closes without a question because nothing was altered. In the second the name
// is altered and the question refused. The whole record is compared at the end, so a change to any
// of its fields would be noticed.
TEST_F(AdminScreens, DataPathsUnchangedCloseWithoutAQuestionAndNoKeepsTheRecord)
{
    const Workstation before = office.session().workstation();
    driver.on("cord_set")
        .click("Save Changes and Exit")
        .on("cord_set")
        .type("Name", "Annex")
        .click("Save Changes and Exit")
        .answer("No", "Do you want to update the data paths and exit the program?")
        .answer("OK", "No changes have been made to the data paths.");
    driver.run([&] {
        openDataPaths(desk());
        openDataPaths(desk());
    });
    EXPECT_EQ(office.session().workstation(), before);
}

// The test turns debugging on by hand, so that opening the screen has something to turn off. The
// box's caption names its present state: it is found as "Debug Off" before the click that turns
// debugging on, and as "Debug On" before the click that turns it off again.
TEST_F(AdminScreens, TheStatusBarSaysDebuggingIsOnOnlyWhileItIs)
{
    office.session().debugging = true;
    driver.window().setStatus("Debugging is on: no log-in, every privilege, scratch tables kept.");
    const auto said = [&] { return driver.window().status(); };
    driver.on("cord_set")
        .then([&] { EXPECT_EQ(said(), "") << "the folder screen turns debugging off"; })
        .then([&] { driver.find<QCheckBox>("Debug Off")->click(); }) // the box is wider than its words
        .then([&] { EXPECT_TRUE(said().startsWith("Debugging is on")); })
        .then([&] { driver.find<QCheckBox>("Debug On")->click(); })
        .then([&] { EXPECT_EQ(said(), ""); })
        .click("Save Changes and Exit");
    driver.run([&] { openDataPaths(desk()); });
    EXPECT_FALSE(office.session().debugging);
}

// One box loses its column and must be disabled with a hint in place of a value, while undlimit,
// whose column is still there, stays usable. The screen behind Town Information is refused as a
// whole.
TEST_F(AdminScreens, AnOfficeWithoutTheUpgradedColumnsIsToldToUpdate)
{
    // As an office before its special update: the sqlite3 program takes the columns away.
    for (const char* column : {"downpamt", "mailto1"}) {
        QProcess sqlite;
        // Needs the sqlite3 program on the search path. Each run is waited for, so the columns are
        // gone before the screen reads the row, and its error output is shown when it fails.
        sqlite.start("sqlite3", {office.db().path(), QString("ALTER TABLE ccommon DROP COLUMN %1").arg(column)});
        ASSERT_TRUE(sqlite.waitForFinished() && sqlite.exitCode() == 0) << sqlite.readAllStandardError().toStdString();
    }
    driver.on("cadmin")
        .then([&] {
            const auto* box = driver.find<QLineEdit>("downpamt");
            EXPECT_EQ(box->text(), "Please update");
            EXPECT_FALSE(box->isEnabled());
            EXPECT_TRUE(driver.find<QLineEdit>("undlimit")->isEnabled());
        })
        .click("Town Information")
        .answer("OK", "You need to do a special update in order to use this screen.")
        .on("cadmin")
        .click("Exit Screen");
    driver.run([&] { cadmin(desk()); });
}

// A small y is stored as a capital. The x is refused, and the box must go back to N by itself,
// with N still stored at the end.
TEST_F(AdminScreens, SwitchBoxesStoreCapitalsAndRefuseOtherLetters)
{
    driver.on("cspecial")
        .keys("y") // the first box opens with its letter selected, so a letter typed replaces it
        .key(Qt::Key_Tab)
        .type("switch02", "x")
        .key(Qt::Key_Tab)
        .answer("OK", "Enter Y or N")
        .on("cspecial")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("switch02")->text(), "N"); })
        .click("Return to previous screen");
    driver.run([&] { openSpecialFeatures(desk()); });
    EXPECT_EQ(office.common().switch01, "Y");
    EXPECT_EQ(office.common().switch02, "N");
}

// The county is read from the database while the screen is still open, which proves that it is
// written on leaving the box and not on closing. Its mixed letter case must be kept as typed.
TEST_F(AdminScreens, TheInformationScreenWritesEachBoxAsItIsLeftAndKeepsATypedCounty)
{
    office.setCommon({{"county", "fenmark county"}});
    driver.on("cinfo")
        .then([&] { EXPECT_EQ(driver.find<QComboBox>("county")->currentText(), "fenmark county"); })
        .type("county", "VILLAGE OF orvale")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(office.common().county, "VILLAGE OF orvale"); })
        .type("county", "fenmark county")
        .key(Qt::Key_Tab)
        .type("countyname", "Town of Ashby")
        .key(Qt::Key_Tab)
        .type("mailto2", QString(45, 'M'))
        .key(Qt::Key_Tab)
        .click("Save and Close Screen");
    driver.run([&] { openInformation(desk()); });
    EXPECT_EQ(office.common().countyname, "Town of Ashby");
    // 45 letters were typed and 40 are held: text too long for its column is cut without a
    // message, unlike a number that does not fit.
    EXPECT_EQ(office.common().mailto2, QString(40, 'M'));
    EXPECT_EQ(office.common().county, "fenmark county");
}

// The flag starts as true and is cleared only if openDataPaths returns. When the screen ends the
// program, control leaves the function before that line, and the flag is still true after the run.
TEST_F(AdminScreens, ChangedDataPathsAreStoredOnYesAndTheProgramEnds)
{
    bool ended = true;
    // The answer of the folder dialog is prepared before the script runs, ready for when
    // browseUnpaid asks for it.
    driver.outside().willChooseFolder("C:/elsewhere");
    driver.on("cord_set")
        .type("Data Dir", "//server/velkor/cdata\\")
        .click("browseUnpaid")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Unpaid Dir")->text(), "C:/elsewhere"); })
        .type("Unpaid Dir", "  D:/unpaid  ")
        .click("Save Changes and Exit")
        .answer("Yes", "Changes have been made.");
    driver.run([&] {
        openDataPaths(desk());
        ended = false;
    });
    EXPECT_TRUE(ended);
    // The data folder keeps its closing backslash as typed, while the blanks around the unpaid
    // folder are dropped.
    EXPECT_EQ(office.session().workstation().data_dir, "//server/velkor/cdata\\");
    EXPECT_EQ(office.session().workstation().unpaid_dir, "D:/unpaid");
}

// The report is asked for three times over: before any recomputation, when there is nothing to
// print; as the recomputation's own preview; and again after the payments were removed. The last
// one must still show 490.00, which could not be worked out from the payments that are left.
TEST_F(AdminScreens, TheHiddenOverpaymentReportPrintsTheLastRecomputationAgain)
{
    testing::storeOverpaidContract(office.db()); // 490.00 of principal on recomputing

    // The driver's click is not used for these buttons, since they are hidden. The caption must
    // match in full, because "Fix overpayments" is also the start of "Fix overpayments rpt".
    const auto press = [&](const QString& caption) {
        for (auto* each : driver.window().findChildren<QPushButton*>()) {
            if (each->text() == caption) {
                EXPECT_FALSE(each->isVisible()) << caption.toStdString();
                // Queued, so that the current step of the script returns before the click opens a
                // message or a preview that waits for the next step.
                QMetaObject::invokeMethod(each, &QPushButton::click, Qt::QueuedConnection);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
    };
    QTemporaryDir folder;
    // Saves the preview that is open as a PDF and looks for the amount on its first page. The
    // second call writes over the same file, so the folder has to last until the run is over.
    const auto listed = [&] {
        auto* preview = dynamic_cast<PreviewScreen*>(driver.active());
        ASSERT_NE(preview, nullptr);
        preview->document().saveAsPdf(folder.filePath("list.pdf"));
        const QStringList pages = testing::pdfPages(folder.filePath("list.pdf"));
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages[0].contains("490.00")) << pages[0].toStdString();
    };
    driver.on("cfenmark")
        .then([&] { press("Fix overpayments rpt"); })
        .answer("OK", "There is no list of recomputed payments to print yet")
        .on("cfenmark")
        .then([&] { press("Fix overpayments"); })
        .answer("Yes", "This function fixes the distribution of principle & interest")
        .on("preview")
        .then(listed)
        .key(Qt::Key_Escape)
        .answer("OK", "done")
        .on("cfenmark")
        // Printed again as it was worked out, not from the payments as they stand now.
        .then([&] {
            office.db().remove(tables::payhist, {"ctl_no = '900'"});
            press("Fix overpayments rpt");
        })
        .on("preview")
        .then(listed)
        .key(Qt::Key_Escape)
        .on("cfenmark")
        .click("Return to Previous Screen");
    driver.run([&] { cfenmark(desk()); });
}

// The parameter holds the county and whether the Fenmark button is expected. GetParam is static,
// so it can be read here while the base classes are still being built.
class FenmarkAdmin : public AdminScreens, public ::testing::WithParamInterface<std::pair<const char*, bool>> {
protected:
    FenmarkAdmin() : AdminScreens(GetParam().first) {}
};

TEST_P(FenmarkAdmin, FenmarkFunctionsShowForTheProfileWordInAnyCase)
{
    driver.on("cadmin")
        .then([&] {
            EXPECT_EQ(tileCaptions().contains("Fenmark Functions"), GetParam().second);
            // With its ninth button the menu still fits the smallest screen of an office.
            const QSize needed = driver.window().minimumSizeHint();
            // Measured in each case, but the one with the extra button is the tightest.
            EXPECT_LE(needed.width(), 1280);
            EXPECT_LE(needed.height(), 720);
        })
        .click("Exit Screen");
    driver.run([&] { cadmin(desk()); });
}

// The first two show that letter case does not matter and that the word COUNTY is not needed; the
// third that another county gets no such button.
INSTANTIATE_TEST_SUITE_P(Counties, FenmarkAdmin,
                         ::testing::Values(std::pair{"FENMARK COUNTY", true}, std::pair{"fenmark", true},
                                           std::pair{"OTHER COUNTY", false}));

} // namespace
} // namespace velkor
