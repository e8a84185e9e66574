/*
 * Copies database files, checks them and restores tables from one into another, through raw SQLite
 * connections that live no longer than one call. A backup goes through snapshot, which waits out
 * writers, thins the copy to the wanted tables and then checks it. A restore goes through
 * replaceTables, which takes the write lock, sets the present state aside with copyInto and
 * rebuilds the named tables in one transaction. A failure found on the way is thrown as an Error.
 */
#include "store/snapshot.h"

#include "base/error.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <sqlite3.h>

namespace velkor {
namespace {

/// A raw connection that closes itself.
class File {
public:
    File(const QString& path, int flags)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
            fail(QString("The database %1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), reason()));
    }
    // Closing with a transaction open rolls it back; replaceTables relies on this when a step
    // throws between its BEGIN and its COMMIT.
    ~File() { sqlite3_close_v2(db_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    [[nodiscard]] sqlite3* handle() const { return db_; }
    [[nodiscard]] QString reason() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

    [[noreturn]] static void fail(const QString& text) { throw Error(ErrorCode::Database, text); }

    void run(const QString& sql)
    {
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(QString("The backup copy cannot be prepared: %1").arg(reason()));
    }

    // The first column of the result as text, in SQLite's row order. A query without rows gives an
    // empty list, which replaceTables takes to mean that no such table exists.
    [[nodiscard]] QStringList column(const QString& sql)
    {
        QStringList values;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            fail(QString("The backup copy cannot be read: %1").arg(reason()));
        while (sqlite3_step(statement) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* db_ = nullptr;
};

QString quoted(QString name)
{
    return '"' + name.replace('"', "\"\"") + '"';
}

QString literal(QString text)
{
    return '\'' + text.replace('\'', "''") + '\'';
}

// %1 is the schema, main or archive. SQLite's own tables are left out, as they cannot be dropped
// or created by name.
const char* userTables = "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";

/// Copies every page of a database into a file of its own, through a connection of its own: one that is writing
/// cannot be the source of a backup.
void copyInto(const QString& database, const QString& copy)
{
    QFile::remove(copy);
    File source(database, SQLITE_OPEN_READONLY);
    File target(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        File::fail(QString("The copy %1 cannot be made: %2").arg(QDir::toNativeSeparators(copy), target.reason()));
    const int result = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (result != SQLITE_DONE)
        File::fail(QString("The copy %1 could not be made: %2")
                       .arg(QDir::toNativeSeparators(copy), QString::fromUtf8(sqlite3_errstr(result))));
}

} // namespace

void snapshot(const QString& database, const QString& copy, const QStringList& kept, std::chrono::milliseconds patience)
{
    QFile::remove(copy);
    {
        File source(database, SQLITE_OPEN_READONLY);
        File target(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
        if (!backup)
            File::fail(QString("The backup of %1 cannot start: %2").arg(database, target.reason()));
        // All pages in one step, under one read lock: another workstation's posting is in the copy wholly or not at
        // all. While one is being written the step is refused, and tried again a moment later.
        const auto until = std::chrono::steady_clock::now() + patience;
        int result = SQLITE_OK;
        // The step is tried once even with no patience at all. After a refusal it sleeps 50 ms, so
        // one second of patience allows about twenty tries.
        do {
            result = sqlite3_backup_step(backup, -1);
            if (result == SQLITE_BUSY || result == SQLITE_LOCKED)
                QThread::msleep(50);
        } while ((result == SQLITE_BUSY || result == SQLITE_LOCKED) && std::chrono::steady_clock::now() < until);
        // Finishing releases the source's read lock and frees the target, which must not be used
        // while a backup is writing into it.
        sqlite3_backup_finish(backup);
        if (result != SQLITE_DONE)
            throw Error(result == SQLITE_BUSY ? ErrorCode::DatabaseLocked : ErrorCode::Database,
                        QString("The database %1 could not be copied: %2")
                            .arg(QDir::toNativeSeparators(database), QString::fromUtf8(sqlite3_errstr(result))));

        if (!kept.isEmpty()) {
            for (const QString& table : target.column("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                      "name NOT LIKE 'sqlite_%'")) {
                if (!kept.contains(table, Qt::CaseInsensitive))
                    target.run("DROP TABLE " + quoted(table));
            }
            // Dropped tables leave their pages behind as free space; this rewrites the file
            // without them.
            target.run("VACUUM");
        }
        // A sound file answers with the single row "ok". Checked last, so that the verdict covers
        // the copy after the drops too.
        if (const QStringList found = target.column("PRAGMA integrity_check"); found != QStringList{"ok"})
            File::fail(QString("The backup copy of %1 is not sound: %2").arg(database, found.join("; ")));
    }
}

QStringList tablesOf(const QString& database)
{
    File file(database, SQLITE_OPEN_READONLY);
    return file.column(QString(userTables).arg("main"));
}

QString faultsOf(const QString& database)
{
    File file(database, SQLITE_OPEN_READONLY);
    const QStringList found = file.column("PRAGMA integrity_check");
    return found == QStringList{"ok"} ? QString() : found.join("; ");
}

void replaceTables(const QString& database, const QString& from, const QStringList& tables, const QString& kept,
                   std::chrono::milliseconds patience)
{
    File live(database, SQLITE_OPEN_READWRITE);
    // Set before the transaction begins, so that BEGIN IMMEDIATE waits this long for another
    // writer before it fails.
    sqlite3_busy_timeout(live.handle(), int(patience.count()));
    live.run("ATTACH DATABASE " + literal(from) + " AS archive");
    // Taken before the copy, so that no posting of another workstation falls between the copy and the restore;
    // reading, as the copy does, is still allowed.
    if (sqlite3_exec(live.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(ErrorCode::DatabaseLocked, QString("The database %1 is in use by another workstation: %2")
                                                   .arg(QDir::toNativeSeparators(database), live.reason()));
    copyInto(database, kept);

    const QStringList present = live.column(QString(userTables).arg("main"));
    const QStringList archived = live.column(QString(userTables).arg("archive"));
    const bool numbered =
        !live.column("SELECT name FROM archive.sqlite_master WHERE name = 'sqlite_sequence'").isEmpty();
    for (const QString& table : tables) {
        // The table's indexes go with it, which frees their names for the CREATE INDEX statements
        // below.
        if (present.contains(table, Qt::CaseInsensitive))
            live.run("DROP TABLE main." + quoted(table));
        if (!archived.contains(table, Qt::CaseInsensitive))
            continue;
        // The automatic indexes of UNIQUE and PRIMARY KEY have no SQL of their own; they come with
        // the table.
        const QString layout = "SELECT sql FROM archive.sqlite_master WHERE type = '%1' AND tbl_name = "
                               + literal(table) + " COLLATE NOCASE AND sql IS NOT NULL";
        for (const QString& create : live.column(layout.arg("table")))
            live.run(create);
        // The columns match one for one because the table has just been made from the archive's
        // own statement. The indexes follow the rows, so each is built once.
        live.run(QString("INSERT INTO main.%1 SELECT * FROM archive.%1").arg(quoted(table)));
        for (const QString& create : live.column(layout.arg("index")))
            live.run(create);
        if (numbered) {
            // The insert above leaves the counter at the highest row present, but the archive's
            // may be higher. With rows up to 40 and a stored 42, the next row must be 43 and not
            // 41, or a number already given out would return.
            live.run("DELETE FROM main.sqlite_sequence WHERE name = " + literal(table) + " COLLATE NOCASE");
            live.run("INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM archive.sqlite_sequence "
                     "WHERE name = "
                     + literal(table) + " COLLATE NOCASE");
        }
    }
    live.run("COMMIT");
    // It has to follow the COMMIT: SQLite detaches no database inside a transaction.
    live.run("DETACH DATABASE archive");
}

} // namespace velkor
