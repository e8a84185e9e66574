#include "documents/contract_documents.h"
#include "documents/long_dates.h"
#include "print/document.h"
#include "support/pdf_text.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

namespace velkor {
namespace {
using ::testing::HasSubstr;
using testing::TestOffice;

TEST(LongDates, SuffixesAndLegalForms)
{
    const std::vector<std::pair<int, QString>> days{
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"}, {11, "11th"}, {12, "12th"},
        {13, "13th"}, {20, "20th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
    for (const auto& [day, shown] : days)
        EXPECT_EQ(dayWithSuffix(QDate(2026, 1, day)), shown);

    const QDate fifth(2008, 3, 5);
    const QDate today(2026, 3, 10);
    EXPECT_EQ(MakeDate(fifth, 4, today), "5th day of March, 2008");
    EXPECT_EQ(MakeDate(fifth, 3, today), "5th day of March, Two Thousand and Eight");
    EXPECT_EQ(MakeDate(fifth, 0, today), "5th day of March, Two Thousand and Eight");
    EXPECT_EQ(MakeDate(fifth, 2, today), "March 5, 2008");
    EXPECT_EQ(MakeDate(fifth, 1, today), "5th day of March, in the year 2026");
    EXPECT_EQ(numberInWords(2019), "Two Thousand and Ninteen");
    EXPECT_EQ(numberInWords(2000), "Two Thousand");
    EXPECT_EQ(numberInWords(1999), "One Thousand and Nine Hundred Ninety Nine");
    EXPECT_EQ(numberInWords(40), "Forty");
}

ContractPapers twoParcels(const CommonSettings& office)
{
    ContractPapers papers{.office = office};
    Contract& c = papers.temp_con;
    c.ctl_no = "2417";
    c.first_name = "JANE";
    c.last_name = "DOE";
    c.addr_1 = "12 MILL RD";
    c.city_town = "ASHBY";
    c.state = "NY";
    c.zip5 = "12345";
    c.resi_addr = "same";
    c.execution_ = QDate(2026, 3, 12);
    c.p_start_da = QDate(2026, 4, 30);
    c.tot_del_am = 1200_usd;
    c.down_p = 300_usd;
    c.owed_aft_d = 900_usd;
    c.term_of_ag = 12;
    c.pay_freq = "Monthly";
    c.num_p = 12;
    c.int_rate = 9_dec;
    papers.temp_prop = {Parcel{.ctl_no = "2417",
                               .parcel_no = "100.1-1-7",
                               .town_name = "Ashby",
                               .tot_del_am = 800_usd,
                               .down_payme = 200_usd,
                               .owed_after = 600_usd},
                        Parcel{.ctl_no = "2417",
                               .parcel_no = "100.2-1-9",
                               .town_name = "Brook",
                               .tot_del_am = 400_usd,
                               .down_payme = 100_usd,
                               .owed_after = 300_usd}};
    papers.taxes = {
        TaxLine{.ctl_no = "2417",
                .parcel_no = "100.1-1-7",
                .yr_owed = 2024,
                .tax_owed = 500_usd,
                .int_owed = 50_usd,
                .tot_by_yr_ = 550_usd},
        TaxLine{
            .ctl_no = "2417", .parcel_no = "100.1-1-7", .yr_owed = 2025, .tax_owed = 250_usd, .tot_by_yr_ = 250_usd},
        TaxLine{
            .ctl_no = "2417", .parcel_no = "100.2-1-9", .yr_owed = 2025, .tax_owed = 400_usd, .tot_by_yr_ = 400_usd}};
    const Terms terms{.my_start_date = c.p_start_da,
                      .the_bal = 900_usd,
                      .the_rate = 9_dec,
                      .num_annual_p = 12,
                      .the_num_pay = 12,
                      .the_freq = "Monthly",
                      .the_num_parcel = "2",
                      .the_total = 1200_usd,
                      .the_down = 300_usd};
    papers.amort = camortit(terms, "2417", papers.temp_prop, office, QDate(2026, 3, 10)).amort;
    return papers;
}

/// The pages of a report as pdftotext reads them from the PDF that the preview saves.
QStringList printed(Report report, TestOffice& office, const QString& folder)
{
    report.values["today"] = QDate(2026, 3, 10);
    report.give("ccommon", tables::ccommon, office.common());
    const QString pdf = folder + "/" + report.layout + ".pdf";
    Document::of(std::move(report), office.session().folders)->saveAsPdf(pdf);
    return testing::pdfPages(pdf);
}

TEST(Agreements, EveryCustomersAgreementIsACompleteSignedDocument)
{
    struct Case {
        QString county;
        QStringList layouts;
    };
    for (const Case& c :
         {Case{"LARKMOOR COUNTY", {"cagree", "cagree1"}}, Case{"FENMARK COUNTY", {"cagreeb", "cagree1b"}},
          Case{"CARROWDALE COUNTY", {"cagree_qlw", "cagree2_qlw"}},
          Case{"WENDMERE COUNTY", {"cagree_wdm", "cagree1_wdm"}}, Case{"ASHVANE COUNTY", {"cagree", "ashvaneagree1"}},
          Case{"PELLINOR COUNTY", {"pellinoragree", "pellinoragree1"}},
          Case{"BRACKWATER VILLAGE", {"brkagree1", "brkagree2", "brkagree3", "brkagree4", "brkagree5", "brkagree6"}}}) {
        SCOPED_TRACE(c.county.toStdString());
        TestOffice office(c.county);
        office.setCommon(
            {{"countyname", "Larkmoor County Treasurer"}, {"let_name1", "ANN SMITH"}, {"let_title1", "Collector"}});
        QTemporaryDir folder;
        const auto reports = agreementReports(twoParcels(office.common()));
        QStringList layouts;
        QString text;
        for (const Report& report : reports) {
            layouts << report.layout;
            text += printed(report, office, folder.path()).join('\n');
        }
        EXPECT_EQ(layouts, c.layouts);
        const std::string all = text.simplified().toStdString();
        EXPECT_THAT(all, HasSubstr("JANE DOE"));
        EXPECT_THAT(all, HasSubstr("2417"));
        EXPECT_THAT(all, HasSubstr("12th day of March, 2026")); // the whole day, never "2th"
        EXPECT_THAT(all, HasSubstr("Section 7. Foreclosure"));
        EXPECT_THAT(all, HasSubstr("Section 8. Default"));
        EXPECT_THAT(all, HasSubstr("(1) when an installment is not paid"));
        EXPECT_THAT(all, HasSubstr("300.00"));
        EXPECT_THAT(all, HasSubstr("900.00"));
        EXPECT_THAT(all, HasSubstr("ANN SMITH, Collector"));
        EXPECT_THAT(all, HasSubstr("12 MILL RD , ASHBY, NY 12345")); // a residence of "same" is the mailing address
        if (!c.county.contains("WENDMERE"))
            EXPECT_THAT(all, HasSubstr("Ashby, Tax Map No. 100.1-1-7, Brook, Tax Map No. 100.2-1-9"));
        else
            EXPECT_THAT(all, HasSubstr("Parcel 100.1-1-7, tax year 2024: tax 500.00, interest 50.00"));
    }
}

TEST(Agreements, TaxesOwedCouponsAndSchedules)
{
    TestOffice office;
    QTemporaryDir folder;
    const ContractPapers papers = twoParcels(office.common());

    const auto taxes = taxInstallmentAgreement(papers);
    ASSERT_TRUE(taxes);
    const std::string listed = printed(*taxes, office, folder.path()).join('\n').toStdString();
    EXPECT_THAT(listed, HasSubstr("Parcel 100.1-1-7"));
    EXPECT_THAT(listed, HasSubstr("2024"));
    EXPECT_THAT(listed, HasSubstr("1,200.00"));
    EXPECT_FALSE(taxInstallmentAgreement(ContractPapers{.office = office.common()}));

    // Twelve instalments, four coupons to a page.
    const QStringList coupons = printed(paymentCoupons(papers), office, folder.path());
    EXPECT_EQ(coupons.size(), 3);
    EXPECT_THAT(coupons.join('\n').toStdString(), HasSubstr("Payment No. 12"));

    QStringList layouts;
    for (const Report& report : paymentScheduleReports(papers))
        layouts << report.layout;
    EXPECT_EQ(layouts, QStringList({"camort2a", "camort2a"}));
}

} // namespace
} // namespace velkor
