/*
 * Reads, prints and divides amounts, all in whole cents. Ratios go through scaleRounded, and split
 * then hands the cents that rounding lost or gained back to the shares.
 */
#include "base/money.h"

namespace velkor {

std::optional<Money> Money::parse(QStringView text)
{
    const auto number = Decimal::parse(text);
    return number ? std::optional(Money(number->hundredths())) : std::nullopt;
}

Decimal Money::asPercentOf(Money whole) const
{
    // 25.00 of 200.00 is 2500 * 10000 / 20000 = 1250 hundredths, 12.50 percent.
    return Decimal::fromHundredths(whole.isZero() ? 0 : scaleRounded(cents_, 100 * 100, whole.cents_));
}

QString Money::toString() const
{
    QString text = toPlainString();
    const qsizetype firstDigit = isNegative() ? 1 : 0;
    for (qsizetype comma = text.size() - 6; comma > firstDigit; comma -= 3)
        text.insert(comma, ',');
    return text;
}

std::vector<Money> split(Money amount, std::span<const Money> weights, Remainder remainder, std::optional<Money> whole)
{
    std::vector<Money> shares;
    if (weights.empty())
        return shares;
    const Money basis = whole.value_or(sum(weights));
    shares.reserve(weights.size());
    for (const Money weight : weights)
        shares.push_back(amount.share(weight, basis));

    // This can be negative: 0.05 over two equal weights rounds to 0.03 twice and leaves -0.01.
    const Money left = amount - sum(shares);
    if (remainder == Remainder::ToFirst || basis.isZero()) {
        shares.front() += left;
    } else if (remainder == Remainder::ToLast) {
        shares.back() += left;
    } else {
        // The count is signed so that a negative rest divides as one: -0.05 over three gives each
        // -0.01, and the first two another -0.01.
        const qint64 count = std::ssize(shares);
        const qint64 oddCents = qAbs(left.cents() % count);
        const Money cent = left.isNegative() ? -0.01_usd : 0.01_usd;
        for (qint64 i = 0; i < count; ++i)
            shares[i] += Money::fromCents(left.cents() / count) + (i < oddCents ? cent : Money());
    }
    return shares;
}

} // namespace velkor
