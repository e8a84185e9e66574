#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// The log-in with its three tries. It returns only when somebody has logged in; every other way out ends the program.
void cchekpas(Desk desk);

} // namespace velkor
