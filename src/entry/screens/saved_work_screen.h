#pragma once

#include "entry/pending_entry.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `showpendingcontractlist`: picks a saved entry to resume, or deletes saved work. Nothing when cancelled.
[[nodiscard]] std::optional<QString> chooseSavedWork(Desk desk, PendingEntry& entry);

} // namespace velkor
