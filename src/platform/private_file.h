#pragma once

#include <QString>

namespace velkor {

/// Creates the file when it is missing and lets its owner alone read and write it: on Windows through the file's
/// own access list, which no longer follows the folder's. False when it cannot.
[[nodiscard]] bool closeToOthers(const QString& path);

} // namespace velkor
