#pragma once

#include "base/decimal.h"

namespace velkor {

/// The number of a posting, `pmnt`: 3.70 is code 70 in the family of instalment 3.
/// A family is a payment with its reversal, fee, repayment and adjustments; family 0 is the down payment.
class PaymentNumber {
public:
    enum Code { Regular = 0, Reversal = 70, Repayment = 80, ParcelPayoff = 99 };

    constexpr PaymentNumber() = default;
    constexpr explicit PaymentNumber(int family, int code = Regular) : hundredths_(qint64(family) * 100 + code) {}
    [[nodiscard]] static constexpr PaymentNumber fromHundredths(qint64 hundredths)
    {
        PaymentNumber number;
        number.hundredths_ = hundredths;
        return number;
    }
    [[nodiscard]] static constexpr PaymentNumber contractPayoff() { return PaymentNumber(99); }

    [[nodiscard]] constexpr int family() const { return int(hundredths_ / 100); }
    [[nodiscard]] constexpr int code() const { return int(hundredths_ % 100); }
    [[nodiscard]] constexpr qint64 hundredths() const { return hundredths_; }
    [[nodiscard]] constexpr bool isDownPaymentFamily() const { return family() == 0; }

    /// The number that many codes further: 3.70 plus 1 is 3.71.
    [[nodiscard]] constexpr PaymentNumber plusCodes(int codes) const { return fromHundredths(hundredths_ + codes); }
    [[nodiscard]] constexpr PaymentNumber nextInstalment() const { return PaymentNumber(family() + 1); }

    // How the screens number the postings that follow this one.

    /// The reversal of a bounced payment, or the fee of a reversal: 3.00 and 3.10 give 3.70, 3.70 gives 3.71.
    [[nodiscard]] constexpr PaymentNumber reversal() const
    {
        return code() >= Reversal ? plusCodes(1) : PaymentNumber(family(), Reversal);
    }
    /// The repayment of a reversal or fee: 3.70 and 3.71 give 3.80, 3.81 gives 3.82.
    [[nodiscard]] constexpr PaymentNumber repayment() const
    {
        return code() >= Repayment ? plusCodes(1) : PaymentNumber(family(), Repayment);
    }
    /// The repayment of a reversed down payment, after this last number: .10 after a reversal, else .01.
    [[nodiscard]] constexpr PaymentNumber downPaymentRepayment() const
    {
        return plusCodes(code() == Reversal ? 10 : 1);
    }
    /// An adjustment after this last number: 5.00 gives 5.10, 5.70 gives 5.80.
    [[nodiscard]] constexpr PaymentNumber adjustment() const { return plusCodes(10); }
    /// The payoff of one parcel when this is the next instalment: 7 gives 6.99.
    [[nodiscard]] constexpr PaymentNumber parcelPayoff() const { return PaymentNumber(family() - 1, ParcelPayoff); }

    /// "3.70"
    [[nodiscard]] QString toString() const { return Decimal::fromHundredths(hundredths_).toString(); }

    constexpr auto operator<=>(const PaymentNumber&) const = default; // NOLINT(modernize-use-nullptr): its own zero

private:
    qint64 hundredths_ = 0;
};

consteval PaymentNumber operator""_pmnt(const char* digits)
{
    return PaymentNumber::fromHundredths(literalHundredths(digits));
}

} // namespace velkor
