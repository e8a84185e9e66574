#pragma once

#include "admin/older_update.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// The older, two-step update: Step 1 downloads the installer of fixed name, Step 2 checks and starts it and ends
/// the program.
class OlderUpdateScreen : public Screen {
public:
    OlderUpdateScreen(Desk desk, OlderUpdate& update);

private:
    void chooseDestination();
    void download();
    void install();
    void alternate();

    Desk desk_;
    OlderUpdate& update_;
    QPushButton* destination_;
};

/// `caltstp2`: a link to the installer on the manual update site, and how to use it.
void caltstp2(Desk desk, const QString& address, const QString& shown);

} // namespace velkor
