#pragma once

#include <QString>

namespace velkor {

/// A path as Windows would understand it: `\` and `/` both separate, and each name is found in any letter case.
/// What does not exist stays as it was written.
[[nodiscard]] QString resolvedPath(const QString& path);

/// The whole file; empty when it cannot be read.
[[nodiscard]] QByteArray readFile(const QString& path);

/// Replaces the file in one step, so that nobody ever finds half of it. An Error when it cannot be written.
void writeFile(const QString& path, const QByteArray& content);

} // namespace velkor
