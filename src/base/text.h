#pragma once

#include <QStringList>

namespace velkor {

/// Trailing blanks mean nothing: texts are stored and compared without them.
[[nodiscard]] QString withoutTrailingBlanks(QString text);

[[nodiscard]] bool equalIgnoringCase(QStringView a, QStringView b);

/// The number that a text's leading digits form; 0 when it has none.
[[nodiscard]] qint64 leadingNumber(QStringView text);

/// The parts that are not blank, trimmed and joined.
[[nodiscard]] QString joinFilled(const QStringList& parts, const QString& separator);

/// Windows-1252, in which the offices' older files are written.
[[nodiscard]] QString fromWindows1252(QByteArrayView bytes);
/// The text in Windows-1252, for the files that the office's Windows programs read; "?" for what it cannot hold.
[[nodiscard]] QByteArray toWindows1252(QStringView text);

} // namespace velkor
