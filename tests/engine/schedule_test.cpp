/*
 * Checks the two builders of payment schedules, camortit and the older NewAmort, by the rows they
 * return for given Terms, office settings and a fixed today. camortit puts the contract's block of
 * rows first and then a block of the same length for each parcel it covers; contractRows and
 * parcelRows separate the two kinds. The worked examples pin down amounts, dates and labels, and a
 * randomised test checks that each block repays its own balance to the cent.
 */
#include "engine/schedule.h"
#include "support/columns.h"

#include <gmock/gmock.h>

#include <random>

namespace velkor {
namespace {
using testing::column;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

CommonSettings office(const QString& county = "LARKMOOR COUNTY", Decimal penalty = 5_dec)
{
    return CommonSettings{.county = county, .penalty = penalty};
}

// A rate of 12 over 12 payments a year is 1% a month, which keeps expected figures easy to work
// out by hand: 600.00 bears 6.00 in the first month.
Terms monthly(Money balance, int count, QDate start = QDate(2026, 1, 31))
{
    return {.my_start_date = start,
            .the_bal = balance,
            .the_rate = 12_dec,
            .num_annual_p = 12,
            .the_num_pay = count,
            .the_freq = "Monthly",
            .the_num_parcel = "1"};
}

// Handed to the builders in place of the clock, so the results are the same on whatever day the
// tests run.
const QDate today(2026, 3, 10);

TEST(Schedule, LevelPaymentWithTheLastInstalmentAbsorbingTheRounding)
{
    // The level payment is 600 x 0.01 / (1 - 1.01^-6) = 103.53. Each row charges 1% of the balance
    // left, 502.47 giving 5.02, and the rest goes to principal. The last row repays the 102.49
    // still owed plus 1.02, so its payment is 103.51, while pay_amt shows the level amount on all
    // rows.
    const auto built = camortit(monthly(600_usd, 6), "77", {}, office(), today);
    const Schedule& rows = built.amort;
    EXPECT_THAT(column(rows, &ScheduleRow::int_), ElementsAre(6_usd, 5.02_usd, 4.04_usd, 3.04_usd, 2.04_usd, 1.02_usd));
    EXPECT_THAT(column(rows, &ScheduleRow::app_to_p),
                ElementsAre(97.53_usd, 98.51_usd, 99.49_usd, 100.49_usd, 101.49_usd, 102.49_usd));
    EXPECT_THAT(column(rows, &ScheduleRow::payment),
                ElementsAre(103.53_usd, 103.53_usd, 103.53_usd, 103.53_usd, 103.53_usd, 103.51_usd));
    EXPECT_THAT(column(rows, &ScheduleRow::pay_amt), ElementsAreArray(std::vector(6, 103.53_usd)));
    EXPECT_EQ(rows.back().remain_bal, 0_usd);
    EXPECT_EQ(rows[1].start_bal, 502.47_usd);
    EXPECT_EQ(rows[1].remain_bal, 502.47_usd - 98.51_usd);
    // The late charge is 1% of the payment: 103.53 x 0.01 is 1.04 once rounded.
    EXPECT_EQ(rows[0].lat_py_int, 1.04_usd);
    EXPECT_EQ(rows[0].lat_py_tot, 104.57_usd);
    // This builder divides the setting by 100: 0.05 charges 0.05 on 103.53.
    EXPECT_EQ(camortit(monthly(600_usd, 6), "77", {}, office("X", 0.05_dec), today).amort[0].pen_py_int, 0.05_usd);
    EXPECT_EQ(built.the_int, 6_usd + 5.02_usd + 4.04_usd + 3.04_usd + 2.04_usd + 1.02_usd);
    EXPECT_EQ(built.the_total_pay, 600_usd + built.the_int);
    EXPECT_EQ(built.paystartdate, QDate(2026, 1, 31));
    EXPECT_EQ(rows[0].ctl_no, "77");
    EXPECT_EQ(rows[0].parcel_no, "Various   1 Parcels");
}

TEST(Schedule, DatesFollowTheFrequencyAndTheCalendar)
{
    struct Case {
        const char* freq;
        QDate start;
        const char* county;
        std::vector<QDate> due;
        std::vector<QDate> penalty;
    };
    // Frequencies match whatever their case or trailing blank. Monthly and quarterly dates fall on
    // month ends, so February 2028 gives the 29th. Their penalty date is the 15th of the next
    // month, but the 1st for a monthly contract in WENDMERE COUNTY. Semiannual dates keep one day
    // of the month: a start on 31 March becomes the 29th in the leap year 2028 and the 28th in
    // 2027, matching the length of February.
    const std::vector<Case> cases{
        {"Monthly",
         {2028, 1, 15},
         "LARKMOOR",
         {{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}},
         {{2028, 2, 15}, {2028, 3, 15}, {2028, 4, 15}}},
        {"monthly",
         {2028, 1, 15},
         "WENDMERE COUNTY",
         {{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}},
         {{2028, 2, 1}, {2028, 3, 1}, {2028, 4, 1}}},
        {"Quarterly",
         {2026, 3, 1},
         "WENDMERE COUNTY",
         {{2026, 3, 31}, {2026, 6, 30}, {2026, 9, 30}, {2026, 12, 31}},
         {{2026, 4, 15}, {2026, 7, 15}, {2026, 10, 15}, {2027, 1, 15}}},
        {"SEMIANNUAL ", {2028, 3, 31}, "LARKMOOR", {{2028, 3, 29}, {2028, 9, 29}}, {{2028, 4, 29}, {2028, 10, 29}}},
        {"SemiAnnual", {2027, 3, 31}, "LARKMOOR", {{2027, 3, 28}, {2027, 9, 28}}, {{2027, 4, 28}, {2027, 10, 28}}},
    };
    for (const Case& c : cases) {
        Terms terms = monthly(1000_usd, int(c.due.size()), c.start);
        terms.the_freq = c.freq;
        const Parcel parcel{.ctl_no = "5", .parcel_no = "1-2-3", .town_name = "Ashby", .owed_after = 400_usd};
        const Schedule rows = camortit(terms, "5", std::span(&parcel, 1), office(c.county), today).amort;
        // One block for the contract and one for its single parcel, hence twice the count.
        ASSERT_EQ(rows.size(), 2 * c.due.size()) << c.freq;
        const Schedule whole = contractRows(rows);
        EXPECT_EQ(column(whole, &ScheduleRow::due_date), c.due) << c.freq << ' ' << c.county;
        EXPECT_EQ(column(whole, &ScheduleRow::pen_date), c.penalty) << c.freq << ' ' << c.county;
        EXPECT_EQ(column(parcelRows(rows), &ScheduleRow::due_date), c.due) << "parcel rows share the dates";
    }
}

TEST(Schedule, WithoutAStartDateTheScheduleStartsNextMonth)
{
    Terms terms = monthly(100_usd, 2, QDate());
    // February has no 31st, so a month after 31 January is clipped to the 28th.
    EXPECT_EQ(camortit(terms, "5", {}, office(), QDate(2026, 1, 31)).amort[0].due_date, QDate(2026, 2, 28));
    // The older builder moves today back a month first, so its first instalment falls due this month.
    EXPECT_EQ(NewAmort(terms, {}, office(), QDate(2026, 1, 31))[0].due_date, QDate(2026, 1, 31));
}

TEST(Schedule, ParcelBlocksStopAtTheFirstParcelPaidInFull)
{
    std::vector<Parcel> parcels{
        {.ctl_no = "5", .parcel_no = "A", .town_name = "Ashby", .owed_after = 300_usd},
        {.ctl_no = "5", .parcel_no = "B", .town_name = "Bexley", .owed_after = 200_usd},
        {.ctl_no = "5", .parcel_no = "C", .town_name = "Corfe", .owed_after = 100_usd},
    };
    Terms terms = monthly(600_usd, 4);
    terms.the_num_parcel = "3";
    auto rows = camortit(terms, "5", parcels, office(), today).amort;
    // Four instalments for the contract and for each of three parcels make 16 rows: indexes 0 to 3
    // are the contract, 4 to 7 parcel A, and 12 to 15 parcel C.
    ASSERT_EQ(rows.size(), 16U);
    EXPECT_EQ(rows[0].parcel_no, "Various   3 Parcels");
    EXPECT_EQ(rows[4].parcel_no, "A");
    EXPECT_EQ(rows[4].begin_bal, 300_usd);
    EXPECT_EQ(rows[15].town, "Corfe");
    EXPECT_EQ(masterAmort(rows).size(), 3U);

    parcels[1].paid_in_fu = true;
    EXPECT_EQ(camortit(terms, "5", parcels, office(), today).amort.size(), 8U) << "C gets no rows after paid B";
    parcels[0].paid_in_fu = true;
    EXPECT_EQ(parcelRows(camortit(terms, "5", parcels, office(), today).amort).size(), 0U);

    terms.the_num_parcel = "100";
    // The label is cut at 20 characters, so a count of three digits loses the final s.
    EXPECT_EQ(camortit(terms, "5", {}, office(), today).amort[0].parcel_no, "Various   100 Parcel");
}

TEST(Schedule, NothingToFinanceOrNoInstalmentsGiveAnEmptySchedule)
{
    const auto none = camortit(monthly(0_usd, 6), "5", {}, office(), today);
    EXPECT_TRUE(none.amort.empty());
    EXPECT_FALSE(none.paystartdate) << "the caller keeps its start date";
    EXPECT_EQ(none.the_int, 0_usd);
    const auto noCount = camortit(monthly(500_usd, 0), "5", {}, office(), today);
    EXPECT_TRUE(noCount.amort.empty());
    // Unlike the case without a balance, a value is present here, and it is a null date, so a
    // caller has to tell the two cases apart.
    EXPECT_EQ(noCount.paystartdate, QDate());
    EXPECT_TRUE(NewAmort(monthly(0_usd, 6), {}, office(), today).empty());
}

TEST(Schedule, AtNoInterestTheBalanceIsSharedEvenly)
{
    Terms terms = monthly(100_usd, 3);
    // The level payment formula divides by 1 - (1 + r)^-n, which is 0 when r is 0, so this rate
    // cannot go through it.
    terms.the_rate = 0_dec;
    const Schedule rows = camortit(terms, "5", {}, office(), today).amort;
    EXPECT_THAT(column(rows, &ScheduleRow::payment), ElementsAre(33.33_usd, 33.33_usd, 33.34_usd));
    EXPECT_THAT(column(rows, &ScheduleRow::int_), ElementsAre(0_usd, 0_usd, 0_usd));
}

TEST(Schedule, EveryBlockRepaysItsBalanceExactly)
{
    std::mt19937 random(20261229);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<Parcel> parcels(1 + random() % 4);
        Money whole;
        for (Parcel& parcel : parcels) {
            parcel.owed_after = Money::fromCents(100 + random() % 5'000'000);
            parcel.town_name = "Ashby";
            whole += parcel.owed_after;
        }
        const char* frequencies[] = {"Monthly", "Quarterly", "SemiAnnual"};
        Terms terms{.my_start_date = QDate(2026, 1 + int(random() % 12), 1 + int(random() % 28)),
                    .the_bal = whole,
                    .the_rate = Decimal::fromHundredths(random() % 2500),
                    .num_annual_p = 12,
                    .the_num_pay = 1 + int(random() % 120),
                    .the_freq = frequencies[random() % 3]};
        // The interest for one period depends on this count, so the 12 given above is replaced to
        // fit the frequency drawn.
        terms.num_annual_p = paymentsPerYear(frequencyOf(terms.the_freq));
        const Schedule rows = camortit(terms, "9", parcels, office(), today).amort;
        ASSERT_EQ(rows.size(), terms.the_num_pay * (parcels.size() + 1));
        // Steps from block to block, the contract's first and then each parcel's. Each is rounded
        // separately, so each must bring its own last balance to 0.00.
        for (size_t start = 0; start < rows.size(); start += terms.the_num_pay) {
            const std::span block(rows.begin() + qsizetype(start), size_t(terms.the_num_pay));
            EXPECT_EQ(sum(block, &ScheduleRow::app_to_p), block.front().begin_bal) << "trial " << trial;
            EXPECT_EQ(block.back().remain_bal, 0_usd) << "trial " << trial;
            for (const ScheduleRow& row : block)
                EXPECT_EQ(row.payment, row.int_ + row.app_to_p);
        }
    }
}

TEST(OlderSchedule, NumbersAfterTheOffsetAndKeepsDueDatesOnMonthEnds)
{
    Terms terms = monthly(2400_usd, 24, QDate(2026, 12, 31));
    // The offset shifts the numbers and not the count: 24 rows run from 3 + 1 = 4 to 3 + 24 = 27.
    terms.the_offset = 3;
    const Schedule rows = NewAmort(terms, {}, office(), today);
    ASSERT_EQ(rows.size(), 24U);
    EXPECT_EQ(rows.front().pay_num, 4);
    EXPECT_EQ(rows.back().pay_num, 27);
    EXPECT_EQ(rows.back().remain_bal, 0_usd);
    EXPECT_EQ(rows.front().due_date, QDate(2026, 12, 31));
    EXPECT_EQ(rows.front().pen_date, QDate(2027, 1, 15));
    EXPECT_EQ(rows.front().ctl_no, "") << "no parcels, no contract number";

    // Fenmark keeps the 16th, Wendmere the 1st; quarterly Fenmark dates run from the start date's day.
    EXPECT_EQ(NewAmort(terms, {}, office("FENMARK COUNTY"), today).front().pen_date, QDate(2027, 1, 16));
    EXPECT_EQ(NewAmort(terms, {}, office("Wendmere"), today).front().pen_date, QDate(2027, 1, 1));
    terms.the_freq = "Quarterly";
    terms.my_start_date = QDate(2026, 3, 20);
    const Schedule fenmark = NewAmort(terms, {}, office("FENMARK"), today);
    EXPECT_EQ(fenmark[1].due_date, QDate(2026, 6, 20));
    EXPECT_EQ(fenmark[1].pen_date, QDate(2026, 7, 20));
    const Schedule others = NewAmort(terms, {}, office(), today);
    EXPECT_EQ(others[1].due_date, QDate(2026, 6, 30));
    EXPECT_EQ(others[1].pen_date, QDate(2026, 7, 15));
}

TEST(OlderSchedule, TakesThePenaltySettingAsAFraction)
{
    // 600.00 over 6 months pays 103.53 with a late charge of 1.04.
    const Terms terms = monthly(600_usd, 6);
    const ScheduleRow plain = NewAmort(terms, {}, office("LARKMOOR", 0.05_dec), today).front();
    // 0.05 x 103.53 is 5.18, which makes 108.71. For FENMARK the late charge is added first: 0.05
    // x (103.53 + 1.04) = 5.23, and 104.57 + 5.23 = 109.80.
    EXPECT_EQ(plain.pen_py_int, 5.18_usd);
    EXPECT_EQ(plain.pen_pay_tt, 108.71_usd);
    const ScheduleRow fenmark = NewAmort(terms, {}, office("FENMARK", 0.05_dec), today).front();
    EXPECT_EQ(fenmark.pen_py_int, 5.23_usd);
    EXPECT_EQ(fenmark.pen_pay_tt, 109.80_usd);
}

TEST(Terms, PaymentsOverATerm)
{
    EXPECT_EQ(paymentsOverTerm(24, Frequency::Quarterly), 8);
    // Twenty months hold six full quarters; the two months over are dropped, not rounded up.
    EXPECT_EQ(paymentsOverTerm(20, Frequency::Quarterly), 6);
    EXPECT_EQ(paymentsOverTerm(36, Frequency::SemiAnnual), 6);
    EXPECT_EQ(paymentsOverTerm(30, Frequency::Monthly), 30);
}

} // namespace
} // namespace velkor
