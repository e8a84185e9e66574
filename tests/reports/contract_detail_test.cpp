/*
 * Checks the contract detail report: the schedule totals it shows and its lines for each parcel
 * and tax year. The tests add to the contracts that ReportOffice starts with, then compare chosen
 * columns of the finished table as text.
 */
#include "reports/contract_detail.h"
#include "reports/query.h"
#include "reports/report_office.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

TEST(ContractDetail, ScheduleTotalsRoundAsTheScheduleDoes)
{
    // 1,200.00 at 12% over 12 months: a level 106.6185, interest 79.42 and payments 1,279.40.
    const ScheduleTotals totals = scheduleTotals(1200_usd, 12_dec, "Monthly", 12);
    // The two totals are rounded apart from each other: 1,200.00 + 79.42 would be 1,279.42, not
    // the 1,279.40 paid.
    EXPECT_EQ(totals.tot_int, 79.42_usd);
    EXPECT_EQ(totals.tot_pay, 1279.40_usd);
    EXPECT_EQ(scheduleTotals(0_usd, 12_dec, "Monthly", 12).tot_pay, 0_usd);
    // Without interest the payments add up to the principal alone.
    EXPECT_EQ(scheduleTotals(1200_usd, 0_dec, "Monthly", 12).tot_pay, 1200_usd);
}

TEST(ContractDetail, OneLinePerParcelAndTaxYearWithTodaysAmounts)
{
    ReportOffice office;
    // A parcel of the same number in another contract keeps its taxes to itself.
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "1002", .parcel_no = "P-1", .tot_del_am = 100_usd});
    office.db().insert(
        tables::amtsowed,
        TaxLine{.ctl_no = "1002", .parcel_no = "P-1", .yr_owed = 2022, .tax_owed = 100_usd, .tot_by_yr_ = 100_usd});
    // These two amounts appear as Cbal and Cowed on each of the contract's lines.
    office.db().set(tables::contract, {"ctl_no = ?", {"1001"}}, {{"orgtot", 1200_usd}, {"orgowd", 900_usd}});
    ReportContext context = office.context();
    Parameters years;
    entryYears(context, years);
    EXPECT_EQ(years.a_year, 2023);
    EXPECT_EQ(years.b_year, 2026);
    // The years don't limit the tax years: lines for 2022 and 2023 are still expected below.
    const Report detail = contractDetail(context, {.a_year = 2024, .b_year = 2025});
    const ReportTable& table = detail.table;
    QStringList rows;
    for (const auto& row : table.rows) {
        QStringList cells;
        // Cells are found by column name, so the order of the report's columns doesn't matter
        // here.
        for (const char* name : {"ctl_no", "parcel_no", "yr_owed", "Atot", "Cbal", "Cowed", "down_paid", "reg_paid"})
            cells << row[columnOf(table, name)].toString();
        rows << cells.join('|');
    }
    // P-2 has no taxes owed and EVANS's parcel neither; P-1 paid 200.00 down and 26.00 + 25.00 in instalments.
    EXPECT_THAT(rows, ElementsAre("1001|P-1|2022|560.00|1,200.00|900.00|200.00|51.00",
                                  "1001|P-1|2023|220.00|1,200.00|900.00|200.00|51.00",
                                  "1002|P-1|2022|100.00|500.00|500.00|0.00|0.00",
                                  "1002|Q-9|2023|500.00|500.00|500.00|0.00|0.00"));
    // The interest is worked out on the 900.00 of orgowd, not on the 1,200.00 of orgtot.
    EXPECT_EQ(table.rows[0][columnOf(table, "tot_int")], Value(scheduleTotals(900_usd, 12_dec, "Monthly", 24).tot_int));
}

} // namespace
} // namespace velkor::testing
