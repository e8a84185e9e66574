#pragma once

#include <QStringList>

#include <chrono>

namespace velkor {

/// Copies a database file, while others go on working in it, through SQLite's backup interface: the copy is the
/// state of one moment, as a transaction left it. With `kept` given, the copy holds only those tables.
/// The copy is checked before it is answered; an Error when it cannot be made or is not sound.
void snapshot(const QString& database, const QString& copy, const QStringList& kept = {},
              std::chrono::milliseconds patience = std::chrono::seconds(60));

} // namespace velkor
