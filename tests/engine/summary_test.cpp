/*
 * Checks two ways of adding up payment lines: summarise groups them into rows with a running
 * balance, in the shape asked for, and cgetamts totals what was paid on each parcel and on the
 * contract. The lines are made in memory by line(), so no database takes part.
 */
#include "engine/amounts_paid.h"
#include "engine/payment_summary.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {
using ::testing::ElementsAre;

PaymentLine line(PaymentNumber number, Money principal, Money interest = {}, QString comment = "Timely Payment",
                 QString parcel = "A")
{
    // Static, so each line made during the run gets a higher record number and a date one day
    // later than the line before. Tests can rely on the order in which they make lines, but not on
    // actual dates, which depend on the tests that ran earlier.
    static qint64 recno = 0;
    PaymentLine made{.ctl_no = "12",
                     .parcel_no = std::move(parcel),
                     .pmnt = number,
                     .cash_rcpt_ = std::move(comment),
                     .rcpt_dt = QDate(2026, 1, 1).addDays(int(recno)),
                     .prin_rcvd = principal,
                     .int_rcvd = interest,
                     .tot_rcvd = principal + interest};
    made.recno = ++recno;
    return made;
}

std::vector<Money> balances(const PaymentSummary& summary)
{
    std::vector<Money> result;
    for (const SummaryRow& row : summary)
        result.push_back(row.sbal);
    return result;
}

TEST(PaymentSummary, TheDownPaymentTakesOffAllItPaidAndLaterPaymentsTheirPrincipal)
{
    std::vector<PaymentLine> lines{line(0_pmnt, 200_usd, 100_usd, "Down Payment"), line(1_pmnt, 50_usd, 9_usd),
                                   line(2_pmnt, 52_usd, 7_usd)};
    // 900.00 less the down payment's 200.00 principal and 100.00 interest is 600.00. After that
    // only principal counts: 600 - 50 = 550, and 550 - 52 = 498.
    EXPECT_THAT(balances(summarise(lines, SummaryShape::complete, 900_usd)), ElementsAre(600_usd, 550_usd, 498_usd));

    lines.push_back(line(2.70_pmnt, -52_usd, -7_usd, "NSF "));
    lines.push_back(line(2.71_pmnt, 0_usd, 0_usd, "Bad Check Fee"));
    EXPECT_THAT(balances(summarise(lines, SummaryShape::complete, 900_usd)),
                ElementsAre(600_usd, 550_usd, 498_usd, 550_usd, 550_usd));
}

TEST(PaymentSummary, GroupsTheLinesOfOnePostingAndTakesTheLastLinesDetails)
{
    std::vector<PaymentLine> lines{
        line(1_pmnt, 10_usd, 1_usd, "Timely Payment", "A"), line(1_pmnt, 20_usd, 2_usd, "Timely Payment", "B"),
        line(1_pmnt, 5_usd, 0_usd, "Adjustment", "B"), line(1_pmnt, 99_usd, 0_usd, "Timely Payment", "")};
    lines[1].paid_by = "Owner";
    lines[0].cash = 4_usd;
    lines[1].cash = 7_usd;
    const PaymentSummary complete = summarise(lines, SummaryShape::complete, 100_usd);
    ASSERT_EQ(complete.size(), 2U) << "two comments, two rows; the line without a parcel is left out";
    // Both rows have payment number 1, so the test does not assume which comes first.
    const SummaryRow& timely = complete[0].cash_rcpt_ == "Timely Payment" ? complete[0] : complete[1];
    EXPECT_EQ(timely.sprin, 30_usd);
    EXPECT_EQ(timely.stot, 33_usd);
    EXPECT_EQ(timely.cash, 11_usd);
    EXPECT_EQ(timely.paid_by, "Owner");
    EXPECT_EQ(timely.parcel_no, "B");

    const PaymentSummary byNumber = summarise(lines, SummaryShape::shortLayout, 100_usd);
    ASSERT_EQ(byNumber.size(), 1U);
    // 10 + 20 + 5 + 99: this shape groups by number alone and counts the line without a parcel
    // too.
    EXPECT_EQ(byNumber[0].sprin, 134_usd);
    const PaymentSummary correction = summarise(lines, SummaryShape::correction, 0_usd);
    ASSERT_EQ(correction.size(), 2U);
    EXPECT_EQ(correction[1].cash_rcpt_, "Timely Payment") << "ordered by date paid";
    // The fourth line, without a parcel, is the last of its group here and has no cash; leaving it
    // out would give 7.00.
    EXPECT_EQ(correction[1].cash, 0_usd) << "the last line's cash, not the sum";
}

TEST(PaymentSummary, AContractWithoutPaymentsHasNumberZero)
{
    EXPECT_TRUE(summarise({}, SummaryShape::complete, 100_usd).empty());
    EXPECT_EQ(lastPaymentNumber({}), 0_pmnt);
}

TEST(AmountsPaid, CountWhatWasPaidAfterTheDownPaymentOnTheContractAlone)
{
    std::vector<Parcel> parcels{{.ctl_no = "12", .parcel_no = "A", .owed_after = 100_usd},
                                {.ctl_no = "12", .parcel_no = "B", .owed_after = 100_usd, .paid_in_fu = true}};
    std::vector<PaymentLine> lines{line(0_pmnt, 100_usd, 0_usd, "Down Payment", "A"), line(1_pmnt, 10_usd, 2_usd),
                                   line(1_pmnt, 30_usd, 3_usd, "Timely Payment", "B"), line(2_pmnt, 11_usd, 1_usd)};
    PaymentLine other = line(1_pmnt, 500_usd);
    other.ctl_no = "120";
    lines.push_back(other);
    lines.push_back(line(2.70_pmnt, -11_usd, -1_usd, "NSF "));

    // The leading blank in the number is ignored, yet contract 120 must not match 12. Instalment 2
    // and its reversal cancel, 11.00 - 11.00, which leaves 10.00 for parcel A.
    const AmountsPaid paid = cgetamts(" 12", lines, parcels);
    ASSERT_EQ(paid.pay_array.size(), 2U);
    EXPECT_EQ(paid.pay_array[0].principal, 10_usd) << "the reversal cancels instalment 2";
    EXPECT_EQ(paid.pay_array[0].total, 12_usd);
    EXPECT_EQ(paid.pay_array[1].principal, 30_usd) << "a paid parcel keeps its own row";
    EXPECT_EQ(paid.cttlprnpd, 10_usd) << "but counts in no contract total";
    EXPECT_EQ(paid.allprinpaid, 40_usd);
    // When one parcel is asked for, the contract total covers it even though it is paid.
    EXPECT_EQ(cgetamts("12", lines, parcels, QString("B")).cttlprnpd, 30_usd);

    const std::vector downOnly{lines[0]};
    const AmountsPaid none = cgetamts("12", downOnly, parcels);
    EXPECT_EQ(none.allprinpaid, 0_usd);
    EXPECT_EQ(none.cttlttlpd, 0_usd);
}

} // namespace
} // namespace velkor
