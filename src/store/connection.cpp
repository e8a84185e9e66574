/*
 * Runs SQL on one SQLite file and turns SQLite's failures into an `Error` through `explained`.
 * `Connection::run` takes a statement from the idle cache or prepares it, binds the values, steps
 * through the result with a `Cursor` for each row and puts the statement back. When the file is
 * locked, SQLite calls `waitForLock` from inside that step, which sleeps, tells the watcher and
 * gives up once the patience is spent. The flags `waiting_` and `inWatcher_` link the two: one
 * makes `run` announce the end of the wait, the other keeps the watcher from starting a statement.
 */
#include "store/connection.h"

#include "base/error.h"

#include <QDir>
#include <QScopeGuard>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace velkor {
namespace {

using Kind = Value::Kind;

Error explained(const SQLite::Exception& failure, const QString& path)
{
    const auto about = [&](const char* text) { return QString(text).arg(QDir::toNativeSeparators(path)); };
    // The low byte is the primary code, so extended codes fall under their family:
    // SQLITE_IOERR_READ, 266, becomes 10, which is SQLITE_IOERR.
    switch (failure.getErrorCode() & 0xFF) {
    case SQLITE_BUSY:
        return {ErrorCode::DatabaseLocked, about("Another workstation is keeping %1 busy. Please try again.")};
    case SQLITE_READONLY:
        return {ErrorCode::DatabaseReadOnly, about("The database %1 is read-only. Nothing was saved.")};
    case SQLITE_FULL: return {ErrorCode::DiskFull, about("The disk that holds %1 is full. Nothing was saved.")};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {ErrorCode::DatabaseDamaged, about("The database %1 is damaged. Please restore it from a backup.")};
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return {ErrorCode::DatabaseMissing, about("The database %1 cannot be reached. Please check the network.")};
    // SQLite's own text is appended after `arg` has run, so a percent sign in it is not taken for
    // a placeholder.
    default: return {ErrorCode::Database, about("The database %1 reports: ") + failure.what()};
    }
}

/// SQLite's answer to the binding, SQLITE_OK when it took the value.
int bindValue(sqlite3_stmt* statement, int place, const Value& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must, as the array they come from is
    // gone before the statement runs.
    const auto text = [&](const QByteArray& utf8) {
        return sqlite3_bind_text(statement, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    switch (value.kind()) {
    case Kind::Text: return text(value.as<QString>().toUtf8());
    case Kind::Integer: return sqlite3_bind_int64(statement, place, value.as<qint64>());
    // Both kinds are stored as whole hundredths, 12.34 as 1234, so no rounding creeps in.
    case Kind::Money:
    case Kind::Decimal: return sqlite3_bind_int64(statement, place, value.as<Decimal>().hundredths());
    case Kind::Logical: return sqlite3_bind_int(statement, place, value.as<bool>() ? 1 : 0);
    case Kind::Date:
        // An empty date is stored as NULL, which `bytes` reads as no text and `storedDate` turns
        // back into an empty date.
        if (value.isEmpty())
            return sqlite3_bind_null(statement, place);
        return text(value.as<QDate>().toString(Qt::ISODate).toUtf8());
    }
    return SQLITE_OK;
}

/// Reads YYYY-MM-DD several times faster than QDate::fromString, which a report over the whole history feels.
QDate storedDate(QByteArrayView text)
{
    if (text.size() != 10)
        return {};
    // The digits by hand where they are all digits, which is nearly always.
    const auto digits = [&](qsizetype from, qsizetype count) {
        int number = 0;
        for (const char digit : text.sliced(from, count)) {
            // -1 cannot come from digits, so it marks a part that needs the slower reading below.
            if (digit < '0' || digit > '9')
                return -1;
            number = number * 10 + (digit - '0');
        }
        return number;
    };
    // "2024-03-05" gives 2024, 3 and 5. The separators are not looked at, and an impossible day or
    // month yields an invalid date.
    if (const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2); year >= 0 && month >= 0 && day >= 0)
        return {year, month, day};
    // A part that `toInt` cannot read counts as 0, and a year, month or day of 0 makes the date
    // invalid.
    return {text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt()};
}

} // namespace

Value Cursor::value(int column, Kind kind) const
{
    // Only the form that the kind is stored in is read; `fromStored` ignores the other argument.
    return storedAsBytes(kind) ? fromStored(kind, bytes(column), 0) : fromStored(kind, {}, whole(column));
}

Cursor::Cursor(sqlite3_stmt* statement) : statement_(statement), columns_(sqlite3_column_count(statement)) {}

int Cursor::checked(int column) const
{
    if (column < 0 || column >= columns_)
        throw Error(ErrorCode::Internal, QString("A query has no column %1.").arg(column));
    return column;
}

QByteArrayView Cursor::bytes(int column) const
{
    // The text first and then its length, as SQLite asks; a NULL reads as no text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, checked(column)));
    return text ? QByteArrayView(text, sqlite3_column_bytes(statement_, column)) : QByteArrayView("", 0);
}

qint64 Cursor::whole(int column) const
{
    return sqlite3_column_int64(statement_, checked(column));
}

Value Cursor::fromStored(Kind kind, QByteArrayView bytes, qint64 whole)
{
    switch (kind) {
    case Kind::Text: break;
    case Kind::Integer: return whole;
    case Kind::Money: return Money::fromCents(whole);
    case Kind::Decimal: return Decimal::fromHundredths(whole);
    case Kind::Date: return storedDate(bytes);
    case Kind::Logical: return whole != 0;
    }
    return QString::fromUtf8(bytes);
}

Connection::Connection(const QString& path, Open open, std::chrono::milliseconds patience)
    : path_(path), patience_(patience)
{
    // NOMUTEX leaves out SQLite's own locking, so two threads must not use one connection at the
    // same time. Without the create flag a missing file fails to open and is reported as
    // DatabaseMissing.
    const int flags = SQLite::OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (open == Open::Create ? SQLite::OPEN_CREATE : 0);
    try {
        file_ = std::make_unique<SQLite::Database>(path.toStdString(), flags);
    } catch (const SQLite::Exception& failure) {
        throw explained(failure, path_);
    }
    sqlite3_busy_handler(file_->getHandle(), &Connection::waitForLock, this);
    // A write-ahead log needs shared memory, which workstations on a network share do not have.
    run("PRAGMA journal_mode = DELETE");
    // EXTRA also syncs the folder after the journal is deleted. Otherwise a power cut could bring
    // the journal back and undo a transaction that was already committed.
    run("PRAGMA synchronous = EXTRA");
    run("PRAGMA temp_store = MEMORY");
    setPageCache(pageCacheKiB);
}

void Connection::setPageCache(int kibibytes) noexcept
{
    // Neither reads nor locks the file, so it cannot fail for another workstation.
    sqlite3_exec(file_->getHandle(), QString("PRAGMA cache_size = -%1").arg(kibibytes).toUtf8().constData(), nullptr,
                 nullptr, nullptr);
}

// Defined here because the header only declares SQLite::Database. `idleStatements_` is declared
// after `file_` and so destroyed first, which finalises the statements before the file closes.
Connection::~Connection() = default;

void Connection::Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

void Connection::fail(int code) const
{
    // The message is read from the connection, so this must come before another SQLite call
    // replaces it.
    throw explained(SQLite::Exception(file_->getHandle(), code), path_);
}

Connection::Statement Connection::prepared(const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (const int code =
            sqlite3_prepare_v2(file_->getHandle(), utf8.constData(), int(utf8.size()), &statement, nullptr);
        code != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(code);
    }
    return Statement(statement);
}

// SQLite's busy handler: 0 gives up, and the statement fails as busy; 1 tries the lock again.
// `tries` starts at 0 for each new wait, which is when the clock is started.
int Connection::waitForLock(void* connection, int tries)
{
    // SQLite's own steps, so that workstations that wait together take their turns as they do with its timeout.
    constexpr std::array steps{1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    auto& self = *static_cast<Connection*>(connection);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        self.waitingSince_ = now;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - self.waitingSince_);
    if (waited >= self.patience_)
        return 0;
    if (self.watcher_.waiting) {
        // Set only when there is a watcher to tell, and cleared by `run` when it calls `over`.
        self.waiting_ = true;
        self.inWatcher_ = true;
        try {
            self.watcher_.waiting(waited);
        } catch (const std::exception& failure) { // nothing may unwind through SQLite
            qWarning("While waiting for the database: %s", failure.what());
        }
        self.inWatcher_ = false;
    }
    const auto left = self.patience_ - waited;
    // The first sleep is 1 ms, and from the twelfth on each is 100 ms, but never longer than the
    // patience left: at 4,960 of 5,000 ms it is 40 ms.
    sqlite3_sleep(int(std::min<qint64>(steps[std::min<size_t>(tries, steps.size() - 1)], left.count())));
    return 1;
}

void Connection::run(const QString& sql, const Values& values, const RowVisitor& visit)
{
    constexpr size_t mostIdleStatements = 200;
    // SQLite is inside the statement that waits, and must not be given another one meanwhile.
    if (inWatcher_)
        throw Error(
            ErrorCode::DatabaseLocked,
            QString("The database %1 is waiting for another workstation.").arg(QDir::toNativeSeparators(path_)));
    // Runs on return and on a throw alike. As it is declared before the statement, a throw
    // finalises the statement first, so `over` is called when SQLite is done with it. The exchange
    // clears the flag, so one wait is announced as over once.
    const auto toldOfTheWait = qScopeGuard([this] {
        if (!std::exchange(waiting_, false) || !watcher_.over)
            return;
        try {
            watcher_.over();
        } catch (const std::exception& failure) {
            qWarning("After waiting for the database: %s", failure.what());
        }
    });
    // The statement leaves the cache while it runs: a visitor may run the same SQL, and a throw finalises it.
    auto idle = idleStatements_.extract(sql);
    Statement statement = idle ? std::move(idle.mapped()) : prepared(sql);
    int place = 0;
    // SQLite counts parameters from 1. A reset keeps old bindings, so the values must cover every
    // parameter, or a cached statement would reuse one from its last run.
    for (const Value& value : values) {
        if (const int code = bindValue(statement.get(), ++place, value); code != SQLITE_OK)
            fail(code);
    }
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (visit)
            visit(Cursor(statement.get()));
    }
    // A lock that outlasted the patience arrives here as SQLITE_BUSY, like other failures of the
    // step.
    if (code != SQLITE_DONE)
        fail(code);
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(statement.get());
    // The cache is emptied whole at 200 statements, which bounds it without tracking their use;
    // those needed again are simply prepared anew.
    if (idleStatements_.size() >= mostIdleStatements)
        idleStatements_.clear();
    // If a visitor ran the same SQL meanwhile, its statement is in this place and is finalised by
    // the assignment.
    idleStatements_[sql] = std::move(statement);
}

int Connection::changes() const
{
    // Counts the rows of the latest INSERT, UPDATE or DELETE; a SELECT in between leaves the
    // number as it was.
    return sqlite3_changes(file_->getHandle());
}

qint64 Connection::lastRecno() const
{
    return file_->getLastInsertRowid();
}

qint64 Connection::totalChanges() const
{
    return sqlite3_total_changes(file_->getHandle());
}

bool Connection::inTransaction() const
{
    // SQLite is asked, and no flag kept, because some failures, such as a full disk, can roll a
    // transaction back on their own.
    return sqlite3_get_autocommit(file_->getHandle()) == 0;
}

} // namespace velkor
