#pragma once

#include "store/database.h"

#include <QStringList>

namespace velkor {

struct Installation {
    QString startFolder;
    QString dataFolder;     ///< cdata under the start folder when empty
    QString county;         ///< of a new office
    QString programFolder;  ///< where the programs lie, apart from the start folder; this program's own when empty
    QString countyFolder;   ///< the workstation's county folder; the data folder when empty
    bool newOffice = false; ///< an empty data folder gets a new office; else it must hold one to join or take over
};

/// How an installation went.
struct Installed {
    enum Kind { NewOffice, Joined, TakenOver } kind = Joined;
    /// Of a takeover: each table taken over with its rows, and a warning for each that lacks columns of the current
    /// layout, which then read as empty.
    QStringList takenOver;

    bool operator==(Kind other) const { return kind == other; }
};

/// Makes a start folder. Its data folder is joined if it has an office, or has its DBF tables taken over; an empty
/// one gets a new office only when that is asked for, so that a mistyped folder never becomes a second office. Nothing
/// that exists is overwritten, and a failure leaves no half-made database. A takeover also takes the town table
/// `swis.dbf` from the first folder of the search path that has it.
Installed install(const Installation& installation);

/// Replaces the office's town table `swis` by the rows of the customer's DBF file, in one transaction, and answers
/// how many it now holds. A Refusal, changing nothing, when the file lacks one of the table's columns.
int loadTowns(Database& db, const QString& dbfFile);

} // namespace velkor
