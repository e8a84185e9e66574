#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// `cfenmark`, "Fenmark County Functions".
void cfenmark(Desk desk);

} // namespace velkor
