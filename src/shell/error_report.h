#pragma once

#include "shell/session.h"

namespace velkor {

/// Appends a row to the error log, dated now.
void logError(Session& session, const QString& program, const QString& line, const QString& message);
/// Appends the failure to the error log as the error handler records it: routine, line, message and number. The row
/// of a busy office waits for the next transaction, or for the office to be free, rather than for the workstation
/// that keeps it busy; false while it waits.
bool logFailure(Session& session, const Error& error);

/// The lines "Title: ", "Program: ", "LineNo: ", "Message: " and "Error: " with their values.
[[nodiscard]] QStringList errorBlock(const Error& error);

[[nodiscard]] QByteArray errorReportText(Session& session, const Error& error, const QString& comment);

/// Writes the report to errorReport.dat and mails it to support. False when the relay did not take it.
[[nodiscard]] bool sendErrorReport(Session& session, const Error& error, const QString& comment);

} // namespace velkor
