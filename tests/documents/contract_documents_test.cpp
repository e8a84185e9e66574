/*
 * Checks the printed papers of an instalment contract by their text: agreements, tax lists,
 * coupons and payment schedules. The tests build the papers of one sample contract, have the
 * document functions turn them into reports, save those as PDF through the preview and read the
 * text back. The county given to TestOffice decides which layouts and clauses are expected, while
 * the contract stays the same, so differences come from the customer. Office settings are made
 * before the papers are built, because the papers take the office's common settings. Most texts
 * are reduced to single blanks first, so that line breaks in a layout do not matter.
 */
#include "documents/contract_documents.h"
#include "documents/long_dates.h"
#include "print/document.h"
#include "support/pdf_text.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace velkor {
namespace {
using ::testing::HasSubstr;
using testing::TestOffice;

// Pins the wording of dates and numbers that legal texts rely on. The style number passed to
// MakeDate selects the form, and the date passed last stands for today.
TEST(LongDates, SuffixesAndLegalForms)
{
    // 11, 12 and 13 take "th" although 1, 2 and 3 do not, while 21, 22 and 23 follow the last
    // digit again. January is used below because it has a 31st.
    const std::vector<std::pair<int, QString>> days{
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"}, {11, "11th"}, {12, "12th"},
        {13, "13th"}, {20, "20th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
    for (const auto& [day, shown] : days)
        EXPECT_EQ(dayWithSuffix(QDate(2026, 1, day)), shown);

    const QDate fifth(2008, 3, 5);
    const QDate today(2026, 3, 10);
    EXPECT_EQ(MakeDate(fifth, 4, today), "5th day of March, 2008");
    EXPECT_EQ(MakeDate(fifth, 3, today), "5th day of March, Two Thousand and Eight");
    // Style 0 gives the same words as style 3.
    EXPECT_EQ(MakeDate(fifth, 0, today), "5th day of March, Two Thousand and Eight");
    EXPECT_EQ(MakeDate(fifth, 2, today), "March 5, 2008");
    // Style 1 takes the day and month from the date but the year from today: 03/05/2008 printed on
    // 03/10/2026 reads 2026.
    EXPECT_EQ(MakeDate(fifth, 1, today), "5th day of March, in the year 2026");
    EXPECT_EQ(numberInWords(2019), "Two Thousand and Ninteen");
    // The "and" after the thousands appears when something follows them, so 2000 stands without
    // it.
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
    // Stands for a residence at the mailing address; the agreement test expects it to be left out
    // for all but one of its customers.
    c.resi_addr = "same";
    c.execution_ = QDate(2026, 3, 12);
    // The start is a month's end, and later due dates keep to month ends, so the twelfth falls on
    // 03/31/2027.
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
    // The yearly totals add up to each parcel's amount: 500.00 + 50.00 and 250.00 make 800.00 for
    // the first, 400.00 for the second. The lines are in year order here; the test of the tax list
    // reverses them.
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
    // These terms repeat the contract's fields by hand, so a change to the rate, the amounts or
    // the number of payments above has to be made here too, or the schedule will no longer fit the
    // contract.
    const Terms terms{.my_start_date = c.p_start_da,
                      .the_bal = 900_usd,
                      .the_rate = 9_dec,
                      .num_annual_p = 12,
                      .the_num_pay = 12,
                      .the_freq = "Monthly",
                      .the_num_parcel = "2",
                      .the_total = 1200_usd,
                      .the_down = 300_usd};
    // The schedule is calculated as of 03/10/2026, the same day that the printed reports take as
    // today.
    papers.amort = camortit(terms, "2417", papers.temp_prop, office, QDate(2026, 3, 10)).amort;
    return papers;
}

/// The pages of a report as pdftotext reads them from the PDF that the preview saves.
QStringList printed(Report report, TestOffice& office, const QString& folder)
{
    // A fixed date keeps the printed text the same whatever day the tests run. The report was
    // taken by value, so the caller's one is not changed.
    report.values["today"] = QDate(2026, 3, 10);
    report.give("ccommon", tables::ccommon, office.common());
    // The path is built before the report is moved into the document. It is named after the
    // layout, so a second report with the same layout in the same folder goes to the same path;
    // the pages are read before returning, which lets callers print one after the other.
    const QString pdf = folder + "/" + report.layout + ".pdf";
    Document::of(std::move(report), office.session().folders)->saveAsPdf(pdf);
    return testing::pdfPages(pdf);
}

/// The whole agreement as the owner reads it, every page in order, in single blanks.
QString agreementText(const ContractPapers& papers, TestOffice& office, QStringList* layouts = nullptr)
{
    // The folder is deleted on return, by which time the text has been read into memory.
    QTemporaryDir folder;
    QString text;
    for (const Report& report : agreementReports(papers)) {
        // The caller may pass no list; otherwise the layout names are added in printing order.
        if (layouts)
            *layouts << report.layout;
        // The line ends keep the last word of a page apart from the first of the next, and
        // simplified() later turns them into blanks.
        text += printed(report, office, folder.path()).join('\n') + '\n';
    }
    return text.simplified();
}

/// The text of the section of that number, up to the next one's heading ("Section 3. Down payment. ").
QString section(const QString& text, const QString& number)
{
    // A heading is a number, a title of plain words beginning with a capital, and a full stop. A
    // mention such as "listed in Section 2" followed by more of the sentence does not match. The
    // pattern expects single blanks, so the text must have been simplified.
    static const QRegularExpression heading(R"(Section \d+\. [A-Z][a-z]+( [a-z]+)*\. )");
    const qsizetype start = text.indexOf("Section " + number + ". ");
    // The search starts one character on, or it would find the section's own heading. Without a
    // later heading the section runs to the end of the text, and a number that does not occur
    // gives an empty string.
    const qsizetype end = text.indexOf(heading, start + 1);
    return start < 0 ? QString() : text.mid(start, end < 0 ? -1 : end - start);
}

// Runs the same contract through the layouts of seven customers and expects the same terms from
// each, apart from the residence and penalty clauses. Failures do not stop the loop, and the trace
// names the county they belong to.
TEST(Agreements, EveryCustomersAgreementStatesTheWholeContractConsistently)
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
        // The printed name comes from countyname, not from the county that selects the layouts, so
        // one expected sentence serves for every case. The empty third address line must vanish
        // without leaving a stray comma.
        office.setCommon({{"countyname", "Larkmoor County Treasurer"},
                          {"address_1", "County Office Building"},
                          {"address_2", "14 Court Street"},
                          {"address_3", ""},
                          {"let_name1", "ANN SMITH"},
                          {"let_title1", "Collector"}});
        QStringList layouts;
        const QString all = agreementText(twoParcels(office.common()), office, &layouts);
        EXPECT_EQ(layouts, c.layouts);
        // Prints the whole agreement on failure, since the missing wording is often there in a
        // slightly different form.
        const auto has = [&all](const QString& part) {
            EXPECT_TRUE(all.contains(part)) << part.toStdString() << "\n in: " << all.toStdString();
        };
        // The parties, the Collector's address line by line, and the owner once where the residence is the mailing
        // address.
        has("made on the 12th day of March, 2026 between Larkmoor County Treasurer, County Office Building, 14 Court "
            "Street (the \"Collector\"), and JANE DOE of 12 MILL RD, ASHBY, NY 12345 (the \"Owner\")");
        if (c.county.contains("CARROWDALE")) // which states the residence as entered
            has("(the \"Owner\"), who resides at same.");
        else
            EXPECT_FALSE(all.contains("who resides at")) << all.toStdString();
        has("Ashby, Tax Map No. 100.1-1-7, Brook, Tax Map No. 100.2-1-9");
        // The taxes by year, which add up to the amount owed: 550.00 + 250.00 + 400.00.
        has("Parcel 100.1-1-7 (Ashby), tax year 2024: tax 500.00, interest 50.00, other charges 0.00; total 550.00");
        has("Parcel 100.1-1-7 (Ashby), tax year 2025: tax 250.00, interest 0.00, other charges 0.00; total 250.00");
        has("Parcel 100.2-1-9 (Brook), tax year 2025: tax 400.00, interest 0.00, other charges 0.00; total 400.00");
        has("They come to $1,200.00 in all (the \"Amount Owed\")");
        // 300.00 down and 900.00 left; 900.00 at 9% over 12 months is 78.71 a month, from April 2026 to March 2027.
        has("The Owner pays $300.00 of the Amount Owed as a down payment on signing this agreement. The balance of "
            "$900.00");
        has("in 12 monthly installments of $78.71 each, over a term of 12 months, the first due on 04/30/2026 and the "
            "last on 03/31/2027");
        has("interest at 9.00% a year");
        // Both sides are truth values: section 5 must mention the penalty date for the other
        // customers and must not for Carrowdale and Wendmere.
        EXPECT_EQ(section(all, "5").contains("penalty date"), !c.county.contains(QRegularExpression("CARR|WEND")))
            << "a penalty only where the office charges one";
        // The sections that others cite say what they are cited for.
        EXPECT_TRUE(section(all, "9").contains("the taxes listed in Section 2")) << all.toStdString();
        EXPECT_TRUE(section(all, "2").contains("tax year 2024"));
        EXPECT_TRUE(section(all, "7").contains("Foreclosure"));
        EXPECT_TRUE(section(all, "8").contains("(1) when an installment is not paid in full within thirty days"));
        EXPECT_TRUE(section(all, "8").contains("tell the Owner in writing of a default"));
        EXPECT_TRUE(section(all, "7").contains("does not put the default right by the date that the Collector's "
                                               "written notice gives"));
        // Such a clause would contradict sections 7 and 8, which give the Owner written notice of
        // a default.
        EXPECT_FALSE(all.contains("without further notice"));
        has("Signed on the 12th day of March, 2026.");
        has("JANE DOE, Owner ANN SMITH, Collector");
    }
}

// Covers the parts of the agreement that depend on what the contract has: no date of execution, a
// single parcel, no tax lines and a residence of its own.
TEST(Agreements, OneNotYetExecutedLeavesItsDateToBeWrittenIn)
{
    TestOffice office;
    ContractPapers papers = twoParcels(office.common());
    papers.temp_con.execution_ = {};
    // The contract's own total is left at 1,200.00 although the remaining parcel owes 800.00, so
    // the text below shows that the amount owed is taken from the contract.
    papers.temp_prop.resize(1);
    papers.taxes.clear();
    papers.temp_con.resi_addr = "4 ELM ST, BROOK, NY 12346";
    const QString all = agreementText(papers, office);
    EXPECT_TRUE(all.contains("made on the ______ day of ____________________, ________ between")) << all.toStdString();
    EXPECT_TRUE(all.contains("Signed on the ______ day of ____________________, ________.")) << all.toStdString();
    // Guards against empty parts being joined with their commas.
    EXPECT_FALSE(all.contains(" , ,"));
    // Without tax lines the amount owed still stands; a residence of its own is named.
    EXPECT_TRUE(all.contains("with their interest and other charges as of the date of this agreement, come to "
                             "$1,200.00 (the \"Amount Owed\")"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("(the \"Owner\"), who resides at 4 ELM ST, BROOK, NY 12346."));
    EXPECT_TRUE(all.contains("covers the following parcel (the \"Property\"): Ashby, Tax Map No. 100.1-1-7."));
}

// These layouts hold in one report what other customers print as a pair, so the test takes the
// first report of the agreement and changes its layout.
TEST(Agreements, ALayoutPrintedOnItsOwnHoldsTheWholeAgreement)
{
    TestOffice office;
    QTemporaryDir folder;
    for (const QString layout : {"fenmark_agreement", "TiveraneInstallmentAgreement"}) {
        SCOPED_TRACE(layout.toStdString());
        Report report = agreementReports(twoParcels(office.common())).front();
        report.layout = layout;
        report.values["gssignaturename"] = "BOB JONES";
        report.values["gssignaturetitle"] = "Deputy";
        // The two pages of the pair of layouts, each headed with the contract.
        const QStringList pages = printed(report, office, folder.path());
        // Stops this test on a wrong count, because the checks below index both pages.
        ASSERT_EQ(pages.size(), 2);
        for (const QString& page : pages)
            EXPECT_TRUE(page.simplified().contains("Delinquent Tax Installment Agreement Contract No. 2417"));
        for (const QString part : {"Section 1. The property.", "Section 2. The taxes owed.", "Section 6. Paying early.",
                                   "Continued on the next page."})
            EXPECT_TRUE(pages[0].simplified().contains(part)) << part.toStdString();
        for (const QString part : {"Section 7. Foreclosure.", "Section 10. Entire agreement.", "JANE DOE, Owner"})
            EXPECT_TRUE(pages[1].simplified().contains(part)) << part.toStdString();
    }
}

// Follows the remaining papers of the contract: the list of taxes by parcel and year, and the
// coupons that go with the payments.
TEST(Agreements, TaxesOwedCouponsAndSchedules)
{
    TestOffice office;
    office.setCommon({{"countyname", "Larkmoor County Treasurer"},
                      {"address_1", "County Office Building"},
                      {"address_2", ""},
                      {"address_3", "Ashby, NY 12804"}});
    QTemporaryDir folder;
    ContractPapers papers = twoParcels(office.common());
    // Puts 2025 before 2024 for the first parcel, so the order found below must come from the
    // report and not from the input.
    std::ranges::reverse(papers.taxes);

    const auto taxes = taxInstallmentAgreement(papers);
    // Must hold before the optional is dereferenced; papers without tax lines yield an empty one,
    // as checked further down.
    ASSERT_TRUE(taxes);
    const QString listed = printed(*taxes, office, folder.path()).join('\n').simplified();
    // Each parcel's years in order, whatever order they came in: 550.00 for 2024, then 250.00 for 2025.
    EXPECT_TRUE(listed.contains(QRegularExpression(R"(Parcel 100\.1-1-7 Ashby .*2024 .*550\.00 2025 .*250\.00)")))
        << listed.toStdString();
    // Tax 500.00 + 250.00 + 400.00 is 1,150.00, interest is 50.00 and other charges nothing,
    // together 1,200.00.
    EXPECT_TRUE(listed.contains("Total owed 1,150.00 50.00 0.00 1,200.00")) << listed.toStdString();
    EXPECT_FALSE(taxInstallmentAgreement(ContractPapers{.office = office.common()}));

    // Twelve instalments, four coupons to a page, payable at the office's address.
    const QStringList coupons = printed(paymentCoupons(papers), office, folder.path());
    EXPECT_EQ(coupons.size(), 3);
    EXPECT_THAT(coupons.join('\n').toStdString(), HasSubstr("Payment No. 12"));
    EXPECT_THAT(coupons.join('\n').simplified().toStdString(),
                HasSubstr("Make payable to Larkmoor County Treasurer, County Office Building, Ashby, NY 12804"));
}

// The layout depends on both the customer and the screen that prints. Kestrow shows this best: its
// own layout serves the parcels in the quick review but the whole contract in the detail review.
// Wendmere gets one schedule, without a second for the parcels.
TEST(Schedules, EachPrinterChoosesTheLayoutsOfItsCustomer)
{
    struct Case {
        QString county;
        SchedulePrinter printer;
        QStringList layouts; // the whole contract's, then the parcels'
    };
    for (const Case& c : {
             Case{"LARKMOOR COUNTY", SchedulePrinter::Wizard, {"camort2a", "camort2a"}},
             Case{"FENMARK COUNTY", SchedulePrinter::QuickReview, {"camort2", "camort"}},
             Case{"TIVERANE COUNTY", SchedulePrinter::Wizard, {"camort2tiverane", "camort2tiverane"}},
             Case{"TIVERANE COUNTY", SchedulePrinter::QuickReview, {"camort2a", "camort2a"}},
             Case{"KESTROW COUNTY", SchedulePrinter::QuickReview, {"camort2a", "camort2kestrow"}},
             Case{"KESTROW COUNTY", SchedulePrinter::DetailReview, {"camort2kestrow", "camort2a"}},
             Case{"WENDMERE COUNTY", SchedulePrinter::QuickReview, {"camort2a"}},
         }) {
        SCOPED_TRACE(c.county.toStdString());
        TestOffice office(c.county);
        QStringList layouts;
        // The order matters, as the list is compared whole: the contract's schedule comes first,
        // then the parcels'.
        for (const Report& report : paymentScheduleReports(twoParcels(office.common()), c.printer))
            layouts << report.layout;
        EXPECT_EQ(layouts, c.layouts);
    }
}

// Checks that the contract's schedule and the parcels' schedule each carry the right totals, and
// that the contract's amount financed is repeated on the parcels' pages.
TEST(Schedules, TheWholeContractAndEachParcelAreHeadedWithTheirOwnFigures)
{
    TestOffice office;
    // Set before the papers are made from the common settings, so that the schedule has a penalty
    // to show.
    office.setCommon({{"penalty", 0.05_dec}});
    QTemporaryDir folder;
    // As the review screens print it: the schedule rebuilt from the stored terms, 900.00 financed of 1,200.00.
    const ContractPapers stored = twoParcels(office.common());
    const ContractPapers papers =
        contractPapers(office.common(), WorkingCopy(stored.temp_con, stored.temp_prop), QDate(2026, 3, 10));
    const std::vector<Report> reports = paymentScheduleReports(papers, SchedulePrinter::QuickReview);
    // The reports are picked by position below: 0 is the whole contract, 1 the parcels.
    ASSERT_EQ(reports.size(), 2U);

    const QString whole = printed(reports[0], office, folder.path()).join('\n').simplified();
    EXPECT_TRUE(whole.contains("Installment Payment Schedule Contract 2417")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("Whole contract: delinquent 1,200.00, down payment 300.00, financed 900.00"))
        << whole.toStdString();
    EXPECT_FALSE(whole.contains("Various")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("Penalty") && whole.contains("79.50 05/15/2026 78.75")) << whole.toStdString();

    // Every page of the parcels' schedule states the contract's amount financed, 600.00 and 300.00 together.
    const QStringList pages = printed(reports[1], office, folder.path());
    for (const QString& page : pages) {
        EXPECT_TRUE(page.simplified().contains("Installment Payment Schedule by Parcel Contract 2417"));
        EXPECT_TRUE(page.simplified().contains("Amount financed 900.00 at 9.00% a year, 12 monthly payments"))
            << page.toStdString();
    }
    const QString parcels = pages.join('\n').simplified();
    // Each parcel has its own sum here: 800.00 less 200.00 is 600.00, and 400.00 less 100.00 is
    // 300.00.
    EXPECT_TRUE(parcels.contains("Parcel 100.1-1-7 Ashby delinquent 800.00, down payment 200.00, financed 600.00"));
    EXPECT_TRUE(parcels.contains("Parcel 100.2-1-9 Brook delinquent 400.00, down payment 100.00, financed 300.00"));
}

// With the parcels marked paid the parcels' schedule is still printed, but holds a sentence in
// place of its instalments.
TEST(Schedules, AContractPaidOffSaysThatNoInstallmentIsLeftForItsParcels)
{
    TestOffice office;
    QTemporaryDir folder;
    ContractPapers stored = twoParcels(office.common());
    // Just the parcels are marked; the contract's own flag stays unset, and its schedule below
    // must not carry the sentence.
    for (Parcel& parcel : stored.temp_prop)
        parcel.paid_in_fu = true;
    const ContractPapers papers =
        contractPapers(office.common(), WorkingCopy(stored.temp_con, stored.temp_prop), QDate(2026, 3, 10));
    const std::vector<Report> reports = paymentScheduleReports(papers, SchedulePrinter::QuickReview);
    ASSERT_EQ(reports.size(), 2U);
    const QString parcels = printed(reports[1], office, folder.path()).join('\n').simplified();
    EXPECT_TRUE(parcels.contains("Amount financed 900.00 at 9.00% a year, 12 monthly payments from 04/30/2026"))
        << parcels.toStdString();
    EXPECT_TRUE(parcels.contains("No installment is left to schedule: the contract's parcels are paid in full."));
    // A copy, because the reports are constant and another layout is to be tried on the same empty
    // data.
    Report totalled = reports[1];
    totalled.layout = "camorta"; // the schedule that totals its columns
    EXPECT_FALSE(printed(totalled, office, folder.path()).join('\n').contains("Totals"))
        << "no line of totals under an empty table";
    const QString whole = printed(reports[0], office, folder.path()).join('\n');
    EXPECT_FALSE(whole.contains("No installment is left"));
}

TEST(Schedules, OfficesWithoutPenaltyPaymentsPrintNoPenaltyFigures)
{
    for (const QString county : {"CARROWDALE COUNTY", "KESTROW COUNTY", "WENDMERE COUNTY"}) {
        SCOPED_TRACE(county.toStdString());
        TestOffice office(county);
        office.setCommon({{"penalty", 0.05_dec}});
        QTemporaryDir folder;
        const ContractPapers papers = twoParcels(office.common());
        // Loops over whatever schedules there are, since Wendmere has one and the others two.
        for (const Report& report : paymentScheduleReports(papers, SchedulePrinter::QuickReview)) {
            const QString text = printed(report, office, folder.path()).join('\n');
            EXPECT_FALSE(text.contains("Penalty")) << report.layout.toStdString();
        }
        const QString coupons = printed(paymentCoupons(papers), office, folder.path()).join('\n').simplified();
        EXPECT_FALSE(coupons.contains("penalty")) << coupons.toStdString();
        // The search respects case. The coupon sentence that Kestrow does print has "after" in
        // small letters, so it does not trip this check.
        EXPECT_FALSE(coupons.contains("After ")) << coupons.toStdString();
    }

    // Kestrow charges its late charge once a payment is fifteen days late; its coupon says so.
    TestOffice kestrow("KESTROW COUNTY");
    QTemporaryDir folder;
    const ContractPapers papers = twoParcels(kestrow.common());
    // 900.00 at 9% over 12 months is 78.71 a month; 1% of it, 0.79, is the late charge.
    const QString coupons = printed(paymentCoupons(papers), kestrow, folder.path()).join('\n').simplified();
    // The late amount is the instalment plus the charge: 78.71 + 0.79 = 79.50.
    EXPECT_TRUE(coupons.contains("Amount due 78.71")) << coupons.toStdString();
    EXPECT_TRUE(coupons.contains("Paid more than 15 days after the due date: 79.50 with late charge"))
        << coupons.toStdString();
}

} // namespace
} // namespace velkor
