#pragma once

#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `readytoclose`, "Ready to Close Reports": prints the contracts marked ready to close, closes all of them at
/// once, and prints the closed ones.
class ReadyToCloseScreen : public Screen {
public:
    explicit ReadyToCloseScreen(Desk desk);

private:
    void readyReport();
    void closeContracts();
    void closedReport();

    Desk desk_;
};

} // namespace velkor
