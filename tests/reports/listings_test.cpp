/*
 * Runs the agreement, contract and principal listings over the sample contracts of ReportOffice
 * and compares their rows. Tests change single fields first where the samples don't reach a case,
 * then build a context and call the report. Most compare the table's cells as shown; some also
 * read the printed text, because totals and worked-out columns such as the unpaid amount are
 * checked there. The sample contracts run from 1001 to 1005, and the expected amounts follow from
 * their payments, so a change to the samples moves many figures here.
 */
#include "reports/agreement_listings.h"
#include "reports/contract_listings.h"
#include "reports/principal_reports.h"
#include "reports/report_office.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

TEST(ActiveAgreements, InterestRunsAtOnePercentAMonthFromTheStoredLastPayment)
{
    ReportOffice office;
    // The stored date is made to differ from the last payment in the history, 03/01/2025. Interest
    // from that one would run twelve months, not four.
    office.db().set(tables::contract, {"ctl_no = ?", {"1001"}}, {{"last_p_dat", QDate(2025, 11, 28)}});
    ReportContext context = office.context();
    // ABBOTT paid 360.00 of principal: 840.00 left, four months from November 2025 to March 2026 is 33.60.
    // BAKER has no payments: his payment columns stay empty, and come first.
    EXPECT_THAT(shownRows(activeAgreements(context, {.b_date = QDate(2026, 3, 10)}).table),
                ElementsAre("1002|BAKER, TOM|06/01/2025|||500.00|68.10|8||||0.00|",
                            "1001|ABBOTT, JANE|01/05/2024|01/31/2030|11/28/2025|1,200.00|42.37|24|360.00|03/01/2025|2."
                            "00|33.60|840.00"));
    // Only the months count, not the days: November to March is 4, though the 28th to the 10th is
    // less than four full months. 1,000.00 * 4% = 40.00.
    EXPECT_EQ(monthlyInterestDue(1000_usd, QDate(2023, 11, 28), QDate(2024, 3, 10)), 40_usd);
    // A last payment after the reporting date gives zero, not negative interest.
    EXPECT_EQ(monthlyInterestDue(1000_usd, QDate(2024, 4, 1), QDate(2024, 3, 10)), 0_usd);
    // For this date no interest is run at all, although 651 months lie between.
    EXPECT_EQ(monthlyInterestDue(1000_usd, QDate(1969, 12, 1), QDate(2024, 3, 10)), 0_usd);
}

TEST(ContractListings, CountOfContractsWithinEveryRange)
{
    ReportOffice office;
    ReportContext context = office.context();
    Parameters ranges;
    contractRanges(context, ranges);
    // The ranges offered at first. The two starting dates are empty, and with these ranges all
    // five sample contracts are still counted.
    EXPECT_EQ(ranges, (Parameters{.c_date = QDate(),
                                  .d_date = QDate(2025, 6, 1),
                                  .e_date = QDate(),
                                  .f_date = QDate(2025, 7, 31),
                                  .a_year = 2023,
                                  .b_year = 2026}));
    EXPECT_EQ(countOfContracts(context, ranges).table.rows.size(), 5U) << "pending contracts included";
    // ABBOTT's payments start before the range, so only EVANS of 2024 is counted.
    Parameters narrowed = ranges;
    // Narrows the entry years to 2024 alone; the starting date set next then decides between the
    // contracts of that year.
    narrowed.a_year = narrowed.b_year = 2024;
    narrowed.e_date = QDate(2024, 3, 1);
    const Report counted = countOfContracts(context, narrowed);
    ASSERT_EQ(counted.table.rows.size(), 1U);
    EXPECT_EQ(counted.table.rows[0][1], Value("1005"));
}

TEST(ContractListings, PropertyListByTownOfContractsStillOwing)
{
    ReportOffice office;
    ReportContext context = office.context();
    // Takes town, parcel and last name, the columns at 0, 1 and 4, and leaves the rest of the row
    // out of the comparison.
    auto listed = [&](const Parameters& parameters) {
        QStringList rows;
        for (const auto& row : activePropertyList(context, parameters).table.rows)
            rows << row[0].toString() + " " + row[1].toString() + " " + row[4].toString();
        return rows;
    };
    // CARTER is paid, 1004 has no owner's name yet and EVANS's parcel no town.
    EXPECT_THAT(listed({}), ElementsAre("ASHBY P-1 ABBOTT", "ASHBY Q-9 BAKER", "BRIDGE P-2 ABBOTT"));
    // The beginning of a town's name is enough: "ASH" finds ASHBY.
    EXPECT_THAT(listed({.the_town = "ASH"}), ElementsAre("ASHBY P-1 ABBOTT", "ASHBY Q-9 BAKER"));
    // The flag for all towns wins over a town that is also given.
    EXPECT_EQ(listed({.the_town = "ASH", .allTowns = true}).size(), 3);
}

TEST(ContractListings, ActiveContractsHavePaymentsAndTheirTaxesComeLatestYearFirst)
{
    ReportOffice office;
    ReportContext context = office.context();
    EXPECT_THAT(shownRows(activeAgreementsWithParcels(context, {}).table),
                ElementsAre("1001|ABBOTT|JANE|P-1|ASHBY|", "1001|ABBOTT|JANE|P-2|BRIDGE|"));
    // Only P-1 has unpaid taxes to list; its 2023 line stands before that of 2022.
    const Report taxes = unpaidStatus(context, {});
    EXPECT_THAT(shownRows(taxes.table),
                ElementsAre("1001|ABBOTT|JANE|P-1|2023|200.00|ASHBY", "1001|ABBOTT|JANE|P-1|2022|500.00|ASHBY"));
    EXPECT_EQ(taxes.values.at("theTitle"), Value("Active Agreements with Parcel Information"));
}

TEST(ContractListings, PaymentsMadeAgainstWhatWasOwed)
{
    ReportOffice office;
    // CARTER has paid 300.00 of 300.00, and closing the contract shows as "Yes" in his row.
    office.db().set(tables::contract, {"ctl_no = ?", {"1003"}}, {{"closed", true}});
    ReportContext context = office.context();
    // ABBOTT paid 300.00 down, 39.00 and 37.00: 376.00 of 1,200.00.
    EXPECT_THAT(shownRows(contractPaymentsMade(context, {}).table),
                ElementsAre("1001|ABBOTT|JANE|1,200.00||No|376.00|-824.00", "1003|CARTER|ANN|300.00||Yes|300.00|0.00",
                            "1005|EVANS|KIM|100.00||No|50.00|-50.00"));
    // The same closed contract in an office of another name: two rows come back here instead of
    // three, so the result depends on the county.
    ReportOffice kestrow("KESTROW COUNTY");
    kestrow.db().set(tables::contract, {"ctl_no = ?", {"1003"}}, {{"closed", true}});
    ReportContext kestrowContext = kestrow.context();
    EXPECT_EQ(contractPaymentsMade(kestrowContext, {}).table.rows.size(), 2U);
}

TEST(ContractListings, MonthlyPaymentsByTownAndFiledParcelNumber)
{
    // The rows show just "AS" and "BR" for ASHBY and BRIDGE.
    ReportOffice office("KESTROW COUNTY");
    ReportContext context = office.context();
    EXPECT_THAT(shownRows(monthlyPayments(context, {}).table),
                ElementsAre("1001|ABBOTT|JANE|0.00|AS|P-1|12.00|2.00", "1001|ABBOTT|JANE|0.00|BR|P-2|12.00|2.00"));
    // ABBOTT's last payment of 12.00 stands on both his parcels' rows and is not added up to 24.00.
    const QString printed = printedText(monthlyPayments(context, {}), office);
    EXPECT_TRUE(printed.contains("ABBOTT JANE 0.00 12.00 2.00 Totals 0.00")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("24.00")) << printed.toStdString();
    // The part before the first dot is filled with zeros to three digits and outer spaces are
    // dropped, so 7 becomes 007 and 12.3 becomes 012.3.
    EXPECT_EQ(filedParcelNumber("7.-1-2"), "007.-1-2");
    EXPECT_EQ(filedParcelNumber(" 12.3-1-4"), "012.3-1-4");
}

TEST(PrincipalReports, UnpaidPrincipalCountsWhatWasReceivedByTheEndingDate)
{
    ReportOffice office;
    // Only ABBOTT gets an original total; the other contracts keep 0.00, which matters for the
    // totals below.
    office.db().set(tables::contract, {"ctl_no = ?", {"1001"}}, {{"orgtot", 1200_usd}});
    ReportContext context = office.context();
    // By the end of 2024 ABBOTT paid 300.00 down and 30.00 of instalment 1; instalment 2 came in 2025.
    EXPECT_THAT(shownRows(unpaidPrincipal(context, {.b_date = QDate(2024, 12, 31)}).table),
                ElementsAre("1001|ABBOTT|JANE|1,200.00|330.00", "1002|BAKER|TOM|0.00|0.00",
                            "1003|CARTER|ANN|0.00|300.00", "1004|||0.00|0.00", "1005|EVANS|KIM|0.00|50.00"));
    // The listing shows what is left unpaid, 1,200.00 less 330.00, and totals it.
    const QString printed = printedText(unpaidPrincipal(context, {.b_date = QDate(2024, 12, 31)}), office);
    EXPECT_TRUE(printed.contains("Original Total Principal Paid Unpaid")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1001 ABBOTT JANE 1,200.00 330.00 870.00")) << printed.toStdString();
    // Paid is 330.00 + 300.00 + 50.00 = 680.00. Unpaid is 1,200.00 - 680.00 = 520.00, so payments
    // on contracts without an original total reduce it: 870.00 - 300.00 - 50.00.
    EXPECT_TRUE(printed.contains("Totals 1,200.00 680.00 520.00")) << printed.toStdString();
}

TEST(PrincipalReports, ParcelsAreMatchedWithinTheirOwnContract)
{
    ReportOffice office;
    // The same parcel number in a second contract must not count ABBOTT's P-1 lines twice.
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "1002", .parcel_no = "P-1", .tot_del_am = 999_usd});
    ReportContext context = office.context();
    // The ending date lies after all sample payments, so each one counts.
    const Report parcels = principalInstallmentAgreement(context, {.b_date = QDate(2026, 3, 10)});
    QStringList rows;
    for (const auto& row : parcels.table.rows)
        rows << QStringList{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                            row[5].toString()}
                    .join('|');
    // The third and fourth amounts of a row add up to the last: 240.00 + 560.00 = 800.00. If P-1
    // were matched by parcel number alone, contract 1002 would disturb these figures.
    EXPECT_THAT(rows, ElementsAre("1001|P-1|240.00|560.00|800.00", "1001|P-2|120.00|280.00|400.00",
                                  "1003|R-1|300.00|0.00|300.00", "1005|T-1|50.00|50.00|100.00"));
    // Adds up the parcel rows by contract: four parcels become three rows, and ABBOTT's are 240.00
    // + 120.00 = 360.00 and 800.00 + 400.00 = 1,200.00.
    const ReportTable perContract = principalPerContract(parcels.table);
    EXPECT_EQ(perContract.rows.size(), 3U);
    EXPECT_EQ(perContract.rows[0][1], Value(360_usd));
    EXPECT_EQ(perContract.rows[0][2], Value(1200_usd));
}

TEST(PrincipalReports, DefaultedAgreementsRunInterestSinceTheLastPayment)
{
    ReportOffice office;
    // The interest starts from this stored date, so it has to be set for the five months to come
    // out.
    office.db().set(tables::contract, {"ctl_no = ?", {"1005"}}, {{"last_p_dat", QDate(2025, 10, 15)}});
    office.db().set(tables::prop_det, {"ctl_no = ?", {"1005"}}, {{"orgtot", 100_usd}});
    ReportContext context = office.context();
    // EVANS owes 100.00 - 50.00; five months from October 2025 to March 2026 at 1% is 2.50.
    const Report defaulted = defaultedAgreements(context, {.b_date = QDate(2026, 3, 10)});
    // Of the five contracts only EVANS's is in default.
    ASSERT_EQ(defaulted.table.rows.size(), 1U);
    const auto& row = defaulted.table.rows[0];
    EXPECT_EQ(row[0], Value("1005"));
    EXPECT_EQ(row[2], Value(50_usd));
    EXPECT_EQ(row[6], Value(2.50_usd));
}

} // namespace
} // namespace velkor::testing
