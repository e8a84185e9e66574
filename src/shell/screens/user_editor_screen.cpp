/*
 * Edits one user's privileges in memory and saves them on request. stored_ stays as the user was,
 * while the check boxes write to edited_. After a change, toggle applies the rules between the
 * flags and showPrivileges sets the boxes from the result. save checks the password boxes and
 * passes both versions to saveUser.
 */
#include "shell/screens/user_editor_screen.h"

#include "shell/users.h"

namespace velkor {

// edited_ and name_ are built from stored_, so stored_ must stay declared before them. Without a
// user, the form starts with Payments and Reports on.
UserEditorScreen::UserEditorScreen(Desk desk, const std::optional<User>& user)
    : Screen(desk.window, "usermodpriv", "User Permissions"), desk_(desk),
      stored_(user.value_or(User{.payments = true, .reports = true})), edited_(stored_),
      name_(new TextField(longestCredential, TextField::Plain, stored_.username)),
      password_(new TextField(longestCredential, TextField::Password)),
      confirmation_(new TextField(longestCredential, TextField::Password))
{
    name_->setReadOnly(user.has_value());
    auto* privileges = row({
        group(" Regular Users", column({privilege("Payments", &User::payments), privilege("Reports", &User::reports),
                                        privilege("Add Contracts", &User::p20)})),
        group(" Admin and Power Users",
              column({privilege("System Administration", &User::sysadmin),
                      privilege("Modify Passwords", &User::modpass), privilege("Setup Options", &User::setup)})),
        group(" Restricted ", privilege("Read Only", &User::readonly)),
    });
    auto* content = new QWidget;
    content->setLayout(column(
        {group("User",
               captioned({{"Username:", name_}, {"Password:", password_}, {"Confirm Password:", confirmation_}})),
         privileges, label("Changes only take effect on next login.", "note")}));
    setBody(centred(content, 760));
    setWayBack("Cancel and Quit");
    addAction(button(
        user ? "Modify Permissions" : "Add User", [this] { save(); }, "primary"));
    startAt(user ? password_ : name_);
    // The boxes were made unticked; this gives them the values of edited_.
    showPrivileges();
}

QCheckBox* UserEditorScreen::privilege(const QString& caption, bool User::*flag)
{
    return boxes_.emplace_back(flag, checkBox(caption, false, [this, flag](bool on) { toggle(flag, on); })).second;
}

void UserEditorScreen::toggle(bool User::*flag, bool on)
{
    edited_.*flag = on;
    // Turning sysadmin on grants four other flags and lifts readonly. Turning it off again leaves
    // those as they are, and p20 is touched by neither.
    if (on && flag == &User::sysadmin) {
        edited_.modpass = edited_.payments = edited_.reports = edited_.setup = true;
        edited_.readonly = false;
    } else if (on && flag == &User::readonly) {
        edited_.modpass = edited_.setup = edited_.sysadmin = edited_.payments = false;
    }
    showPrivileges();
}

void UserEditorScreen::showPrivileges()
{
    for (const auto& [flag, box] : boxes_) {
        box->setChecked(edited_.*flag);
        // While sysadmin is on, the flags it sets are locked; its own box and p20 stay free.
        box->setEnabled(!edited_.sysadmin || flag == &User::sysadmin || flag == &User::p20);
    }
}

void UserEditorScreen::save()
{
    const QString password = password_->value().trimmed();
    // For a user already stored, an empty password means no change, and the confirmation is not
    // looked at. With recno 0 the two boxes are compared even when empty.
    const bool keepsPassword = stored_.recno != 0 && password.isEmpty();
    if (!keepsPassword && password != confirmation_->value().trimmed()) {
        password_->setValue({});
        confirmation_->setValue({});
        password_->setFocus();
        throw Refusal("Passwords do not match. Please enter the same password in both password boxes.",
                      "Check Password");
    }
    edited_.username = name_->value();
    // finish comes after saveUser, so an exception leaves the screen open with its entries.
    saveUser(desk_.session, stored_, edited_, password);
    finish();
}

} // namespace velkor
