#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// The error handler: logs a failure, shows it, and quits, prints or mails it as the person chooses.
/// It returns, and work goes on, only when the dialog is closed without a choice.
void perror(Desk desk, const Error& error);

/// Meets a busy office, once the office's database is open: a wait notice while a statement waits a while for another
/// workstation, and when it gives up, instead of the program error dialog, a message with Retry and Cancel. The
/// failure is logged all the same, with the next transaction, so the log does not wait for that workstation too.
void handleBusyOffice(Desk desk);

/// The screen on which an administrator reads the error log.
void browseErrorLog(Desk desk);

} // namespace velkor
