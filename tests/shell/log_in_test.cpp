/*
 * Works the log-in screen through cchekpas() and checks who is logged in afterwards, how failed
 * attempts end the program and which of them are logged. The steps are queued with tryLogIn() and
 * answer(), and logIn() then runs them and tells whether the log-in returned. A run that ended the
 * program uses up its driver, so restart() makes a new one while the office and its users stay.
 */
#include "base/files.h"
#include "shell/screens/log_in.h"
#include "shell/settings.h"
#include "shell/users.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace velkor {
namespace {

using testing::ScreenDriver;
using testing::TestOffice;

class LogInScreen : public ::testing::Test {
protected:
    LogInScreen()
    {
        saveUser(office.session(), {}, {.username = "Adams", .payments = true, .readonly = true}, "Ledger 7");
        office.setCommon({{"switch20", "Y"}});
        // Emptied so that a name or privilege found after the run can only have come from the
        // log-in.
        office.session().the_user.clear();
        office.session().privileges = {};
    }

    /// Works the log-in screen once.
    void tryLogIn(const QString& name, const QString& password)
    {
        driver->on("userlogin").type("User Name", name).type("Password", password).click("Login");
    }

    /// Runs the log-in; true when it returned with somebody logged in, false when it ended the program.
    bool logIn()
    {
        // Stays false when the program ends inside cchekpas(), because the line after that call is
        // then never reached.
        bool returned = false;
        driver->run([&] {
            cchekpas({office.session(), driver->window()});
            returned = true;
        });
        return returned;
    }

    [[nodiscard]] qint64 loggedErrors() { return office.db().count(tables::errorlog); }

    /// A new window for a new run, since the last one ended the program.
    void restart() { driver.emplace(); }

    TestOffice office;
    // Optional only so that restart() can replace it within a test; it has a value from the start.
    std::optional<ScreenDriver> driver{std::in_place};
};

// The name is found whatever its capitals. The session then keeps two forms of it: the_user in
// capitals, and vusername as it is written in the user's row.
TEST_F(LogInScreen, ALoggedInUserGetsTheRowsPrivileges)
{
    tryLogIn("ADAMS", "Ledger 7");
    ASSERT_TRUE(logIn());
    EXPECT_EQ(office.session().the_user, "ADAMS");
    EXPECT_EQ(office.session().vusername, "Adams");
    EXPECT_EQ(office.session().privileges, (Privileges{.lpayments = true, .lreadonly = true}));
}

TEST_F(LogInScreen, WorksWithoutTheMouse)
{
    driver->on("userlogin").keys("adams").key(Qt::Key_Return).keys("Ledger 7").key(Qt::Key_Return);
    ASSERT_TRUE(logIn());
    EXPECT_EQ(office.session().the_user, "ADAMS");
}

// Each box is given one character more than the limit and must drop it. What remains is exactly
// the saved name and password, so the log-in still succeeds, which shows that the editor and this
// screen agree on the length.
TEST_F(LogInScreen, TakesNamesAndPasswordsAsLongAsTheEditorGives)
{
    const QString name = QString("N").repeated(longestCredential);
    const QString password = QString("p").repeated(longestCredential);
    saveUser(office.session(), {}, {.username = name}, password);
    driver->on("userlogin").type("User Name", name + "X").type("Password", password + "x").then([&] {
        EXPECT_EQ(driver->find<QLineEdit>("User Name")->text(), name);
        EXPECT_EQ(driver->find<QLineEdit>("Password")->text(), password);
        EXPECT_EQ(driver->find<QLineEdit>("Password")->echoMode(), QLineEdit::Password);
    });
    driver->click("Login");
    ASSERT_TRUE(logIn());
    EXPECT_EQ(office.session().vusername, name);
}

// Pressing Login with an empty password box does nothing and does not count as a failure, while
// leaving the filled box with Return tries at once, without the button.
TEST_F(LogInScreen, LoginWaitsForAPasswordButLeavingThePasswordBoxTries)
{
    driver->on("userlogin")
        .type("User Name", "adams")
        .click("Login")
        .on("userlogin") // nothing typed yet: still there
        .type("Password", "Ledger 7")
        .key(Qt::Key_Return);
    ASSERT_TRUE(logIn());
    EXPECT_EQ(office.session().the_user, "ADAMS");
}

// The log has only the name from the third attempt. The first name was unknown too, but it was not
// the attempt that ended the program and so leaves no row.
TEST_F(LogInScreen, TheThirdFailureEndsTheProgramAndAnUnknownNameIsLogged)
{
    tryLogIn("nobody", "x");
    driver->answer("Retry", "Invalid User or Password, Retry or Cancel!");
    tryLogIn("adams", "wrong");
    driver->answer("Retry", "Invalid User or Password");
    tryLogIn("ada", "Ledger 7"); // the beginning of a name is no name
    driver->answer("Retry", "Invalid User or Password");
    driver->answer("OK", "Third failed login attempt. Program will end\n\nAttempt has been logged");
    EXPECT_FALSE(logIn());
    const auto logged = office.db().all(tables::errorlog);
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0].prog_name, "cchekpas");
    EXPECT_EQ(logged[0].a_message, "ada");
    EXPECT_TRUE(office.session().the_user.isEmpty());
}

TEST_F(LogInScreen, ThreeWrongPasswordsEndTheProgramUnlogged)
{
    // The user exists and the password differs only in a capital letter, so capitals count in
    // passwords though not in names. The closing message does not speak of logging, and no row is
    // written.
    for (int attempt = 0; attempt < 3; ++attempt) {
        tryLogIn("adams", "ledger 7");
        driver->answer("Retry", "Invalid User or Password");
    }
    driver->answer("OK", "Too many login attempts. Program will end!");
    EXPECT_FALSE(logIn());
    EXPECT_EQ(loggedErrors(), 0);
}

// Three ways to give up: Cancel on the message, Quit on the screen, and the name Q once an attempt
// has failed. None of them is logged, although Q is an unknown name here.
TEST_F(LogInScreen, CancelQuitOrQAfterAFailureEndAtOnce)
{
    tryLogIn("adams", "wrong");
    driver->answer("Cancel", "Invalid User or Password");
    EXPECT_FALSE(logIn());

    restart();
    driver->on("userlogin").click("Quit");
    EXPECT_FALSE(logIn());

    restart();
    tryLogIn("adams", "wrong");
    driver->answer("Retry");
    // The Q is itself refused first, so its message has to be answered before the program ends.
    tryLogIn("Q", "wrong");
    driver->answer("Retry");
    EXPECT_FALSE(logIn());
    EXPECT_EQ(loggedErrors(), 0);

    // A user who is named Q logs in all the same.
    restart();
    saveUser(office.session(), {}, {.username = "Q"}, "Q");
    tryLogIn("Q", "Q");
    EXPECT_TRUE(logIn());
}

// No step works the log-in screen in this test: with the marker file in the local folder, the
// attempt is made without it. It succeeds only if the word from the environment is also the stored
// override word and fits the master's password.
TEST_F(LogInScreen, TheDeveloperMarkerLogsInAsMasterWithTheOverrideWordFromTheEnvironment)
{
    writeFile(fileIn(office.session().folders.local, "dev.pas"), "");
    // The existing row is passed as both the old and the new one, so that only the password
    // changes.
    const User master = *office.db().first(tables::partlist, {"username = 'MASTER'"});
    saveUser(office.session(), master, master, "Opensesame");

    // Neither an unset override word nor one that is not the stored one logs in.
    qputenv("VELKOR_MASTER_OVERRIDE", "Opensesame");
    driver->answer("Cancel", "Invalid User or Password");
    EXPECT_FALSE(logIn());

    restart();
    // Now the stored word and the one in the environment agree, which is all that differs from the
    // refused attempt before.
    storeSetting(office.session(), setting::masterOverride, "Opensesame");
    ASSERT_TRUE(logIn());
    EXPECT_EQ(office.session().the_user, "MASTER");
    // The environment belongs to the whole process, so the variable must not stay behind for other
    // tests. The last attempt also needs it gone, to show that the stored word alone is not
    // enough.
    qunsetenv("VELKOR_MASTER_OVERRIDE");

    restart();
    driver->answer("Cancel", "Invalid User or Password");
    EXPECT_FALSE(logIn());
}

} // namespace
} // namespace velkor
