#pragma once

#include "base/error.h"
#include "store/connection.h"
#include "store/table.h"

#include <QSet>

#include <set>

namespace velkor {

/// Which rows: an SQL condition with a `?` for each value. Without a condition, all of them.
struct Where {
    QString condition = "1";
    Values values;

    [[nodiscard]] Where operator&&(const Where& other) const;
};

/// Columns by name, with the values to store in them.
using Assignments = std::vector<std::pair<QString, Value>>;

/// Which rows to read and in what order.
struct Selection {
    Where where;
    QString order = "recno";
    int limit = -1;
    bool withDeleted = false;
};

/// The stored tables of one file.
///
/// In SQL a table's bare name is a view of it that hides the rows marked deleted, reads a column that an older table
/// lacks as empty, and cannot be written. So no query can forget the deletion mark, and every write passes the width
/// checks here.
class Database {
public:
    using Catalog = std::vector<const TableDefinition*>;
    using Open = Connection::Open;

    Database(const QString& path, Catalog catalog, Open open = Open::Existing,
             std::chrono::milliseconds patience = std::chrono::seconds(15));

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    [[nodiscard]] const QString& path() const { return connection_.path(); }
    [[nodiscard]] bool inTransaction() const { return connection_.inTransaction(); }

    // Waiting for another workstation

    /// How long a statement waits for another workstation's lock before it fails as ErrorCode::DatabaseLocked.
    void setPatience(std::chrono::milliseconds patience) { connection_.setPatience(patience); }
    void watchLockWaits(LockWait watcher) { connection_.watchLockWaits(std::move(watcher)); }
    /// How many transactions have stored something since the file was opened: an action that failed after one of
    /// its transactions had stored its part is not simply done again.
    [[nodiscard]] qint64 storedTransactions() const { return storedTransactions_; }

    /// Appends the row with the next transaction that commits, for a row that must not wait for the lock itself,
    /// such as the log of a failure because another workstation held it. A row that cannot be stored at all, as in
    /// a table that is missing, is left out with a warning rather than fail that transaction.
    template <class Row>
    void insertLater(const Table<Row>& table, const Row& row)
    {
        deferred_.push_back({table.name, table.columns, table.values(row)});
    }
    /// Stores the rows that wait for a transaction now, unless another workstation holds the lock: then they wait on
    /// and the answer is false. Inside a transaction they wait for its commit.
    bool storeDeferred();

    // Reading

    template <class Row>
    [[nodiscard]] std::vector<Row> select(const Table<Row>& table, const Selection& selection)
    {
        std::vector<Row> rows;
        selectColumns(table, selection, [&](const Cursor& cursor) {
            Row& row = rows.emplace_back();
            row.recno = cursor.get<qint64>(0);
            row.deleted = cursor.get<bool>(1);
            int place = 2;
            for (const auto& each : table.bound())
                each.read(row, cursor, place++);
        });
        return rows;
    }

    /// The rows that meet the condition, in stored order.
    template <class Row>
    [[nodiscard]] std::vector<Row> all(const Table<Row>& table, const Where& where = {})
    {
        return select(table, {where});
    }

    template <class Row>
    [[nodiscard]] std::optional<Row> first(const Table<Row>& table, const Where& where = {},
                                           const QString& order = "recno")
    {
        auto rows = select(table, {where, order, 1});
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }

    [[nodiscard]] qint64 count(const TableDefinition& table, const Where& where = {});

    /// Any SELECT over the tables.
    void query(const QString& sql, const Values& values, const RowVisitor& visit);
    /// A SELECT that reads the payment history, or another table larger than the page cache, straight through.
    /// Its pages would push everything else out of the cache and never be found in it again, so outside a
    /// transaction the pass keeps only a small cache, and the memory is left to what it gathers.
    void passOver(const QString& sql, const Values& values, const RowVisitor& visit);

    // Writing. Text is cut to the column's width; a number too large, or a value for a missing column, is an error.

    /// Appends the row and answers its `recno`.
    template <class Row>
    qint64 insert(const Table<Row>& table, const Row& row)
    {
        return insertValues(table.name, table.columns, table.values(row), row.deleted);
    }
    qint64 insertValues(const QString& table, const Columns& columns, const Values& values, bool deleted = false);

    /// Stores only the columns in which `after` differs from `before`, so that what others changed meanwhile stays.
    /// A row that is no longer stored is an error. A row read as marked deleted is changed where it stands.
    template <class Row>
    void update(const Table<Row>& table, const Row& before, const Row& after)
    {
        updateValues(table, before.recno, table.values(before), table.values(after), before.deleted);
    }

    /// Sets columns of the rows that meet the condition, and answers how many there were. Rows marked deleted are
    /// left alone unless asked for.
    int set(const TableDefinition& table, const Where& where, const Assignments& assignments, bool withDeleted = false);
    /// Marks rows deleted, and answers how many.
    int remove(const TableDefinition& table, const Where& where);
    /// Takes the deletion mark off rows, and answers how many. Until the next pack a deleted row can come back.
    int restore(const TableDefinition& table, const Where& where);

    // Layout

    [[nodiscard]] bool hasTable(const QString& table);
    [[nodiscard]] bool hasColumn(const QString& table, const QString& column);
    /// The columns that the stored table has, which for an older office are not those of its definition.
    [[nodiscard]] Columns columnsOf(const QString& table);

    void create(const QString& table, const Columns& columns);
    /// Creates the table with its tags, unless it exists.
    void ensure(const TableDefinition& table);
    /// Adds the column, unless the table has one of that name.
    void addColumn(const QString& table, const Column& column);
    /// Gives an existing column another type or width, and converts its values.
    void retypeColumn(const QString& table, const Column& column);
    /// Removes the blanks around a text column's values, in deleted rows too.
    void trimColumn(const QString& table, const QString& column);
    void drop(const QString& table);
    /// Removes the rows marked deleted for good.
    void pack(const TableDefinition& table);
    /// Builds anew every tag whose columns the stored table has.
    void rebuildTags(const TableDefinition& table);

private:
    friend class Transaction;

    struct DeferredRow {
        QString table;
        Columns columns;
        Values values;
    };
    void insertDeferred();

    void selectColumns(const TableDefinition& table, const Selection& selection, const RowVisitor& visit);
    void updateValues(const TableDefinition& table, qint64 recno, const Values& before, const Values& after,
                      bool withDeleted);
    const Columns& layoutOf(const QString& table);
    void followLayoutChanges();
    /// Makes the views that the statement reads through, after the layout has been followed. A view is made when a
    /// statement first names it, since an office has many tables and an action reads a few of them.
    void makeViewsFor(const QString& sql);
    /// The table's view by its bare name, or the one "with deleted", which shows the rows marked deleted too.
    void makeView(const TableDefinition& table, bool withDeleted);
    /// The stored table's columns, read when first asked for since the layout was followed; none for no such table.
    const Columns* storedColumns(const QString& table);
    void dropViews();
    void alter(const QString& sql);

    Connection connection_;
    Catalog catalog_;
    std::map<QString, std::optional<Columns>> layouts_; ///< by lower-case table name, the columns once read
    std::optional<qint64> layoutVersion_;
    std::set<QString> viewsMade_;       ///< by lower-case name
    QSet<QString> statementsWithViews_; ///< so that a statement run again is not searched for table names again
    /// The layout was read under this transaction's write lock, so no other workstation can have changed it since.
    bool layoutHeld_ = false;
    qint64 storedTransactions_ = 0;
    std::vector<DeferredRow> deferred_;
};

/// All or nothing: what is written before `commit` is undone when the transaction goes out of scope.
/// Transactions nest. None may be open while a person is being waited for, as it stops every other workstation.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    bool outermost_;
    bool committed_ = false;
    qint64 changesBefore_ = 0;
};

} // namespace velkor
