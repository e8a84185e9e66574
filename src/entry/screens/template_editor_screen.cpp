/*
 * Edits one RTF agreement template, chosen by the county, in a rich text widget. load() turns RTF
 * page breaks into a visible marker and fills the document, while save() writes the document back
 * with the page setup and real page breaks restored. The constructor settles the path, creates a
 * missing file from the default template, builds the toolbar and then loads. Reverting and closing
 * also write through save(), so the file has the same form whichever way it is written.
 */
#include "entry/screens/template_editor_screen.h"

#include "base/files.h"
#include "documents/rtf_agreement.h"
#include "print/rich_text_document.h"
#include "shell/profile.h"

#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

namespace velkor {
namespace {

// RTF measures are in twips, 1440 to the inch, so 12240 by 15840 is a page of 8.5 by 11 inches and
// the side margins of 720 are half an inch. The closing blank ends the last control word, so that
// text placed after it cannot run into its name.
const char* const pageSetup = "\\paperw12240\\paperh15840\\margl720\\margr720\\margt630\\margb630\\gutter0\\ltrsect ";

/// The file as it is written: the page set up after its opening, and the page breaks as rich text has them.
QByteArray forFile(QByteArray rtf)
{
    // The setup is inserted where the header is spelled exactly like this; with another spelling
    // the replacement changes nothing.
    rtf.replace("{\\rtf1\\ansi", QByteArray("{\\rtf1\\ansi") + pageSetup);
    rtf.replace("<page break>", "\\page ");
    return rtf;
}

} // namespace

// Three customers have fixed keys. Any other county uses its own trimmed name, and so gets a
// template file named after it.
QString editedTemplateKey(const QString& county)
{
    const Profile profile(county);
    if (profile.is(Tiverane))
        return "tiverane";
    if (profile.is(Kestrow))
        return "kestrow";
    if (profile.is(Wendmere))
        return "wendmere";
    return county.trimmed();
}

TemplateEditorScreen::TemplateEditorScreen(Desk desk)
    : Screen(desk.window, "rtfedit", "Modify RTF File"), desk_(desk), text_(new QTextEdit)
{
    const QString county = desk.session.common().county;
    key_ = editedTemplateKey(county);
    // The file name is made from a copy of the key, so key_ itself stays as defaultTemplate() is
    // given it. Characters that Windows does not allow in file names, and double dots, are
    // dropped: a county "North/East" is kept in "NorthEast.rtf".
    path_ = QDir(desk.session.folders.data)
                .filePath((key_ == "wendmere" ? QString("wendmere_county") : key_)
                              .remove(QRegularExpression(R"([\\/:*?"<>|]|\.\.)"))
                          + ".rtf");
    // The load at the end of the constructor reads this file, so a missing one is first written
    // from the default.
    if (!QFile::exists(path_))
        writeFile(path_, defaultTemplate(desk.session.db(), key_));
    text_->setObjectName("oleRTF");
    text_->setTabChangesFocus(false);
    text_->setAcceptRichText(true);

    auto format = [this](const std::function<void(QTextCharFormat&)>& change) {
        // The change is made on an empty format and merged, so just the properties it sets are
        // altered. Making text bold thus keeps its font, size and colour.
        QTextCharFormat changed;
        change(changed);
        text_->mergeCurrentCharFormat(changed);
    };
    auto* bold = button("B", [=, this] {
        format([this](QTextCharFormat& f) {
            // Anything heavier than normal counts as bold, so pressing the button on semi-bold
            // text makes it normal.
            f.setFontWeight(text_->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        });
    });
    bold->setToolTip("Bold");
    auto* italic = button("I", [=, this] {
        format([this](QTextCharFormat& f) { f.setFontItalic(!text_->currentCharFormat().fontItalic()); });
    });
    italic->setToolTip("Italic");
    auto* underline = button("U", [=, this] {
        format([this](QTextCharFormat& f) { f.setFontUnderline(!text_->currentCharFormat().fontUnderline()); });
    });
    underline->setToolTip("Underline");
    auto* colour = button("C", [=, this] {
        const QColor chosen =
            desk_.window.outside().chooseColour(this, text_->currentCharFormat().foreground().color());
        if (chosen.isValid())
            format([&](QTextCharFormat& f) { f.setForeground(chosen); });
    });
    colour->setToolTip("Color");
    auto* bullet = button("\u2022", [this] {
        QTextCursor cursor = text_->textCursor();
        if (QTextList* list = cursor.currentList()) {
            // Taking a block out of a QTextList carries the list's indent over to the block. The
            // block format is therefore read after the removal, when it no longer refers to the
            // list, and its indent is set to zero.
            list->remove(cursor.block());
            QTextBlockFormat plain = cursor.blockFormat();
            plain.setIndent(0);
            cursor.setBlockFormat(plain);
        } else {
            cursor.createList(QTextListFormat::ListDisc);
        }
    });
    bullet->setToolTip("Insert Bullet");
    auto align = [this](Qt::Alignment alignment) { return [this, alignment] { text_->setAlignment(alignment); }; };
    auto* left = button("Left", align(Qt::AlignLeft));
    left->setToolTip("Align Left");
    auto* centre = button("Center", align(Qt::AlignHCenter));
    centre->setToolTip("Align Center");
    auto* right = button("Right", align(Qt::AlignRight));
    right->setToolTip("Align Right");
    auto* fonts = new QFontComboBox;
    fonts->setObjectName("cbofontname");
    fonts->setToolTip("Font type");
    connect(fonts, &QFontComboBox::currentFontChanged, this, [=, this](const QFont& font) {
        desk_.window.guard([&] { format([&](QTextCharFormat& f) { f.setFontFamilies({font.family()}); }); });
    });
    QStringList sizes;
    for (int size = 6; size <= 24; ++size)
        sizes << QString::number(size);
    auto* size = choice(sizes, [=](const QString& chosen) {
        format([&](QTextCharFormat& f) { f.setFontPointSize(chosen.toDouble()); });
    });
    size->setObjectName("cbofontsize");
    size->setCurrentText("12");
    size->setToolTip("Font size");

    std::vector<Item> placeholders;
    // The texts are inserted literally. The page break entry must stay identical to the marker in
    // load() and forFile(), or it would be saved as ordinary text.
    for (const char* each :
         {"<%contract number%>", "<%day%>", "<%year%>", "<%county%>", "<%county address%>", "<%owner%>", "<%address%>",
          "<%town name%>", "<%taxmap numbers%>", "<%down payment%>", "<%term%>", "<%balance due%>",
          "<%payment amount%>", "<%representative%>", "<%rep title%>", "<%number payments%>", "<page break>"})
        placeholders.emplace_back(button(each, [this, text = QString(each)] { text_->insertPlainText(text); }));
    std::vector<Item> lines;
    // Six buttons go on a row and std::min stops the last row at the end of the vector: the 17
    // entries make rows of 6, 6 and 5.
    for (size_t first = 0; first < placeholders.size(); first += 6) {
        std::vector<Item> line(placeholders.begin() + qsizetype(first),
                               placeholders.begin() + qsizetype(std::min(first + 6, placeholders.size())));
        line.push_back(spare);
        lines.emplace_back(row(line));
    }

    lines.insert(lines.begin(),
                 row({bold, italic, underline, colour, bullet, left, centre, right, fonts, size, spare}));
    lines.emplace_back(growing(text_));
    setBody(column(lines));
    setWayBack("Close", [this] { close(); });
    addAction(button("Revert to Default Template", [this] { revert(); }));
    addAction(button("Test", [this] { test(); }));
    addAction(button(
        "Save Changes",
        [this] {
            save();
            desk_.window.message("Report template saved.", "Saved", Icon::Information);
        },
        "primary"));
    load(readFile(path_));
    startAt(text_);
}

void TemplateEditorScreen::load(const QByteArray& rtf)
{
    // The lookahead keeps longer control words such as \pagebb from being taken for a page break.
    // One blank after the command is its delimiter and goes with it, so "\page Terms" leaves no
    // stray blank before "Terms".
    static const QRegularExpression pageBreak(R"(\\page(?![a-z]) ?)", QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character and back, so the rest of the file reaches the reader
    // unchanged.
    QString shown = QString::fromLatin1(rtf);
    shown.replace(pageBreak, "<page break>");
    readRtfInto(*text_->document(), shown.toLatin1());
    text_->moveCursor(QTextCursor::Start);
}

void TemplateEditorScreen::save()
{
    writeFile(path_, forFile(rtfFromDocument(*text_->document())));
    text_->document()->setModified(false);
}

void TemplateEditorScreen::revert()
{
    if (desk_.window.message(
            "This will revert to the default Installment Agreement template. Are you sure you want to do this?",
            "Revert Template", Icon::Question, {"Yes", "No"}, "No")
        != "Yes")
        return;
    // save() writes what the document holds, so the default has to be loaded first.
    load(defaultTemplate(desk_.session.db(), key_));
    save();
    desk_.window.message("The default template is now active.", "Default Template", Icon::Information);
}

void TemplateEditorScreen::test()
{
    Database& db = desk_.session.db();
    // The test document is made for the newest contract, and nothing from the editor is passed to
    // it. Changes have to be saved before a test can show them.
    std::optional<ContractPapers> tried = newestContractPapers(db, desk_.session.common());
    if (!tried)
        throw Refusal("There is no contract to test the template with.", "Test", Icon::Information);
    ContractPapers& papers = *tried;
    papers.temp_con.resi_addr = residenceForAgreement(papers.temp_con);
    desk_.window.outside().openAddress(QUrl::fromLocalFile(writeAgreementDocument(db, desk_.session.folders, papers)));
}

void TemplateEditorScreen::close()
{
    // The question comes whether or not anything was changed. Any answer but "Yes" leaves the file
    // as last saved, and the screen closes either way.
    if (desk_.window.message("Do you want to save your changes?", "Save Changes?", Icon::Question, {"Yes", "No"})
        == "Yes")
        save();
    finish();
}

} // namespace velkor
