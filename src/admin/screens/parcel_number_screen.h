#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// `changeparcelnumbers`: finds a contract's parcels and gives one of them a new number.
void changeparcelnumbers(Desk desk);

} // namespace velkor
