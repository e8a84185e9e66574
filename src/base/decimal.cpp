#include "base/decimal.h"

#include "base/error.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace velkor {

namespace {

/// A product of two 64-bit magnitudes, which may need all 128 bits. Written out, because not every compiler for
/// Windows has a 128-bit integer type.
struct Wide {
    quint64 high = 0;
    quint64 low = 0;
};

quint64 magnitude(qint64 value)
{
    return value < 0 ? 0 - quint64(value) : quint64(value);
}

Wide multiply(quint64 a, quint64 b)
{
    constexpr quint64 half = 0xFFFFFFFF;
    const quint64 lowLow = (a & half) * (b & half);
    const quint64 lowHigh = (a & half) * (b >> 32);
    const quint64 highLow = (a >> 32) * (b & half);
    const quint64 middle = (lowLow >> 32) + (lowHigh & half) + (highLow & half);
    return {.high = (a >> 32) * (b >> 32) + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            .low = (middle << 32) | (lowLow & half)};
}

Wide plus(Wide a, quint64 b)
{
    const quint64 low = a.low + b;
    return {.high = a.high + (low < a.low ? 1 : 0), .low = low};
}

/// The quotient, when it fits in 64 bits: long division, one bit at a time.
std::optional<quint64> divide(Wide dividend, quint64 divisor)
{
    if (dividend.high >= divisor)
        return std::nullopt;
    quint64 remainder = dividend.high;
    quint64 quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carried = (remainder >> 63) != 0;
        remainder = (remainder << 1) | ((dividend.low >> bit) & 1);
        quotient <<= 1;
        if (carried || remainder >= divisor) {
            remainder -= divisor; // wraps back below the divisor when a bit was carried out
            quotient |= 1;
        }
    }
    return quotient;
}

} // namespace

qint64 scaleRounded(qint64 value, qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        throw Error(ErrorCode::Internal, "An amount cannot be divided by zero.");
    const quint64 divisor = magnitude(denominator);
    const Wide dividend = plus(multiply(magnitude(value), magnitude(numerator)), divisor / 2);
    // Nearly every amount fits in 64 bits, where the processor divides at once; the long division is for the rest.
    const auto rounded = dividend.high == 0 ? std::optional(dividend.low / divisor) : divide(dividend, divisor);
    if (!rounded || *rounded > quint64(std::numeric_limits<qint64>::max()))
        throw Error(ErrorCode::NumberTooLarge, "An amount is too large to compute.");
    const bool negative = ((value < 0) != (numerator < 0)) != (denominator < 0);
    return negative ? -qint64(*rounded) : qint64(*rounded);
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
