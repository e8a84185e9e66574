/*
 * Deletes contracts by moving their rows through an archive: deleteContract hands each of the four
 * contract tables to archive(), which copies the matching rows and then removes them from the
 * source. One transaction spans all four, so a contract is not left half archived.
 * removeBlankContracts removes rows without archiving them.
 */
#include "admin/contract_removal.h"

namespace velkor {
namespace {

/// Appends the rows to the archive column by column by name: what the archive lacks is not copied.
template <class Row, class Copy>
void archive(Database& db, const Table<Row>& source, const Table<Copy>& archived, const Where& rows)
{
    db.ensure(archived);
    const Columns kept = db.columnsOf(archived.name);
    Columns columns;
    std::vector<size_t> places;
    for (size_t i = 0; i < archived.columns.size(); ++i) {
        if (findColumn(kept, archived.columns[i].name)) {
            columns.push_back(archived.columns[i]);
            // Remembers where each kept column stands in the full value list: if the second of
            // three columns is missing, places holds 0 and 2, and the values stay in step with
            // columns.
            places.push_back(i);
        }
    }
    for (const Row& row : db.all(source, rows)) {
        Copy copy;
        static_cast<Row&>(copy) = row;
        const Values all = archived.values(copy);
        Values values;
        for (size_t place : places)
            values.push_back(all[place]);
        db.insertValues(archived.name, columns, values);
    }
    db.remove(source, rows);
}

} // namespace

void deleteContract(Session& session, const QString& typed)
{
    session.requireRightToChange();
    Database& db = session.db();
    const Where rows{"ctl_no = ?", {typed.trimmed()}};
    Transaction transaction(db);
    if (typed.trimmed().isEmpty() || db.count(tables::contract, rows) == 0)
        throw Refusal("contract not found", "Delete a Contract");
    archive(db, tables::contract, tables::dcontract, rows);
    archive(db, tables::amtsowed, tables::damtsowed, rows);
    archive(db, tables::payhist, tables::dpayhist, rows);
    archive(db, tables::prop_det, tables::dprop_det, rows);
    transaction.commit();
}

int removeBlankContracts(Session& session)
{
    session.requireRightToChange();
    return session.db().remove(tables::contract, {"ifnull(trim(ctl_no), '') = ''"});
}

} // namespace velkor
