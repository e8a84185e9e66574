#pragma once

#include "store/database.h"

#include <QRegularExpression>

namespace velkor {

/// Reads a table in the order of one of its tags, a page at a time, from anywhere and in both directions.
/// A page costs the same however large the table is. Equal keys keep the stored order, backwards in a descending tag.
template <class Row>
class Pager {
public:
    /// An empty tag name is the stored order.
    Pager(Database& db, const Table<Row>& table, const QString& tag = {}, Where where = {}, bool withDeleted = false)
        : db_(&db), table_(&table), where_(std::move(where)), withDeleted_(withDeleted)
    {
        static const QRegularExpression descending(" +DESC$", QRegularExpression::CaseInsensitiveOption);
        const Tag* chosen = tag.isEmpty() ? nullptr : &table.tag(tag);
        const QStringList keys = chosen ? chosen->keys : QStringList();
        descending_ = !keys.isEmpty() && keys.first().contains(descending);
        for (QString key : keys) {
            if (key.contains(descending) != descending_)
                throw Error(ErrorCode::Internal, QString("The tag %1 runs both ways.").arg(tag));
            keys_ << comparable(key.remove(descending));
        }
        keys_ << "recno";
        if (chosen && chosen->firstOfEachKey) {
            where_ = where_
                     && Where{QString("recno IN (SELECT min(recno) FROM temp.%1 GROUP BY %2)")
                                  .arg(quoted(table.name), chosen->keys.join(','))};
        }
    }

    [[nodiscard]] std::vector<Row> firstPage(int size) const { return read({}, size, Forwards); }
    [[nodiscard]] std::vector<Row> lastPage(int size) const { return read({}, size, Backwards); }
    [[nodiscard]] std::vector<Row> after(const Row& row, int size) const
    {
        return read(beyond(row, Forwards), size, Forwards);
    }
    [[nodiscard]] std::vector<Row> before(const Row& row, int size) const
    {
        return read(beyond(row, Backwards), size, Backwards);
    }

    /// The near seek: the page that starts at the first row whose leading keys are the ones given or come after
    /// them in the tag's order. Empty past the last key.
    [[nodiscard]] std::vector<Row> from(const Values& leadingKeys, int size) const
    {
        const QStringList keys = keys_.first(std::min(leadingKeys.size(), size_t(keys_.size())));
        const QString places = QString(",?").repeated(keys.size()).mid(1);
        return read({QString("(%1) %2 (%3)").arg(keys.join(','), descending_ ? "<=" : ">=", places), leadingKeys}, size,
                    Forwards);
    }
    [[nodiscard]] std::vector<Row> from(const Value& key, int size) const { return from(Values{key}, size); }

private:
    enum Direction { Forwards, Backwards };

    /// An empty date is null in the file; as a key it comes first, before every date, so that it can be compared.
    [[nodiscard]] QString comparable(const QString& key) const
    {
        static const QRegularExpression word("\\w+");
        for (auto words = word.globalMatch(key); words.hasNext();) {
            const Column* column = findColumn(table_->columns, words.next().captured());
            if (column && column->type.kind == Value::Kind::Date)
                return "ifnull(" + key + ", '')";
        }
        return key;
    }

    [[nodiscard]] bool ascending(Direction direction) const { return (direction == Forwards) != descending_; }

    /// The rows beyond this one in the direction, compared key by key as one row value.
    [[nodiscard]] Where beyond(const Row& row, Direction direction) const
    {
        return {QString("(%1) %2 (SELECT %1 FROM temp.%3 WHERE recno = ?)")
                    .arg(keys_.join(','), ascending(direction) ? ">" : "<", quoted(table_->name + " with deleted")),
                {row.recno}};
    }

    [[nodiscard]] std::vector<Row> read(const Where& start, int size, Direction direction) const
    {
        const QString order = ascending(direction) ? keys_.join(',') : keys_.join(" DESC,") + " DESC";
        auto rows = db_->select(*table_, {where_ && start, order, size, withDeleted_});
        if (direction == Backwards)
            std::ranges::reverse(rows);
        return rows;
    }

    Database* db_;
    const Table<Row>* table_;
    QStringList keys_;
    bool descending_ = false; ///< the tag's keys all run downwards, and equal ones by stored order backwards
    Where where_;
    bool withDeleted_;
};

} // namespace velkor
