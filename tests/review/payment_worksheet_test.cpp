/*
 * Checks the report that worksheetReport builds for one contract: what is owed by year, how the
 * down payment is spread over it and what is left to finance. Each test fills a new test office
 * with owed and payment lines, builds the report as of 10 March 2026 and compares the texts of
 * rows in the tables aamts, adwnpmnt and afinanced. Rows 1 to 6 stand for the years 2026 down to
 * 2021, row 7 for the totals. The first test also prints the report and reads the text back from
 * the PDF.
 */
#include "review/payment_worksheet.h"

#include "print/document.h"
#include "support/pdf_text.h"
#include "support/printing.h"
#include "support/test_office.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::HasSubstr;

// The office's lines and dates are worked out from this year, but the expected texts spell the
// years out, so both have to change together.
constexpr int Y = 2026;

/// The texts of one table's rows as the layout gets them, counted from 1: year, tax, interest, other, total.
QStringList rowOf(const Report& report, const QString& table, int row)
{
    QStringList cells;
    for (int column = 1; column <= 5; ++column)
        cells << report.values.at(QString("%1.%2.%3").arg(table).arg(row).arg(column)).toString();
    return cells;
}

struct WorksheetOffice {
    /// Contract 12 of one parcel owing for Y - 1 (1000.00, 100.00, 50.00) and Y - 2 (800.00, 200.00, 0.00).
    WorksheetOffice()
    {
        // The 2150.00 is the sum of the two years entered below: 1150.00 for 2025 and 1000.00 for
        // 2024.
        copy = office.contractOwing({2150_usd}, "12");
        (void)office.contractOwing({999_usd}, "123");
        owes("12", parcel(), Y - 1, 1000_usd, 100_usd, 50_usd);
        owes("12", parcel(), Y - 2, 800_usd, 200_usd, 0_usd);
        // Contract 123 starts with the digits of 12. A lookup by prefix would add its 21.00 and
        // its down payment of 5000.00 to the worksheet of contract 12.
        owes("123", "9", Y - 1, 7_usd, 7_usd, 7_usd);
        downPayment("123", "9", 5000_usd);
    }

    [[nodiscard]] QString parcel(size_t which = 0) const { return copy.temp_prop.at(which).parcel_no; }

    void owes(const QString& ctl_no, const QString& parcel, int year, Money tax, Money interest, Money other)
    {
        office.db().insert(tables::amtsowed, TaxLine{.ctl_no = ctl_no,
                                                     .parcel_no = parcel,
                                                     .yr_owed = year,
                                                     .tax_owed = tax,
                                                     .int_owed = interest,
                                                     .other_owed = other,
                                                     .tot_by_yr_ = tax + interest + other});
    }

    // The whole amount is entered as principal. How it divides into other charges, interest and
    // tax is not stored here, so the report has to work it out.
    void downPayment(const QString& ctl_no, const QString& parcel, Money paid)
    {
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = ctl_no,
                                                        .parcel_no = parcel,
                                                        .cash_rcpt_ = "Down Payment",
                                                        .rcpt_dt = QDate(Y, 1, 5),
                                                        .prin_rcvd = paid,
                                                        .tot_rcvd = paid});
    }

    // The blanks around the number are deliberate input: contract 12 must be found in spite of
    // them.
    [[nodiscard]] Report report() { return worksheetReport(office.db(), " 12 ", QDate(Y, 3, 10)); }

    TestOffice office;
    // Empty until the constructor's body assigns the contract it creates. parcel() reads it, so
    // that assignment has to come before the first owes() for contract 12.
    WorkingCopy copy{Contract{}, {}};
};

TEST(PaymentWorksheet, TheDownPaymentCoversOtherChargesFirstThenEachYearsInterestAndTax)
{
    WorksheetOffice office;
    office.downPayment("12", office.parcel(), 400_usd);
    const Report report = office.report();
    EXPECT_EQ(report.layout, "InstallPayWorkSheet");
    // 2026 has no owed line, so its cells are blank. A year that has a line shows its zero amounts
    // as $0.00, as 2024 does below.
    EXPECT_EQ(rowOf(report, "aamts", 1), (QStringList{"2026", "", "", "", ""}));
    EXPECT_EQ(rowOf(report, "adwnpmnt", 1), (QStringList{"2026", "", "", "", ""}));
    EXPECT_EQ(rowOf(report, "aamts", 2), (QStringList{"2025", "$1000.00", "$100.00", "$50.00", "$1150.00"}));
    // 400.00 less 50.00 of other charges and 100.00 of interest leaves 250.00 for the tax of 2025,
    // so nothing reaches 2024.
    EXPECT_EQ(rowOf(report, "adwnpmnt", 2), (QStringList{"2025", "$250.00", "$100.00", "$50.00", "$400.00"}));
    EXPECT_EQ(rowOf(report, "afinanced", 2), (QStringList{"2025", "$750.00", "$0.00", "$0.00", "$750.00"}));
    EXPECT_EQ(rowOf(report, "aamts", 3), (QStringList{"2024", "$800.00", "$200.00", "$0.00", "$1000.00"}));
    EXPECT_EQ(rowOf(report, "adwnpmnt", 3), (QStringList{"2024", "$0.00", "$0.00", "$0.00", "$0.00"}));
    EXPECT_EQ(rowOf(report, "afinanced", 3), (QStringList{"2024", "$800.00", "$200.00", "$0.00", "$1000.00"}));
    EXPECT_EQ(rowOf(report, "aamts", 6), (QStringList{"2021", "", "", "", ""}));
    EXPECT_EQ(rowOf(report, "aamts", 7), (QStringList{"", "$1800.00", "$300.00", "$50.00", "$2150.00"}));
    EXPECT_EQ(rowOf(report, "adwnpmnt", 7), (QStringList{"", "$250.00", "$100.00", "$50.00", "$400.00"}));
    EXPECT_EQ(rowOf(report, "afinanced", 7), (QStringList{"", "$1550.00", "$200.00", "$0.00", "$1750.00"}));

    QTemporaryDir folder;
    Report shown = report;
    // Printing also gets the date and the common settings record. They go into a copy, so the
    // report itself stays as it was built.
    shown.values["today"] = QDate(Y, 3, 10);
    shown.give("ccommon", tables::ccommon, office.office.common());
    Document::of(shown, office.office.session().folders)->saveAsPdf(folder.path() + "/sheet.pdf");
    const QStringList pages = pdfPages(folder.path() + "/sheet.pdf");
    // This has to stop the test, because front() needs at least one page.
    ASSERT_EQ(pages.size(), 1) << "the worksheet fits one page";
    // simplified() turns line breaks and runs of blanks into single blanks, so a table row can be
    // searched for as one string.
    const std::string text = pages.front().simplified().toStdString();
    EXPECT_THAT(text, HasSubstr("INSTALLMENT PAYMENT WORKSHEET"));
    EXPECT_THAT(text, HasSubstr("Contract 12"));
    EXPECT_THAT(text, HasSubstr("JANE DOE"));
    EXPECT_THAT(text, HasSubstr("down payment $400.00"));
    EXPECT_THAT(text, HasSubstr("2025 $250.00 $100.00 $50.00 $400.00"));
    EXPECT_THAT(text, HasSubstr("Total $1550.00 $200.00 $0.00 $1750.00"));
}

TEST(PaymentWorksheet, ASmallDownPaymentAndYearsOutsideTheWindow)
{
    WorksheetOffice office;
    office.downPayment("12", office.parcel(), 120_usd);
    office.owes("12", office.parcel(), Y + 1, 10_usd, 0_usd, 0_usd); // next year's: in the totals only
    office.owes("12", office.parcel(), Y - 6, 5_usd, 0_usd, 1_usd);  // too old for the window: the same
    const Report report = office.report();
    // 120.00 pays the other charges of 50.00 and 70.00 of the interest; 30.00 of interest and the
    // whole tax stay to be financed.
    EXPECT_EQ(rowOf(report, "adwnpmnt", 2), (QStringList{"2025", "$0.00", "$70.00", "$50.00", "$120.00"}));
    EXPECT_EQ(rowOf(report, "afinanced", 2), (QStringList{"2025", "$1000.00", "$30.00", "$0.00", "$1030.00"}));
    EXPECT_EQ(rowOf(report, "afinanced", 3), (QStringList{"2024", "$800.00", "$200.00", "$0.00", "$1000.00"}));
    // The tax is 1000.00 + 800.00 + 10.00 + 5.00, the other charges 50.00 + 1.00.
    EXPECT_EQ(rowOf(report, "aamts", 7), (QStringList{"", "$1815.00", "$300.00", "$51.00", "$2166.00"}));
    // The two years outside the window do not count here: 2150.00 less 120.00 is 2030.00.
    EXPECT_EQ(rowOf(report, "afinanced", 7), (QStringList{"", "$1800.00", "$230.00", "$0.00", "$2030.00"}));
}

TEST(PaymentWorksheet, WithoutADownPaymentEverythingIsFinancedAndTheContractStillPrints)
{
    WorksheetOffice office;
    const Report report = office.report();
    EXPECT_EQ(rowOf(report, "adwnpmnt", 7), (QStringList{"", "$0.00", "$0.00", "$0.00", "$0.00"}));
    EXPECT_EQ(rowOf(report, "afinanced", 7), (QStringList{"", "$1800.00", "$300.00", "$50.00", "$2150.00"}));
    // The contract's own row is there even without a payment line, and the layout still has
    // something to print.
    EXPECT_EQ(report.table.rows.size(), 1U);
    EXPECT_EQ(report.values.at("downpmnt"), Value(Money()));
}

TEST(PaymentWorksheet, SeveralParcelsAreSummedByYearWithEveryDownPaymentLine)
{
    WorksheetOffice office;
    const WorkingCopy two = office.office.contractOwing({1000_usd, 500_usd}, "40");
    office.owes("40", two.temp_prop[0].parcel_no, Y - 1, 600_usd, 60_usd, 20_usd);
    office.owes("40", two.temp_prop[1].parcel_no, Y - 1, 300_usd, 30_usd, 10_usd);
    office.owes("40", two.temp_prop[1].parcel_no, Y - 2, 100_usd, 0_usd, 0_usd);
    office.downPayment("40", two.temp_prop[0].parcel_no, 80_usd);
    office.downPayment("40", two.temp_prop[1].parcel_no, 40_usd);
    // Called directly, since report() is tied to contract 12.
    const Report report = worksheetReport(office.office.db(), "40", QDate(Y, 3, 10));
    EXPECT_EQ(rowOf(report, "aamts", 2), (QStringList{"2025", "$900.00", "$90.00", "$30.00", "$1020.00"}));
    // 120.00 in all: the other charges 30.00, the interest 90.00, nothing of the tax.
    EXPECT_EQ(rowOf(report, "adwnpmnt", 2), (QStringList{"2025", "$0.00", "$90.00", "$30.00", "$120.00"}));
    // Only the second parcel owes for 2024, and the 120.00 was used up in 2025.
    EXPECT_EQ(rowOf(report, "afinanced", 3), (QStringList{"2024", "$100.00", "$0.00", "$0.00", "$100.00"}));
    EXPECT_EQ(report.values.at("downpmnt"), Value(120_usd));
    EXPECT_THAT(report.values.at("taxmaps").toString().toStdString(), HasSubstr("Ashby, Tax Map No."));
}

} // namespace
} // namespace velkor::testing
