#pragma once

#include "store/table.h"

#include <QFile>

namespace velkor {

/// Reads another program's DBF table, one row at a time, and never writes to it.
/// A truncated or garbled file is an Error.
class DbfReader {
public:
    explicit DbfReader(const QString& path);

    /// The file's columns, with lower-case names. A number with decimals is a Decimal, rounded to two of them.
    [[nodiscard]] const Columns& columns() const { return columns_; }
    /// The place of a column among columns(); an Error when the file has none of that name.
    [[nodiscard]] int place(const QString& column) const;

    /// Steps to the next row, deleted or not; false after the last.
    bool next();
    [[nodiscard]] bool isDeleted() const { return record_.startsWith('*'); }
    [[nodiscard]] Value value(int place);

private:
    struct Field {
        char type;
        int offset;
        int length;
    };

    void readFields(const QByteArray& descriptors);
    [[nodiscard]] Value number(QByteArrayView digits, Value::Kind kind) const;
    [[nodiscard]] QString memo(QByteArrayView pointer);
    [[nodiscard]] QString decoded(QByteArrayView bytes) const;
    [[noreturn]] void fail(const QString& reason) const;

    QFile file_;
    QFile memos_;
    Columns columns_;
    std::vector<Field> fields_;
    QStringView upperHalf_; ///< the code page's letters from 0x80 on; empty for Windows-1252
    qint64 rowsLeft_ = 0;
    QByteArray record_;
};

} // namespace velkor
