#pragma once

#include "base/value.h"

#include <chrono>
#include <map>
#include <memory>

namespace SQLite {
class Database;
} // namespace SQLite

struct sqlite3_stmt;

namespace velkor {

using Values = std::vector<Value>;

/// The current row of a query's result. Columns count from 0.
class Cursor {
public:
    using Kind = Value::Kind;

    explicit Cursor(sqlite3_stmt* statement);

    [[nodiscard]] Value value(int column, Value::Kind kind) const;

    // Cells read without making a Value, for a pass that looks at many rows and keeps few. The bytes are those of
    // text and dates, valid until the next row; the whole number is that of every other kind.
    [[nodiscard]] QByteArrayView bytes(int column) const;
    [[nodiscard]] qint64 whole(int column) const;
    /// The Value that `value` answers for a cell read as bytes or as a whole number.
    [[nodiscard]] static Value fromStored(Value::Kind kind, QByteArrayView bytes, qint64 whole);
    [[nodiscard]] static bool storedAsBytes(Value::Kind kind) { return kind == Kind::Text || kind == Kind::Date; }

    /// The column as QString, int, qint64, Money, Decimal, PaymentNumber, QDate or bool.
    template <class T>
    [[nodiscard]] T get(int column) const
    {
        // A text needs no Value between, which would hold it in a block of its own.
        if constexpr (std::is_same_v<T, QString>)
            return QString::fromUtf8(bytes(column));
        else
            return value(column, Value(T()).kind()).template as<T>();
    }

private:
    /// The column's place, checked: SQLite itself answers nothing for a place it does not have.
    [[nodiscard]] int checked(int column) const;

    sqlite3_stmt* statement_;
    int columns_;
};

using RowVisitor = std::function<void(const Cursor&)>;

/// Hears of a statement that waits for another workstation's lock on the file, so that the person can be told why
/// nothing moves. Neither may use the connection that waits.
struct LockWait {
    /// Again and again while the statement waits, with how long it has waited so far.
    std::function<void(std::chrono::milliseconds waited)> waiting;
    /// Once when that statement has the lock or has given up.
    std::function<void()> over;
};

/// One SQLite file, opened as a network share needs it. Every failure becomes an Error that a clerk can understand,
/// and every statement is finished before `run` returns.
class Connection {
public:
    enum class Open { Existing, Create };

    Connection(const QString& path, Open open, std::chrono::milliseconds patience);
    ~Connection();

    /// Runs one statement and hands each row of its result to `visit`.
    void run(const QString& sql, const Values& values = {}, const RowVisitor& visit = {});

    [[nodiscard]] const QString& path() const { return path_; }
    [[nodiscard]] int changes() const;
    [[nodiscard]] qint64 lastRecno() const;
    [[nodiscard]] bool inTransaction() const;
    /// The rows that statements have inserted, changed or deleted since the file was opened, rolled back or not.
    [[nodiscard]] qint64 totalChanges() const;

    /// The page cache a connection keeps, in KiB: room for the tags and rows that a report or a screen reads
    /// again.
    static constexpr int pageCacheKiB = 32000;
    /// Sets the page cache's size in KiB. A smaller one gives the pages beyond it back at once.
    void setPageCache(int kibibytes) noexcept;

    /// How long a statement waits for another workstation's lock before it fails as busy.
    [[nodiscard]] std::chrono::milliseconds patience() const { return patience_; }
    void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }
    void watchLockWaits(LockWait watcher) { watcher_ = std::move(watcher); }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    /// A prepared statement, used through SQLite's own calls: a cell read through a wrapper costs a shared pointer
    /// of its own, which a pass over the whole history feels.
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    [[nodiscard]] Statement prepared(const QString& sql);
    [[noreturn]] void fail(int code) const;
    static int waitForLock(void* connection, int tries);

    QString path_;
    std::chrono::milliseconds patience_;
    LockWait watcher_;
    std::chrono::steady_clock::time_point waitingSince_;
    bool waiting_ = false; ///< a statement is waiting and the watcher has been told
    bool inWatcher_ = false;
    std::unique_ptr<SQLite::Database> file_;
    std::map<QString, Statement> idleStatements_;
};

} // namespace velkor
