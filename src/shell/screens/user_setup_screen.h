#pragma once

#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// The list of users, and the switch that turns log-in on.
class UserSetupScreen : public Screen {
public:
    explicit UserSetupScreen(Desk desk);

private:
    void refresh();
    void edit(const std::optional<User>& user);
    void editHighlighted();
    void deleteHighlighted();
    void enableLogIn(bool enabled);

    Desk desk_;
    Grid<User>* users_;
    QCheckBox* logIn_;
};

} // namespace velkor
