/*
 * Checks accounts and privileges below the level of the screens: storing and deleting users,
 * logging in, entering without a log-in, switching the log-in on, and the right to change data.
 * Each Users test has its own TestOffice, whose user table already holds a MASTER without a usable
 * password. An accepted log-in writes the name and the privileges into the office's session, so
 * the tests look at the session as well as at the returned value. The last test sets the session's
 * privileges by hand and needs no account.
 */
#include "shell/users.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::TestOffice;

class Users : public ::testing::Test {
protected:
    // The empty second argument stands for "no earlier record" and makes saveUser add a row. The
    // row is read back so that a test sees what was stored, such as the hash.
    User add(const QString& name, const QString& password, User flags = {})
    {
        flags.username = name;
        saveUser(office.session(), {}, flags, password);
        return byName(name);
    }

    User byName(const QString& name)
    {
        // The newest row comes first, so add() returns the row it has just stored even when an
        // older one bears the same name.
        return *office.db().first(tables::partlist, {"username = ?", {name}}, "recno DESC");
    }

    LogIn logIn(const QString& name, const QString& password)
    {
        // The qualified name is needed because this method hides the free function of the same
        // name.
        return velkor::logIn(office.session(), name, password);
    }

    TestOffice office;
};

TEST_F(Users, LogInFindsTheWholeNameInAnyLetterCaseAndTheExactPassword)
{
    add("Adams", "Secret 1", {.reports = true, .readonly = true});
    // The beginning of a name is not enough, although "ada" starts "Adams" in another letter case.
    EXPECT_EQ(logIn("ada", "Secret 1"), LogIn::UnknownUser);
    EXPECT_EQ(logIn("", "Secret 1"), LogIn::UnknownUser);
    EXPECT_EQ(logIn("ADAMS", "secret 1"), LogIn::WrongPassword);
    EXPECT_EQ(logIn("ADAMS", "Secret"), LogIn::WrongPassword);
    EXPECT_EQ(office.session().the_user, "MASTER"); // refused tries change nobody

    // Blanks around the name and the password are dropped; the one inside "Secret 1" counts.
    EXPECT_EQ(logIn(" adams ", " Secret 1 "), LogIn::Accepted);
    const Session& session = office.session();
    // the_user holds the name in capitals, vusername the spelling of the stored row.
    EXPECT_EQ(session.the_user, "ADAMS");
    EXPECT_EQ(session.vusername, "Adams");
    EXPECT_EQ(session.privileges, (Privileges{.lreports = true, .lreadonly = true}));
    EXPECT_EQ(office.session().userRecord().username, "Adams");
}

TEST_F(Users, PasswordsAreStoredAsArgon2idHashesAndOlderPlainOnesStillWork)
{
    const User hashed = add("Baker", "pass");
    EXPECT_TRUE(hashed.a_password.startsWith("$argon2id$"));
    EXPECT_NE(add("Carter", "pass").a_password, hashed.a_password); // a salt of its own
    EXPECT_EQ(hashed.passdate, QDate(2026, 3, 10));

    // Inserted directly, because saveUser would hash the password.
    office.db().insert(tables::partlist, {.username = "Dunn", .a_password = "Plain Word"});
    EXPECT_EQ(logIn("dunn", "plain word"), LogIn::WrongPassword);
    EXPECT_EQ(logIn("dunn", "Plain Word"), LogIn::Accepted);

    // saveUser takes the record as it was and as it shall be. The changed copy still carries the
    // old plain password; the last argument replaces it.
    const User older = byName("Dunn");
    User changed = older;
    changed.payments = true;
    saveUser(office.session(), older, changed, "New Word");
    EXPECT_TRUE(byName("Dunn").a_password.startsWith("$argon2id$"));
    EXPECT_TRUE(byName("Dunn").payments);
    EXPECT_EQ(logIn("dunn", "Plain Word"), LogIn::WrongPassword);
    EXPECT_EQ(logIn("dunn", "New Word"), LogIn::Accepted);

    // Without a new password the old one stays.
    saveUser(office.session(), byName("Dunn"), byName("Dunn"), "  ");
    EXPECT_EQ(logIn("dunn", "New Word"), LogIn::Accepted);
}

TEST_F(Users, AnEmptyPasswordIsAPasswordButTheInstallersMarkIsNone)
{
    // For a new user an empty text is stored as the password. For an existing one a blank text
    // means that the old password stays, as the test above shows.
    add("Empty", "");
    EXPECT_EQ(logIn("empty", ""), LogIn::Accepted);
    // Were the mark treated like an older plain password, anyone who typed it would be logged in
    // as MASTER.
    EXPECT_EQ(logIn("MASTER", noUsablePassword), LogIn::WrongPassword);
    EXPECT_EQ(logIn("MASTER", ""), LogIn::WrongPassword);
}

TEST_F(Users, DeletedUsersCannotLogInAndHoldersOfModifyPasswordsCannotBeDeleted)
{
    const User leaving = add("Evans", "pw");
    const User keeper = add("Ford", "pw", {.modpass = true});
    // The refusal comes back as false, not as an exception, and the user can still log in
    // afterwards.
    EXPECT_FALSE(deleteUser(office.session(), keeper));
    EXPECT_TRUE(deleteUser(office.session(), leaving));
    EXPECT_EQ(logIn("evans", "pw"), LogIn::UnknownUser);
    EXPECT_EQ(logIn("ford", "pw"), LogIn::Accepted);
    EXPECT_EQ(office.db().count(tables::partlist, {"username = 'Evans'"}), 0);
}

TEST_F(Users, OfTwoNamesThatDifferInCaseTheEarlierRowLogsIn)
{
    // Only the earlier of the two rows is compared: "second" is the right password of the later
    // row and is still refused.
    add("zed", "first");
    add("ZED", "second");
    EXPECT_EQ(logIn("Zed", "first"), LogIn::Accepted);
    EXPECT_EQ(logIn("Zed", "second"), LogIn::WrongPassword);
}

TEST_F(Users, WithoutLogInMasterWorksWithTheFirstUsersRow)
{
    // ADAMS is stored after MASTER, yet the session takes this row, so "first" does not mean the
    // lowest row number.
    const User adams = add("ADAMS", "pw", {.p20 = true});
    Session& session = office.session();
    ASSERT_TRUE(enterWithoutLogIn(session));
    EXPECT_EQ(session.the_user, "MASTER");
    EXPECT_EQ(session.vusername, "");
    EXPECT_EQ(session.userRecord().recno, adams.recno);
    EXPECT_EQ(session.privileges, Privileges::full());

    // With the log-in switched on, entry without it works while debugging alone. The session then
    // has no user name and is marked read-only on top of the full privileges.
    session.debugging = true;
    office.setCommon({{"switch20", "Y"}});
    ASSERT_TRUE(enterWithoutLogIn(session));
    EXPECT_EQ(session.the_user, "");
    Privileges all = Privileges::full();
    all.lreadonly = true;
    EXPECT_EQ(session.privileges, all);

    session.debugging = false;
    EXPECT_FALSE(enterWithoutLogIn(session));
}

TEST_F(Users, LogInIsTurnedOnOnlyWhileAnAdministratorCanLogIn)
{
    const auto enable = [&] { setLogInEnabled(office.session(), true); };
    EXPECT_THROW(enable(), Refusal); // only MASTER, who has no password yet
    add("Gray", "pw", {.payments = true});
    // Gray can log in but is no administrator, and Hale is one but is deleted before the next try.
    // Neither counts, so the refusal stands until MASTER has a password.
    const User departed = add("Hale", "pw", {.sysadmin = true});
    ASSERT_TRUE(deleteUser(office.session(), departed));
    EXPECT_THROW(enable(), Refusal);
    EXPECT_EQ(office.common().switch20, "N");

    const User master = byName("MASTER");
    saveUser(office.session(), master, master, "Boss");
    enable();
    EXPECT_EQ(office.common().switch20, "Y");
    setLogInEnabled(office.session(), false);
    EXPECT_EQ(office.common().switch20, "N");
}

TEST(ReadOnly, AUserWhoOnlyReadsChangesNothingUnlessAnAdministrator)
{
    TestOffice office;
    Session& session = office.session();
    // Being read-only takes the right away and being an administrator gives it back. A user with
    // no privilege at all may still change data, since nothing marks him as read-only.
    const struct {
        Privileges held;
        bool mayChange;
    } cases[] = {
        {{.lreadonly = true}, false},
        {{.lpayments = true, .lreports = true, .lreadonly = true}, false},
        {{.lsystemadmin = true, .lreadonly = true}, true},
        {{.lpayments = true}, true},
        {{}, true},
    };
    for (const auto& each : cases) {
        session.privileges = each.held;
        EXPECT_EQ(session.mayChangeData(), each.mayChange);
        // The two functions must agree: requireRightToChange throws exactly where mayChangeData is
        // false.
        if (each.mayChange)
            EXPECT_NO_THROW(session.requireRightToChange());
        else
            EXPECT_THROW(session.requireRightToChange(), Refusal);
    }
}

} // namespace
} // namespace velkor
