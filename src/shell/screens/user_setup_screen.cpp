/*
 * Shows the users in a grid and starts the changes to them, beside the switch for the log-in.
 * Editing and deleting act on the highlighted row, and the list is then read again, so the grid
 * shows what is stored. The log-in box takes effect at once, without a save button.
 */
#include "shell/screens/user_setup_screen.h"

#include "shell/screens/user_editor_screen.h"
#include "shell/users.h"

namespace velkor {

UserSetupScreen::UserSetupScreen(Desk desk)
    : Screen(desk.window, "usersetup", "User Setup"), desk_(desk),
      users_(new Grid<User>(
          {{"Username", &User::username}, {"Sysadmin", &User::sysadmin, 120}, {"Readonly", &User::readonly, 120}})),
      logIn_(checkBox("Enable User Login", isOn(desk.session.common().switch20), [this](bool on) { enableLogIn(on); }))
{
    users_->setObjectName("users");
    users_->onChosen([this] { editHighlighted(); });
    auto* actions = column({button(
                                "&Modify privileges", [this] { editHighlighted(); }, "primary"),
                            button("&Add  a New User", [this] { edit(std::nullopt); }),
                            button("&Delete this user", [this] { deleteHighlighted(); })});
    setBody(row({growing(users_, 3), growing(column({group("Users", actions), group("Log-in", logIn_), spare}))}));
    setWayBack("Return to Main Screen");
    refresh();
}

void UserSetupScreen::refresh()
{
    users_->setRows(usersByName(desk_.session.db()));
}

void UserSetupScreen::edit(const std::optional<User>& user)
{
    UserEditorScreen(desk_, user).run();
    refresh();
}

void UserSetupScreen::editHighlighted()
{
    // Nothing happens without a highlighted row. The call copies the row, so the refresh that
    // follows may replace the rows of the grid.
    if (const User* user = users_->current())
        edit(*user);
}

void UserSetupScreen::deleteHighlighted()
{
    // The first test protects the second, which needs a row. A false answer from deleteUser means
    // that the user stays, and the dialog says why.
    if (users_->current() && !deleteUser(desk_.session, *users_->current())) {
        Screen refusal(desk_.window, "vmaster", "Screen Name - vmaster", Dialog);
        refusal.setBody(label("You cannot delete this user...has password modification privledges"));
        refusal.setWayBack("Return to previous screen");
        refusal.run();
    }
    refresh();
}

void UserSetupScreen::enableLogIn(bool enabled)
{
    // If storing throws, the box is left showing the old state. Turning the log-in on thus shows
    // off, stores, then shows on.
    logIn_->setChecked(!enabled); // until it is stored
    setLogInEnabled(desk_.session, enabled);
    logIn_->setChecked(enabled);
    if (enabled)
        desk_.window.inform("User login is now enabled.  There will be a login prompt on program start.",
                            "User Login Enabled");
    else
        desk_.window.inform("User login is now disabled. The MASTER account will automatically be logged in.",
                            "User Login Disabled");
}

} // namespace velkor
