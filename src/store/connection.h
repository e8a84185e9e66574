#pragma once

#include "base/value.h"

#include <chrono>
#include <map>
#include <memory>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace velkor {

using Values = std::vector<Value>;

/// The current row of a query's result. Columns count from 0.
class Cursor {
public:
    using Kind = Value::Kind;

    explicit Cursor(SQLite::Statement& statement) : statement_(statement) {}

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
        return value(column, Value(T()).kind()).template as<T>();
    }

private:
    SQLite::Statement& statement_;
};

using RowVisitor = std::function<void(const Cursor&)>;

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

private:
    QString path_;
    std::unique_ptr<SQLite::Database> file_;
    std::map<QString, std::unique_ptr<SQLite::Statement>> idleStatements_;
};

} // namespace velkor
