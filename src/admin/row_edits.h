#pragma once

#include "shell/session.h"
#include "store/database.h"

// Rows of the stored tables edited as they stand, by the table browsers and record editors of administration.
namespace velkor {

/// Stores a row as the person left it: its deletion mark taken off or put on, or else the columns that changed.
/// Refused without the right to change anything; one transaction.
template <class Row>
void storeEditedRow(Session& session, const Table<Row>& table, const Row& before, const Row& after)
{
    session.requireRightToChange();
    Database& db = session.db();
    const Where row{"recno = ?", {before.recno}};
    Transaction transaction(db);
    if (after.deleted != before.deleted) {
        if (after.deleted)
            db.remove(table, row);
        else
            db.restore(table, row);
    } else {
        db.update(table, before, after);
    }
    transaction.commit();
}

/// The row as it is stored now, whether it is marked deleted or not.
template <class Row>
[[nodiscard]] std::vector<Row> storedRow(Database& db, const Table<Row>& table, qint64 recno)
{
    return db.select(table, {{"recno = ?", {recno}}, "recno", 1, true});
}

/// The rows of one contract, or of every contract without one.
[[nodiscard]] inline Where rowsOfContract(const std::optional<QString>& ctl_no)
{
    return ctl_no ? Where{"ctl_no = ?", {ctl_no->trimmed()}} : Where{};
}

} // namespace velkor
