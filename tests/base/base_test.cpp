#include "base/dates.h"
#include "base/money.h"

#include <gmock/gmock.h>

namespace velkor {
using testing::ElementsAre;

TEST(Money, RoundsHalvesAwayFromZeroAndReadsOnlyAmounts)
{
    EXPECT_EQ((100.50_usd).percent(1_dec), 1.01_usd);
    EXPECT_EQ((-100.50_usd).percent(1_dec), -1.01_usd);
    EXPECT_EQ((-123456.5_usd).toString(), "-123,456.50");
    EXPECT_EQ(Money::parse(u"$1,234.5"), 1234.50_usd);
    for (const QString bad : {"1.005", "12,34", "-", "1e3", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(bad)) << bad.toStdString();
}

TEST(Money, SplittingPutsTheRemainderWhereItIsTold)
{
    const std::vector thirds(3, 100_usd);
    EXPECT_THAT(split(100_usd, thirds, Remainder::ToFirst), ElementsAre(33.34_usd, 33.33_usd, 33.33_usd));
    EXPECT_THAT(split(100_usd, thirds, Remainder::ToLast), ElementsAre(33.33_usd, 33.33_usd, 33.34_usd));
    EXPECT_THAT(split(200_usd, thirds, Remainder::CentByCent), ElementsAre(66.66_usd, 66.67_usd, 66.67_usd));
    EXPECT_THAT(split(5_usd, std::vector(2, 0_usd), Remainder::ToLast), ElementsAre(5_usd, 0_usd));
}

TEST(Dates, FollowTheCalendar)
{
    EXPECT_EQ(endOfMonth(QDate(2028, 1, 31), 1), QDate(2028, 2, 29));
    EXPECT_EQ(monthsBetween(QDate(2026, 12, 31), QDate(2027, 2, 1)), 2);
    EXPECT_EQ(parseDate("030526"), QDate(2026, 3, 5));
    EXPECT_FALSE(parseDate("2/30/2026"));
}

} // namespace velkor
