/*
 * Checks the reports that sum up payment history: by receipt, by entry date, interest by contract
 * and deposits by day. Payments are stored as one line per parcel, and the tests add lines that
 * force the grouping to choose: several parcels, later adjustments, bounces and repayments. Each
 * expected row is compared in its shown form. The two payment summaries need ledger codes, so
 * those tests enter them before asking for a summary that should succeed.
 */
#include "reports/payment_summaries.h"
#include "reports/report_office.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

// Code 3 is left out on purpose, so that a test can see a missing code come back as an empty
// value. The table is ensured first, since the rows need one to go into.
void enterLedgerCodes(Database& db)
{
    db.ensure(tables::glcode);
    db.insert(tables::glcode, {.id = 1, .glcode = "100-PRIN"});
    db.insert(tables::glcode, {.id = 2, .glcode = "200-INT"});
    db.insert(tables::glcode, {.id = 4, .glcode = "400-PEN"});
}

TEST(PaymentSummaries, OneRowPerPaymentWithItsLastLinesParcelAndTheLedgerCodes)
{
    ReportOffice office;
    ReportContext context = office.context();
    const Parameters year2024{.a_date = QDate(2024, 1, 1), .b_date = QDate(2024, 12, 31)};
    try {
        (void)paymentSummaryByReceipt(context, year2024);
        // Reached only if no refusal came. FAIL() records the failure and returns, so the handler
        // below can't hide it.
        FAIL() << "a summary without ledger codes";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title(), "No G/L Codes");
    }
    // One row is enough to end the refusal, even if its code is empty; the summary then carries
    // empty codes.
    office.db().insert(tables::glcode, {.id = 1});
    EXPECT_EQ(paymentSummaryByReceipt(context, year2024).values.at("glcode1"), Value("")) << "codes left empty";
    (void)office.db().remove(tables::glcode, {"1 = 1", {}});
    // Entered after the empty row is removed, because it uses the number 1 again.
    enterLedgerCodes(office.db());
    // ABBOTT's down payment over P-1 and P-2, and instalment 1: balances are the parcels' added up.
    const Report summary = paymentSummaryByReceipt(context, year2024);
    // Both payments cover P-1 and P-2, yet each gives one row, under P-2. Instalment 1 brings
    // 30.00 + 9.00 = 39.00, and its principal takes the balance from 900.00 to 870.00.
    EXPECT_THAT(
        shownRows(summary.table),
        ElementsAre("1001|P-2|0.00|Down Payment|01/05/2024|01/05/2024|300.00|0.00|300.00|0.00|0.00|No|900.00|No",
                    "1001|P-2|1.00|Timely Payment|02/10/2024|02/10/2024|30.00|9.00|39.00|0.00|0.00|No|870.00|No"));
    EXPECT_EQ(summary.values.at("glcode2"), Value("200-INT"));
    EXPECT_EQ(summary.values.at("glcode3"), Value(""));

    // Both ends of the range count: a range of a single day still finds that day's payment.
    EXPECT_EQ(
        paymentSummaryByEntry(context, {.a_date = QDate(2025, 3, 1), .b_date = QDate(2025, 3, 1)}).table.rows.size(),
        1U);
    // A range that ends before it starts is refused, not answered with an empty table.
    EXPECT_THROW((void)paymentSummaryByEntry(context, {.a_date = QDate(2026, 3, 1), .b_date = QDate(2026, 1, 1)}),
                 Refusal);
    EXPECT_EQ(receiptDates(office.db(), true), std::pair(QDate(2023, 1, 1), QDate(2025, 3, 1)));
}

TEST(PaymentSummaries, AllLinesOfAPaymentMakeOneRecordWhereverTheyLie)
{
    ReportOffice office;
    enterLedgerCodes(office.db());
    ReportContext context = office.context();
    // Written in this order: BAKER's instalment 3, ABBOTT's instalment 5 over both parcels, and then an adjustment
    // of BAKER's instalment 3, after ABBOTT's lines.
    const auto line = [&](const char* contract, const char* parcel, int pmnt, const char* comment, QDate day,
                          Money principal, Money interest, Money balance) {
        // The entry date equals the receipt date, so one set of rows can be expected from both
        // summaries below.
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = contract,
                                                        .parcel_no = parcel,
                                                        .pmnt = PaymentNumber(pmnt),
                                                        .cash_rcpt_ = comment,
                                                        .rcpt_dt = day,
                                                        .prin_rcvd = principal,
                                                        .int_rcvd = interest,
                                                        .tot_rcvd = principal + interest,
                                                        .balance_du = balance,
                                                        .entry_date = day});
    };
    line("1002", "Q-9", 3, "Timely Payment", QDate(2026, 1, 10), 50_usd, 5_usd, 400_usd);
    line("1001", "P-1", 5, "Timely Payment", QDate(2026, 1, 11), 30_usd, 9_usd, 500_usd);
    line("1001", "P-2", 5, "Timely Payment", QDate(2026, 1, 11), 20_usd, 6_usd, 250_usd);
    // Joined to the first line though ABBOTT's lie between: 50.00 - 5.00 = 45.00 principal. Its
    // comment and date replace the earlier ones because it was written last. The balance is summed
    // too, 400.00 + 395.00 = 795.00.
    line("1002", "Q-9", 3, "Adjustment", QDate(2026, 1, 20), -5_usd, 0_usd, 395_usd);
    // Amounts summed, the rest from the line written last; in the order of contract and payment.
    const auto expected =
        ElementsAre("1001|P-2|5.00|Timely Payment|01/11/2026|01/11/2026|50.00|15.00|65.00|0.00|0.00|No|750.00|No",
                    "1002|Q-9|3.00|Adjustment|01/20/2026|01/20/2026|45.00|5.00|50.00|0.00|0.00|No|795.00|No");
    // The month keeps out the sample payments, the latest of which is from March 2025.
    const Parameters january{.a_date = QDate(2026, 1, 1), .b_date = QDate(2026, 1, 31)};
    EXPECT_THAT(shownRows(paymentSummaryByReceipt(context, january).table), expected);
    EXPECT_THAT(shownRows(paymentSummaryByEntry(context, january).table), expected);
}

TEST(PaymentSummaries, InterestLeavesDownPaymentsAndPendingContractsOutAndCountsARepaidBounceOnce)
{
    ReportOffice office;
    ReportContext context = office.context();
    // Instalment 2 of P-1 bounced and was paid again; the down payment's own repayment carries interest too.
    const auto line = [&](PaymentNumber pmnt, const char* comment, Money interest) {
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = "1001",
                                                        .parcel_no = "P-1",
                                                        .pmnt = pmnt,
                                                        .cash_rcpt_ = comment,
                                                        .rcpt_dt = QDate(2025, 3, 20),
                                                        .int_rcvd = interest,
                                                        .tot_rcvd = interest});
    };
    // This and the next line cancel out, -5.00 + 5.00, so the bounced interest counts once. Were
    // the repayment skipped, the sum would be 11.00; were the reversal skipped, 21.00.
    line(PaymentNumber(2, PaymentNumber::Reversal), "NSF", -5_usd);
    line(PaymentNumber(2, PaymentNumber::Repayment), "NSF", 5_usd);
    // A repayment of payment 0 still belongs to the down payment, so its 4.00 must stay out;
    // otherwise the sum would be 20.00.
    line(PaymentNumber(0, PaymentNumber::Repayment), "NSF", 4_usd);
    const Report interest = interestByDate(context, {.a_date = QDate(2024, 1, 1), .b_date = QDate(2025, 12, 31)});
    // 6.00 + 3.00 + 5.00 + 2.00 on ABBOTT's instalments.
    EXPECT_THAT(shownRows(interest.table), ElementsAre("1001|ABBOTT, JANE|16.00"));
    EXPECT_EQ(interest.values.at("RptDate"), Value("Interest collected between 01/01/2024 and 12/31/2025"));
}

TEST(PaymentSummaries, DepositsByDayWithReversalsAfterTheMonthsOrdinaryDays)
{
    ReportOffice office;
    auto line = [&](PaymentLine row) {
        // The total is worked out from the parts, so callers give only those. Parts not named
        // count as zero.
        row.tot_rcvd = row.prin_rcvd + row.int_rcvd + row.penalty_la;
        office.db().insert(tables::payhist, row);
    };
    const QDate day(2026, 3, 2);
    // The reversal is stored first but expected last in its month, which shows that the order
    // doesn't come from the table.
    line({.ctl_no = "1002",
          .parcel_no = "Q-9",
          .pmnt = PaymentNumber(1),
          .cash_rcpt_ = "NSF Reversal",
          .prin_rcvd = -26_usd,
          .entry_date = day});
    // An adjustment is no deposit: its 5.00 appears neither in the day's 40.00 nor in the -26.00
    // of the reversal.
    line({.ctl_no = "1002",
          .parcel_no = "Q-9",
          .pmnt = PaymentNumber(1, 10),
          .cash_rcpt_ = "Adjustment",
          .prin_rcvd = 5_usd,
          .entry_date = day});
    line({.ctl_no = "1002",
          .parcel_no = "Q-9",
          .pmnt = PaymentNumber(1),
          .cash_rcpt_ = "Timely Payment",
          .prin_rcvd = 35_usd,
          .int_rcvd = 5_usd,
          .entry_date = day});
    ReportContext context = office.context();
    const Report deposits = depositSummary(context, {.a_date = QDate(2024, 1, 1), .b_date = QDate(2026, 3, 31)});
    // The cells are day, amount, number of lines, bounced flag, and year and month as one padded
    // text. A payment over two parcels counts as 2 lines. Deposits and reversals of the same day
    // stay in separate rows.
    EXPECT_THAT(shownRows(deposits.table),
                ElementsAre("01/05/2024|300.00|2|0|      2024         1", "02/10/2024|39.00|2|0|      2024         2",
                            "03/01/2025|37.00|2|0|      2025         3", "03/02/2026|40.00|1|0|      2026         3",
                            "03/02/2026|-26.00|1|1|      2026         3"));
    // Printed, the bounced flag reads as a word and each month's total says which days it covers.
    const QString printed = printedText(deposits, office);
    EXPECT_TRUE(printed.contains("Deposits entered 01/01/2024 to 03/31/2026")) << printed.toStdString();
    EXPECT_TRUE(
        printed.contains("01/05/2024 Deposits 2 300.00 Month's total, entered 01/05/2024 to 01/05/2024 2 300.00"))
        << printed.toStdString();
    // The month's total takes both kinds together: 40.00 - 26.00 = 14.00 over 2 lines.
    EXPECT_TRUE(printed.contains("03/02/2026 Deposits 1 40.00 03/02/2026 NSF reversals 1 -26.00 Month's total, entered "
                                 "03/02/2026 to 03/02/2026 2 14.00"))
        << printed.toStdString();
}

} // namespace
} // namespace velkor::testing
