/*
 * Plays scripted clerks against the contract-entry wizard and checks what they see and what is
 * stored. Steps are queued on a ScreenDriver first; driver.run then opens AddContractScreen and
 * the queue is played, so lambdas given to then run only at that point and capture by reference.
 * Checks placed after run read the database and session of the same TestOffice the wizard worked
 * on. Because the queue keeps its order, helpers that add steps can be called between two chains.
 */
#include "entry/screens/add_contract_screen.h"
#include "shell/towns.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace velkor::testing {
namespace {

// Works for line edits only; other widgets need find with their own type. The text is compared as
// displayed, so an amount is expected with its separator and cents, as in "1,200.00".
QString shown(ScreenDriver& driver, const QString& control)
{
    return driver.find<QLineEdit>(control)->text();
}

bool ticked(ScreenDriver& driver, const QString& mark)
{
    return driver.find<QCheckBox>(mark)->isChecked();
}

// Gives its tests an office and a driver. The helpers only add steps, so they must be called
// before driver.run, at the place in the script where they should happen.
class Wizard : public ::testing::Test {
protected:
    Wizard()
    {
        // With 2416 as the last contract number, the first test's contract becomes 2417. The 25
        // and the 9 are the percentages behind its 300.00 down and 78.71 a month.
        office.setCommon({{"downpamt", 25_dec}, {"rate", 9_dec}, {"contract", "2416"}});
        // The towns are put into the session before a screen opens, since parcel chooses one by
        // name. The Kestrow test adds no parcel and does without them.
        office.session().towns = townsOf(office.session().profile(), office.db());
    }

    // The line goes to the parcel added last, so a call to parcel must come first. The focus check
    // inside matters for repeated calls: the clerk must be able to type line after line without
    // reaching for the mouse.
    void taxLine(const QString& year, const QString& tax, const QString& interest = "0")
    {
        driver.type("yr_owed", year).type("tax_owed", tax).type("int_owed", interest).click("Add Tax Line").then([] {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "yr_owed") << "ready for the next year's line";
        });
    }

    // Adding a parcel also makes it the current one: the tax lines grid then shows that parcel's
    // lines only, starting empty.
    void parcel(const QString& id, const QString& town)
    {
        driver.type("parcel_no", id).choose("town_name", town).type("property_a", "MILL RD").click("Add New Parcel");
    }

    // Declared ahead of the driver, so it is destroyed after it: members go in reverse order, and
    // the driver's window never outlives the office.
    TestOffice office;
    ScreenDriver driver;
};

// Follows one contract through its whole life: owner, two parcels, payments, saving and resuming,
// adding, printing, and collecting the down payment. Later checks depend on the figures typed
// early, so a changed tax amount must be carried through all of them.
TEST_F(Wizard, EntersSavesResumesAndAddsAContractWithItsPapers)
{
    driver.on("addcontract")
        .then([&] {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "first_name") << "the wizard opens at the first box";
            EXPECT_FALSE(driver.find<QPushButton>("<< Back")->isEnabled());
            // Until a term is chosen the box shows 24 payments; choosing "12 Months" below must
            // change it to 12.
            EXPECT_EQ(shown(driver, "num_p"), "24");
        })
        .type("first_name", "jane")
        .key(Qt::Key_Tab)
        .type("last_name", "doe")
        .key(Qt::Key_Tab)
        .type("addr_1", "12 mill rd")
        .key(Qt::Key_Tab)
        .then([&] {
            // The two names and the first address line are all that has been typed when the mark
            // appears. The lower-case "doe" is already shown in capitals.
            EXPECT_TRUE(ticked(driver, "chkOwnerComplete"));
            EXPECT_EQ(shown(driver, "last_name"), "DOE");
        })
        .choose("term_of_ag", "12 Months")
        .then([&] { EXPECT_EQ(shown(driver, "num_p"), "12"); })
        .type("p_start_da", "04/30/2026")
        .key(Qt::Key_Tab)
        .type("execution_", "03/12/2026")
        .key(Qt::Key_Tab)
        .click("Next >>");
    // These plain calls add to the same queue as the chains around them, so they are played after
    // the first "Next >>" and before the checks that follow.
    parcel("100.1-1-7", "Alderdale");
    taxLine("2024", "500", "50");
    taxLine("2025", "250");
    parcel("100.2-1-9", "Birchfield");
    taxLine("2025", "400");
    driver
        .then([&] {
            EXPECT_EQ(driver.rows("parcels"), 2);
            // 500 tax + 50 interest + 250 tax = 800.00 for the first parcel. The tax lines grid
            // has one row because the second parcel is now the current one.
            EXPECT_EQ(driver.cell("parcels", 0, 4), "800.00");
            EXPECT_EQ(driver.rows("taxLines"), 1);
            EXPECT_TRUE(ticked(driver, "chkParcelComplete"));
        })
        .click("Next >>")
        .click("Set 25% Down")
        .then([&] {
            // 800.00 + 400.00 = 1,200.00 owed; 25% of it is 300.00, which leaves 900.00 to pay in
            // installments.
            EXPECT_EQ(shown(driver, "tot_del_am"), "1,200.00");
            EXPECT_EQ(shown(driver, "down_p"), "300.00");
            EXPECT_EQ(shown(driver, "owed_aft_d"), "900.00");
            // 900.00 at 9% over 12 months: 78.71 a month.
            EXPECT_EQ(shown(driver, "payment_am"), "78.71");
            EXPECT_TRUE(ticked(driver, "chkReviewComplete"));
        })
        .click("Save Work")
        .answer("OK", "Temporary contract work saved.")
        .click("Reset Work")
        .answer("Yes", "This will clear out ALL information")
        .click("Owner and Contract Information")
        .then([&] { EXPECT_EQ(shown(driver, "first_name"), ""); })
        .click("Show Saved Work")
        .on("showpendingcontractlist")
        .then([&] { EXPECT_EQ(driver.cell("tempPenList", 0, 1), "DOE"); })
        .key(Qt::Key_Return) // Enter on the highlighted row picks it
        .on("addcontract")
        .then([&] {
            // The owner's mark comes back with the saved work but the parcels' mark does not, so
            // the script ticks it by hand before going on to the review. The payment checked there
            // shows that the parcels and terms came back too.
            EXPECT_EQ(shown(driver, "first_name"), "JANE");
            EXPECT_TRUE(ticked(driver, "chkOwnerComplete"));
            EXPECT_FALSE(ticked(driver, "chkParcelComplete"));
        })
        .click("chkParcelComplete")
        .click("Review Details and Calculate Payments")
        .then([&] { EXPECT_EQ(shown(driver, "payment_am"), "78.71"); })
        .click("Next >>")
        .click("Add Contract")
        .answer("OK", "This contract has been added with contract number 2417.")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("preview")
        .key(Qt::Key_Escape)
        .on("addcontract")
        .then([&] {
            EXPECT_TRUE(driver.describe().contains("Contract 2417 Added"));
            // With the button disabled, the same entry cannot be added a second time from this
            // page.
            EXPECT_FALSE(driver.find<QPushButton>("Add Contract")->isEnabled());
        })
        .click("Installment Agreement Report")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("addcontract")
        .click("Payment Schedule Report")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("preview")
        .key(Qt::Key_Escape)
        .on("addcontract")
        .click("Payment Coupons")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("addcontract")
        .click("Make Down Payment")
        .on("cdwnrap")
        .then([&] { EXPECT_EQ(shown(driver, "the_dwn_amt"), "300.00"); })
        .click("Collect Down Payment")
        .on("preview") // its receipt
        .key(Qt::Key_Escape)
        .on("addcontract")
        .then([&] { EXPECT_FALSE(driver.find<QPushButton>("Make Down Payment")->isEnabled()); })
        .click("Return to Previous");
    // Nothing queued above happens before this call. The script ends by leaving the wizard, and
    // the checks below then look at what it left behind.
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });

    const auto stored = office.db().first(tables::contract, {"ctl_no = ?", {"2417"}});
    // Stops the test when there is no such contract, since the next lines dereference the result.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->owner, "DOE, JANE");
    EXPECT_EQ(stored->payment_am, 78.71_usd);
    EXPECT_EQ(stored->num_p, 12);
    EXPECT_EQ(office.db().count(tables::prop_det, {"ctl_no = ?", {"2417"}}), 2);
    // Two lines for the first parcel and one for the second.
    EXPECT_EQ(office.db().count(tables::amtsowed, {"ctl_no = ?", {"2417"}}), 3);
    EXPECT_EQ(office.db().count(tables::pendingContractList), 0) << "the saved copy goes with the adding";
    // The 300.00 is spread over the lines of two parcels, so their sum is checked and not a single
    // line.
    Money down;
    for (const PaymentLine& line : office.lines("2417"))
        down += line.tot_rcvd;
    EXPECT_EQ(down, 300_usd) << "the down payment is posted over the parcels";
    // Built only after the run, so it shows the entry as the wizard left it in the session.
    PendingEntry after(office.session());
    EXPECT_TRUE(after.parcels().empty()) << "leaving after the adding clears the entry";
}

// With switch01 at "Y", adding asks for the number in a box, where the first test simply got the
// next one. The number 2418 is refused with the box still open; 02418 is refused with another
// message, and the box comes back offering 2420 in place of 2419.
TEST_F(Wizard, TypedNumbersAreOfferedCheckedAndMayBeCancelled)
{
    office.setCommon({{"switch01", "Y"}});
    office.contractOwing({1_usd}, "2418");
    driver.on("addcontract")
        .type("first_name", "JOHN")
        .key(Qt::Key_Tab)
        .type("last_name", "ROE")
        .key(Qt::Key_Tab)
        .click("chkParcelComplete")
        .click("chkReviewComplete")
        .click("Print Reports and Add Contract")
        .click("Add Contract")
        .answer("Yes", "This contract has no downpayment.")
        .on("enter_contract")
        .then([&] { EXPECT_EQ(shown(driver, "my_contract"), "2419"); })
        .type("my_contract", "2418")
        .click("OK")
        .answer("OK", "Contract number already entered.")
        .type("my_contract", "02418")
        .click("OK")
        .answer("OK", "This contract number is already in use.")
        .on("enter_contract")
        .then([&] { EXPECT_EQ(shown(driver, "my_contract"), "2420"); })
        .click("Cancel")
        .answer("OK", "Add contract canceled.")
        .on("addcontract")
        .click("Add Contract")
        .answer("Yes", "no downpayment")
        .on("enter_contract")
        .type("my_contract", "50")
        .key(Qt::Key_Return) // the number and Enter take it, as OK does
        .answer("OK", "added with contract number 50.")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("preview")
        .key(Qt::Key_Escape)
        .on("addcontract")
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
    // The typed number becomes the last one used, even though 50 is lower than the 2418 already
    // stored.
    EXPECT_EQ(office.common().contract, "50");
    // Contract 2418, stored at the start, and contract 50. The refused and cancelled attempts left
    // no row.
    EXPECT_EQ(office.db().count(tables::contract), 2);
}

// Builds its own office because the fixture's has no county name given. The script has no preview
// steps: the agreement is handed to the desktop, which the driver records in outside().opened.
TEST(KestrowWizard, TheAgreementIsARichTextDocumentOpenedOnTheDesktop)
{
    TestOffice office("KESTROW COUNTY");
    office.setCommon({{"contract", "986"}});
    QDir().mkpath(office.session().folders.local);
    ScreenDriver driver;
    driver.on("addcontract")
        .type("first_name", "ANN")
        .key(Qt::Key_Tab)
        .type("last_name", "ADAMS")
        .key(Qt::Key_Tab)
        .click("chkParcelComplete")
        .click("chkReviewComplete")
        .click("Print Reports and Add Contract")
        .click("Add Contract")
        .answer("Yes", "no downpayment")
        .answer("OK", "added with contract number 987.")
        .on("addcontract")
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
    // Must hold before front() is called, which is undefined on an empty list.
    ASSERT_EQ(driver.outside().opened.size(), 1U);
    EXPECT_TRUE(driver.outside().opened.front().endsWith("/kestrow987.rtf"));
}

// Six parcels and seven tax lines are more than the five rows required, so both grids have enough
// to fill their view. All seven lines belong to the sixth parcel, the last one added.
TEST_F(Wizard, TheParcelsAndTaxLinesShowFiveRowsAndALineShowsEveryColumn)
{
    driver.on("addcontract").click("Add Parcels and Taxes Owed");
    for (int line = 1; line <= 6; ++line)
        parcel(QString("100.%1-1-7").arg(line), "Alderdale");
    for (int year = 2019; year <= 2025; ++year)
        taxLine(QString::number(year), "1250.75", "80.40");
    driver
        .then([&] {
            EXPECT_EQ(driver.window().size(), QSize(1280, 720)) << "it fits the counter's screen";
            ASSERT_EQ(driver.rows("parcels"), 6);
            ASSERT_EQ(driver.rows("taxLines"), 7);
            for (const char* grid : {"parcels", "taxLines"}) {
                const auto [first, last] = driver.rowsInView(grid);
                // Both ends are counted, hence the + 1: rows 0 to 4 are five rows.
                EXPECT_GE(last - first + 1, 5) << grid;
            }
            // The parcels scroll sideways; a tax line shows Other and Total too.
            const auto* lines = driver.find<QTableView>("taxLines");
            // The right edge of column 4, measured from the left of the visible area, must not
            // pass the width of that area; otherwise the clerk would have to scroll for it.
            EXPECT_LE(lines->columnViewportPosition(4) + lines->columnWidth(4), lines->viewport()->width());
        })
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
}

// A QPlainTextEdit takes Tab as a character unless told otherwise, so the text is compared as well
// as the focus: a tab added to the comments would fail the test.
TEST_F(Wizard, TabLeavesTheCommentsForTheContractsDates)
{
    driver.on("addcontract")
        .type("contact_no", "CALLS ON FRIDAYS")
        .key(Qt::Key_Tab)
        .then([&] {
            EXPECT_EQ(QApplication::focusWidget(), driver.find<QWidget>("execution_"));
            EXPECT_EQ(driver.find<QPlainTextEdit>("contact_no")->toPlainText(), "CALLS ON FRIDAYS");
        })
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
}

TEST_F(Wizard, AStepsLabelIsUnderlinedUnderTheMouseAndStaysSoOnlyForTheShownPage)
{
    // The button is looked up at each call, since it can be found only while the script is being
    // played.
    const auto underlined = [&](const char* caption) { return driver.find<QPushButton>(caption)->font().underline(); };
    // Sends the event directly, so the test does not depend on where the real pointer is.
    // sendEvent returns after delivery, which lets the font be checked on the next line and the
    // event live on the stack.
    const auto hover = [&](const char* caption, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(driver.find<QPushButton>(caption), &event);
    };
    driver.on("addcontract")
        .then([&] {
            EXPECT_TRUE(underlined("Owner and Contract Information"));
            EXPECT_FALSE(underlined("Add Parcels and Taxes Owed"));
            hover("Add Parcels and Taxes Owed", QEvent::Enter);
            EXPECT_TRUE(underlined("Add Parcels and Taxes Owed"));
            hover("Add Parcels and Taxes Owed", QEvent::Leave);
            EXPECT_FALSE(underlined("Add Parcels and Taxes Owed"));
            // On the shown page's label, Leave must not simply clear the underline, as it does for
            // the other labels.
            hover("Owner and Contract Information", QEvent::Enter);
            hover("Owner and Contract Information", QEvent::Leave);
            EXPECT_TRUE(underlined("Owner and Contract Information")) << "the shown page's label keeps its underline";
        })
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
}

TEST_F(Wizard, ASecondWorkstationIsToldWhoHasTheWizard)
{
    // Plays the other workstation by holding the wizard. It has to stay in scope until run
    // returns, or the wizard would be free again.
    HeldFile other = PendingEntry::holdWizard(office.session());
    // The only step queued: the wizard itself is not expected to appear, so there is no page to
    // leave.
    driver.answer("OK", "A contract is being entered at workstation");
    driver.run([&] { driver.window().guard([&] { AddContractScreen::open({office.session(), driver.window()}); }); });
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST_F(Wizard, FitsAMaximisedWindowUnderATitleBarAndItsSummariesShowTheirLines)
{
    // 720 less a window manager's title bar of 19: a window that needs more is un-maximised.
    constexpr int maximisedHeight = 701;
    // Whole lines only: the integer division drops a line that is cut off at the bottom.
    const auto linesShown = [&](const QString& summary) {
        const auto* text = driver.find<QPlainTextEdit>(summary);
        return text->viewport()->height() / text->fontMetrics().lineSpacing();
    };
    driver.on("addcontract")
        .then([&] { EXPECT_LE(driver.window().minimumSizeHint().height(), maximisedHeight); })
        .click("Review Details and Calculate Payments")
        .then([&] {
            // Checked again here because the review page has its own contents, and the first check
            // was made before it was shown.
            EXPECT_LE(driver.window().minimumSizeHint().height(), maximisedHeight);
            EXPECT_GE(linesShown("termsSummary"), 6);
            EXPECT_GE(linesShown("parcelSummary"), 8);
        })
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
}

} // namespace
} // namespace velkor::testing
