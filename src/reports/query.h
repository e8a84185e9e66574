#pragma once

#include "print/report.h"
#include "store/database.h"

namespace velkor {

/// A column of a report table and the kind of value it holds.
struct Field {
    QString name;
    Value::Kind kind;
};

/// The fields of those names, each of the kind its stored table gives it.
[[nodiscard]] std::vector<Field> fieldsOf(const TableDefinition& table, const QStringList& names);
/// A field that no stored table defines.
[[nodiscard]] inline Field field(const QString& name, Value::Kind kind)
{
    return {name, kind};
}

/// The rows of a SELECT as a report table: its first columns, one for each field, read as the field's kind.
[[nodiscard]] ReportTable queried(Database& db, const std::vector<Field>& fields, const QString& sql,
                                  const Values& values = {});

/// The place of a column in a report table; an Error when it has none.
[[nodiscard]] int columnOf(const ReportTable& table, const QString& name);

} // namespace velkor
