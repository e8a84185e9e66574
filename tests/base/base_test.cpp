/*
 * Pins down the exact arithmetic of money, calendar steps and payment numbers. The tests share no
 * state, and the expected values are written out, so a changed rounding rule shows up as a
 * difference of one cent.
 */
#include "base/dates.h"
#include "base/money.h"
#include "base/payment_number.h"

#include <gmock/gmock.h>

namespace velkor {
using testing::ElementsAre;

TEST(Money, RoundsHalvesAwayFromZeroAndReadsOnlyAmounts)
{
    // 1% of 100.50 is 1.005, exactly halfway: it becomes 1.01, and its negative -1.01, where
    // rounding upward would give -1.00.
    EXPECT_EQ((100.50_usd).percent(1_dec), 1.01_usd);
    EXPECT_EQ((-100.50_usd).percent(1_dec), -1.01_usd);
    EXPECT_EQ((-123456.5_usd).toString(), "-123,456.50");
    EXPECT_EQ(Money::parse(u"$1,234.5"), 1234.50_usd);
    // Such input is refused, not repaired: "1.005" has a third decimal and "12,34" a group of two
    // digits.
    for (const QString bad : {"1.005", "12,34", "-", "1e3", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(bad)) << bad.toStdString();
}

TEST(Money, SplittingPutsTheRemainderWhereItIsTold)
{
    const std::vector thirds(3, 100_usd);
    EXPECT_THAT(split(100_usd, thirds, Remainder::ToFirst), ElementsAre(33.34_usd, 33.33_usd, 33.33_usd));
    EXPECT_THAT(split(100_usd, thirds, Remainder::ToLast), ElementsAre(33.33_usd, 33.33_usd, 33.34_usd));
    // A third of 200 rounds to 66.67, three of which make 200.01, so one cent comes off the first
    // share.
    EXPECT_THAT(split(200_usd, thirds, Remainder::CentByCent), ElementsAre(66.66_usd, 66.67_usd, 66.67_usd));
    // With no weights to go by, the amount lands whole on the first share, even under ToLast.
    EXPECT_THAT(split(5_usd, std::vector(2, 0_usd), Remainder::ToLast), ElementsAre(5_usd, 0_usd));
}

TEST(Dates, FollowTheCalendar)
{
    EXPECT_EQ(endOfMonth(QDate(2028, 1, 31), 1), QDate(2028, 2, 29));
    // Month boundaries are counted, not full months: these 32 days cross two.
    EXPECT_EQ(monthsBetween(QDate(2026, 12, 31), QDate(2027, 2, 1)), 2);
    EXPECT_EQ(parseDate("030526"), QDate(2026, 3, 5));
    EXPECT_FALSE(parseDate("2/30/2026"));
}

} // namespace velkor

namespace velkor {

TEST(PaymentNumbers, FollowTheNumberingOfReversalsRepaymentsAndAdjustments)
{
    struct Case {
        PaymentNumber from;
        PaymentNumber (PaymentNumber::*rule)() const;
        PaymentNumber expected;
    };
    // A reversal starts at .70 and counts on by .01 once the family has got that far. An ordinary
    // repayment jumps from 3.71 to 3.80, while that of a down payment goes from 0.71 to 0.72.
    const std::vector<Case> cases{
        {3_pmnt, &PaymentNumber::reversal, 3.70_pmnt},
        {3.10_pmnt, &PaymentNumber::reversal, 3.70_pmnt},
        {3.70_pmnt, &PaymentNumber::reversal, 3.71_pmnt},
        {3.80_pmnt, &PaymentNumber::reversal, 3.81_pmnt},
        {0_pmnt, &PaymentNumber::reversal, 0.70_pmnt},
        {99_pmnt, &PaymentNumber::reversal, 99.70_pmnt},
        {3.81_pmnt, &PaymentNumber::reversal, 3.82_pmnt},
        {3.70_pmnt, &PaymentNumber::repayment, 3.80_pmnt},
        {3.71_pmnt, &PaymentNumber::repayment, 3.80_pmnt},
        {3.81_pmnt, &PaymentNumber::repayment, 3.82_pmnt},
        {5_pmnt, &PaymentNumber::adjustment, 5.10_pmnt},
        {5.10_pmnt, &PaymentNumber::adjustment, 5.20_pmnt},
        {5.70_pmnt, &PaymentNumber::adjustment, 5.80_pmnt},
        {0.70_pmnt, &PaymentNumber::downPaymentRepayment, 0.80_pmnt},
        {0.71_pmnt, &PaymentNumber::downPaymentRepayment, 0.72_pmnt},
        {7_pmnt, &PaymentNumber::parcelPayoff, 6.99_pmnt},
    };
    for (const Case& c : cases)
        EXPECT_EQ((c.from.*c.rule)(), c.expected) << c.from.toString().toStdString();
}

} // namespace velkor
