#pragma once

#include "store/database.h"

namespace velkor {

/// Reads a table in the order of one of its tags, a page at a time, from anywhere and in both directions.
/// A page costs the same however large the table is. The tag's keys must be ascending and never null.
template <class Row>
class Pager {
public:
    /// An empty tag name is the stored order.
    Pager(Database& db, const Table<Row>& table, const QString& tag = {}, Where where = {}, bool withDeleted = false)
        : db_(&db), table_(&table), keys_(tag.isEmpty() ? QStringList() : table.tag(tag).keys),
          where_(std::move(where)), withDeleted_(withDeleted)
    {
        keys_ << "recno";
    }

    [[nodiscard]] std::vector<Row> firstPage(int size) const { return read({}, size, Forwards); }
    [[nodiscard]] std::vector<Row> lastPage(int size) const { return read({}, size, Backwards); }
    [[nodiscard]] std::vector<Row> after(const Row& row, int size) const
    {
        return read(beyond(row, ">"), size, Forwards);
    }
    [[nodiscard]] std::vector<Row> before(const Row& row, int size) const
    {
        return read(beyond(row, "<"), size, Backwards);
    }

    /// The near seek: the page that starts at the key, or at the next higher one. Empty past the last key.
    [[nodiscard]] std::vector<Row> from(const Value& key, int size) const
    {
        return read({keys_.first() + " >= ?", {key}}, size, Forwards);
    }

private:
    enum Direction { Forwards, Backwards };

    [[nodiscard]] Where beyond(const Row& row, const QString& comparison) const
    {
        return {QString("(%1) %2 (SELECT %1 FROM main.%3 WHERE recno = ?)")
                    .arg(keys_.join(','), comparison, quoted(table_->name)),
                {row.recno}};
    }

    [[nodiscard]] std::vector<Row> read(const Where& start, int size, Direction direction) const
    {
        const QString order = direction == Forwards ? keys_.join(',') : keys_.join(" DESC,") + " DESC";
        auto rows = db_->select(*table_, {where_ && start, order, size, withDeleted_});
        if (direction == Backwards)
            std::ranges::reverse(rows);
        return rows;
    }

    Database* db_;
    const Table<Row>* table_;
    QStringList keys_;
    Where where_;
    bool withDeleted_;
};

} // namespace velkor
