/*
 * Builds the SQL that reads and changes stored rows, and runs it on one connection. A read has the
 * layout looked up first, then has the views it names made, and only then runs; a write goes to
 * the table in main, with its values fitted to the columns stored there. Removing and restoring
 * rows only switch their deletion mark. Rows put off with insertLater wait in deferred_ until an
 * outermost Transaction commits, which stores them just before its COMMIT. Transaction also resets
 * the layout state that Database keeps, because a lock released or a rollback makes that state
 * stale.
 */
#include "store/database.h"

#include <QScopeGuard>

namespace velkor {
namespace {

Error missingColumn(const QString& table, const QString& column)
{
    return {ErrorCode::MissingColumn,
            QString("The table %1 has no column %2. Please run the special update.").arg(table, column)};
}

/// The value as the stored column holds it, losing leading blanks where the definition says so.
Value storedForm(Column stored, const Column* defined, const Value& value)
{
    // Type and width come from the stored column, the trimming rule from the definition. A column
    // that the definition does not know is not trimmed.
    stored.trimmed = defined && defined->trimmed;
    return stored.fitted(value);
}

} // namespace

// The parentheses keep an OR inside its own side: "a = ? OR b = ?" with "c = ?" becomes "(a = ? OR
// b = ?) AND (c = ?)". The values are joined in the same order, left before right, to match the
// question marks.
Where Where::operator&&(const Where& other) const
{
    Where both{'(' + condition + ") AND (" + other.condition + ')', values};
    both.values.insert(both.values.end(), other.values.begin(), other.values.end());
    return both;
}

// The catalog holds pointers, so the table definitions must outlive the database.
Database::Database(const QString& path, Catalog catalog, Open open, std::chrono::milliseconds patience)
    : connection_(path, open, patience), catalog_(std::move(catalog))
{
    followLayoutChanges();
}

void Database::selectColumns(const TableDefinition& table, const Selection& selection, const RowVisitor& visit)
{
    layoutOf(table.name);
    Values values = selection.where.values;
    // The limit is bound last because its question mark ends the statement. SQLite takes the
    // default of -1 as no limit.
    values.emplace_back(selection.limit);
    const QString view = quoted(selection.withDeleted ? table.name + " with deleted" : table.name);
    const QString sql = "SELECT * FROM temp." + view + " WHERE " + selection.where.condition + " ORDER BY "
                        + selection.order + " LIMIT ?";
    // Gets the finished statement, since it finds the needed views by the names in it, and must
    // come before the run.
    makeViewsFor(sql);
    connection_.run(sql, values, visit);
}

qint64 Database::count(const TableDefinition& table, const Where& where)
{
    layoutOf(table.name);
    qint64 rows = 0;
    // SQLite looks up a bare name in temp before main, so this counts through the view and leaves
    // out deleted rows.
    const QString sql = "SELECT count(*) FROM " + quoted(table.name) + " WHERE " + where.condition;
    makeViewsFor(sql);
    connection_.run(sql, where.values, [&](const Cursor& row) { rows = row.get<qint64>(0); });
    return rows;
}

void Database::query(const QString& sql, const Values& values, const RowVisitor& visit)
{
    followLayoutChanges();
    makeViewsFor(sql);
    connection_.run(sql, values, visit);
}

void Database::passOver(const QString& sql, const Values& values, const RowVisitor& visit)
{
    // Inside a transaction the cache holds its changes, which a smaller one would write out early.
    if (connection_.inTransaction())
        return query(sql, values, visit);
    constexpr int passCacheKiB = 2000;
    connection_.setPageCache(passCacheKiB);
    // The guard gives the full cache back even when the query or the visitor throws.
    const auto restored = qScopeGuard([&] { connection_.setPageCache(Connection::pageCacheKiB); });
    query(sql, values, visit);
}

// The columns and values run in parallel, one value for each column. An empty value for a column
// that the stored table lacks is skipped, while any other value for it is an error, so no data is
// lost silently.
qint64 Database::insertValues(const QString& table, const Columns& columns, const Values& values, bool deleted)
{
    const Columns& stored = layoutOf(table);
    QString names = "deleted";
    Values fitted{deleted};
    for (size_t i = 0; i < columns.size(); ++i) {
        // Tries the same position first, which spares the search by name when the stored table has
        // the definition's order.
        const bool inPlace = i < stored.size() && stored[i].name == columns[i].name;
        if (const Column* column = inPlace ? &stored[i] : findColumn(stored, columns[i].name)) {
            names += ',' + quoted(column->name);
            fitted.push_back(storedForm(*column, &columns[i], values[i]));
        } else if (!values[i].isEmpty()) {
            throw missingColumn(table, columns[i].name);
        }
    }
    // Three values give ",?,?,?", and dropping the first comma leaves "?,?,?".
    const QString places = QString(",?").repeated(std::ssize(fitted)).mid(1);
    connection_.run("INSERT INTO main." + quoted(table) + '(' + names + ") VALUES(" + places + ')', fitted);
    return connection_.lastRecno();
}

void Database::updateValues(const TableDefinition& table, qint64 recno, const Values& before, const Values& after,
                            bool withDeleted)
{
    Assignments changed;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        // Compares the values as given, before they are fitted to the stored column.
        if (before[i] != after[i])
            changed.emplace_back(table.columns[i].name, after[i]);
    }
    const Where row{"recno = ?", {recno}};
    // Used when nothing has changed: set cannot run without an assignment, yet a row that has gone
    // must still be reported.
    const auto stored = [&] {
        qint64 rows = 0;
        connection_.run("SELECT count(*) FROM main." + quoted(table.name) + " WHERE recno = ?"
                            + (withDeleted ? "" : " AND NOT deleted"),
                        {recno}, [&](const Cursor& found) { rows = found.get<qint64>(0); });
        return rows;
    };
    // SQLite counts a matched row as changed even if its values stay the same, so zero means that
    // no such row was found.
    if ((changed.empty() ? stored() : set(table, row, changed, withDeleted)) == 0)
        throw Error(ErrorCode::RowGone,
                    QString("The record is no longer stored in %1. Nothing was saved.").arg(table.name));
}

// Needs at least one assignment, or the SET clause would be empty. Unlike insertValues, it rejects
// a missing column even when the value is empty.
int Database::set(const TableDefinition& table, const Where& where, const Assignments& assignments, bool withDeleted)
{
    const Columns& stored = layoutOf(table.name);
    QStringList settings;
    Values values;
    for (const auto& [name, value] : assignments) {
        const Column* column = findColumn(stored, name);
        if (!column)
            throw missingColumn(table.name, name);
        settings << quoted(column->name) + " = ?";
        values.push_back(storedForm(*column, findColumn(table.columns, name), value));
    }
    // The condition's values follow the assigned ones, as WHERE follows SET in the statement.
    values.insert(values.end(), where.values.begin(), where.values.end());
    connection_.run("UPDATE main." + quoted(table.name) + " SET " + settings.join(',') + " WHERE "
                        + (withDeleted ? "" : "NOT deleted AND ") + '(' + where.condition + ')',
                    values);
    return connection_.changes();
}

int Database::restore(const TableDefinition& table, const Where& where)
{
    layoutOf(table.name);
    connection_.run("UPDATE main." + quoted(table.name) + " SET deleted = 0 WHERE deleted AND (" + where.condition
                        + ')',
                    where.values);
    return connection_.changes();
}

// Counts only rows that were not marked yet, so removing the same rows twice answers 0 the second
// time.
int Database::remove(const TableDefinition& table, const Where& where)
{
    layoutOf(table.name);
    connection_.run("UPDATE main." + quoted(table.name) + " SET deleted = 1 WHERE NOT deleted AND (" + where.condition
                        + ')',
                    where.values);
    return connection_.changes();
}

Database::~Database()
{
    if (deferred_.empty())
        return;
    // The last chance for what waits, such as the log of a busy moment; nobody is left to be told of the wait.
    connection_.watchLockWaits({});
    // The empty transaction is enough, as its commit stores the waiting rows. An error must not
    // leave a destructor, which would end the program, so it becomes a warning.
    try {
        Transaction last(*this);
        last.commit();
    } catch (const Error& failure) {
        qWarning("%zu rows could not be stored before %s was closed: %s", deferred_.size(), qPrintable(path()),
                 failure.what());
    }
}

bool Database::storeDeferred()
{
    // With nothing waiting the answer is true; with rows waiting inside a transaction it is false.
    if (deferred_.empty() || inTransaction())
        return deferred_.empty();
    const auto patience = connection_.patience();
    // Without patience, a lock held elsewhere makes BEGIN IMMEDIATE fail at once instead of
    // holding up the caller.
    connection_.setPatience(std::chrono::milliseconds(0));
    const auto restored = qScopeGuard([&] { connection_.setPatience(patience); });
    try {
        Transaction transaction(*this);
        transaction.commit();
    } catch (const Error& failure) {
        if (failure.code() != ErrorCode::DatabaseLocked)
            throw;
        // The rows are still in deferred_, which is cleared only after a successful COMMIT.
        return false;
    }
    return true;
}

// Runs inside the outermost commit, so each row gets a savepoint and a failing one is undone
// alone. A lock error is passed on and fails the whole commit, which keeps the rows waiting. The
// nested commits return before they would clear deferred_, so the loop's list stays intact.
void Database::insertDeferred()
{
    for (const DeferredRow& row : deferred_) {
        try {
            Transaction one(*this);
            insertValues(row.table, row.columns, row.values);
            one.commit();
        } catch (const Error& failure) {
            if (failure.code() == ErrorCode::DatabaseLocked)
                throw;
            qWarning("A row for %s is left out: %s", qPrintable(row.table), failure.what());
        }
    }
}

Transaction::Transaction(Database& db) : db_(db), outermost_(!db.inTransaction())
{
    // IMMEDIATE takes the write lock at the start, so a busy file fails here, before any work is
    // done. Savepoints can share one name because SQLite picks the innermost, which requires
    // transactions to end in reverse order.
    db_.connection_.run(outermost_ ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    if (outermost_) {
        db_.layoutHeld_ = false; // read again once, now that this transaction holds the lock
        changesBefore_ = db_.connection_.totalChanges();
    }
}

void Transaction::commit()
{
    if (!outermost_) {
        // Hands the changes to the enclosing transaction, which can still undo them.
        db_.connection_.run("RELEASE nested");
        committed_ = true;
        return;
    }
    // Measured before the deferred rows go in, so a transaction that stores only those does not
    // raise storedTransactions_.
    const bool stored = db_.connection_.totalChanges() != changesBefore_;
    db_.insertDeferred();
    db_.connection_.run("COMMIT");
    // Set only after COMMIT has succeeded; if it throws, the destructor rolls back.
    committed_ = true;
    db_.layoutHeld_ = false;
    db_.deferred_.clear();
    if (stored)
        ++db_.storedTransactions_;
}

Transaction::~Transaction()
{
    if (committed_)
        return;
    db_.layoutVersion_.reset(); // the views are rolled back with everything else
    db_.layoutHeld_ = false;
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE has to follow.
        db_.connection_.run(outermost_ ? "ROLLBACK" : "ROLLBACK TO nested");
        if (!outermost_)
            db_.connection_.run("RELEASE nested");
    } catch (const Error&) { // NOLINT(bugprone-empty-catch): after a full disk or a lost network SQLite has
                             // rolled back by itself, or will from its journal
    }
}

} // namespace velkor
