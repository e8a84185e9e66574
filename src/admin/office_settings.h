#pragma once

#include "shell/session.h"
#include "store/contract_tables.h"

// The office-wide numbers, switches and codes that the administrative menu and its settings screens change.
namespace velkor {

/// Whether a stored contract carries the number, trimmed.
[[nodiscard]] bool contractNumberUsed(Session& session, const QString& typed);
/// Stores the last contract number issued, as typed and trimmed: the allocation takes the larger of it and the last
/// stored contract's number, so a lower one cannot make numbers repeat.
void storeLastContractNumber(Session& session, const QString& typed);

/// Whether the common settings record has the column; an office that has not had its special update lacks some.
[[nodiscard]] bool commonHas(Session& session, const QString& column);
/// One column of the common settings record by its name; empty when the record lacks it.
[[nodiscard]] Value commonValue(Session& session, const QString& column);
/// Writes one column of the common settings record, as a box does when it is left.
void storeCommon(Session& session, const QString& column, const Value& value);

/// A feature switch as typed: "Y" or "N" in either case. Anything else is refused.
void storeSwitch(Session& session, const QString& column, const QString& typed);

/// The four general-ledger codes, by id 1 to 4; an id without a row has none.
using LedgerCodes = std::array<std::optional<QString>, 4>;
/// The codes; the first time, the table gets its four rows with empty codes.
[[nodiscard]] LedgerCodes ledgerCodes(Session& session);
/// Stores the typed codes, trimmed, into the rows that exist.
void storeLedgerCodes(Session& session, const std::array<QString, 4>& typed);

/// What the Data Path Setup screen edits of the workstation record.
struct DataPaths {
    QString town_name;
    QString prog_dir;
    QString data_dir;
    QString local_dir;
    QString county_dir;
    QString unpaid_dir;

    bool operator==(const DataPaths&) const = default;
};

[[nodiscard]] DataPaths dataPaths(Session& session);
/// False when nothing differs, trailing blanks aside.
[[nodiscard]] bool differs(const DataPaths& a, const DataPaths& b);
void storeDataPaths(Session& session, const DataPaths& paths);

} // namespace velkor
