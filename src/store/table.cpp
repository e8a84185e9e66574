/*
 * Turns column types into their SQL declarations and back, fits values to columns before they are
 * stored, and looks up columns and tags by name. The declaration carries both kind and width, so a
 * layout can be read back from the database's own text.
 */
#include "store/table.h"

#include "base/error.h"
#include "base/text.h"

namespace velkor {

using Kind = Value::Kind;

QString ColumnType::declaration() const
{
    switch (kind) {
    case Kind::Text: break;
    case Kind::Integer: return QString("INTEGER(%1)").arg(width);
    case Kind::Money:
    case Kind::Decimal: return QString("INTEGER(%1,2)").arg(width);
    case Kind::Date: return "DATE";
    case Kind::Logical: return "BOOLEAN";
    }
    return width > 0 ? QString("VARCHAR(%1)").arg(width) : "TEXT";
}

ColumnType ColumnType::fromDeclaration(const QString& declaration)
{
    const int width = int(leadingNumber(declaration.section('(', 1)));
    // Money and Decimal share one declaration, so a Money column declared as "INTEGER(20,2)" is
    // read back as Decimal.
    if (declaration.startsWith("INTEGER"))
        return {declaration.contains(',') ? Kind::Decimal : Kind::Integer, width};
    if (declaration == "DATE")
        return {Kind::Date};
    if (declaration == "BOOLEAN")
        return {Kind::Logical};
    return {Kind::Text, width};
}

Value Column::fitted(const Value& value) const
{
    // Text that is no number or date would otherwise be stored as nothing at all.
    const bool numberOrDate = type.kind != Kind::Text && type.kind != Kind::Logical;
    if (const QString text = value.toString();
        value.kind() == Kind::Text && numberOrDate && !Value::parse(type.kind, text))
        throw Error(ErrorCode::BadValue,
                    QString("\"%1\" is not %2 for the column %3.").arg(text, describe(type.kind), name));
    Value held = value.convertedTo(type.kind);
    if (type.kind == Kind::Text) {
        const QString text = trimmed ? held.toString().trimmed() : held.toString();
        // Blanks are stripped after the cut, which can expose one: at width 3 "ab cd" becomes "ab
        // " and is held as "ab".
        return withoutTrailingBlanks(type.width > 0 ? text.left(type.width) : text);
    }
    if (!held.isNumber() || type.width == 0 || held.isEmpty())
        return held;

    // A leading zero takes no place: a column three wide holds .99.
    const QString digits = held.as<QString>();
    // At width 3, "0.99" counts as three places and fits, while "10.99" counts as five and is
    // refused.
    const bool leadingZero = digits.startsWith("0.") || digits.startsWith("-0.");
    if (digits.size() - (leadingZero ? 1 : 0) > type.width)
        throw Error(ErrorCode::NumberTooLarge, QString("%1 is too large for the column %2.").arg(digits, name));
    return held;
}

// The pointer leads into the given list and is good only while that list is unchanged.
const Column* findColumn(const Columns& columns, const QString& name)
{
    const auto found = std::ranges::find_if(columns, [&](const Column& column) {
        return column.name.size() == name.size() && equalIgnoringCase(column.name, name);
    });
    return found == columns.end() ? nullptr : &*found;
}

QString quoted(QString name)
{
    return '`' + name.replace('`', "``") + '`';
}

// Unlike findColumn, this matches the letter case exactly, and an unknown name throws.
const Tag& TableDefinition::tag(const QString& tagName) const
{
    const auto found = std::ranges::find(tags, tagName, &Tag::name);
    if (found == tags.end())
        throw Error(ErrorCode::Internal, QString("The table %1 has no tag %2.").arg(name, tagName));
    return *found;
}

} // namespace velkor
