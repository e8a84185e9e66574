/*
 * Prints reports through Document::of and compares the text, page counts and errors with what the
 * layouts should give. The Printing fixture makes a set of empty folders, writes two layouts into
 * the data folder and offers printed(), which saves a report as a PDF and reads its pages back as
 * text. Tests add or overwrite layout files in those folders before they build a document, since a
 * report carries only its layout's name. ManyLetters adds a long run of letters to the fixture,
 * and the Wording test goes below Document and fills a text row by row.
 */
#include "print/document.h"
#include "print/wording.h"

#include "base/error.h"
#include "support/pdf_text.h"
#include "support/printing.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace velkor::testing {
namespace {

using ::testing::HasSubstr;

// clerk stands twice: as a section, which an empty value leaves out together with its label, and
// as the value inside it. The amount column is totalled for each town and once more at the end.
const QString paymentsLayout = R"(
kind = "listing"
title = "Payments Received in {{month}}"
parameters = ["From {{from}} to {{to}}", "{{#clerk}}Clerk: {{clerk}}{{/clerk}}"]
total = "Grand Total"

[[columns]]
field = "ctl_no"
heading = "Contract"
width = 10

[[columns]]
field = "name"
heading = "Owner"
width = 30

[[columns]]
field = "amount"
heading = "Amount"
width = 12
total = true

[[groups]]
by = "town"
heading = "Town of {{town}}"
footer = "Total for {{town}}"
)";

const QString noticeLayout = R"(
kind = "letter"
title = "Reminder Notices"
body = '''
<p>{{ccommon.countyname}}</p>
<p>Dear {{name}},</p>
<p>Your installment of ${{amount}} on contract {{ctl_no}} is past due.</p>
{{> signature}}
'''

[parts]
signature = "<p>Yours truly,</p><p>____________________</p><p>{{signer}}</p>"
)";

class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (QString* each : {&folders.start, &folders.program, &folders.data, &folders.local, &folders.county}) {
            *each = QDir(temporary.path()).filePath(QString::number(each - &folders.start));
            QDir().mkpath(*each);
        }
        writeText(folders.data + "/payments.toml", paymentsLayout);
        writeText(folders.data + "/notice.toml", noticeLayout);
    }

    /// 60 payments of 12.50 in Ashford, then 60 of 7.25 in Belton.
    [[nodiscard]] static Report payments()
    {
        Report report{"payments", {{"ctl_no", "name", "amount", "town"}, {}}, {}};
        for (int row = 1; row <= 120; ++row)
            report.table.rows.push_back({QString::number(1000 + row), QString("OWNER %1").arg(row),
                                         Money::fromCents(row <= 60 ? 1250 : 725), row <= 60 ? "ASHFORD" : "BELTON"});
        report.values = {{"ccommon.countyname", "Wendmere County"},
                         {"today", QDate(2026, 3, 9)},
                         {"month", "March 2026"},
                         {"from", QDate(2026, 3, 1)},
                         {"to", QDate(2026, 3, 31)},
                         {"clerk", ""}};
        return report;
    }

    // The report comes by value because it is moved into Document::of, so a caller can print its
    // own copy again. Each call overwrites printed.pdf. The page count that the document tells is
    // checked against the PDF here, for every test that prints.
    [[nodiscard]] QStringList printed(Report report) const
    {
        const auto document = Document::of(std::move(report), folders);
        const QString pdf = temporary.filePath("printed.pdf");
        document->saveAsPdf(pdf);
        const QStringList pages = pdfPages(pdf);
        EXPECT_EQ(pages.size(), document->pageCount());
        return pages;
    }

    QTemporaryDir temporary;
    Folders folders;
};

TEST_F(Printing, AListingRepeatsItsHeadOnEveryPageAndTotalsItsGroups)
{
    const QStringList pages = printed(payments());
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_THAT(pages[page].toStdString(), HasSubstr(QString("Page %1 of 3").arg(page + 1).toStdString()));
        EXPECT_THAT(pages[page].toStdString(), HasSubstr("Wendmere County - printed 03/09/2026"));
        EXPECT_THAT(pages[page].toStdString(), HasSubstr("Payments Received in March 2026"));
        EXPECT_THAT(pages[page].toStdString(), HasSubstr("From 03/01/2026 to 03/31/2026"));
        EXPECT_THAT(pages[page].simplified().toStdString(), HasSubstr("Contract Owner Amount"));
        EXPECT_THAT(pages[page].toStdString(), ::testing::Not(HasSubstr("Clerk:")));
    }
    // 45 rows fit the first page, as the second goes on with 1046 under a repeated town heading.
    // For the third page, the 10 only says that its first row lies between 1061 and 1099.
    EXPECT_THAT(pages[1].simplified().toStdString(), HasSubstr("Amount Town of ASHFORD (continued) 1046 OWNER 46"));
    EXPECT_THAT(pages[2].simplified().toStdString(), HasSubstr("Amount Town of BELTON (continued) 10"));
    const QString all = pages.join('\n').simplified();
    // The count minds letter case, so the column heading Owner is not taken for one of the 120
    // names.
    EXPECT_EQ(all.count("OWNER "), 120);
    EXPECT_THAT(all.toStdString(), HasSubstr("Town of ASHFORD 1001 OWNER 1 12.50"));
    EXPECT_THAT(all.toStdString(),
                HasSubstr("OWNER 60 12.50 Total for ASHFORD 750.00 Town of BELTON 1061 OWNER 61 7.25"));
    // 60 times 7.25 is 435.00, and with the 750.00 of ASHFORD the grand total is 1,185.00.
    EXPECT_THAT(all.toStdString(), HasSubstr("OWNER 120 7.25 Total for BELTON 435.00 Grand Total 1,185.00"));

    // Amounts stand right-aligned under their heading.
    const QStringList lines = pages[0].split('\n');
    const auto heading = std::ranges::find_if(lines, [](const QString& line) { return line.contains("Amount"); });
    // The space after the 1 keeps OWNER 10 to OWNER 19 from matching.
    const auto first = std::ranges::find_if(lines, [](const QString& line) { return line.contains("OWNER 1 "); });
    ASSERT_TRUE(heading != lines.end() && first != lines.end());
    // Both sums give the position just after the last character, with 6 letters for Amount and 5
    // characters for 12.50. One column of difference is allowed, as text can only approximate
    // positions on a page.
    EXPECT_NEAR(heading->indexOf("Amount") + 6, first->indexOf("12.50") + 5, 1);
}

TEST_F(Printing, AColumnHeadingIsNeverCut)
{
    // The paid-in-full listing's narrow count column, and a heading far wider than its column.
    Report closed{"closed",
                  {{"ctl_no", "owner", "execution_", "next_due_d", "payment_am", "num_p", "last_p_no", "balance_du"},
                   {{"1001", "ABBOTT, JANE", QDate(2024, 1, 5), QDate(), Money::fromCents(4237), 24, "24.00",
                     Money::fromCents(0)}}},
                  {{"ccommon.countyname", "Wendmere County"}, {"today", QDate(2026, 3, 9)}}};
    // Neither SetUp nor this test writes a layout called closed, so it is a built-in one. A
    // heading broken inside a word would fail here, since simplified() leaves a space where the
    // break was.
    EXPECT_THAT(printed(closed).join("").simplified().toStdString(),
                HasSubstr("Executed Next Due Installment Payments Last Pay # Balance"));

    // Outstanding has 11 letters in a column of width 2 beside one of 60, so widths taken as
    // written would cut it.
    writeText(folders.data + "/narrow.toml", "kind = \"listing\"\ntitle = \"Narrow\"\n"
                                             "[[columns]]\nfield = \"a\"\nheading = \"Name\"\nwidth = 60\n"
                                             "[[columns]]\nfield = \"b\"\nheading = \"Outstanding\"\nwidth = 2\n");
    Report narrow{
        "narrow", {{"a", "b"}, {{"X", Money::fromCents(100)}}}, {{"ccommon.countyname", "W"}, {"today", QDate()}}};
    EXPECT_THAT(printed(narrow).join("").simplified().toStdString(), HasSubstr("Name Outstanding"));
}

TEST_F(Printing, LettersArePrintedOnePerRowWithTheirParts)
{
    Report report{"notice", {{"ctl_no", "name", "amount"}, {}}, {}};
    // Money is made from cents: 12050 prints as 120.50, and 99 as 0.99 with its leading zero. The
    // dollar sign is the layout's own.
    report.table.rows = {{"1001", "ALICE ADAMS", Money::fromCents(12050)}, {"1002", "BOB BAKER", Money::fromCents(99)}};
    // The angle brackets must be escaped on their way into the HTML body, or Chief would be read
    // as a tag and vanish from the page.
    report.values = {{"ccommon.countyname", "Wendmere County"}, {"signer", "Treasurer <Chief>"}};
    const QStringList pages = printed(report);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].simplified(),
              "Wendmere County Dear ALICE ADAMS, Your installment of $120.50 on contract 1001 is "
              "past due. Yours truly, ____________________ Treasurer <Chief>");
    EXPECT_THAT(pages[1].toStdString(), HasSubstr("Dear BOB BAKER,"));
    EXPECT_THAT(pages[1].toStdString(), HasSubstr("$0.99 on contract 1002"));
}

/// Enough letters to be laid out on several threads at once; every seventh runs onto a second page, and one that is
/// told to names a value that only it asks for.
class ManyLetters : public Printing {
protected:
    void SetUp() override
    {
        // Comes first, because it sets folders.data, which the next lines write into.
        Printing::SetUp();
        // The long and odd columns switch their sections: an empty text leaves a section out.
        // Seventy broken lines are more than one page holds, so a row with long set takes two
        // pages.
        writeText(
            folders.data + "/long.toml",
            "kind = \"letter\"\ntitle = \"Notices\"\n"
            "body = \"<p>Dear {{name}},</p>{{#long}}{{> long}}{{/long}}{{#odd}}{{unknown}}{{/odd}}<p>Yours</p>\"\n"
            "[parts]\nlong = \""
                + QString("A further line.<br>").repeated(70) + "\"\n");
        for (int row = 0; row < 200; ++row) {
            const bool runsOn = row % 7 == 3;
            letters.table.rows.push_back({QString("OWNER %1").arg(row), runsOn ? "yes" : "", ""});
            addressees << QString("OWNER %1").arg(row);
            if (runsOn)
                addressees << "";
        }
    }

    Report letters{"long", {{"name", "long", "odd"}, {}}, {}};
    QStringList addressees; ///< of each page's letter, or "" for a letter's second page
};

// Without a PDF reader, so that it also runs where the letters' threads are another system's.
TEST_F(ManyLetters, AreCountedAsWhenLaidOutOneByOneAndAFaultyOneIsTold)
{
    // One page for each of the 200 letters, and a second for the 29 rows 3, 10, 17 and so on up to
    // 199.
    EXPECT_EQ(Document::of(letters, folders)->pageCount(), 229);

    // The two faulty rows may be met by different threads; one Error with the usual message has to
    // come out, whichever is found first.
    letters.table.rows[150][2] = "yes";
    letters.table.rows[180][2] = "yes";
    try {
        (void)Document::of(letters, folders);
        ADD_FAILURE() << "no error for the letter that names an unknown value";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "The layout long names \"unknown\", which it was not given.");
    }
}

// Letters of paragraphs alone are counted in one document, where only the paragraphs that differ from the letter
// before are laid out again: a long one that runs on, a name changed above it, a paragraph added, none changed.
TEST_F(Printing, LettersOfParagraphsAreCountedAsEachAlone)
{
    // The P.S. paragraph is there only for rows whose ps is not empty, and so shifts the
    // paragraphs after it.
    writeText(folders.data + "/paragraphs.toml",
              "kind = \"letter\"\ntitle = \"Notices\"\nbody = '''\n<p>Dear <b>{{name}}</b>,</p>\n\n"
              "{{#ps}}<p>P.S. {{ps}}</p>\n{{/ps}}<p align=\"justify\">{{note}}</p>\n<p>Yours truly,</p>\n'''\n");
    const QString brief = "Your installment is past due.";
    // 520 times 15 characters is 7,800, which runs onto a second page; the 870 below make 13,050
    // and reach a third.
    const QString oneAndAHalf = QString("a further word ").repeated(520);
    const QString twoAndAHalf = QString("a further word ").repeated(870);
    Report letters{"paragraphs", {{"name", "note", "ps"}, {}}, {}};
    // The order matters, as each row is a change from the one before: from D to E only the name
    // changes above a long text, F gains a P.S., and the second G equals the first.
    letters.table.rows = {{"A", brief, ""},       {"B", oneAndAHalf, ""}, {"C", brief, ""},
                          {"D", twoAndAHalf, ""}, {"E", twoAndAHalf, ""}, {"F", brief, "Call us."},
                          {"G", brief, "Call."},  {"G", brief, "Call."},  {"H", oneAndAHalf, ""}};
    const std::vector<int> expected{1, 2, 1, 3, 3, 1, 1, 1, 2};
    for (size_t row = 0; row < letters.table.rows.size(); ++row) {
        Report alone{"paragraphs", {letters.table.columns, {letters.table.rows[row]}}, {}};
        EXPECT_EQ(Document::of(alone, folders)->pageCount(), expected[row]) << "row " << row;
    }
    EXPECT_EQ(Document::of(letters, folders)->pageCount(), std::accumulate(expected.begin(), expected.end(), 0));
}

TEST_F(ManyLetters, EachThatRunsOnStartsTheNextOnANewPage)
{
    const QStringList pages = printed(letters);
    ASSERT_EQ(pages.size(), addressees.size());
    for (int page = 0; page < pages.size(); ++page) {
        const QRegularExpressionMatch dear = QRegularExpression("Dear (OWNER \\d+),").match(pages[page]);
        EXPECT_EQ(dear.hasMatch() ? dear.captured(1) : "", addressees[page]) << "page " << page + 1;
    }
}

// A letter's wording is read once and filled for each row: what one row's filling meets must not reach the next.
TEST(Wording, FillsEachRowAsIfReadAnew)
{
    // The faulty part opens a section and never closes it. Only a row whose bad is not empty pulls
    // that part in, here the second.
    Layout layout{.name = "notice"};
    layout.parts = {{"faulty", "{{#open}}"}, {"street", "{{#street}}{{street}}<br>{{/street}}"}};
    const Wording wording("{{name}}: {{> street}}{{#bad}}{{> faulty}}{{/bad}}{{amount}}", layout);
    const Report report{"notice",
                        {{"name", "street", "bad", "amount"},
                         {{"A<1> & \"Co\"", "MAIN ST\nREAR", "", Money::fromCents(100)},
                          {"B", "", "yes", Money::fromCents(200)},
                          {"C", "ELM ST", "", Money::fromCents(300)}}},
                        {}};
    // The value's own signs are escaped and its line break becomes a br tag, while the br written
    // in the part passes as it is.
    EXPECT_EQ(wording.fill(report, 0, Markup::Html), "A&lt;1&gt; &amp; &quot;Co&quot;: MAIN ST<br>REAR<br>1.00");
    EXPECT_THROW((void)wording.fill(report, 1), Error); // its faulty part is told, and spoils no other row
    EXPECT_EQ(wording.fill(report, 2), "C: ELM ST<br>3.00");
    // Row 0 once more, after a failure and without HTML: the value keeps its signs and its line
    // break, and the part's own br stays.
    EXPECT_EQ(wording.fill(report, 0), "A<1> & \"Co\": MAIN ST\nREAR<br>1.00");
}

TEST_F(Printing, LabelsFillSheetsAcrossAndDown)
{
    // 3 across and 10 down make 30 labels a sheet, so 31 rows leave a single one for the second.
    writeText(folders.data + "/labels.toml", "kind = \"labels\"\ntitle = \"Labels\"\nacross = 3\ndown = 10\n"
                                             "body = \"<b>{{name}}</b><br>{{street}}\"\n");
    Report report{"labels", {{"name", "street"}, {}}, {}};
    for (int row = 1; row <= 31; ++row)
        report.table.rows.push_back({QString("OWNER %1").arg(row), QString("%1 MAIN ST").arg(row)});
    const QStringList pages = printed(report);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].count(QRegularExpression("OWNER \\d+")), 30);
    EXPECT_EQ(pages[1].simplified(), "OWNER 31 31 MAIN ST");
    // Three across: the first line of the sheet holds the first three labels.
    EXPECT_THAT(pages[0].simplified().toStdString(), ::testing::StartsWith("OWNER 1 OWNER 2 OWNER 3"));
}

TEST_F(Printing, ALayoutThatNamesAValueItWasNotGivenFailsLoudly)
{
    struct Case {
        QString layout;
        QString missing;
    };
    // The unknown name stands in turn in the title, a column's field, the total line, a group's by
    // and a group's footer.
    const std::vector<Case> cases{
        {"title = \"For {{month}}\"\n[[columns]]\nfield = \"name\"", "month"},
        {"[[columns]]\nfield = \"owner\"", "owner"},
        {"total = \"{{sum}}\"\n[[columns]]\nfield = \"name\"", "sum"},
        {"[[columns]]\nfield = \"name\"\n[[groups]]\nby = \"town\"", "town"},
        {"[[columns]]\nfield = \"name\"\n[[groups]]\nby = \"name\"\nfooter = \"{{x}}\"", "x"}};
    for (const Case& each : cases) {
        writeText(folders.data + "/faulty.toml", "kind = \"listing\"\n" + each.layout);
        Report report{"faulty", {{"name"}, {{"A"}}}, {{"ccommon.countyname", "X"}, {"today", QDate(2026, 1, 1)}}};
        try {
            (void)Document::of(report, folders);
            ADD_FAILURE() << "no error for " << each.layout.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), ErrorCode::Layout);
            EXPECT_EQ(error.message(), "The layout faulty names \"" + each.missing + "\", which it was not given.");
        }
    }
    // ctl_no is missing too, so the test leaves open which name is told and asks only for an
    // Error.
    Report letter{"notice", {{"name"}, {{"A"}}}, {{"ccommon.countyname", "X"}, {"signer", "S"}}};
    EXPECT_THROW((void)Document::of(letter, folders), Error); // no amount
}

TEST_F(Printing, AnOfficesFileReplacesTheBuiltInLayoutAndAVariantExtendsIt)
{
    Report report{"perror",
                  {{"pname", "pline", "pmess", "pdate", "ptime", "pnumb"},
                   {{"csavecon", 12, "Disk full", QDate(2026, 3, 9), "10:15:00", 205}}},
                  {}};
    EXPECT_THAT(printed(report).join("").simplified().toStdString(), HasSubstr("Program csavecon, line 12"));

    // The name in capitals must be found as well. Extending its own name here means the built-in
    // perror, from which it takes what it does not set itself.
    writeText(folders.local + "/PERROR.TOML", "extends = \"perror\"\ntitle = \"Error Report of the Office\"\n");
    auto replaced = Document::of(report, folders);
    EXPECT_EQ(replaced->title(), "Error Report of the Office");
    EXPECT_THAT(printed(report).join("").simplified().toStdString(), HasSubstr("Program csavecon, line 12"));

    // Without extends, nothing is taken over from the built-in layout. Where letter case counts in
    // file names, this file stands beside PERROR.TOML and is the one that must be used.
    writeText(folders.local + "/perror.toml", "kind = \"letter\"\ntitle = \"Own\"\nbody = \"<p>Only {{pmess}}</p>\"");
    EXPECT_EQ(printed(report).join("").simplified(), "Only Disk full");

    // Only the title and the signature part are replaced; the body comes from notice. The new part
    // does not name signer, so the report below needs no such value.
    writeText(folders.data + "/kestrow_notice.toml", "extends = \"notice\"\ntitle = \"Kestrow Notices\"\n"
                                                     "[parts]\nsignature = \"<p>Kestrow Town Clerk</p>\"\n");
    Report variant{"kestrow_notice", {{"ctl_no", "name", "amount"}, {{"7", "C", Money::fromCents(100)}}}, {}};
    variant.values = {{"ccommon.countyname", "Kestrow"}};
    EXPECT_EQ(Document::of(variant, folders)->title(), "Kestrow Notices");
    EXPECT_THAT(printed(variant).join("").simplified().toStdString(),
                HasSubstr("Your installment of $1.00 on contract 7 is past due. Kestrow Town Clerk"));
}

TEST_F(Printing, AFaultyLayoutFileSaysWhatIsWrong)
{
    // Each pair is the file's text and a piece of the message expected for it. The text that
    // extends faulty is itself faulty.toml, with no built-in layout of that name to fall back on,
    // unlike perror above.
    const std::vector<std::pair<QString, QString>> cases{
        {"kind = \"listing\"\n[[columns]\n", "line 2"},
        {"kind = \"poster\"\nbody = \"x\"", "its kind must be listing, letter or labels"},
        {"kind = \"letter\"", "it has nothing to print"},
        {"kind = \"labels\"\nbody = \"x\"\nacross = 0", "out of range"},
        {"extends = \"faulty\"\nkind = \"letter\"\nbody = \"x\"", "it extends itself"},
        {"kind = \"letter\"\nbody = \"{{#open}}x\"", "The layout faulty cannot be used"}};
    for (const auto& [text, reason] : cases) {
        writeText(folders.data + "/faulty.toml", text);
        // open is a column here, so the last case fails for its unclosed section and not for an
        // unknown name.
        Report report{"faulty", {{"open"}, {{"x"}}}, {}};
        try {
            (void)Document::of(report, folders);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), HasSubstr(reason.toStdString())) << text.toStdString();
        }
    }
    EXPECT_THROW((void)Document::of(Report{"nowhere", {}, {}}, folders), Error);
}

} // namespace
} // namespace velkor::testing
