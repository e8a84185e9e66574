#pragma once

#include "print/report.h"
#include "shell/session.h"

namespace velkor {

/// The contract list `clist` on its layout, in stored order; nothing when it has no numbers.
[[nodiscard]] std::optional<Report> contractListReport(Session& session);

/// Puts the program's shortcut on the desktop that every user sees, or else on the user's own, replacing an older
/// one; answers its file.
QString makeDesktopShortcut(Session& session);

} // namespace velkor
