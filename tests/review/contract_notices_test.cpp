/*
 * Checks the figures of the defaulted agreement report and the wording and layout of two letters,
 * the final default notice and the delinquency notice. Contracts, payments and taxes are set up in
 * a test office, the report is built from them, and its values are compared directly. It is then
 * printed to PDF and read back as text, so that the layout is tested along with the data. Dates
 * are passed in explicitly, because months of interest and the choice between a past and a coming
 * installment depend on them.
 */
#include "review/contract_notices.h"

#include "print/document.h"
#include "support/payment_lines.h"
#include "support/pdf_text.h"
#include "support/printing.h"
#include "support/test_office.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::HasSubstr;
using ::testing::Not;

/// The text of a report's pages, as pdftotext reads the PDF that the preview would save.
QString printed(Report report, TestOffice& office)
{
    // The folder and the PDF vanish when this function returns, so the text is read out before
    // that.
    QTemporaryDir folder;
    // The report is a copy, so the fixed date and the office's settings given here do not reach
    // the caller's report.
    report.values["today"] = QDate(2026, 5, 2);
    report.give("ccommon", tables::ccommon, office.common());
    const QString pdf = folder.path() + "/" + report.layout + ".pdf";
    // The report is moved away here, so the file name, which needs its layout, is made beforehand.
    Document::of(std::move(report), office.session().folders)->saveAsPdf(pdf);
    // Runs of white space and line breaks shrink to one blank, so a phrase is found even where the
    // layout wraps it.
    return pdfPages(pdf).join('\n').simplified();
}

/// Contract 12 of two parcels owing 600.00 and 400.00 for 2025: a down payment of 200.00 in January left 461.50,
/// instalment 1 of 50.00 principal on 10 February, bounced and paid again the same day, leaves 411.50. Contracts
/// 123 and 1 have lines and taxes of their own, which contract 12 must never pick up.
struct DefaultedOffice {
    // The settings come first, then the contracts, whose parcel numbers the history and tax lines
    // below need.
    DefaultedOffice()
    {
        office.setCommon({{"penalty", 0.10_dec}, {"countyphon", " 555-0142 "}});
        copy = office.contractOwing({600_usd, 400_usd}, "12");
        (void)office.contractOwing({900_usd}, "123");
        const QString a = copy.temp_prop[0].parcel_no;
        const QString b = copy.temp_prop[1].parcel_no;
        Database& db = office.db();
        // The last two arguments are principal and the balance after the line, per parcel: 300.00
        // + 161.50 makes the 461.50 after the down payment. Numbers 100, 170 and 180 are
        // installment 1, its reversal and its repayment. The contract numbers 1, 12 and 123 begin
        // alike, so a search by prefix would pull in 500.00 of foreign principal and a later last
        // payment date.
        for (const PaymentLine& each :
             {historyLine("12", a, 0, "Down Payment", QDate(2026, 1, 15), 120_usd, 300_usd),
              historyLine("12", b, 0, "Down Payment", QDate(2026, 1, 15), 80_usd, 161.50_usd),
              historyLine("12", a, 100, "Timely Payment", QDate(2026, 2, 10), 30_usd, 270_usd),
              historyLine("12", b, 100, "Timely Payment", QDate(2026, 2, 10), 20_usd, 141.50_usd),
              historyLine("12", a, 170, "Reversed payment", QDate(2026, 2, 10), -30_usd, 300_usd),
              historyLine("12", b, 170, "Reversed payment", QDate(2026, 2, 10), -20_usd, 161.50_usd),
              historyLine("12", a, 180, "NSF Repayment", QDate(2026, 2, 10), 30_usd, 270_usd),
              historyLine("12", b, 180, "NSF Repayment", QDate(2026, 2, 10), 20_usd, 141.50_usd),
              historyLine("123", "9", 100, "Timely Payment", QDate(2026, 4, 30), 500_usd, 0_usd),
              historyLine("1", "9", 100, "Timely Payment", QDate(2026, 4, 30), 500_usd, 0_usd)})
            db.insert(tables::payhist, each);
        // Parcel b goes in before parcel a, so the report's order of parcels cannot come from the
        // order of insertion.
        for (const TaxLine& each :
             {TaxLine{.ctl_no = "12", .parcel_no = b, .yr_owed = 2025, .tax_owed = 400_usd, .tot_by_yr_ = 400_usd},
              TaxLine{.ctl_no = "12", .parcel_no = a, .yr_owed = 2025, .tax_owed = 600_usd, .tot_by_yr_ = 600_usd},
              TaxLine{.ctl_no = "123", .parcel_no = "9", .yr_owed = 2025, .tax_owed = 9_usd, .tot_by_yr_ = 9_usd}})
            db.insert(tables::amtsowed, each);
    }

    TestOffice office{"LARKMOOR COUNTY", QDate(2026, 5, 2)};
    // Empty only until the constructor's body fills it, which it can do once the office exists.
    WorkingCopy copy{Contract{}, {}};
};

TEST(DefaultedReport, SharesThePrincipalPaidAndTheMonthlyInterestOverTheYearsOwed)
{
    DefaultedOffice office;
    const DefaultedBalance made =
        defaultedReport(office.office.db(), office.office.common(), office.copy.temp_con, QDate(2026, 5, 2));

    // The first row keeps its parcels' balances; every later row takes off its principal, a reversal adds it back.
    std::vector<Money> balances;
    // Eight history lines become four rows, since the two parcels of one payment number are
    // summed: 461.50, less 50.00, plus 50.00, less 50.00.
    for (const SummaryRow& row : made.makepay)
        balances.push_back(row.sbal);
    EXPECT_EQ(balances, (std::vector{461.50_usd, 411.50_usd, 461.50_usd, 411.50_usd}));

    const DefaultFigures& f = made.figures;
    // 200.00 + 50.00 - 50.00 + 50.00: the reversal counts as negative principal, so the bounced
    // payment is not counted twice.
    EXPECT_EQ(f.principle_paid_to_date, 250_usd);
    EXPECT_EQ(f.my_balance, 411.50_usd);
    EXPECT_EQ(f.my_last_payment_date, QDate(2026, 2, 10));
    EXPECT_EQ(f.todays_date, QDate(2026, 5, 2));
    // Only the calendar months are subtracted, 5 - 2. Counting full months from 10 February to 2
    // May would give 2.
    EXPECT_EQ(f.interest_months, 3);          // February to May, whatever the days
    EXPECT_EQ(f.default_interest, 12.35_usd); // 3 % of 411.50 is 12.345
    // The penalty is charged on balance and rounded interest together, 411.50 + 12.35, and 42.385
    // rounds up.
    EXPECT_EQ(f.default_penalty, 42.39_usd);  // 10 % of 423.85
    EXPECT_EQ(f.total_owed, 1000_usd);
    // The report keeps the unrounded interest, because the shares by parcel are taken from it and
    // not from 12.35.
    EXPECT_EQ(made.report.values.at("interest_due"), Value("12.345"));

    // By parcel: 60 % and 40 % of 250.00 and of 12.345, each rounded by itself.
    const ReportTable& years = made.report.table;
    // Finds a column by its name, so the checks below do not depend on the order of the columns.
    const auto column = [&](const char* name) { return years.columns.indexOf(name); };
    ASSERT_EQ(years.rows.size(), 2U);
    EXPECT_EQ(years.rows[0][column("parcel_no")], Value(office.copy.temp_prop[0].parcel_no));
    EXPECT_EQ(years.rows[0][column("tax_owed")], Value(150_usd));
    EXPECT_EQ(years.rows[1][column("tax_owed")], Value(100_usd));
    // 60 % of 12.345 is 7.407 and 40 % is 4.938. Here the rounded shares still add up to 12.35.
    EXPECT_EQ(years.rows[0][column("int_owed")], Value(7.41_usd));
    EXPECT_EQ(years.rows[1][column("int_owed")], Value(4.94_usd));

    const QString text = printed(made.report, office.office);
    for (const char* shown : {"Defaulted Agreement Balance", "Contract 12 JANE DOE", "balance 411.50",
                              "principal paid to date 250.00", "Interest for 3 months to 05/02/2026: 12.35",
                              "penalty 42.39", "150.00", "100.00", "7.41", "4.94", "1,000.00"})
        EXPECT_THAT(text.toStdString(), HasSubstr(shown));
}

TEST(DefaultedReport, CountsTheMonthsToTheDefaultDateAndWithoutPaymentsOwesNothing)
{
    DefaultedOffice office;
    Contract defaulted = office.copy.temp_con;
    defaulted.default_ = QDate(2026, 4, 20);
    // The default date of 20 April takes the place of the date passed in, so the interest runs
    // from February to April, two months instead of three.
    const DefaultFigures f =
        defaultedReport(office.office.db(), office.office.common(), defaulted, QDate(2026, 5, 2)).figures;
    EXPECT_EQ(f.todays_date, QDate(2026, 4, 20));
    EXPECT_EQ(f.interest_months, 2);
    EXPECT_EQ(f.default_interest, 8.23_usd); // 2 % of 411.50

    // Contract 77 has no payment lines, so there is no last payment date to count months from. The
    // months must then be 0 and not a number worked out from an invalid date.
    const WorkingCopy unpaid = office.office.contractOwing({300_usd}, "77");
    const DefaultedBalance none =
        defaultedReport(office.office.db(), office.office.common(), unpaid.temp_con, QDate(2026, 5, 2));
    EXPECT_TRUE(none.makepay.empty());
    EXPECT_EQ(none.figures.my_balance, Money());
    EXPECT_FALSE(none.figures.my_last_payment_date.isValid());
    EXPECT_EQ(none.figures.interest_months, 0);
    EXPECT_EQ(none.figures.default_penalty, Money());
    EXPECT_TRUE(none.report.table.rows.empty());
    // Even with no rows the report has to print, with the contract and the owner's name in its
    // heading.
    EXPECT_THAT(printed(none.report, office.office).toStdString(), HasSubstr("Contract 77 JANE DOE"));
}

TEST(FinalDefaultNotice, EachCustomersLayoutIsALetterDatedTheDayGivenWithTheOfficesPhone)
{
    struct Case {
        QString county;
        QString quick;
        QString detail;
    };
    // The quick and the detail screen ask for the same layout except for Wendmere, where only the
    // quick one has a layout of its own. Larkmoor shows the general layout used without a special
    // one.
    for (const Case& c :
         {Case{"FENMARK COUNTY", "cfdefaultb", "cfdefaultb"}, Case{"CARROWDALE COUNTY", "cfdefault", "cfdefault"},
          Case{"KESTROW TOWN", "kstwdefault", "kstwdefault"},
          Case{"WENDMERE COUNTY", "wendmere_default", "default_notice"},
          Case{"LARKMOOR COUNTY", "default_notice", "default_notice"}}) {
        SCOPED_TRACE(c.county.toStdString());
        TestOffice office(c.county, QDate(2026, 5, 2));
        office.setCommon({{"countyname", "Larkmoor County Treasurer"},
                          {"countyphon", " 555-0142 "},
                          {"let_name1", "ANN SMITH"},
                          {"let_title1", "Collector"}});
        WorkingCopy copy = office.contractOwing({100_usd});
        // Quote, ampersand and angle brackets have a meaning in markup, so the name must come out
        // in the PDF just as it was typed.
        copy.temp_con.first_name = "O'BRIEN & <SONS>";
        const Report quick = finalDefaultNotice(office.session(), copy, QDate(2026, 6, 1), ReviewScreenKind::Quick);
        EXPECT_EQ(quick.layout, c.quick);
        // The stored phone number has blanks around it; they are trimmed, or the sentence would
        // show double spaces.
        EXPECT_EQ(quick.values.at("texta"), Value("Please contact me at 555-0142 should you have any questions."));
        // Only the layout is looked at here, so an empty date will do.
        EXPECT_EQ(finalDefaultNotice(office.session(), copy, {}, ReviewScreenKind::Detail).layout, c.detail);

        const std::string text = printed(quick, office).toStdString();
        EXPECT_THAT(text, HasSubstr("Larkmoor County Treasurer"));
        EXPECT_THAT(text, HasSubstr("O'BRIEN & <SONS> DOE"));
        EXPECT_THAT(text, HasSubstr("ANN SMITH"));
        EXPECT_THAT(text, HasSubstr("555-0142"));
        if (c.quick != "wendmere_default") { // Wendmere sends its default notice of the reports menu
            EXPECT_THAT(text, HasSubstr("06/01/2026"));
            EXPECT_THAT(text, HasSubstr("FINAL NOTICE OF DEFAULT, installment agreement 1001"));
            EXPECT_THAT(text, HasSubstr("Please contact me at 555-0142 should you have any questions."));
        }
    }
}

TEST(FinalDefaultNotice, StatesTheHistorysBalanceAndSaysFellDueOnlyOfADatePastByTheNotice)
{
    TestOffice office("LARKMOOR COUNTY", QDate(2026, 12, 29));
    WorkingCopy copy = office.contractOwing({1000_usd});
    Ledger ledger = Ledger::load(office.db(), copy);
    // Posts through the ledger, which adds to the history but leaves the balance stored in the
    // contract alone. The notice must therefore take its 900.00 from the history: 1,000.00 less
    // 100.00 principal, with the 10.00 interest not counted.
    newmakepay(office.session(), copy, ledger,
               {.the_pay_num = 1_pmnt,
                .the_pay_com = "Timely Payment",
                .the_principle = 100_usd,
                .the_interest = 10_usd,
                .the_date_paid = QDate(2026, 11, 28),
                .the_cash = 110_usd});
    copy.temp_con.next_due_d = QDate(2026, 12, 31); // the stored balance is still the 1,000.00 of the start

    // Captures the copy by reference, so each call prints the contract as it stands at that
    // moment.
    const auto notice = [&](QDate dated) {
        return printed(finalDefaultNotice(office.session(), copy, dated, ReviewScreenKind::Quick), office)
            .simplified()
            .toStdString();
    };
    // Two days before the due date of 12/31 the installment still "falls due"; in the notice of 5
    // January below the same date has passed and it "fell due".
    const std::string early = notice(QDate(2026, 12, 29));
    EXPECT_THAT(early, HasSubstr("The unpaid balance of the agreement is $900.00."));
    EXPECT_THAT(early, HasSubstr("The last payment we received was dated 11/28/2026."));
    EXPECT_THAT(early, Not(HasSubstr("fell due")));
    EXPECT_THAT(early, HasSubstr("The next installment of the agreement falls due on 12/31/2026."));
    EXPECT_THAT(notice(QDate(2027, 1, 5)), HasSubstr("the installment that fell due on 12/31/2026 has not been paid."));
}

TEST(FinalDefaultNotice, NamesTheFirstInstallmentLeftUnpaidNotTheStoredDateThatPostingsLeaveBehind)
{
    // Installments of 1,000.00 over 12 months fall due at each month's end from 02/28/2026. Two are paid; the stored
    // next due date is still the first installment's, since postings do not move it.
    TestOffice office("LARKMOOR COUNTY", QDate(2026, 12, 29));
    WorkingCopy copy = office.contractOwing({1000_usd});
    Ledger ledger = Ledger::load(office.db(), copy);
    // Both payments come in before their month's end, so the installments of 02/28 and 03/31 are
    // covered and 04/30 is the first one open.
    for (const auto& [number, paid] : {std::pair(1_pmnt, QDate(2026, 2, 27)), std::pair(2_pmnt, QDate(2026, 3, 30))})
        newmakepay(office.session(), copy, ledger,
                   {.the_pay_num = number,
                    .the_pay_com = "Timely Payment",
                    .the_principle = 80_usd,
                    .the_interest = 8_usd,
                    .the_date_paid = paid,
                    .the_cash = 88_usd});
    // Set after the postings, so that the contract holds the outdated date whatever they did to
    // it.
    copy.temp_con.next_due_d = QDate(2026, 2, 28);

    const auto notice = [&](QDate dated) {
        return printed(finalDefaultNotice(office.session(), copy, dated, ReviewScreenKind::Quick), office)
            .simplified()
            .toStdString();
    };
    // On 10 April the stored 02/28 would read as overdue although it was paid, so it must not
    // appear anywhere in the letter.
    const std::string early = notice(QDate(2026, 4, 10));
    EXPECT_THAT(early, Not(HasSubstr("02/28/2026")));
    EXPECT_THAT(early, HasSubstr("The next installment of the agreement falls due on 04/30/2026."));
    EXPECT_THAT(notice(QDate(2026, 5, 20)),
                HasSubstr("the installment that fell due on 04/30/2026 has not been paid."));

    // A date the clerk fixed beyond the schedule's stands.
    copy.temp_con.next_due_d = QDate(2026, 6, 30);
    // The later of the two dates wins: 06/30 stands over the schedule's 04/30. As it lies after
    // the notice of 20 May, the wording turns back to "falls due".
    EXPECT_THAT(notice(QDate(2026, 5, 20)),
                HasSubstr("The next installment of the agreement falls due on 06/30/2026."));
}

TEST(DlqtNotice, TheRichTextBodyIsWrittenAsTheOfficeSendsItWithTheOwnerEscaped)
{
    // The name holds the three characters that control rich text, both braces and the backslash,
    // and has blanks at its outer ends that must be trimmed.
    Contract owner{.ctl_no = "1001", .last_name = "DOE ", .first_name = " JO{HN}\\", .execution_ = QDate(2026, 1, 5)};
    const QString rtf = QString::fromLatin1(dlqtLetter(owner, QDate(2026, 6, 30)));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1 {\\fonttbl {\\f1\\fswiss Arial;} {\\f2\\froman Times New Roman CE;} "
                               "{\\f3\\fmodern Courier New;} } \r\n\\f1 \\par\\qc \\b\\ul URGENT\\b0\\ul0 \r\n"));
    // Each special character gets a backslash before it. A bare brace would open or close a group
    // and could swallow the rest of the letter.
    EXPECT_THAT(rtf.toStdString(), HasSubstr("\r\n\\par\\par\\ql Dear JO\\{HN\\}\\\\ DOE, \r\n"));
    EXPECT_THAT(rtf.toStdString(), HasSubstr("agreement dated 01/05/2026 (copy enc)"));
    EXPECT_THAT(rtf.toStdString(), HasSubstr("\\b MUST \\b0 become current by 06/30/2026. Please call"));
    EXPECT_TRUE(rtf.endsWith("please to not hesitate to contact me. \r\n}\r\n"));

    // An independent reader finds the letter whole, the name as it was typed.
    QTemporaryDir folder;
    QFile file(folder.path() + "/letter.rtf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf.toLatin1());
    // Closing writes out what is still buffered; the reader is another process and sees only what
    // is in the file.
    file.close();
    QProcess reader;
    reader.start("unrtf", {"--text", file.fileName()});
    // Fails also when unrtf cannot be started, so the program has to be installed where the tests
    // run.
    ASSERT_TRUE(reader.waitForFinished());
    const std::string read = QString::fromLocal8Bit(reader.readAllStandardOutput()).simplified().toStdString();
    EXPECT_THAT(read, HasSubstr("URGENT Dear JO{HN}\\ DOE, An audit of our Installment files"));
    EXPECT_THAT(read, HasSubstr("THE COUNTY WILL FORECLOSE on your property"));

    owner.first_name.clear();
    // With no first name, the blank between the two names remains, which gives two spaces after
    // "Dear". A missing date must not keep the letter from being made.
    EXPECT_THAT(dlqtLetter(owner, {}).toStdString(), HasSubstr("\\par\\par\\ql Dear  DOE, "));
}

TEST(DlqtNotice, PrintsItsRichTextBodyInsideTheLayoutsLetterhead)
{
    // Orvale has a layout of its own, while Larkmoor, which has none, falls back on Kestrow's.
    for (const auto& [county, layout] :
         {std::pair{"ORVALE VILLAGE", "orvale_dlqtnotice"}, std::pair{"KESTROW TOWN", "kestrow_dlqtnotice"},
          std::pair{"LARKMOOR COUNTY", "kestrow_dlqtnotice"}}) {
        SCOPED_TRACE(county);
        TestOffice office(county, QDate(2026, 5, 2));
        office.setCommon({{"countyname", "Kestrow Town Collector"}, {"let_name1", "ANN SMITH"}});
        const WorkingCopy copy = office.contractOwing({100_usd});
        const Report report = dlqtNotice(office.common(), copy.temp_con, QDate(2026, 6, 30));
        EXPECT_EQ(report.layout, layout);
        const QString text = printed(report, office);
        const std::string all = text.toStdString();
        EXPECT_THAT(all, HasSubstr("URGENT Dear JANE DOE, An audit of our Installment files has indicated"));
        EXPECT_THAT(all, HasSubstr("This agreement MUST become current by 06/30/2026."));
        EXPECT_THAT(all, HasSubstr("to avoid LOSS OF YOUR PROPERTY."));
        // A control word left in the text would mean that the body was printed as plain text and
        // not read as rich text.
        EXPECT_THAT(all, Not(HasSubstr("\\par")));
        // The letterhead before the body and the signature after it: the body stands inside the layout.
        EXPECT_LT(text.indexOf("Kestrow Town Collector"), text.indexOf("URGENT"));
        EXPECT_LT(text.indexOf("please to not hesitate to contact me."), text.indexOf("Sincerely,"));
        EXPECT_LT(text.indexOf("Sincerely,"), text.indexOf("ANN SMITH"));
    }
}

} // namespace
} // namespace velkor::testing
