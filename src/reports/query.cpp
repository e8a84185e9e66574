/*
 * Turns a SELECT into a report table whose cells have known kinds. Each field is matched to the
 * result by position and not by name, so the fields must stand in the order of the SELECT's
 * columns.
 */
#include "reports/query.h"

namespace velkor {

std::vector<Field> fieldsOf(const TableDefinition& table, const QStringList& names)
{
    std::vector<Field> fields;
    for (const QString& name : names) {
        const Column* column = findColumn(table.columns, name);
        // A missing name stops the whole call, so the list that comes back has one field per name,
        // in the order asked.
        if (!column)
            throw Error(ErrorCode::MissingColumn, QString("The table %1 has no column %2.").arg(table.name, name));
        fields.push_back({column->name, column->type.kind});
    }
    return fields;
}

ReportTable queried(Database& db, const std::vector<Field>& fields, const QString& sql, const Values& values)
{
    ReportTable table;
    for (const Field& each : fields)
        table.columns << each.name;
    db.query(sql, values, [&](const Cursor& cursor) {
        std::vector<Value>& row = table.rows.emplace_back();
        row.reserve(fields.size());
        for (size_t place = 0; place < fields.size(); ++place)
            row.push_back(cursor.value(int(place), fields[place].kind));
    });
    return table;
}

int columnOf(const ReportTable& table, const QString& name)
{
    // indexOf answers -1 for a name that is not there.
    const auto place = table.columns.indexOf(name);
    if (place < 0)
        throw Error(ErrorCode::Internal, "The report table has no column " + name + ".");
    return int(place);
}

} // namespace velkor
