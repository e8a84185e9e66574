#pragma once

#include <QStringList>

namespace velkor::testing {

/// The text of each page of a PDF file, as the independent pdftotext reads it with its layout kept.
[[nodiscard]] QStringList pdfPages(const QString& path);

/// Writes a file, making its folder; for layouts and other fixtures.
void writeText(const QString& path, const QString& text);

} // namespace velkor::testing
