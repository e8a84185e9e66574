#pragma once

#include "base/value.h"
#include "store/connection.h"

#include <QStringList>

namespace velkor {

/// How a column is stored. Amounts and other numbers with two decimals are stored as integer hundredths.
struct ColumnType {
    Value::Kind kind = Value::Kind::Text;
    int width = 0; ///< characters, or a number's places with point and sign; 0 for no limit

    [[nodiscard]] bool hasDecimals() const { return kind == Value::Kind::Money || kind == Value::Kind::Decimal; }
    /// The type as it stands in the database: "VARCHAR(10)", "INTEGER(20,2)".
    [[nodiscard]] QString declaration() const;
    [[nodiscard]] static ColumnType fromDeclaration(const QString& declaration);
};

struct Column {
    QString name;
    ColumnType type;
    bool trimmed = false; ///< a key that is stored without leading blanks too, such as the contract number

    /// The value as this column holds it: of its kind, and text cut to its width. A number too large is an error.
    [[nodiscard]] Value fitted(const Value& value) const;
};

using Columns = std::vector<Column>;

/// The column of that name in any letter case, or null.
[[nodiscard]] const Column* findColumn(const Columns& columns, const QString& name);
/// A table or column name as it may stand in SQL.
[[nodiscard]] QString quoted(QString name);

/// An order of a table, kept as the index `<table>_<name>`.
struct Tag {
    QString name;
    QStringList keys;            ///< SQL expressions, each ascending unless it ends in " DESC"
    bool firstOfEachKey = false; ///< the order shows only the first row of each key
};

/// What every stored row has beside its columns.
struct StoredRow {
    qint64 recno = 0; ///< identity and stored order; 0 until the row is stored
    bool deleted = false;

    bool operator==(const StoredRow&) const = default;
};

/// The one definition of a table, from which its creation, upgrade, archive, browser and export derive.
struct TableDefinition {
    QString name;
    Columns columns;
    std::vector<Tag> tags;

    [[nodiscard]] const Tag& tag(const QString& tagName) const;
};

/// Stored text loses its trailing blanks; that of a key such as the contract number loses its leading ones too.
enum class Blanks { Trailing, BothEnds };

/// A column together with the member of the row struct that holds it.
template <class Row>
struct BoundColumn {
    template <class T, class Owner>
    BoundColumn(QString name, T Owner::*member, int width = 0, Blanks stripped = Blanks::Trailing)
        : column{std::move(name), {Value(T()).kind(), width}, stripped == Blanks::BothEnds},
          get([member](const Row& row) { return Value(row.*member); }),
          set([member](Row& row, const Value& value) { row.*member = value.as<T>(); }),
          read([member](Row& row, const Cursor& cursor, int place) { row.*member = cursor.get<T>(place); })
    {
    }

    Column column;
    std::function<Value(const Row&)> get;
    std::function<void(Row&, const Value&)> set;
    /// What `set` does with the cell at that place, without a Value between.
    std::function<void(Row&, const Cursor&, int)> read;
};

template <class Row>
using BoundColumns = std::vector<BoundColumn<Row>>;

template <class Row>
class Table : public TableDefinition {
public:
    Table(QString tableName, BoundColumns<Row> bound, std::vector<Tag> tableTags = {})
        : TableDefinition{std::move(tableName), {}, std::move(tableTags)}, bound_(std::move(bound))
    {
        for (const auto& each : bound_)
            columns.push_back(each.column);
    }

    [[nodiscard]] const BoundColumns<Row>& bound() const { return bound_; }

    /// The row's values in the order of the columns.
    [[nodiscard]] std::vector<Value> values(const Row& row) const
    {
        std::vector<Value> cells;
        cells.reserve(bound_.size());
        for (const auto& each : bound_)
            cells.push_back(each.get(row));
        return cells;
    }

private:
    BoundColumns<Row> bound_;
};

} // namespace velkor
