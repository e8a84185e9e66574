#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// The error handler: logs a failure, shows it, and quits, prints or mails it as the person chooses.
/// It returns, and work goes on, only when the dialog is closed without a choice.
void perror(Desk desk, const Error& error);

/// The screen on which an administrator reads the error log.
void browseErrorLog(Desk desk);

} // namespace velkor
