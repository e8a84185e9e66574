#pragma once

#include "shell/session.h"

namespace velkor {

/// Appends a row to the error log, dated now.
void logError(Session& session, const QString& program, const QString& line, const QString& message);

/// The lines "Title: ", "Program: ", "LineNo: ", "Message: " and "Error: " with their values.
[[nodiscard]] QStringList errorBlock(const Error& error);

[[nodiscard]] QByteArray errorReportText(Session& session, const Error& error, const QString& comment);

/// Writes the report to errorReport.dat and mails it to support. False when the relay did not take it.
[[nodiscard]] bool sendErrorReport(Session& session, const Error& error, const QString& comment);

} // namespace velkor
