/*
 * Drives the main menu and the screens behind it through scripted clicks and keys, and checks
 * which buttons a user gets. A ScreenDriver first collects the steps, each on() naming the screen
 * expected next; they are played only when run() starts cmain, so what a step's lambda captures
 * must live until run() returns. What the menu shows depends on the office's common settings, the
 * user's row and the session's privileges, which the tests set before the menu opens. Every script
 * ends by quitting, so that cmain returns.
 */
#include "app/main_menu.h"
#include "app/menu_access.h"
#include "shell/users.h"
#include "shell/version.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLineEdit>
#include <QPushButton>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::ScreenDriver;
using testing::TestOffice;

// Must be defined before the list below, which copies it: globals in one source file are
// initialised in the order of their definitions.
const QString version = "Version: " + programVersion();

/// The buttons that every user sees.
const QStringList always{
    "Review Paid in Full Contracts", "Worksheet", "Update Program", version, "Remote Support", "Quit to Windows"};

class MainMenu : public ::testing::Test {
protected:
    /// Opens the menu for a user of that row and those privileges, notes the buttons shown, and quits.
    QStringList shownButtons(const User& row, const Privileges& privileges)
    {
        // The row has to be saved before its recno can be looked up. The privileges are put
        // straight into the session, so a test can combine them freely with the user's row.
        saveUser(office.session(), {}, row, "pw");
        office.session().userRecno = office.db().first(tables::partlist, {"username = ?", {row.username}})->recno;
        office.session().privileges = privileges;
        QStringList shown;
        driver.on("cmain")
            .then([&] {
                // findChildren also returns hidden buttons, hence the test for visibility. The
                // ampersand that marks a shortcut key is removed so that captions compare as they
                // are read.
                for (const QPushButton* each : driver.active()->findChildren<QPushButton*>()) {
                    if (each->isVisible())
                        shown << QString(each->text()).remove('&');
                }
            })
            .click("Quit to Windows");
        driver.run([&] { cmain({office.session(), driver.window()}); });
        // Sorted here and in with(), so the comparison does not depend on the order of the buttons
        // in the window.
        shown.sort();
        return shown;
    }

    static QStringList with(QStringList buttons)
    {
        buttons += always;
        buttons.sort();
        return buttons;
    }

    TestOffice office;
    ScreenDriver driver;
};

TEST_F(MainMenu, WithLogInAReadOnlyUserSeesNeitherPaymentsNorAdministrationNorBackups)
{
    // switch20 turns log-in on; without it the menu replaces the session's privileges with full
    // ones.
    office.setCommon({{"switch20", "Y"}});
    // The payment and backup privileges are granted on purpose: read-only must outweigh them, and
    // only reviewing and reports remain.
    EXPECT_EQ(shownButtons({.username = "READER", .reports = true, .readonly = true},
                           {.lpayments = true, .lreports = true, .lloaddata = true, .lreadonly = true}),
              with({"Review Contracts", "Contract Reports"}));
    EXPECT_FALSE(office.session().mayChangeData());
}

TEST_F(MainMenu, WithLogInThePrivilegesDecideEachButton)
{
    office.setCommon({{"switch20", "Y"}});
    // Add Contract comes from p20 on the user's row, the other buttons from the privileges.
    // Contract Reports is missing because lreports is not set. The space at the end of "Add
    // Contract " belongs to the caption.
    EXPECT_EQ(shownButtons({.username = "CLERK", .p20 = true}, {.lpayments = true, .lloaddata = true}),
              with({"Review Contracts", "Rapid Payment Entry", "Back Up Data", "Add Contract "}));
}

TEST_F(MainMenu, WithLogInAnAdministratorSeesEverything)
{
    office.setCommon({{"switch20", "Y"}, {"switch04", "Y"}});
    // lsystemadmin alone is enough to open every button, even with lreadonly set beside it.
    // Batches needs switch04 as well.
    EXPECT_EQ(shownButtons({.username = "BOSS", .sysadmin = true}, {.lsystemadmin = true, .lreadonly = true}),
              with({"Review Contracts", "Rapid Payment Entry", "Back Up Data", "Add Contract ", "Contract Reports",
                    "Administrative Functions", "Batches"}));
}

TEST_F(MainMenu, WithoutLogInEveryoneHasEveryPrivilegeButAddContractFollowsTheUserRow)
{
    // The empty privileges passed in are replaced by full ones when the menu opens. ADAMS has no
    // p20, so Add Contract stays away, and so does Batches while switch04 is off.
    EXPECT_EQ(shownButtons({.username = "ADAMS"}, {}), with({"Review Contracts", "Rapid Payment Entry", "Back Up Data",
                                                             "Contract Reports", "Administrative Functions"}));
    EXPECT_EQ(office.session().privileges, Privileges::full());
}

TEST_F(MainMenu, TiveraneGrantsEveryPrivilegeButKeepsWhatLogInHid)
{
    office.setCommon({{"switch20", "Y"}, {"county", "Tiverane County"}});
    // The session ends with full privileges and may change data, yet payments, backups and reports
    // stay hidden from this read-only user. What is shown and what is permitted are therefore two
    // separate results.
    EXPECT_EQ(shownButtons({.username = "READER", .readonly = true}, {.lreadonly = true}),
              with({"Review Contracts", "Administrative Functions"}));
    EXPECT_EQ(office.session().privileges, Privileges::full());
    EXPECT_TRUE(office.session().mayChangeData());
}

TEST_F(MainMenu, WendmereShowsAddContractOnlyToItsUsers)
{
    office.setCommon({{"county", "WENDMERE COUNTY"}});
    // contains() compares whole captions, so the space at the end is needed for this check to mean
    // anything.
    EXPECT_FALSE(shownButtons({.username = "ADAMS"}, {}).contains("Add Contract "));
}

TEST_F(MainMenu, ButtonsOfScreensNotYetBuiltStayDisabledAndRemoteSupportSaysWhenItCannotStart)
{
    office.setCommon({{"switch04", "Y"}});
    driver.on("cmain")
        .then([&] {
            // The payment button is enabled even though no batch exists yet. The refusal comes on
            // the click, as the script shows further down.
            for (const QString caption : {"Review Contracts", "Rapid Payment Entry", "Batches"})
                EXPECT_TRUE(driver.find<QPushButton>(caption)->isEnabled()) << caption.toStdString();
            // Checked through its focus policy: the Tab key must pass this button by.
            EXPECT_FALSE(driver.find<QPushButton>("Update Program")->focusPolicy() & Qt::TabFocus);
            EXPECT_EQ(driver.find<QLineEdit>("Logged on as")->text(), "MASTER");
            EXPECT_TRUE(driver.find<QLineEdit>("Batch")->isReadOnly());
        })
        .type("Payment Date", "04/01/2026")
        .key(Qt::Key_Tab)
        .click("Rapid Payment Entry")
        .answer("OK", "You must create a batch first.")
        .on("cmain")
        .click("Batches")
        .on("cbatch")
        .type("txtNewBatch", "APR01")
        .click("Create a New Batch")
        .answer("Yes", "Are you sure you want to create a new batch?")
        .click("Return to Main Screen")
        .on("cmain")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Batch")->text(), "APR01"); })
        .click("Review Paid in Full Contracts")
        .on("csearch")
        .click("Return to Previous Screen")
        .on("cmain")
        .click("Remote Support")
        .answer("OK", "teamviewerqs.exe could not be started")
        .on("cmain")
        .click("Quit to Windows");
    driver.run([&] { cmain({office.session(), driver.window()}); });
    // The date typed month first, followed by Tab to leave the field, has reached the session as 1
    // April.
    EXPECT_EQ(office.session().date_paid_var, QDate(2026, 4, 1));
}

TEST(BatchRule, WithBatchesOnAUserWithoutABatchIsSentToMakeOne)
{
    TestOffice office;
    // Three states in turn: batches off asks for nothing, batches on without a batch is refused,
    // and batches on with one passes.
    EXPECT_NO_THROW(requireCurrentBatch(office.session()));
    office.setCommon({{"switch04", "Y"}});
    EXPECT_THROW(requireCurrentBatch(office.session()), Refusal);
    // Written to the user's row and not to the session, so the rule has to read the database on
    // each call.
    office.db().set(tables::partlist, {"recno = ?", {office.session().userRecno}}, {{"mybatch", "MONDAY"}});
    EXPECT_NO_THROW(requireCurrentBatch(office.session()));
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

TEST(MainMenuAddContract, AsksForABatchFirstAndOpensTheWizard)
{
    testing::TestOffice office;
    office.setCommon({{"switch04", "Y"}});
    testing::ScreenDriver driver;
    driver.on("cmain")
        .click("Add Contract")
        .answer("OK", "You must create a batch first.")
        .on("cmain")
        .then([&] {
            // Runs between the two clicks while the same menu is open, so the second click must
            // notice the new batch without a restart.
            office.db().set(tables::partlist, {"recno = ?", {office.session().userRecno}}, {{"mybatch", "MONDAY"}});
        })
        .click("Add Contract")
        .on("addcontract")
        .click("Return to Previous")
        .on("cmain")
        .click("Quit to Windows");
    driver.run([&] { cmain({office.session(), driver.window()}); });
}

TEST(MainMenuBatches, ShowAsSoonAsTheyAreSwitchedOn)
{
    testing::TestOffice office;
    testing::ScreenDriver driver;
    // Looks at the active screen, so it may be called only in steps where the main menu is in
    // front.
    const auto batchesShown = [&] {
        const auto buttons = driver.active()->findChildren<QPushButton*>();
        return std::ranges::any_of(buttons, [](const QPushButton* each) {
            return each->isVisible() && QString(each->text()).remove('&') == "Batches";
        });
    };
    // The switch is set through the administrator's own screens instead of setCommon, because the
    // point is that the waiting menu refreshes on return. Tab leaves the field before the screen
    // is closed.
    driver.on("cmain")
        .then([&] { EXPECT_FALSE(batchesShown()); })
        .click("Administrative Functions")
        .on("cadmin")
        .click("Special Features")
        .on("cspecial")
        .type("switch04", "Y")
        .key(Qt::Key_Tab)
        .click("Return to previous screen")
        .on("cadmin")
        .click("Exit Screen")
        .on("cmain")
        .then([&] { EXPECT_TRUE(batchesShown()) << "the main menu shows Batches without a new start"; })
        .click("Quit to Windows");
    driver.run([&] { cmain({office.session(), driver.window()}); });
}

TEST(MainMenuWorksheet, OpensTheWorksheetAndComesBack)
{
    testing::TestOffice office;
    testing::ScreenDriver driver;
    // The second on("cmain") is the check that leaving the worksheet leads back to the menu.
    driver.on("cmain")
        .click("Worksheet")
        .on("cwrksheet")
        .click("Return to Previous")
        .on("cmain")
        .click("Quit to Windows");
    driver.run([&] { cmain({office.session(), driver.window()}); });
}

} // namespace
} // namespace velkor
