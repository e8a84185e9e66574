#pragma once

#include <QString>

#include <compare>
#include <optional>
#include <stdexcept>

namespace velkor {

/// value * numerator / denominator, exactly, rounded half away from zero. Throws when it has no value or does not fit.
[[nodiscard]] qint64 scaleRounded(qint64 value, qint64 numerator, qint64 denominator);

/// An exact number with two decimals that is not money: a rate, a percentage, a factor.
class Decimal {
public:
    constexpr Decimal() = default;
    [[nodiscard]] static constexpr Decimal fromHundredths(qint64 hundredths) { return Decimal(hundredths); }

    /// Reads "1,234.5", "$12" or "-.05"; blank is zero. More than two decimals, or anything else, is no number.
    [[nodiscard]] static std::optional<Decimal> parse(QStringView text);

    [[nodiscard]] constexpr qint64 hundredths() const { return hundredths_; }
    [[nodiscard]] constexpr bool isZero() const { return hundredths_ == 0; }

    /// "-1234.50"
    [[nodiscard]] QString toString() const;

    constexpr auto operator<=>(const Decimal&) const = default; // NOLINT(modernize-use-nullptr): its own zero

private:
    constexpr explicit Decimal(qint64 hundredths) : hundredths_(hundredths) {}

    qint64 hundredths_ = 0;
};

/// The hundredths of a literal such as 1'250.5, read from its digits so that no binary fraction comes between.
consteval qint64 literalHundredths(const char* digits)
{
    qint64 value = 0;
    int decimals = -1;
    for (; *digits != '\0'; ++digits) {
        if (*digits == '.') {
            decimals = 0;
        } else if (*digits != '\'') {
            value = value * 10 + (*digits - '0');
            decimals += decimals >= 0 ? 1 : 0;
        }
    }
    if (decimals > 2)
        throw std::invalid_argument("at most two decimals");
    return value * (decimals == 2 ? 1 : decimals == 1 ? 10 : 100);
}

consteval Decimal operator""_dec(const char* digits)
{
    return Decimal::fromHundredths(literalHundredths(digits));
}

} // namespace velkor
