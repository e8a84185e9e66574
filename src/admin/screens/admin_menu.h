#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// `cadmin`, "Administrative Functions": the office's numbers, its settings screens, the browsers, the repairs and
/// the deletions, each in a group of its own so that everyday settings stand apart from what cannot be undone.
void cadmin(Desk desk);

} // namespace velkor
