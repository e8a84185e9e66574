#pragma once

#include <QString>

namespace velkor {

/// What ReadIni answers for a missing file, section or key.
inline constexpr const char* iniMissing = "-1";

/// The value of the first line of the section that begins with the key. The section is given with its brackets.
[[nodiscard]] QString ReadIni(const QString& file, const QString& section, const QString& key);

/// Sets one key, creating the file, the section and the key as needed. False when the file cannot be written.
bool WriteIni(const QString& file, QString section, const QString& key, const QString& value);

} // namespace velkor
