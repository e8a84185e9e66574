#pragma once

#include "forms/main_window.h"
#include "platform/machine.h"

namespace velkor {

/// The whole run: the start-up checks, the log-in, the main menu and the orderly exit.
void cstart(MainWindow& window, const QString& startFolder, const Machine& machine);

} // namespace velkor
