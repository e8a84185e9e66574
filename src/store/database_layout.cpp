// The side of Database that knows and changes which tables, columns and tags the file has.

#include "store/database.h"

#include <QRegularExpression>

namespace velkor {
namespace {

// Used both as a new column's default and for a column an older table lacks, so a query sees the
// same value in either case.
QString emptyLiteral(const ColumnType& type)
{
    return type.kind == Value::Kind::Text ? "''" : type.kind == Value::Kind::Date ? "NULL" : "0";
}

// Dates may be NULL. The others need a default, as SQLite refuses to add a NOT NULL column without
// one.
QString declaration(const Column& column)
{
    const QString typed = quoted(column.name) + ' ' + column.type.declaration();
    return column.type.kind == Value::Kind::Date ? typed : typed + " NOT NULL DEFAULT " + emptyLiteral(column.type);
}

/// A stored column as its definition wants it read: an older table may lack it, or count in whole numbers.
QString reading(const Column& wanted, const Column* stored)
{
    if (!stored)
        return emptyLiteral(wanted.type);
    // Decimals are stored as hundredths: a stored whole 12 is read as 1200. The other way round
    // 1299 becomes 12, since SQLite drops the remainder when it divides integers.
    if (wanted.type.hasDecimals() && stored->type.kind == Value::Kind::Integer)
        return quoted(stored->name) + " * 100";
    if (stored->type.hasDecimals() && !wanted.type.hasDecimals())
        return quoted(stored->name) + " / 100";
    return quoted(stored->name);
}

// A key may be an expression, so it is split into words: lower(username) gives lower and username.
// Only words that name a defined column count, and one the stored table lacks rules the index out.
bool canBuild(const Tag& tag, const TableDefinition& table, const Columns& stored)
{
    const QStringList words = tag.keys.join(' ').split(QRegularExpression("\\W+"));
    return std::ranges::none_of(
        words, [&](const QString& word) { return findColumn(table.columns, word) && !findColumn(stored, word); });
}

} // namespace

void Database::followLayoutChanges()
{
    // Within a transaction SQLite keeps showing the schema first read, so one check is enough.
    // alter() clears layoutVersion_, so the transaction's own changes are still noticed.
    if (layoutHeld_ && layoutVersion_)
        return;
    qint64 version = 0;
    connection_.run("PRAGMA main.schema_version", {}, [&](const Cursor& row) { version = row.get<qint64>(0); });
    layoutHeld_ = connection_.inTransaction();
    if (version == layoutVersion_)
        return;

    // Only the names: a table's columns are read when first asked for, as an action reads a few of many tables.
    layouts_.clear();
    connection_.run("SELECT lower(name) FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' "
                    "ESCAPE '!'",
                    {}, [&](const Cursor& row) { layouts_.emplace(row.get<QString>(0), std::nullopt); });

    // dropViews() resets layoutVersion_, so the new version has to be stored after it.
    dropViews();
    layoutVersion_ = version;
}

// Needs followLayoutChanges() first, as storedColumns() answers from layouts_ without refreshing
// it.
void Database::makeViewsFor(const QString& sql)
{
    constexpr qsizetype mostStatementsRemembered = 1000;
    if (viewsMade_.size() == 2 * catalog_.size() || statementsWithViews_.contains(sql))
        return;
    // A name found inside another word only makes a view that is not needed.
    for (const TableDefinition* table : catalog_) {
        for (const bool withDeleted : {false, true}) {
            const QString view = withDeleted ? table->name + " with deleted" : table->name;
            if (!viewsMade_.contains(view.toLower()) && sql.contains(view, Qt::CaseInsensitive))
                makeView(*table, withDeleted);
        }
    }
    if (statementsWithViews_.size() >= mostStatementsRemembered)
        statementsWithViews_.clear();
    statementsWithViews_.insert(sql);
}

// Null for an unknown table. The result points into layouts_ and lasts until followLayoutChanges()
// clears it.
const Columns* Database::storedColumns(const QString& table)
{
    const auto stored = layouts_.find(table.toLower());
    if (stored == layouts_.end())
        return nullptr;
    if (!stored->second) {
        Columns columns;
        // Columns 0 and 1 are recno and deleted, which create() puts first.
        connection_.run("SELECT name, type FROM pragma_table_info(?, 'main') WHERE cid >= 2 ORDER BY cid",
                        {stored->first}, [&](const Cursor& row) {
                            columns.push_back({row.get<QString>(0), ColumnType::fromDeclaration(row.get<QString>(1))});
                        });
        stored->second = std::move(columns);
    }
    return &*stored->second;
}

// SQLite looks for an unqualified name in temp before main, so this view stands in for the table.
// Statements that need the table itself therefore write main.
void Database::makeView(const TableDefinition& table, bool withDeleted)
{
    const QString view = withDeleted ? table.name + " with deleted" : table.name;
    if (const Columns* stored = storedColumns(table.name)) {
        QString rows = " AS SELECT recno, deleted";
        for (const Column& column : table.columns)
            rows += ", " + reading(column, findColumn(*stored, column.name)) + " AS " + quoted(column.name);
        rows += " FROM main." + quoted(table.name);
        connection_.run("CREATE TEMP VIEW " + quoted(view) + rows + (withDeleted ? "" : " WHERE NOT deleted"));
    }
    // Noted even when there is no such table, so that it is not looked for again. Creating it
    // later empties viewsMade_.
    viewsMade_.insert(view.toLower());
}

void Database::dropViews()
{
    QStringList views;
    connection_.run("SELECT name FROM temp.sqlite_master WHERE type = 'view'", {},
                    [&](const Cursor& row) { views << row.get<QString>(0); });
    for (const QString& view : views)
        connection_.run("DROP VIEW temp." + quoted(view));
    viewsMade_.clear();
    // Has to go together with viewsMade_: makeViewsFor() would otherwise skip a known statement
    // and leave it without its views.
    statementsWithViews_.clear();
    layoutVersion_.reset();
}

void Database::alter(const QString& sql)
{
    dropViews();
    connection_.run(sql);
}

const Columns& Database::layoutOf(const QString& table)
{
    if (!hasTable(table))
        throw Error(ErrorCode::MissingTable, QString("The database has no table %1.").arg(table));
    return *storedColumns(table);
}

bool Database::hasTable(const QString& table)
{
    followLayoutChanges();
    return layouts_.contains(table.toLower());
}

bool Database::hasColumn(const QString& table, const QString& column)
{
    return hasTable(table) && findColumn(layoutOf(table), column);
}

Columns Database::columnsOf(const QString& table)
{
    return layoutOf(table);
}

void Database::create(const QString& table, const Columns& columns)
{
    QString sql = "CREATE TABLE main." + quoted(table)
                  + "(recno INTEGER PRIMARY KEY AUTOINCREMENT, deleted BOOLEAN NOT NULL DEFAULT 0";
    for (const Column& column : columns)
        sql += ", " + declaration(column);
    alter(sql + ')');
}

void Database::ensure(const TableDefinition& table)
{
    if (hasTable(table.name))
        return;
    Transaction transaction(*this);
    // Asked again inside the transaction, as another connection may have created the table since
    // the first look.
    if (!hasTable(table.name)) {
        create(table.name, table.columns);
        rebuildTags(table);
    }
    transaction.commit();
}

void Database::addColumn(const QString& table, const Column& column)
{
    if (!findColumn(layoutOf(table), column.name))
        alter("ALTER TABLE main." + quoted(table) + " ADD COLUMN " + declaration(column));
}

void Database::retypeColumn(const QString& table, const Column& column)
{
    Transaction transaction(*this);
    Columns columns = layoutOf(table);
    const Column* old = findColumn(columns, column.name);
    if (!old)
        throw Error(ErrorCode::MissingColumn, QString("The table %1 has no column %2.").arg(table, column.name));
    // Copied now, because old points into columns, where the type is overwritten below; the old
    // kind is still needed to read the values.
    const ColumnType oldType = old->type;
    if (oldType.declaration() == column.type.declaration())
        return transaction.commit();
    columns[old - columns.data()].type = column.type;

    // SQLite cannot retype in place: the table is copied, and the column's values are converted on the way.
    const QString name = "main." + quoted(table);
    QStringList tags;
    // Read before the rename, after which SQLite's index statements would name the table retyping.
    connection_.run("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE", {table},
                    [&](const Cursor& row) { tags << row.get<QString>(0); });
    qint64 lastRecno = 0; // packed rows keep their numbers: none is given out twice
    connection_.run("SELECT seq FROM main.sqlite_sequence WHERE name = ? COLLATE NOCASE", {table},
                    [&](const Cursor& row) { lastRecno = row.get<qint64>(0); });
    alter("ALTER TABLE " + name + " RENAME TO retyping");
    create(table, columns);
    // SELECT * relies on create() giving the new table the same columns in the same order.
    connection_.run("INSERT INTO " + name + " SELECT * FROM main.retyping");
    // If rows 9 and 10 were packed away, the copy ends at 8 while lastRecno is 10; max keeps the
    // next row at 11.
    connection_.run("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?", {lastRecno, table});
    // No row changed means the new table has no entry yet, so one is added.
    if (connection_.changes() == 0 && lastRecno > 0)
        connection_.run("INSERT INTO main.sqlite_sequence(name, seq) VALUES(?, ?)", {table, lastRecno});
    connection_.run("SELECT recno, " + quoted(column.name) + " FROM main.retyping", {}, [&](const Cursor& row) {
        connection_.run("UPDATE " + name + " SET " + quoted(column.name) + " = ? WHERE recno = ?",
                        {column.fitted(row.value(1, oldType.kind)), row.get<qint64>(0)});
    });
    // Takes the old indexes with it, which frees their names for the statements below.
    drop("retyping");
    for (const QString& tag : tags)
        alter(tag);
    transaction.commit();
}

void Database::trimColumn(const QString& table, const QString& column)
{
    connection_.run(
        QString("UPDATE main.%1 SET %2 = trim(%2) WHERE %2 <> trim(%2)").arg(quoted(table), quoted(column)));
}

void Database::drop(const QString& table)
{
    alter("DROP TABLE IF EXISTS main." + quoted(table));
}

void Database::pack(const TableDefinition& table)
{
    // Called only for its Error when the table is missing.
    layoutOf(table.name);
    connection_.run("DELETE FROM main." + quoted(table.name) + " WHERE deleted");
}

void Database::rebuildTags(const TableDefinition& table)
{
    const Columns stored = layoutOf(table.name);
    for (const Tag& tag : table.tags) {
        const QString index = "main." + quoted(table.name + '_' + tag.name);
        alter("DROP INDEX IF EXISTS " + index);
        // A tag whose column is missing is left without an index until a rebuild after the column
        // is added.
        if (canBuild(tag, table, stored))
            alter("CREATE INDEX " + index + " ON " + quoted(table.name) + '(' + tag.keys.join(',') + ')');
    }
}

} // namespace velkor
