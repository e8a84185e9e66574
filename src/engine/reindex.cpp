#include "engine/reindex.h"

#include "store/contract_tables.h"
#include "store/office_tables.h"

namespace velkor {

void creindex(Database& db)
{
    Transaction transaction(db);
    const std::initializer_list<const TableDefinition*> packed{&tables::contract, &tables::prop_det, &tables::payhist,
                                                               &tables::paytrace, &tables::amtsowed};
    for (const TableDefinition* table : packed) {
        db.pack(*table);
        db.rebuildTags(*table);
    }
    db.rebuildTags(tables::partlist);

    // A batch is open for a user while that user has lines in it that are not closed.
    std::vector<OpenBatch> open;
    db.query("SELECT DISTINCT batch, username FROM payhist WHERE batch <> '' AND NOT batclose "
             "ORDER BY username, batch",
             {}, [&](const Cursor& row) {
                 open.push_back({.batch = row.get<QString>(0), .username = row.get<QString>(1)});
             });
    db.drop(tables::batches.name);
    db.create(tables::batches.name, tables::batches.columns);
    for (const OpenBatch& batch : open)
        db.insert(tables::batches, batch);
    db.rebuildTags(tables::batches);
    // What the tags are worth, so that a lookup by contract number is never made through a tag of payment numbers.
    db.query("ANALYZE main", {}, {});
    transaction.commit();
}

} // namespace velkor
