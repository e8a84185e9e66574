#pragma once

#include "print/report.h"

namespace velkor {

/// The most rows that one sheet of an Excel 5.0 workbook holds; the rows beyond go on to further sheets.
inline constexpr int rowsPerSheet = 16384;

/// A report table as an Excel 5.0 workbook: the column names first, then every row in order, each cell typed
/// (numbers and amounts as numbers, dates as dates, flags as true or false). Each further sheet repeats the names.
[[nodiscard]] QByteArray excelWorkbook(const ReportTable& table);

/// Writes the workbook in one step, replacing a file of that name. An Error when it cannot be written.
void writeWorkbook(const ReportTable& table, const QString& path);

} // namespace velkor
