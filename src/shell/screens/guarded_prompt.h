#pragma once

#include "shell/guard.h"
#include "shell/screens/desk.h"

namespace velkor {

/// Asks for the action's code. When the entry is refused, it shows the bad-password notice and answers false.
[[nodiscard]] bool passGuard(Desk desk, GuardedAction action);

} // namespace velkor
