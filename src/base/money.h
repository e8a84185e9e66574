#pragma once

#include "base/decimal.h"

#include <functional>
#include <span>
#include <vector>

namespace velkor {

/// A whole number of cents. Every share and percentage is an exact ratio, rounded half away from zero.
class Money {
public:
    constexpr Money() = default;
    [[nodiscard]] static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    /// Reads what Decimal::parse reads.
    [[nodiscard]] static std::optional<Money> parse(QStringView text);

    [[nodiscard]] constexpr qint64 cents() const { return cents_; }
    [[nodiscard]] constexpr bool isZero() const { return cents_ == 0; }
    [[nodiscard]] constexpr bool isPositive() const { return cents_ > 0; }
    [[nodiscard]] constexpr bool isNegative() const { return cents_ < 0; }
    [[nodiscard]] constexpr Money abs() const { return Money(cents_ < 0 ? -cents_ : cents_); }

    [[nodiscard]] Money scaled(qint64 numerator, qint64 denominator) const
    {
        return Money(scaleRounded(cents_, numerator, denominator));
    }
    /// 1 percent of 100.50 is 1.01.
    [[nodiscard]] Money percent(Decimal rate) const { return scaled(rate.hundredths(), 100 * 100); }
    /// 200.00 times 0.05 is 10.00.
    [[nodiscard]] Money times(Decimal factor) const { return scaled(factor.hundredths(), 100); }
    /// What falls to `part` when this amount is shared over `whole`; nothing when the whole is zero.
    [[nodiscard]] Money share(Money part, Money whole) const
    {
        return whole.isZero() ? Money() : scaled(part.cents_, whole.cents_);
    }
    /// How many percent of `whole` this is; zero when the whole is zero.
    [[nodiscard]] Decimal asPercentOf(Money whole) const;

    /// "-1,234.50", for people.
    [[nodiscard]] QString toString() const;
    /// "-1234.50", for files.
    [[nodiscard]] QString toPlainString() const { return Decimal::fromHundredths(cents_).toString(); }

    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money operator+(Money other) const { return Money(cents_ + other.cents_); }
    constexpr Money operator-(Money other) const { return Money(cents_ - other.cents_); }
    Money operator*(qint64 count) const { return scaled(count, 1); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default; // NOLINT(modernize-use-nullptr): its own zero

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}

    qint64 cents_ = 0;
};

consteval Money operator""_usd(const char* digits)
{
    return Money::fromCents(literalHundredths(digits));
}

/// The total of one amount over some rows: `sum(parcels, &Parcel::owed_after)`.
template <class Rows, class Amount = std::identity>
[[nodiscard]] Money sum(Rows&& rows, Amount amount = {})
{
    Money total;
    for (const auto& row : rows)
        total += std::invoke(amount, row);
    return total;
}

/// Who gets what is left over after every share has been rounded.
enum class Remainder {
    ToFirst,
    ToLast,
    CentByCent, ///< one cent each, from the first onwards and round again
};

/// Splits an amount in proportion to weights; the shares always add up to the amount.
/// Each share is weight / whole of it, where `whole` is the sum of the weights unless given.
/// When the whole is zero, the first gets everything.
[[nodiscard]] std::vector<Money> split(Money amount, std::span<const Money> weights, Remainder remainder,
                                       std::optional<Money> whole = std::nullopt);

} // namespace velkor
