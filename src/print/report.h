#pragma once

#include "store/table.h"

#include <map>

namespace velkor {

using NamedValues = std::map<QString, Value>;

/// The rows that a layout prints, with named columns.
struct ReportTable {
    QStringList columns;
    std::vector<std::vector<Value>> rows;
};

template <class Row>
[[nodiscard]] ReportTable reportTable(const Table<Row>& table, const std::vector<Row>& rows)
{
    ReportTable made;
    for (const Column& column : table.columns)
        made.columns << column.name;
    for (const Row& row : rows)
        made.rows.push_back(table.values(row));
    return made;
}

/// One layout over one table.
struct Report {
    QString layout;
    ReportTable table;
    NamedValues values;
    /// Rich text that a letter prints as it is formatted, by the name the layout gives it (`{{temp.rtf}}`).
    std::map<QString, QByteArray> richText;
    /// Printed from the preview on the default printer at once, without the printer prompt.
    bool onDefaultPrinter = false;

    /// Gives the layout every column of a row, as `{{temp_con.last_name}}` for the name "temp_con".
    template <class Row>
    void give(const QString& name, const Table<Row>& definition, const Row& row)
    {
        for (const auto& each : definition.bound())
            values[name + '.' + each.column.name] = each.get(row);
    }
};

} // namespace velkor
