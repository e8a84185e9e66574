#include "base/decimal.h"

#include "base/error.h"

#include <QRegularExpression>

#include <limits>

namespace velkor {

qint64 scaleRounded(qint64 value, qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        throw Error(ErrorCode::Internal, "An amount cannot be divided by zero.");
    using Wide = __int128;
    const Wide product = Wide(value) * numerator;
    const Wide size = product < 0 ? -product : product;
    const Wide divisor = denominator < 0 ? -Wide(denominator) : Wide(denominator);
    const Wide rounded = (size + divisor / 2) / divisor;
    if (rounded > std::numeric_limits<qint64>::max())
        throw Error(ErrorCode::NumberTooLarge, "An amount is too large to compute.");
    return (product < 0) != (denominator < 0) ? -qint64(rounded) : qint64(rounded);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    static const QRegularExpression form(R"(^([-+]?)\$?(\d{1,3}(?:,\d{3}){1,3}|\d{0,13})(?:\.(\d{0,2}))?$)");
    text = text.trimmed();
    if (text.isEmpty())
        return Decimal();
    const auto match = form.match(text.toString());
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return std::nullopt;
    const qint64 size = (match.captured(2).remove(',') + match.captured(3).leftJustified(2, '0')).toLongLong();
    return Decimal(match.captured(1) == "-" ? -size : size);
}

QString Decimal::toString() const
{
    QString digits = QString::number(qAbs(hundredths_)).rightJustified(3, '0');
    digits.insert(digits.size() - 2, '.');
    return hundredths_ < 0 ? '-' + digits : digits;
}

} // namespace velkor
