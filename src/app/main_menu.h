#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// The main menu. It returns when the user quits.
void cmain(Desk desk);

} // namespace velkor
