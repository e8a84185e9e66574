/*
 * Makes, parses, prints, converts and adds table cells. Numbers of different kinds meet in
 * hundredths: plus and minus bring both sides there, and convertedTo turns the result back into
 * the wanted kind. A text is kept as a counted reference to QString's own block, which the
 * constructor takes and the destructor gives back.
 */
#include "base/value.h"

#include "base/dates.h"

namespace velkor {
namespace {

template <class T>
std::optional<Value> valueOf(const std::optional<T>& parsed)
{
    return parsed ? std::optional<Value>(*parsed) : std::nullopt;
}

std::optional<qint64> parseInteger(const QString& text)
{
    const auto number = Decimal::parse(text);
    // Decimal::parse allows decimals, so the point itself is refused: "1,234" is 1234, but "12.00"
    // is no whole number. Without a point the hundredths divide by 100 evenly.
    return number && !text.contains('.') ? std::optional(number->hundredths() / 100) : std::nullopt;
}

} // namespace

Value::Value(QString text)
{
    // An empty text must keep the null pointer, because isEmpty tests for that and not for the
    // length.
    if (text.isEmpty())
        return;
    if (text.size() > std::numeric_limits<qint32>::max())
        throw std::length_error("a text of more than 2^31 characters");
    // The block is shared as it stands only where the characters begin it: not text held outside a block, as a
    // literal's is, nor a text whose beginning was cut off in place.
    QString::DataPointer& data = text.data_ptr();
    // Only the block and the length are kept, so reading back starts at the block's first
    // character; text that starts elsewhere is copied into a block of its own.
    if (data.d_ptr() == nullptr || data.data() != characters(data.d_ptr()))
        text = QString(text.constData(), text.size());
    held_.text = text.data_ptr().d_ptr();
    // The parameter gives up its reference when it goes out of scope; this one belongs to the
    // value, and release returns it.
    held_.text->ref();
    length_ = qint32(text.size());
}

Value Value::empty(Kind kind)
{
    switch (kind) {
    case Kind::Text: break;
    case Kind::Integer: return 0;
    case Kind::Money: return Money();
    case Kind::Decimal: return Decimal();
    case Kind::Date: return QDate();
    case Kind::Logical: return false;
    }
    return {};
}

std::optional<Value> Value::parse(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Text: return Value(text);
    case Kind::Integer: return valueOf(parseInteger(text));
    case Kind::Money: return valueOf(Money::parse(text));
    case Kind::Decimal: return valueOf(Decimal::parse(text));
    case Kind::Date: return valueOf(parseDate(text));
    // A yes or no cannot be typed in, so parsing one yields nothing.
    case Kind::Logical: break;
    }
    return std::nullopt;
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Text: break;
    case Kind::Integer: return QString::number(held_.number);
    case Kind::Money: return held<Money>().toString();
    case Kind::Decimal: return held<Decimal>().toString();
    case Kind::Date: return formatDate(held<QDate>());
    case Kind::Logical: return held<bool>() ? "Yes" : "No";
    }
    return held<QString>();
}

qint64 Value::hundredths() const
{
    if (kind() == Kind::Money || kind() == Kind::Decimal)
        return held_.number;
    if (kind() == Kind::Integer)
        return scaleRounded(held_.number, 100, 1);
    // Text counts by its digits, and whatever does not read as a number counts as 0.
    return Decimal::parse(toString()).value_or(Decimal()).hundredths();
}

Value Value::convertedTo(Kind wanted) const
{
    // Besides saving work, this keeps a true value true: the last line would make it false, as a
    // Logical is not a number.
    if (wanted == kind())
        return *this;
    switch (wanted) {
    // Money drops its thousands commas here, unlike on screen: 1,234.50 becomes "1234.50".
    case Kind::Text: return kind() == Kind::Money ? held<Money>().toPlainString() : toString();
    case Kind::Integer: return scaleRounded(hundredths(), 1, 100);
    case Kind::Money: return Money::fromCents(hundredths());
    case Kind::Decimal: return Decimal::fromHundredths(hundredths());
    case Kind::Date: return parseDate(toString()).value_or(QDate());
    case Kind::Logical: break;
    }
    return isNumber() && !isEmpty();
}

Value Value::plus(const Value& other) const
{
    if (!isNumber())
        return other.isNumber() ? other : *this;
    // Amounts added to amounts, as a listing's totals are, need no conversion.
    if (kind() == Kind::Money && other.kind() == Kind::Money)
        return Money::fromCents(held_.number + other.held_.number);
    // The result takes this value's kind, so a whole number rounds: 2 plus 0.50 is 2.50 and
    // becomes 3.
    return Value(Decimal::fromHundredths(hundredths() + other.hundredths())).convertedTo(kind());
}

Value Value::minus(const Value& other) const
{
    if (!other.isNumber())
        return *this;
    // When this is not a number, the subtraction starts from a zero of the other's kind, so that
    // an empty text minus 5.00 in Money is -5.00 in Money.
    return (isNumber() ? *this : Value::empty(other.kind())).plus(Value(Decimal::fromHundredths(-other.hundredths())));
}

QString describe(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Text: break;
    case Value::Kind::Integer: return "a whole number";
    case Value::Kind::Money: return "an amount in dollars and cents";
    case Value::Kind::Decimal: return "a number with at most two decimals";
    case Value::Kind::Date: return "a date (MM/DD/YYYY)";
    case Value::Kind::Logical: return "yes or no";
    }
    return "a text";
}

} // namespace velkor
