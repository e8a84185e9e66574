/*
 * Works the user setup screens through a ScreenDriver and checks both what they show and what they
 * store. A test first queues its steps, and they are carried out when open() runs the screen.
 * Checks on the screen's state therefore sit in then() callbacks between the steps, while checks
 * on the finished result follow open(). Each script ends by leaving the list of users with "Return
 * to Main Screen".
 */
#include "shell/screens/user_setup_screen.h"
#include "shell/users.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace velkor {
namespace {

using testing::ScreenDriver;
using testing::TestOffice;

class UserScreens : public ::testing::Test {
protected:
    void open()
    {
        driver.run([&] { UserSetupScreen({office.session(), driver.window()}).run(); });
    }

    // Call it only for a name that is in the table: the result of first() is dereferenced as it
    // comes.
    User byName(const QString& name) { return *office.db().first(tables::partlist, {"username = ?", {name}}); }

    /// The check boxes of the editor that are ticked, and those that can be changed.
    std::pair<QStringList, QStringList> boxes()
    {
        QStringList ticked;
        QStringList enabled;
        for (const QCheckBox* box : driver.active()->findChildren<QCheckBox*>()) {
            if (box->isChecked())
                ticked << box->text();
            if (box->isEnabled())
                enabled << box->text();
        }
        // Sorting frees the expected lists from the order of the boxes on the screen; write them
        // alphabetically.
        ticked.sort();
        enabled.sort();
        return {ticked, enabled};
    }

    /// Ticks or clears a check box by the space bar: a click on the middle of a wide box may miss its words.
    std::function<void()> tick(const QString& caption)
    {
        // Returns the action instead of doing it, since the box does not exist until the queued
        // step is reached. The caption is copied because the argument may be gone by then.
        return [this, caption] {
            auto* box = driver.find<QCheckBox>(caption);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        };
    }

    TestOffice office;
    ScreenDriver driver;
};

TEST_F(UserScreens, AddingAUserChecksThePasswordTwiceAndAdministratorsGetTheirPrivileges)
{
    driver.on("usersetup")
        .click("Add  a New User")
        .on("usermodpriv")
        .then([&] {
            // A new user's form starts with these two ticked, before any step has touched a box.
            EXPECT_EQ(boxes().first, (QStringList{"Payments", "Reports"}));
        })
        .type("Username:", "  Baker ")
        .type("Password:", "pw one")
        .type("Confirm Password:", "pw two")
        .click("Add User")
        .answer("OK", "Passwords do not match. Please enter the same password in both password boxes.")
        .on("usermodpriv")
        .then([&] {
            // The refused form comes back with both password boxes emptied. The user name is not
            // typed a second time, yet Baker is stored below, so that box keeps its text.
            EXPECT_EQ(driver.find<QLineEdit>("Password:")->text(), "");
            EXPECT_EQ(driver.find<QLineEdit>("Confirm Password:")->text(), "");
        })
        .type("Password:", "pw one")
        .type("Confirm Password:", " pw one ")
        .then(tick("Read Only"))
        .then(tick("System Administration"))
        .then([&] {
            // Read Only was ticked one step earlier. Ticking System Administration clears it again
            // and brings the other four privileges with it, but leaves Add Contracts alone.
            EXPECT_EQ(boxes().first, (QStringList{"Modify Passwords", "Payments", "Reports", "Setup Options",
                                                  "System Administration"}));
            // The boxes that the administrator's right decides are locked, so nobody can untick
            // them one by one.
            EXPECT_EQ(boxes().second, (QStringList{"Add Contracts", "System Administration"}));
        })
        .click("Add User")
        .on("usersetup")
        .then([&] {
            // A failed ASSERT leaves this callback only; the steps queued after it still run.
            ASSERT_EQ(driver.rows("users"), 2);
            EXPECT_EQ(driver.cell("users", 0, 0), "Baker");
            EXPECT_EQ(driver.cell("users", 0, 1), "Yes");
            EXPECT_EQ(driver.cell("users", 0, 2), "No");
        })
        .click("Return to Main Screen");
    open();

    // The name is found without the blanks it was typed with, and " pw one " was accepted as a
    // confirmation of "pw one".
    const User baker = byName("Baker");
    EXPECT_TRUE(baker.sysadmin && baker.modpass && baker.payments && baker.reports && baker.setup);
    EXPECT_FALSE(baker.readonly || baker.p20 || baker.loaddata);
    EXPECT_EQ(logIn(office.session(), "baker", "pw one"), LogIn::Accepted);
}

TEST_F(UserScreens, ReadOnlyTakesAwayWhatChangesDataAndCancelStoresNothing)
{
    driver.on("usersetup")
        .click("Add  a New User")
        .on("usermodpriv")
        .then(tick("Add Contracts"))
        .then(tick("Modify Passwords"))
        .then(tick("Setup Options"))
        .then(tick("Read Only"))
        .then([&] {
            // Read Only removes Payments, which was ticked from the start, together with Modify
            // Passwords and Setup Options. Reports and Add Contracts stay.
            EXPECT_EQ(boxes().first, (QStringList{"Add Contracts", "Read Only", "Reports"}));
        })
        .type("Username:", "Nobody")
        .click("Cancel and Quit")
        .on("usersetup")
        .then([&] { EXPECT_EQ(driver.rows("users"), 1); })
        .click("Return to Main Screen");
    open();
}

TEST_F(UserScreens, ModifyingKeepsThePasswordUnlessANewOneIsGiven)
{
    // Payments is set here so that the first visit to the editor has something to take away. The
    // second visit leaves the boxes alone and gives a new password.
    saveUser(office.session(), {}, {.username = "Adams", .payments = true, .reports = true}, "old word");
    driver.on("usersetup")
        .clickCell("users", 0, 0)
        .click("Modify privileges")
        .on("usermodpriv")
        .then([&] {
            EXPECT_EQ(driver.find<QLineEdit>("Username:")->text(), "Adams");
            EXPECT_TRUE(driver.find<QLineEdit>("Username:")->isReadOnly());
        })
        .then(tick("Payments"))
        .type("Confirm Password:", "ignored without a password")
        .click("Modify Permissions")
        .on("usersetup")
        .clickCell("users", 0, 0)
        .click("Modify privileges")
        .on("usermodpriv")
        .type("Password:", "new word")
        .type("Confirm Password:", "new word")
        .click("Modify Permissions")
        .on("usersetup")
        .click("Return to Main Screen");

    // Read after the steps are queued but before open() carries them out, so this is still the
    // hash of "old word".
    const QString before = byName("Adams").a_password;
    open();
    EXPECT_FALSE(byName("Adams").payments);
    EXPECT_NE(byName("Adams").a_password, before);
    EXPECT_EQ(logIn(office.session(), "adams", "old word"), LogIn::WrongPassword);
    EXPECT_EQ(logIn(office.session(), "adams", "new word"), LogIn::Accepted);
}

TEST_F(UserScreens, AUserWhoModifiesPasswordsCannotBeDeleted)
{
    // Adams is stored after MASTER but stands above him in the list: row 0 is Adams and row 1 is
    // MASTER.
    saveUser(office.session(), {}, {.username = "Adams"}, "pw");
    driver.on("usersetup")
        .clickCell("users", 1, 0) // MASTER
        .click("Delete this user")
        .on("vmaster")
        .click("Return to previous screen")
        .on("usersetup")
        .clickCell("users", 0, 0)
        .click("Delete this user")
        .then([&] {
            // The attempt on MASTER led to the screen vmaster and removed nothing; Adams went
            // without a further question.
            EXPECT_EQ(driver.rows("users"), 1);
            EXPECT_EQ(driver.cell("users", 0, 0), "MASTER");
        })
        .click("Return to Main Screen");
    open();
    EXPECT_EQ(office.db().count(tables::partlist), 1);
}

TEST_F(UserScreens, LogInIsEnabledOnlyWhenAnAdministratorCanLogIn)
{
    driver.on("usersetup")
        .then(tick("Enable User Login"))
        .answer("OK", "No system administrator has a password yet")
        .on("usersetup")
        .then([&] {
            // The space bar has already ticked the box when the refusal comes, so the screen has
            // to clear it again to agree with the stored switch.
            EXPECT_FALSE(driver.find<QCheckBox>("Enable User Login")->isChecked());
            EXPECT_EQ(office.common().switch20, "N");
            const User master = byName("MASTER");
            // Saving the same record with a password gives MASTER one while the screen is open.
            // The next tick must be judged by the table as it is then, not as it was when the
            // screen opened.
            saveUser(office.session(), master, master, "Boss");
        })
        .then(tick("Enable User Login"))
        .answer("OK", "User login is now enabled.  There will be a login prompt on program start.")
        .on("usersetup")
        .then([&] { EXPECT_EQ(office.common().switch20, "Y"); })
        .then(tick("Enable User Login"))
        .answer("OK", "User login is now disabled. The MASTER account will automatically be logged in.")
        .on("usersetup")
        .then([&] {
            EXPECT_EQ(office.common().switch20, "N");
            EXPECT_FALSE(driver.find<QCheckBox>("Enable User Login")->isChecked());
        })
        .click("Return to Main Screen");
    open();
}

} // namespace
} // namespace velkor
