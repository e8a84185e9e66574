#include "print/document.h"
#include "reports/agreement_listings.h"
#include "reports/past_due.h"
#include "reports/query.h"
#include "reports/report_office.h"
#include "support/pdf_text.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

TEST(AgreementListings, CountAndSumTheAgreementsByState)
{
    ReportOffice office;
    ReportContext context = office.context();

    // The pending contract has no owner yet, and is listed all the same.
    const Report pending = pendingAgreements(context, {});
    EXPECT_EQ(pending.layout, "pending_rpt");
    EXPECT_THAT(shownRows(pending.table), ElementsAre("1004||250.00|62.50|187.50"));

    // By entry year, one count per parcel: 2024 holds ABBOTT's two parcels and the defaulted EVANS.
    EXPECT_THAT(
        shownRows(totalAgreements(context, {}).table),
        ElementsAre("2023|1|300.00|300.00|0.00", "2024|3|1,300.00|300.00|1,000.00", "2025|1|500.00|0.00|500.00"));

    // The stored balance is a copy that postings do not keep: the listing prints, and totals, the history's.
    office.db().set(tables::contract, {"ctl_no = ?", {"1003"}}, {{"balance_du", 300_usd}});
    EXPECT_THAT(shownRows(paidInFullAgreements(context, {}).table),
                ElementsAre("1003|CARTER, ANN|01/01/2023||0.00|0|0.00|0.00"));

    const Report counts = pendingActiveClosed(context, {});
    EXPECT_THAT(shownRows(counts.table), ElementsAre("5|1|3|1"));
    EXPECT_EQ(counts.values.at("temp_act"), Value(3));
}

TEST(AgreementListings, NoPendingContractIsSaidAndNothingPrinted)
{
    ReportOffice office;
    office.db().set(tables::contract, {"ctl_no = ?", {"1004"}}, {{"execution_", QDate(2026, 3, 1)}});
    ReportContext context = office.context();
    try {
        (void)pendingAgreements(context, {});
        FAIL() << "an empty list was printed";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "There are no Pending Agreements to Print");
        EXPECT_EQ(refusal.title(), "No records");
    }
}

TEST(MoneyByYear, ReceivedByYearCountsParcelChangesAndLeavesUndatedLinesOut)
{
    ReportOffice office;
    ReportContext context = office.context();
    // 2024: P-1, P-2 down (300.00), then P-1, P-2 of instalment 1: four changes of parcel, 30.00 + 9.00 = 39.00.
    // 2025 starts on P-1 after P-2: two changes. The undated line of EVANS counts nowhere.
    EXPECT_THAT(shownRows(receivedByYear(context, {}).table),
                ElementsAre("2023|1|0.00|0.00|0.00|300.00|300.00", "2024|4|30.00|9.00|39.00|300.00|339.00",
                            "2025|2|30.00|7.00|37.00|0.00|37.00"));
}

TEST(MoneyByYear, OwedByTaxYearTakesTheContractOfEachYearsLastRow)
{
    ReportOffice office;
    ReportContext context = office.context();
    EXPECT_THAT(shownRows(owedByTaxYear(context, {}).table),
                ElementsAre("1004|2|2022|750.00|50.00|10.00|810.00", "1002|2|2023|650.00|60.00|10.00|720.00"));
}

TEST(PastDue, NextDueDatesFollowTheLastPaymentNumber)
{
    struct Case {
        QString frequency;
        PaymentNumber last;
        QDate due;
    };
    const Case cases[] = {{"Monthly", PaymentNumber(5), QDate(2023, 8, 31)},
                          {"Monthly", PaymentNumber(0), QDate(2023, 3, 31)},
                          {"QUARTERLY", PaymentNumber(2), QDate(2023, 9, 30)},
                          {"SemiAnnual", PaymentNumber(1, 70), QDate(2023, 9, 30)},
                          {"Monthly", PaymentNumber(4, 80), QDate(2023, 7, 31)}};
    for (const Case& each : cases) {
        const Contract contract{.p_start_da = QDate(2023, 3, 15), .pay_freq = each.frequency};
        EXPECT_EQ(nextDueAfter(contract, each.last), each.due) << each.frequency.toStdString();
    }
}

TEST(PastDue, RecomputesFromTheHistoryWithTheContractsRunningBalance)
{
    ReportOffice office;
    ReportContext context = office.context();
    // ABBOTT's last line settled P-2, yet the contract owes 1,200.00 - 300.00 down - 60.00 principal = 840.00;
    // instalment 2 paid, so instalment 3 is due at the end of April 2024. BAKER paid nothing: 500.00 from 07/31/2025.
    std::vector<Contract> due = GetUnpaidContracts(context, QDate(2026, 3, 10));
    ASSERT_EQ(due.size(), 2U);
    EXPECT_EQ(due[0].ctl_no, "1001");
    EXPECT_EQ(due[0].balance_du, 840_usd);
    EXPECT_EQ(due[0].last_p_dat, QDate(2025, 3, 1));
    EXPECT_EQ(due[0].last_p_no, PaymentNumber(2));
    EXPECT_EQ(due[0].next_due_d, QDate(2024, 4, 30));
    // The rest of the row is as stored: a letter prints the name and address.
    EXPECT_EQ(due[0].last_name, "ABBOTT");
    EXPECT_EQ(due[0].addr_1, "12 MILL ROAD");
    EXPECT_EQ(due[0].down_p, 300_usd);
    EXPECT_EQ(due[1].ctl_no, "1002");
    EXPECT_EQ(due[1].balance_du, 500_usd);
    EXPECT_EQ(due[1].last_p_no, PaymentNumber(0));
    EXPECT_EQ(due[1].next_due_d, QDate(2025, 7, 31));

    // Due on the cut-off itself is due; a day before it nothing is.
    EXPECT_EQ(GetUnpaidContracts(context, QDate(2024, 4, 30)).size(), 1U);
    EXPECT_TRUE(GetUnpaidContracts(context, QDate(2024, 4, 29)).empty());

    // A highest payment number that reaches the term leaves nothing owed.
    office.db().set(tables::contract, {"ctl_no = ?", {"1001"}}, {{"term_of_ag", 2}});
    EXPECT_EQ(GetUnpaidContracts(context, QDate(2026, 3, 10)).size(), 1U);
}

TEST(PastDue, CancellingSaysSoAndSelectsNothing)
{
    ReportOffice office;
    ReportContext context = office.context();
    context.progress = [](double percent) { return percent < 50; };
    try {
        (void)GetUnpaidContracts(context, QDate(2026, 3, 10));
        FAIL() << "a cancelled selection went on";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "Report canceled.");
        EXPECT_EQ(refusal.title(), "Canceled");
    }
}

TEST(PastDueNotices, DefaultCutOffCountsMonthsBackwards)
{
    EXPECT_EQ(defaultCutOff(QDate(2024, 5, 20), 2), QDate(2024, 2, 29));
    EXPECT_EQ(defaultCutOff(QDate(2024, 5, 20), -2), QDate(2024, 2, 29));
    EXPECT_EQ(defaultCutOff(QDate(2024, 1, 10), 1), QDate(2023, 11, 30));
    EXPECT_EQ(defaultCutOff(QDate(2024, 5, 20), 0), QDate(2024, 5, 20));
}

TEST(PastDueNotices, DefaultNoticesGoToTheContractsDueByTheCutOff)
{
    ReportOffice office("TIVERANE COUNTY");
    ReportContext context = office.context();
    // Ten months back from 03/10/2026 is May 2025: due by 04/30/2025 is ABBOTT alone.
    const Report notices = defaultNotices(context, {.the_date = QDate(2026, 3, 10), .iMonthSkip = 10});
    EXPECT_EQ(notices.layout, "cdefault");
    ASSERT_EQ(notices.table.rows.size(), 1U);
    EXPECT_EQ(notices.table.rows[0][columnOf(notices.table, "ctl_no")], Value("1001"));
    EXPECT_EQ(notices.values.at("the_date"), Value(QDate(2025, 4, 30)));
    EXPECT_THROW((void)defaultNotices(context, {.the_date = QDate(2024, 6, 1), .iMonthSkip = 2}), Refusal);
}

TEST(PastDueNotices, ANoticeDatedBeforeTheNextDueDateDoesNotSayItFellDue)
{
    ReportOffice office("TIVERANE COUNTY");
    // BAKER's first instalment falls due on 04/30/2026; a cut-off of 05/31/2026 takes it in on 03/10/2026.
    office.db().set(tables::contract, {"ctl_no = ?", {"1002"}}, {{"p_start_da", QDate(2026, 4, 30)}});
    ReportContext context = office.context();
    Report notices = defaultNotices(context, {.the_date = QDate(2026, 5, 31), .iMonthSkip = 0});
    ASSERT_EQ(notices.table.rows.size(), 2U);
    EXPECT_EQ(notices.table.rows[1][columnOf(notices.table, "ctl_no")], Value("1002"));
    EXPECT_EQ(notices.table.rows[0][columnOf(notices.table, "fell_due")], Value(true));
    EXPECT_EQ(notices.table.rows[1][columnOf(notices.table, "fell_due")], Value(false));

    QTemporaryDir folder;
    notices.values["today"] = context.today;
    notices.give("ccommon", tables::ccommon, office.common());
    Document::of(std::move(notices), office.session().folders)->saveAsPdf(folder.filePath("notices.pdf"));
    const QStringList pages = pdfPages(folder.filePath("notices.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].simplified().contains("that fell due on 04/30/2024 has not been paid."));
    EXPECT_FALSE(pages[1].contains("fell due"));
    EXPECT_TRUE(pages[1].simplified().contains("falls due on 04/30/2026."));

    // A reminder up to 05/31/2026 takes BAKER too, and says the same, as of the day it is printed.
    Report reminders = reminderNotices(context, {.the_date = QDate(2026, 5, 31)});
    ASSERT_EQ(reminders.table.rows.size(), 1U);
    reminders.values["today"] = context.today;
    reminders.give("ccommon", tables::ccommon, office.common());
    Document::of(std::move(reminders), office.session().folders)->saveAsPdf(folder.filePath("reminders.pdf"));
    const QString reminded = pdfPages(folder.filePath("reminders.pdf")).join('\n').simplified();
    EXPECT_TRUE(reminded.contains("that falls due on 04/30/2026 had not reached us by 03/10/2026."))
        << reminded.toStdString();
}

TEST(PastDueNotices, RemindersNeedALastPaymentBeforeTheDueDateExceptAtFenmark)
{
    // ABBOTT last paid after instalment 3 fell due, so only BAKER, who never paid, is reminded.
    ReportOffice office;
    ReportContext context = office.context();
    const Report reminders = reminderNotices(context, {.the_date = QDate(2026, 3, 10)});
    EXPECT_EQ(reminders.layout, "creminder_other");
    ASSERT_EQ(reminders.table.rows.size(), 1U);
    EXPECT_EQ(reminders.table.rows[0][columnOf(reminders.table, "ctl_no")], Value("1002"));

    ReportOffice fenmark("FENMARK COUNTY");
    ReportContext fenmarkContext = fenmark.context();
    const Report all = reminderNotices(fenmarkContext, {.the_date = QDate(2026, 3, 10)});
    EXPECT_EQ(all.layout, "fenmark_reminder");
    EXPECT_EQ(all.table.rows.size(), 2U);

    // 15 days late is reminded, 14 days late is not: BAKER's instalment fell due 07/31/2025.
    EXPECT_EQ(reminderNotices(context, {.the_date = QDate(2025, 8, 15)}).table.rows.size(), 1U);
    // A run with no notice to print says so rather than preview a blank page.
    for (const Parameters& none :
         {Parameters{.the_date = QDate(2025, 8, 14)}, Parameters{.the_date = QDate(2025, 8, 29), .the_type = 1}}) {
        try {
            (void)reminderNotices(context, none);
            ADD_FAILURE() << "an empty run was printed";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.text(), "No contracts found matching the input criteria.");
        }
    }
    EXPECT_EQ(reminderNotices(context, {.the_date = QDate(2025, 8, 30), .the_type = 1}).table.rows.size(), 1U);
}

TEST(PastDueNotices, KestrowRemindsOfEachUnpaidParcelWithTheMonthsBehind)
{
    ReportOffice office("KESTROW COUNTY");
    office.setCommon({{"penalty", 0.05_dec}});
    office.db().set(tables::prop_det, {"parcel_no = ?", {"P-2"}}, {{"paid_in_fu", true}});
    ReportContext context = office.context();
    // Only BAKER is reminded (ABBOTT paid after his due date). He never paid, so no months are counted.
    Report reminders = reminderNotices(context, {.the_date = QDate(2026, 3, 10)});
    EXPECT_EQ(reminders.layout, "kestrow_reminder");
    ASSERT_EQ(reminders.table.rows.size(), 1U);
    const auto& baker = reminders.table.rows[0];
    EXPECT_EQ(baker[columnOf(reminders.table, "parcel_no")], Value("Q-9"));
    EXPECT_EQ(baker[columnOf(reminders.table, "totPayment")], Value(0_usd));
    EXPECT_EQ(baker[columnOf(reminders.table, "months")], Value(""));

    // BAKER pays instalment 1 on 07/20/2025, so instalment 2 falls due 10/31/2025; a bounced line entered after it
    // is not a good payment. From July 2025 to March 2026 is eight months of 68.10, 544.80, and 5% of it, 27.24.
    office.db().insert(tables::payhist, PaymentLine{.ctl_no = "1002",
                                                    .parcel_no = "Q-9",
                                                    .pmnt = PaymentNumber(1),
                                                    .rcpt_dt = QDate(2025, 7, 20),
                                                    .prin_rcvd = 60_usd,
                                                    .tot_rcvd = 60_usd});
    office.db().insert(tables::payhist, PaymentLine{.ctl_no = "1002",
                                                    .parcel_no = "Q-9",
                                                    .pmnt = PaymentNumber(1, 70),
                                                    .rcpt_dt = QDate(2025, 6, 15),
                                                    .n_s_f = true});
    reminders = reminderNotices(context, {.the_date = QDate(2026, 3, 10)});
    ASSERT_EQ(reminders.table.rows.size(), 1U);
    const auto& row = reminders.table.rows[0];
    EXPECT_EQ(row[columnOf(reminders.table, "totPayment")], Value(544.80_usd));
    EXPECT_EQ(row[columnOf(reminders.table, "lateFee")], Value(27.24_usd));
    EXPECT_EQ(row[columnOf(reminders.table, "months")], Value("07/25-03/26"));
}

TEST(PastDueNotices, CarrowdaleAsksForTheNextInstalmentWithItsLateCharge)
{
    ReportOffice office("CARROWDALE COUNTY");
    office.setCommon({{"penalty", 0.05_dec}, {"penaltyday", 15}});
    auto totals = [&](const Parameters& parameters) {
        ReportContext context = office.context();
        const Report reminders = reminderNotices(context, parameters);
        EXPECT_EQ(reminders.layout, "carrw_reminder");
        QStringList shown;
        for (const auto& row : reminders.table.rows)
            shown << row[columnOf(reminders.table, "ctl_no")].toString() + ' '
                         + row[columnOf(reminders.table, "totPayment")].toString();
        return shown;
    };
    // ABBOTT is reminded too, although his last payment came after his due date; by last name.
    // ABBOTT paid 360.00 of principal and instalment 2 last: 840.00 left. His schedule finances 900.00 at 1% a month
    // over 24: 42.37 a month; instalment 3 has 8.33 interest on 832.93 and 34.04 principal; 5% of 42.37 is 2.12.
    // BAKER paid nothing: instalment 1 of 500.00 at 3% a quarter over 8 is 15.00 and 56.23, plus 3.56.
    EXPECT_THAT(totals({.the_date = QDate(2026, 3, 10)}), ElementsAre("1001 44.49", "1002 74.79"));
    // There are no 30-day notices: BAKER, due 07/31/2025, is reminded at 15 days late whatever the type.
    EXPECT_THAT(totals({.the_date = QDate(2025, 8, 15), .the_type = 1}), ElementsAre("1001 44.49", "1002 74.79"));
    EXPECT_THAT(totals({.the_date = QDate(2025, 8, 14)}), ElementsAre("1001 44.49"));

    // ABBOTT pays 820.00 of principal on 12/25/2025, 75 days before the cut-off, leaving 20.00: less than the 34.38
    // principal of instalment 4. Interest is then 1% a month on 20.00 for 75 / 30 = 2.5, so 3 months: 0.60, and the
    // principal is only the 20.00 left. A later bounced line is not his last payment.
    office.db().insert(tables::payhist, PaymentLine{.ctl_no = "1001",
                                                    .parcel_no = "P-1",
                                                    .pmnt = PaymentNumber(3),
                                                    .rcpt_dt = QDate(2025, 12, 25),
                                                    .prin_rcvd = 820_usd,
                                                    .tot_rcvd = 820_usd});
    office.db().insert(tables::payhist, PaymentLine{.ctl_no = "1001",
                                                    .parcel_no = "P-1",
                                                    .pmnt = PaymentNumber(4),
                                                    .rcpt_dt = QDate(2026, 3, 1),
                                                    .prin_rcvd = 10_usd,
                                                    .tot_rcvd = 10_usd,
                                                    .n_s_f = true});
    EXPECT_THAT(totals({.the_date = QDate(2026, 3, 10)}), ElementsAre("1001 22.72", "1002 74.79"));
    // Within the grace days no interest is charged.
    office.setCommon({{"penalty", 0.05_dec}, {"penaltyday", 75}});
    EXPECT_THAT(totals({.the_date = QDate(2026, 3, 10)}), ElementsAre("1001 22.12", "1002 74.79"));
}

} // namespace
} // namespace velkor::testing
