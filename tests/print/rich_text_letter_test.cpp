/*
 * Merges a report with a rich text field into a letter layout, saves it as PDF and checks the text
 * read back from it. The layout is written to a temporary folder, which Document::of() searches
 * through the folders it is given.
 */
#include "print/document.h"

#include "support/pdf_text.h"
#include "support/printing.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::HasSubstr;
using ::testing::Not;

TEST(RichTextInALetter, PrintsWithItsOwnParagraphsWhereTheLayoutNamesIt)
{
    QTemporaryDir temporary;
    Folders folders{.start = temporary.path()};
    writeText(temporary.filePath("memo_letter.toml"), R"(
kind = "letter"
title = "Memo"
body = '''
<p>Before the memo for {{name}}</p>
{{memo}}
{{^memo}}<p>There is no memo.</p>{{/memo}}
<p>After the memo</p>
'''
)");
    Report report{"memo_letter", {{"name"}, {{QString("A <b>B</b>")}}}, {}};
    // The field's key is the name the layout uses, "memo", both for the text and for the section
    // shown when there is none.
    report.richText["memo"] = R"({\rtf1 {\fonttbl {\f1\fswiss Arial;} } \f1 \qc \b A centred heading\b0 \par\ql )"
                              R"(Then some {\i left} text with \{braces\}\par })";
    const QString pdf = temporary.filePath("memo.pdf");
    Document::of(report, folders)->saveAsPdf(pdf);
    const QString page = pdfPages(pdf).join('\n');
    const std::string text = page.simplified().toStdString();
    // The name's tags come out as typed characters, while the memo's formatting becomes
    // paragraphs.
    EXPECT_THAT(text, HasSubstr("Before the memo for A <b>B</b> A centred heading Then some left text with {braces} "
                                "After the memo"));
    EXPECT_THAT(text, Not(HasSubstr("There is no memo.")));
    EXPECT_THAT(text, Not(HasSubstr("\\par")));

    // Centred: the heading stands well right of the left-aligned lines.
    const QStringList lines = page.split('\n');
    // Gives the column at which the words begin in their line, or -1 if no line has them; a
    // missing heading thus fails the comparison below.
    const auto indent = [&](const char* words) {
        const auto line = std::ranges::find_if(lines, [&](const QString& each) { return each.contains(words); });
        return line == lines.end() ? -1 : int(line->indexOf(words));
    };
    EXPECT_GT(indent("A centred heading"), indent("Then some") + 20);
}

} // namespace
} // namespace velkor::testing
