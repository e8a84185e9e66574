#pragma once

#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// Adds a user, or changes the password and privileges of the one given.
class UserEditorScreen : public Screen {
public:
    UserEditorScreen(Desk desk, const std::optional<User>& user);

private:
    QCheckBox* privilege(const QString& caption, bool User::*flag);
    void toggle(bool User::*flag, bool on);
    void showPrivileges();
    void save();

    Desk desk_;
    User stored_;
    User edited_;
    std::vector<std::pair<bool User::*, QCheckBox*>> boxes_;
    TextField* name_;
    TextField* password_;
    TextField* confirmation_;
};

} // namespace velkor
