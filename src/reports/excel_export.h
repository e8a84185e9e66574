#pragma once

#include <QString>

namespace velkor {

/// Where `ExportToExcel` writes a workbook of that name in the chosen folder: ".xls" added unless the name ends so
/// in any letter case, and one separator between folder and name.
[[nodiscard]] QString workbookPath(const QString& folder, QString name);

} // namespace velkor
