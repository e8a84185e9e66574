#pragma once

#include <QString>

namespace velkor {

/// "a.b.c", as the build was given it.
[[nodiscard]] QString programVersion();

/// "a.b.c" as the number a * 1,000,000 + b * 1,000 + c, by which versions compare.
[[nodiscard]] qint64 dcode_version(const QString& version);

} // namespace velkor
