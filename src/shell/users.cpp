/*
 * Decides who is working and keeps the list of users. A run starts through `logIn` or
 * `enterWithoutLogIn`; both fill the session's user and privileges, which the rest of the program
 * then consults. The other functions change `partlist` or the `ccommon` switch that makes
 * `enterWithoutLogIn` answer false.
 */
#include "shell/users.h"

#include "base/text.h"
#include "platform/password_hash.h"

namespace velkor {
namespace {

bool passwordMatches(const User& user, const QString& typed)
{
    if (isPasswordHash(user.a_password))
        return matchesHash(typed, user.a_password);
    // The marker is ruled out before the comparison, so typing its own text does not log in a user
    // who still holds it.
    return user.a_password != noUsablePassword && user.a_password.trimmed() == typed;
}

} // namespace

std::vector<User> usersByName(Database& db)
{
    return db.select(tables::partlist, {.order = "lower(username), recno"});
}

LogIn logIn(Session& session, const QString& name, const QString& password)
{
    const auto users = usersByName(session.db());
    const auto user = std::ranges::find_if(
        users, [&](const User& each) { return equalIgnoringCase(each.username.trimmed(), name.trimmed()); });
    // A blank name is refused even if a stored user has a blank one.
    if (name.trimmed().isEmpty() || user == users.end())
        return LogIn::UnknownUser;
    if (!passwordMatches(*user, password.trimmed()))
        return LogIn::WrongPassword;

    // Reached only once both checks have passed, so a failed attempt leaves the session as it was.
    // The privileges are copied: a later change to the row does not alter them here.
    session.the_user = name.trimmed().toUpper();
    session.vusername = user->username.trimmed();
    session.userRecno = user->recno;
    session.privileges = {.lsystemadmin = user->sysadmin,
                          .lpayments = user->payments,
                          .lreports = user->reports,
                          .lloaddata = user->loaddata,
                          .lreadonly = user->readonly,
                          .lsetup = user->setup,
                          .lmodpass = user->modpass};
    return LogIn::Accepted;
}

bool enterWithoutLogIn(Session& session)
{
    // Under the debug marker `common` is not read at all, so the run does not depend on the
    // settings row.
    if (!session.debugging && isOn(session.common().switch20))
        return false;
    const auto users = usersByName(session.db());
    // `userRecord` needs a row to read, so the first user by name stands in; 0 means there is
    // none.
    session.userRecno = users.empty() ? 0 : users.front().recno;
    session.the_user = session.debugging ? "" : "MASTER";
    session.privileges = Privileges::full();
    session.privileges.lreadonly = session.debugging;
    return true;
}

void saveUser(Session& session, const User& before, User after, const QString& password)
{
    const bool isNew = before.recno == 0;
    // With a blank password an existing user's `a_password` and `passdate` are stored as `after`
    // brings them. A new user gets a hash and today's date in either case.
    if (isNew || !password.trimmed().isEmpty()) {
        after.a_password = hashPassword(password.trimmed());
        after.passdate = session.clock.today();
    }
    after.username = after.username.trimmed();
    if (isNew)
        session.db().insert(tables::partlist, after);
    else
        session.db().update(tables::partlist, before, after);
}

bool deleteUser(Session& session, const User& user)
{
    // The right to modify passwords is tested twice: on the caller's copy, and again in the
    // statement, since the stored row may have gained it meanwhile. A row that is no longer there
    // also gives false.
    return !user.modpass && session.db().remove(tables::partlist, {"recno = ? AND NOT modpass", {user.recno}}) > 0;
}

void setLogInEnabled(Session& session, bool enabled)
{
    // An administrator counts only with a name to type and a password other than the marker.
    // Turning log-in off needs no such check.
    const Where ableAdministrators{"sysadmin AND trim(username) <> '' AND a_password <> ?", {noUsablePassword}};
    if (enabled && session.db().count(tables::partlist, ableAdministrators) == 0) {
        throw Refusal("No system administrator has a password yet, so nobody could log in to manage users. "
                      "Give one a password with \"Modify privileges\" first.",
                      "User Login Not Enabled");
    }
    session.db().set(tables::ccommon, {}, {{"switch20", enabled ? "Y" : "N"}});
}

} // namespace velkor
