/*
 * Writes agreements to disk and reads them back through a separate RTF reader, so that a wrong
 * escape shows up as wrong text instead of passing a comparison of raw RTF. The fixture supplies
 * the office's settings and folders, kestrowContract the contract's figures, and unrtf one flat
 * string that the assertions search for phrases. The papers take in the office's settings when
 * they are built, so a test that changes the county does so first. The last test needs no document
 * and looks only at how a template is chosen.
 */
#include "documents/rtf_agreement.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextDocument>

namespace velkor {
namespace {
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestOffice;

/// What the independent unrtf reads as the document's text: it turns the rich text into HTML, of which the text
/// is taken.
std::string unrtf(const QString& path)
{
    QProcess reader;
    reader.start("unrtf", {"--html", path});
    // The exit code is read only once the process has ended within 30 seconds. A failure is
    // recorded with EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value, so the caller's checks still run on whatever text came out.
    EXPECT_TRUE(reader.waitForFinished(30'000) && reader.exitCode() == 0)
        << reader.readAllStandardError().toStdString();
    QTextDocument html;
    html.setHtml(QString::fromUtf8(reader.readAllStandardOutput()));
    // Runs of white space, paragraph breaks among them, become single spaces. Expected phrases can
    // therefore run from one paragraph into the next, as "total 800.00 Parcel 100.2-1-9" does.
    return html.toPlainText().simplified().toStdString();
}

ContractPapers kestrowContract(TestOffice& office)
{
    ContractPapers papers{.office = office.common()};
    Contract& c = papers.temp_con;
    c.ctl_no = "987";
    // Braces and the backslash are RTF syntax and É lies outside ASCII, so the two names together
    // need each kind of escape.
    c.first_name = "JOSÉ {JR}";
    c.last_name = "O'NEIL\\SMITH";
    c.resi_addr = "12 MILL RD, ASHBY, NY 13021";
    c.execution_ = QDate(2026, 3, 12);
    c.p_start_da = QDate(2026, 4, 30);
    c.tot_del_am = 1200_usd;
    c.down_p = 300_usd;
    c.owed_aft_d = 900_usd;
    c.payment_am = 78.71_usd;
    c.term_of_ag = 12;
    c.num_p = 12;
    c.pay_freq = "Monthly";
    c.int_rate = 9_dec;
    papers.temp_prop = {{.parcel_no = "100.1-1-7", .town_name = "Ashby"},
                        {.parcel_no = "100.2-1-9", .town_name = "Brook"}};
    papers.taxes = {{.parcel_no = "100.1-1-7",
                     .yr_owed = 2024,
                     .tax_owed = 700_usd,
                     .int_owed = 70_usd,
                     .other_owed = 30_usd,
                     .tot_by_yr_ = 800_usd},
                    {.parcel_no = "100.2-1-9", .yr_owed = 2025, .tax_owed = 400_usd, .tot_by_yr_ = 400_usd}};
    // The last row bears a single town's name, not "Various". The expected sum of the
    // installments, 157.41, is 78.71 + 78.70 and leaves its 50.00 out.
    papers.amort = {{.payment = 78.71_usd, .town = "Various"},
                    {.payment = 78.70_usd, .town = "Various"},
                    {.payment = 50_usd, .town = "Ashby"}};
    return papers;
}

class RtfAgreement : public ::testing::Test {
protected:
    RtfAgreement()
    {
        // The blank second line must leave no gap: the address is expected to read "1 COURT ST
        // ASHBY NY".
        office.setCommon({{"address_1", "1 COURT ST"},
                          {"address_2", ""},
                          {"address_3", "ASHBY NY"},
                          {"let_name1", "ANN SMITH"},
                          {"let_title1", "Treasurer"}});
        QDir().mkpath(office.session().folders.local);
    }
    TestOffice office{"KESTROW COUNTY"};
};

TEST_F(RtfAgreement, TheFilledDocumentReadsBackWithEveryValueEscaped)
{
    const QString path = writeAgreementDocument(office.db(), office.session().folders, kestrowContract(office));
    EXPECT_EQ(QFileInfo(path).fileName(), "kestrow987.rtf");
    EXPECT_TRUE(QFile::exists(QDir(office.session().folders.data).filePath("kestrow.rtf"))) << "the template is seeded";
    const std::string text = unrtf(path);
    EXPECT_THAT(text, HasSubstr("Contract No. 987"));
    EXPECT_THAT(text, HasSubstr("on the 12th day of March, 2026, between KESTROW COUNTY, 1 COURT ST ASHBY NY"));
    EXPECT_THAT(text, HasSubstr("JOSÉ {JR} O'NEIL\\SMITH, residing at 12 MILL RD, ASHBY, NY 13021"));
    EXPECT_THAT(text, HasSubstr("ANN SMITH, Treasurer"));
    // A placeholder that was not filled would still show its opening mark.
    EXPECT_THAT(text, Not(HasSubstr("<%")));
}

TEST_F(RtfAgreement, EachTemplateStatesTheWholeContractConsistently)
{
    // Both counties' templates must state the same terms in the same words, so one set of
    // expectations serves the two.
    for (const QString county : {"KESTROW COUNTY", "TIVERANE COUNTY"}) {
        SCOPED_TRACE(county.toStdString());
        office.setCommon({{"county", county}});
        ContractPapers papers = kestrowContract(office);
        const std::string text = unrtf(writeAgreementDocument(office.db(), office.session().folders, papers));
        EXPECT_THAT(text, HasSubstr("known as tax map numbers 100.1-1-7, 100.2-1-9, and the buildings and "
                                    "improvements on them (together the \"Property\")"));
        // The taxes by parcel and year, 800.00 and 400.00, which make the amount owed.
        EXPECT_THAT(text, HasSubstr("Parcel 100.1-1-7 (Ashby), tax year 2024: tax 700.00, interest 70.00, other "
                                    "charges 30.00; total 800.00 Parcel 100.2-1-9 (Brook), tax year 2025"));
        EXPECT_THAT(text, HasSubstr("They come to $1,200.00 in all (the \"Amount Owed\")"));
        // The share is worked out from the amounts: 300.00 of 1,200.00 is 25.00%.
        EXPECT_THAT(text, HasSubstr("The Owner pays $300.00 of the Amount Owed, 25.00% of it, as a down payment"));
        EXPECT_THAT(text, HasSubstr("The balance of $900.00 is to be paid in installments under Section 4."));
        EXPECT_THAT(text, HasSubstr("in 12 installments of $78.71 each over a term of 12 months, the first due on "
                                    "04/30/2026. The installments together come to $157.41"));
        EXPECT_THAT(text, HasSubstr("bears interest at 9.00% a year"));
        EXPECT_THAT(text, HasSubstr("covers only the taxes listed in Section 2."));
        EXPECT_THAT(text, HasSubstr("Section 8. Default. The Owner is in default (1) when an installment is not paid"));
        EXPECT_THAT(text, Not(HasSubstr("without further notice")));

        // Not yet executed: the date is left to be written in.
        papers.temp_con.execution_ = {};
        const std::string pending = unrtf(writeAgreementDocument(office.db(), office.session().folders, papers));
        EXPECT_THAT(pending, HasSubstr("made on the ______ day of ____________________, ________, between"));
        // An empty date put into the sentence piece by piece would leave just its commas, which is
        // the text ruled out here.
        EXPECT_THAT(pending, Not(HasSubstr("day of , ,")));
    }
    // Kestrow charges its late charge once a payment is more than fifteen days late, as its coupon says.
    EXPECT_THAT(unrtf(QDir(office.session().folders.local).filePath("kestrow987.rtf")),
                HasSubstr("An installment paid more than fifteen days after its due date bears the late charge"));
}

TEST_F(RtfAgreement, AnEditedTemplateIsUsedAsItStandsAndNamesStayInTheirFolder)
{
    // The template is put in place before the first document is written, so the office's own file
    // is found there. It must come through unchanged except for its placeholders.
    const QString templatePath = QDir(office.session().folders.data).filePath("kestrow.rtf");
    QFile edited(templatePath);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    // One placeholder occurs twice, one differs only in case and must stay as it is, and one
    // stands inside a bold group whose braces must survive the filling.
    edited.write("{\\rtf1\\ansi Owner <%owner%> and <%owner%>, not <%Owner%>; signed {\\b <%representative%>}.\\par}");
    edited.close();

    ContractPapers papers = kestrowContract(office);
    // The control number becomes part of the file name, so one with path separators must not move
    // the document out of the local folder.
    papers.temp_con.ctl_no = "../../escaped";
    const QString path =
        writeAgreementDocument(office.db(), office.session().folders, papers, Signer{"BOB JONES", "Deputy"});
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(office.session().folders.local).absolutePath());
    const std::string text = unrtf(path);
    EXPECT_THAT(text, HasSubstr("Owner JOSÉ {JR} O'NEIL\\SMITH and JOSÉ {JR} O'NEIL\\SMITH, not <%Owner%>"));
    EXPECT_THAT(text, HasSubstr("signed BOB JONES."));
}

TEST(RtfTemplates, AKeyWithoutATemplateTakesKestrowsAndNeverNothing)
{
    TestOffice orvale("ORVALE VILLAGE");
    EXPECT_EQ(templateKey("ORVALE VILLAGE "), "ORVALE VILLAGE");
    EXPECT_EQ(templateKey("Tiverane County"), "tiverane");
    // An office with no template of its own gets the Kestrow text until a row for its key is
    // inserted below, after which that row is used.
    EXPECT_EQ(defaultTemplate(orvale.db(), "ORVALE VILLAGE"), defaultTemplate(orvale.db(), "kestrow"));
    EXPECT_THAT(defaultTemplate(orvale.db(), "ORVALE VILLAGE").toStdString(), HasSubstr("<%owner%>"));
    orvale.db().insert(tables::rtftemplates,
                       AgreementTemplate{.county = "ORVALE VILLAGE", .template_ = "{\\rtf1 Orvale <%owner%>}"});
    EXPECT_EQ(defaultTemplate(orvale.db(), "ORVALE VILLAGE"), "{\\rtf1 Orvale <%owner%>}");
}

} // namespace
} // namespace velkor
