#pragma once

#include <QStringList>

#include <chrono>

namespace velkor {

/// Copies a database file, while others go on working in it, through SQLite's backup interface: the copy is the
/// state of one moment, as a transaction left it. With `kept` given, the copy holds only those tables.
/// The copy is checked before it is answered; an Error when it cannot be made or is not sound.
void snapshot(const QString& database, const QString& copy, const QStringList& kept = {},
              std::chrono::milliseconds patience = std::chrono::seconds(60));

/// Replaces the named tables of a database by those of another, each with its layout, rows, indexes and numbering,
/// in one transaction that no other workstation can write during: the database is restored wholly or not at all.
/// A named table that `from` lacks is dropped. The state just before is first copied to `kept`.
/// An Error when the database is busy or either file cannot be read.
void replaceTables(const QString& database, const QString& from, const QStringList& tables, const QString& kept,
                   std::chrono::milliseconds patience = std::chrono::seconds(10));

/// The tables of a database file, as it names them. An Error when it cannot be read.
[[nodiscard]] QStringList tablesOf(const QString& database);

/// What SQLite's integrity check finds wrong in a database file; empty when it is sound.
[[nodiscard]] QString faultsOf(const QString& database);

} // namespace velkor
