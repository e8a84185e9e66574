/*
 * Edits the agreement template in the rtfedit screen, saves it and checks that nothing is lost on
 * the way. The result is read back through the screen, through the separate program unrtf, or as
 * the raw text of the RTF file. Each county name leads to its own file in the data folder, so the
 * tests name the county when they build the office.
 */
#include "entry/screens/template_editor_screen.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

namespace velkor::testing {
namespace {

// Looked up at each call and not kept, since each screen that is opened has an editor of its own.
QTextEdit* editor(ScreenDriver& driver)
{
    return driver.find<QTextEdit>("oleRTF");
}

/// Selects the characters from one place to another.
void select(ScreenDriver& driver, int from, int to)
{
    QTextCursor cursor(editor(driver)->document());
    cursor.setPosition(from);
    // KeepAnchor leaves the other end at from, so the characters between are selected. With from
    // equal to to, as in the bullet step, only the caret is placed.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // The cursor above is separate from the editor's own, so the selection takes effect only when
    // it is set here.
    editor(driver)->setTextCursor(cursor);
}

// Formats a short text, saves it, and opens it again in a second screen. The closing question is
// answered "No" so that the file stays as "Save Changes" wrote it.
TEST(TemplateEditor, WhatTheToolBarMakesSurvivesSavingAndOpeningAgain)
{
    TestOffice office("KESTROW COUNTY");
    {
        // This driver ends with the block, so the second one starts with a new window and has to
        // load the saved template.
        ScreenDriver driver;
        driver.on("rtfedit")
            .then([&] {
                EXPECT_TRUE(editor(driver)->toPlainText().contains("<%owner%>")) << "the default template is shown";
                editor(driver)->clear();
                QTextCursor(editor(driver)->document()).insertText("Agreement of <%owner%>\nFirst term\nLast term");
                // Characters 0 to 9 are "Agreement"; 10 to 12, used further on, are "of". Position
                // 24 lies in "First term", which starts at 23.
                select(driver, 0, 9);
            })
            .click("B")
            .click("Center")
            .then([&] { select(driver, 10, 12); })
            .click("I")
            .click("U")
            .then([&] { driver.outside().willChooseColour(QColor(0x80, 0, 0)); })
            .click("C")
            .then([&] { driver.outside().willChooseColour(QColor()); })
            .click("C")
            .choose("cbofontsize", "18")
            .then([&] { select(driver, 24, 24); })
            .click("\u2022")
            .click("Save Changes")
            .answer("OK", "Report template saved.")
            .on("rtfedit")
            .click("Close")
            .answer("No", "Do you want to save your changes?");
        driver.run([&] { TemplateEditorScreen({office.session(), driver.window()}).run(); });
    }
    const QString path = QDir(office.session().folders.data).filePath("kestrow.rtf");
    ScreenDriver driver;
    driver.on("rtfedit")
        .then([&] {
            QTextDocument* document = editor(driver)->document();
            EXPECT_EQ(document->toPlainText().left(22), "Agreement of <%owner%>");
            const QTextBlock first = document->firstBlock();
            EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QTextCursor at(document);
            // charFormat describes the character before the cursor, so position 3 is inside
            // "Agreement" and position 11 is on the "o" of "of".
            at.setPosition(3);
            EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
            EXPECT_FALSE(at.charFormat().fontItalic());
            at.setPosition(11);
            EXPECT_TRUE(at.charFormat().fontItalic());
            EXPECT_TRUE(at.charFormat().fontUnderline());
            EXPECT_EQ(at.charFormat().fontPointSize(), 18);
            EXPECT_EQ(at.charFormat().foreground().color(), QColor(0x80, 0, 0)) << "a cancelled colour changes none";
            EXPECT_NE(first.next().textList(), nullptr) << "the second paragraph keeps its bullet";
            EXPECT_EQ(first.next().next().textList(), nullptr);
        })
        .click("Close")
        .answer("No", "Do you want to save your changes?");
    driver.run([&] { TemplateEditorScreen({office.session(), driver.window()}).run(); });

    // Another program reads the saved template too, with its page set up.
    QProcess unrtf;
    // Needs unrtf to be installed and on the path; if it cannot be started, waitForFinished
    // returns false and the test stops there.
    unrtf.start("unrtf", {"--text", path});
    ASSERT_TRUE(unrtf.waitForFinished(30'000));
    const QString text = QString::fromUtf8(unrtf.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Agreement of <%owner%>")) << text.toStdString();
    EXPECT_TRUE(text.contains("Last term"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // RTF measures in twips, 1440 to the inch: 12240 by 15840 is a page of 8.5 by 11 inches, and
    // 720 a margin of half an inch.
    EXPECT_TRUE(saved.readAll().contains("{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl720"));
}

// A page break has to survive both ways: \page in the file is shown as the words "<page break>",
// and saving turns them back into \page.
TEST(TemplateEditor, WendmereEditsATemplateOfItsOwnAndPageBreaksAreShownAsWords)
{
    TestOffice office("WENDMERE COUNTY");
    const QString path = QDir(office.session().folders.data).filePath("wendmere_county.rtf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi Page one\\par\\page Page two\\par}");
    // Closing writes the text out before the screen reads the file, and lets the same object be
    // opened for reading at the end.
    file.close();
    ScreenDriver driver;
    driver.on("rtfedit")
        .then([&] { EXPECT_TRUE(editor(driver)->toPlainText().contains("<page break>Page two")); })
        .click("Save Changes")
        .answer("OK", "Report template saved.")
        .on("rtfedit")
        .click("Close")
        .answer("No");
    driver.run([&] { TemplateEditorScreen({office.session(), driver.window()}).run(); });
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\\page Page two"));
}

} // namespace
} // namespace velkor::testing
