/*
 * Checks how payment terms are worked out, from dates and payment counts to down payment shares
 * and printed schedules. A Worksheet starts from the office settings and a date alone, while a
 * PaymentCalculation works on a contract's WorkingCopy and writes its results back into that copy,
 * where the tests read them. In both, the inputs are set first and calculate() comes afterwards.
 * The last test turns reports of both kinds into PDFs and reads their text back with pdftotext,
 * which has to be installed.
 */
#include "engine/payment_calculation.h"
#include "engine/worksheet.h"
#include "print/document.h"
#include "support/columns.h"
#include "support/test_office.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor {
namespace {
using ::testing::ElementsAre;
using testing::TestOffice;

CommonSettings office(const QString& county = "LARKMOOR COUNTY")
{
    return {.county = county, .rate = 12_dec, .downpamt = 25_dec, .penalty = 5_dec};
}

TEST(Worksheet, SetsTheOfficesDownPaymentAndShowsItsShare)
{
    // January 31 has no counterpart in February, so the first payment falls on that month's last
    // day, the 28th.
    Worksheet sheet(office(), QDate(2026, 1, 31));
    EXPECT_EQ(sheet.the_pstart, QDate(2026, 2, 28));
    EXPECT_EQ(sheet.downCaption(), "Set 25% Down");
    sheet.the_total = 1000_usd;
    // The total has to be in place before this call: 25% of 1000.00 is 250.00, which leaves
    // 750.00.
    sheet.setDownByPercent();
    EXPECT_EQ(sheet.the_down, 250_usd);
    EXPECT_EQ(sheet.the_bal, 750_usd);
    EXPECT_EQ(sheet.percentageText(), "Down Payment = 25.00%");
    EXPECT_EQ(downButtonCaption(2.5_dec), "Set 2.5% Down");
}

TEST(Worksheet, ADownPaymentTypedFirstKeepsTheBalanceUntilItIsEnteredAgain)
{
    Worksheet sheet(office(), QDate(2026, 3, 10));
    sheet.setDown(100_usd);
    EXPECT_EQ(sheet.the_bal, -100_usd);
    // Assigning the_total recalculates nothing, so the_bal stays at 0.00 - 100.00 = -100.00 until
    // setDown runs again.
    sheet.the_total = 1000_usd;
    EXPECT_EQ(sheet.the_bal, -100_usd);
}

TEST(Worksheet, CountsPaymentsFromTermAndFrequency)
{
    for (const auto& [county, quarterly] : {std::pair{"LARKMOOR", 8}, std::pair{"CARROWDALE COUNTY", 7}}) {
        Worksheet sheet(office(county), QDate(2026, 3, 10));
        sheet.setFrequency("Quarterly");
        // 24 months with a payment every three months make 8, and setFrequency gives Carrowdale
        // one fewer. setTerm below makes no such deduction, so typing the same term afterwards
        // gives 8 for both counties.
        EXPECT_EQ(sheet.the_num_pay, quarterly) << county;
        EXPECT_EQ(sheet.num_annual_p, 4);
        sheet.setTerm("24");
        EXPECT_EQ(sheet.the_num_pay, 8) << county;
    }
    // A mixed-case name without the word COUNTY must still select this county's rules.
    Worksheet carrowdale(office("Carrowdale"), QDate(2026, 3, 10));
    EXPECT_EQ(carrowdale.the_num_pay, 7);
    EXPECT_EQ(carrowdale.the_pstart, QDate(2026, 12, 31));
    Worksheet kestrow(office("KESTROW"), QDate(2026, 3, 10));
    EXPECT_EQ(kestrow.the_exe, QDate(2026, 3, 31));
}

TEST(Worksheet, CalculatesAndPrintsAProjectedSchedule)
{
    Worksheet sheet(office(), QDate(2026, 3, 10));
    sheet.the_total = 800_usd;
    sheet.setDown(200_usd);
    sheet.setTerm("36");
    sheet.setTerm("6");
    ASSERT_EQ(sheet.the_num_pay, 6);
    // 600.00 over 6 months at 12% a year, or 1% a month: 600 x 0.01 / (1 - 1.01^-6) = 103.53.
    EXPECT_EQ(sheet.payment(), 103.53_usd);
    sheet.calculate();
    ASSERT_EQ(sheet.myAmort().size(), 6U);
    EXPECT_EQ(sheet.the_total_pay, 600_usd + sheet.the_int);
    EXPECT_EQ(sheet.temp_con().owed_aft_d, 600_usd);
    const Report report = sheet.projectedSchedule();
    EXPECT_EQ(report.layout, "camorta");
    EXPECT_EQ(report.values.at("the_title"), Value("***Projected***"));
    EXPECT_EQ(report.values.at("contract"), Value("000000"));
    // The county picks the layout, and a worksheet with a null date and no amounts still has to
    // yield a report.
    EXPECT_EQ(Worksheet(office("FENMARK"), {}).projectedSchedule().layout, "camort");
    EXPECT_EQ(Worksheet(office("KESTROW"), {}).projectedSchedule().layout, "camort2kestrow");
}

class Calculation : public ::testing::Test {
protected:
    TestOffice office_;
    // Must stay below office_, whose contractOwing builds it: members are initialized in the order
    // of their declaration.
    WorkingCopy copy = office_.contractOwing({100_usd, 100_usd, 100_usd});

    PaymentCalculation open(PaymentCalculation::Opening opening = {})
    {
        // The calculation changes the fixture's copy, so a later open() in the same test starts
        // from what an earlier one left there.
        return PaymentCalculation(copy, office_.common(), QDate(2026, 3, 10), opening);
    }

    std::vector<Money> downs() const { return testing::column(copy.temp_prop, &Parcel::down_payme); }
};

TEST_F(Calculation, HandsTheDownPaymentsLeftoverCentsOutFromTheFirstParcel)
{
    PaymentCalculation terms = open();
    terms.setDown(100_usd);
    terms.calculate();
    // 100.00 / 3 rounds to 33.33 a parcel, or 99.99 together; the missing cent goes to the first
    // parcel.
    EXPECT_THAT(downs(), ElementsAre(33.34_usd, 33.33_usd, 33.33_usd));
    EXPECT_EQ(copy.temp_prop[0].owed_after, 66.66_usd);
    terms.setDown(200_usd);
    terms.calculate();
    // Here rounding overshoots: 3 x 66.67 = 200.01, so the first parcel gives up a cent and the
    // shares again add up to the down payment.
    EXPECT_THAT(downs(), ElementsAre(66.66_usd, 66.67_usd, 66.67_usd));
    EXPECT_EQ(terms.parcels().size(), 3U);
    EXPECT_EQ(copy.temp_con.down_p, 200_usd);
    EXPECT_FALSE(copy.prop_saved);
}

TEST_F(Calculation, TheStartDateFollowsTheExecutionDate)
{
    PaymentCalculation terms = open();
    terms.setExecutionDate(QDate(2028, 1, 31));
    EXPECT_EQ(terms.the_pstart, QDate(2028, 2, 29));
    EXPECT_EQ(copy.temp_con.execution_, QDate(2028, 1, 31));
    terms.setTerm("20");
    terms.setFrequency("Quarterly");
    // 20 months hold six whole quarters; the remaining two months add no payment.
    EXPECT_EQ(terms.the_num_pay, 6);
}

TEST_F(Calculation, RefusesWithoutAStartDateOrWhenTheContractHasPayments)
{
    const Contract before = copy.temp_con;
    PaymentCalculation paid = open({.found_payments = true});
    paid.setDown(10_usd);
    EXPECT_THROW(paid.calculate(), Refusal);
    // Neither the typed down payment nor the refused calculation may leave a trace in the
    // contract.
    EXPECT_EQ(copy.temp_con, before);

    copy.temp_con.p_start_da = QDate();
    PaymentCalculation undated = open();
    EXPECT_THROW(undated.calculate(), Refusal);
}

TEST_F(Calculation, PrintsTheParcelsScheduleThenTheContractsByProfile)
{
    struct Case {
        const char* county;
        std::vector<QString> layouts;
    };
    for (const Case& c : {Case{"LARKMOOR", {"camort2a", "camorta"}}, Case{"FENMARK", {"camort2", "camort"}},
                          Case{"TIVERANE", {"camort2tiverane", "camorta"}}}) {
        // The next open() reads the office settings again, so the new county takes effect on the
        // same contract.
        office_.setCommon({{"county", c.county}});
        std::vector<QString> layouts;
        for (const Report& report : open().scheduleReports())
            layouts.push_back(report.layout);
        EXPECT_EQ(layouts, c.layouts) << c.county;
    }
}

TEST_F(Calculation, LeavingWithoutAnExecutionDateStoresThatAndSaysSo)
{
    PaymentCalculation terms = open();
    terms.setExecutionDate(QDate());
    EXPECT_TRUE(terms.leave(office_.db()));
    EXPECT_FALSE(office_.db().first(tables::contract)->execution_.isValid());
}

TEST(ScheduleLayouts, PrintTheirFiguresInEveryVariant)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({400_usd, 200_usd});
    PaymentCalculation terms(copy, office.common(), QDate(2026, 3, 10), {});
    std::vector<Report> reports = terms.scheduleReports();
    Worksheet sheet(office.common(), QDate(2026, 3, 10));
    sheet.the_total = 600_usd;
    sheet.setDown(0_usd);
    reports.push_back(sheet.projectedSchedule());
    // These variants are tried by copying the first report and changing its layout, so one set of
    // values has to fill each of them.
    for (const char* layout : {"camort", "camort2", "camort2kestrow", "camort2tiverane"}) {
        reports.push_back(reports.front());
        reports.back().layout = layout;
    }
    QTemporaryDir folder;
    for (Report& report : reports) {
        report.values["today"] = QDate(2026, 3, 10);
        report.give("ccommon", tables::ccommon, office.common());
        // The path depends on the layout alone, so reports sharing a layout overwrite one
        // another's file; each is therefore read back before the next is written.
        const QString pdf = folder.filePath(report.layout + ".pdf");
        const QString layout = report.layout;
        // Taken before std::move gives the report away below. The contract's own reports carry
        // 1001, the projected one 000000.
        const bool ofTheContract = report.values.at("contract") == Value("1001");
        Document::of(std::move(report), office.session().folders)->saveAsPdf(pdf);
        QProcess reader;
        reader.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(reader.waitForFinished());
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        EXPECT_TRUE(text.contains("Payment Schedule")) << layout.toStdString();
        EXPECT_TRUE(text.contains("Pay #")) << layout.toStdString();
        EXPECT_EQ(text.contains("JANE DOE"), ofTheContract) << layout.toStdString() << text.toStdString();
    }
}

} // namespace
} // namespace velkor
