#pragma once

#include "forms/main_window.h"
#include "print/report.h"
#include "shell/session.h"

namespace velkor {

/// What every screen works with: the session, and the window that it shows in.
struct Desk {
    Session& session;
    MainWindow& window;

    /// Previews a report. Every layout is also given `today` and the columns of `ccommon`.
    void preview(Report report) const;
};

} // namespace velkor
