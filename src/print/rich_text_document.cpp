/*
 * Turns a Qt text document into RTF and RTF back into a document, HTML or plain text. The writer
 * walks blocks and fragments, numbering fonts and colours as it meets them, and puts the header
 * with both tables in front at the end. The reader goes through the bytes once with a stack of
 * group states. Letters of one format gather in a pending run, which goes into the document when
 * the format changes, the paragraph ends or the input runs out. The HTML and plain text functions
 * read into a temporary document and take their result from that.
 */
#include "print/rich_text_document.h"

#include "print/rich_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <QTextList>
#include <cmath>

#include <map>
#include <set>

namespace velkor {

// Each block becomes one paragraph and each fragment one brace group, so that a fragment's font,
// size and style end with it and need no switching off.
QByteArray rtfFromDocument(const QTextDocument& document)
{
    QStringList fonts;
    std::vector<QColor> colours;
    // A family's place in the list is its \f number, and a family not met before is appended.
    auto fontIndex = [&](const QString& family) {
        const qsizetype at = fonts.indexOf(family);
        if (at >= 0)
            return int(at);
        fonts << family;
        return int(fonts.size()) - 1;
    };
    // Numbers start at 1, because the colour table written below opens with an empty entry 0. The
    // first colour met is therefore \cf1.
    auto colourIndex = [&](const QColor& colour) {
        for (size_t i = 0; i < colours.size(); ++i) {
            if (colours[i] == colour)
                return int(i) + 1;
        }
        colours.push_back(colour);
        return int(colours.size());
    };
    // The default family is entered before the text is walked, so it gets number 0, the one \deff0
    // names.
    fontIndex(document.defaultFont().family());

    // The body comes before the head because the font and colour tables are complete only once the
    // fragments have been visited.
    QString body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment align = block.blockFormat().alignment();
        // \pard clears paragraph settings; without it the indent of a bullet would carry over to
        // the next paragraph.
        body += "\\pard";
        body += align & Qt::AlignHCenter   ? "\\qc"
                : align & Qt::AlignRight   ? "\\qr"
                : align & Qt::AlignJustify ? "\\qj"
                                           : "\\ql";
        // The indents are in twips: the text stands 720 (half an inch) in and the first line hangs
        // back by 360. The literal bullet and tab are what apply() recognises as a list mark when
        // this is read again.
        if (block.textList())
            body += "\\fi-360\\li720 \\bullet\\tab";
        // This space ends the last control word and is not part of the text.
        body += ' ';
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            const QTextCharFormat format = part.charFormat();
            const QFont font = format.font();
            // pointSizeF() is -1 for a font set in pixels. No size is written then.
            const double points =
                format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
            body += QString("{\\f%1").arg(fontIndex(font.family()));
            // \fs counts half points, so 10.5 points is written as 21.
            if (points > 0)
                body += QString("\\fs%1").arg(std::lround(points * 2));
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                body += QString("\\cf%1").arg(colourIndex(format.foreground().color()));
            if (font.bold())
                body += "\\b";
            if (font.italic())
                body += "\\i";
            if (font.underline())
                body += "\\ul";
            // A line break inside a paragraph is a line separator in Qt. It becomes '\n', which
            // rtfEscaped() writes as a paragraph end, and that is turned into \line so that the
            // paragraph does not split.
            QString text = part.text();
            text.replace(QChar::LineSeparator, '\n');
            body += ' ' + rtfEscaped(text).replace("\\par ", "\\line ") + '}';
        }
        body += "\\par\n";
    }

    QString head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i)
        head += QString("{\\f%1 %2;}").arg(i).arg(rtfEscaped(fonts[i]));
    // The lone semicolon is entry 0, the reader's automatic colour, which colourIndex() leaves
    // free.
    head += "}{\\colortbl;";
    for (const QColor& colour : colours)
        head += QString("\\red%1\\green%2\\blue%3;").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    head += "}\n";
    return (head + body + "}").toLatin1();
}

namespace {

/// Reads rich text as a stream of groups, control words and text.
class RtfReader {
public:
    /// `halfPoints` is the size of text that states none; 0 leaves it to whatever the text stands in.
    RtfReader(QTextDocument& document, const QByteArray& rtf, int halfPoints = 24)
        : rtf_(rtf), cursor_(&document), halfPoints_(halfPoints)
    {
    }

    // Replaces whatever the document held. Unbalanced braces are tolerated in both directions:
    // groups left open simply end with the data, and endGroup() keeps the bottom state.
    void read()
    {
        cursor_.document()->clear();
        cursor_.movePosition(QTextCursor::Start);
        // The bottom state is there before the first byte, so states_.back() is valid for text
        // outside a group too.
        states_.push_back({.halfPoints = halfPoints_});
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_];
            if (c == '{') {
                ++at_;
                // A group starts as a copy of the one around it; what changes inside is forgotten
                // when it closes.
                states_.push_back(states_.back());
            } else if (c == '}') {
                ++at_;
                endGroup();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks only lay out the file; a paragraph ends at \par.
                ++at_;
            } else {
                ++at_;
                text(QChar::fromLatin1(c));
            }
        }
        // Text after the last \par has nothing else to push it into the document.
        flushPending();
    }

private:
    enum class Table { None, Fonts, Colours };
    // What a closing brace undoes. Alignment and the bullet mark are kept in the reader instead,
    // so they outlast the group in which they were set.
    struct State {
        bool skip = false;
        Table table = Table::None;
        int font = 0;
        int halfPoints = 24;
        int colour = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };

    // A font's name is complete only when its group closes: for {\f1 Arial;} the letters "Arial;"
    // have gathered, and "Arial" is stored under 1.
    void endGroup()
    {
        const State ended = states_.back();
        if (ended.table == Table::Fonts && !fontName_.isEmpty()) {
            fonts_[fontNumber_] = fontName_.trimmed().remove(';');
            fontName_.clear();
        }
        if (states_.size() > 1)
            states_.pop_back();
    }

    // Starts on the backslash and leaves at_ behind the whole word, with its number and the one
    // space that may end it.
    void controlWord()
    {
        ++at_;
        if (at_ >= rtf_.size())
            return;
        const char c = rtf_[at_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            // Two hex digits give one letter: \'e9 is 0xE9, an e with an acute accent. The length
            // check keeps a cut-off escape from reading past the end.
            if (c == '\'' && at_ + 2 <= rtf_.size()) {
                text(QChar(rtf_.mid(at_, 2).toInt(nullptr, 16)));
                at_ += 2;
            } else if (c == '*') {
                // \* marks a group that a reader may ignore if it does not know it. Groups nested
                // in it inherit the flag.
                states_.back().skip = true;
            } else if (c == '\\' || c == '{' || c == '}') {
                text(QChar::fromLatin1(c));
            } else if (c == '~') {
                text(QChar(0xA0));
            }
            return;
        }
        QByteArray word;
        while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[at_])))
            word += rtf_[at_++];
        QByteArray digits;
        if (at_ < rtf_.size() && (rtf_[at_] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[at_])))) {
            digits += rtf_[at_++];
            while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_])))
                digits += rtf_[at_++];
        }
        // One space belongs to the control word; a second one is text.
        if (at_ < rtf_.size() && rtf_[at_] == ' ')
            ++at_;
        // Tells \b, which switches on, from \b0, which switches off, as toInt() gives 0 for both.
        const bool hasNumber = !digits.isEmpty();
        const int number = digits.toInt();
        apply(word, hasNumber, number);
    }

    // Words not listed here have no effect. Skipped groups and tables are tested first, because
    // inside the colour table the words that follow must not act as formatting.
    void apply(const QByteArray& word, bool hasNumber, int number)
    {
        State& state = states_.back();
        static const std::set<QByteArray> skipped{"info",      "stylesheet", "pict",      "header",
                                                  "footer",    "pntext",     "listtable", "listoverridetable",
                                                  "generator", "object"};
        // \pntext holds a ready-made bullet or number for simple readers. Its text is dropped and
        // the paragraph is made a list item instead.
        if (skipped.contains(word)) {
            state.skip = true;
            if (word == "pntext")
                bullet_ = true;
        } else if (word == "fonttbl") {
            state.table = Table::Fonts;
        } else if (word == "colortbl") {
            state.table = Table::Colours;
            // Entry 0 is a placeholder for the automatic colour, so that \cf1 finds the first
            // colour stated.
            colours_.push_back(QColor());
        } else if (state.table == Table::Colours) {
            // Red and green wait until blue completes the entry: \red255\green0\blue0 is added as
            // one colour when \blue arrives.
            if (word == "red")
                red_ = number;
            else if (word == "green")
                green_ = number;
            else if (word == "blue")
                colours_.push_back(QColor(red_, green_, number));
        } else if (word == "f") {
            // In the font table \f says which font is being named; elsewhere it picks one.
            if (state.table == Table::Fonts)
                fontNumber_ = number;
            else
                state.font = number;
        } else if (word == "fs") {
            state.halfPoints = number;
        } else if (word == "cf") {
            state.colour = number;
        } else if (word == "b" || word == "i" || word == "ul" || word == "ulnone") {
            const bool on = word != "ulnone" && (!hasNumber || number != 0);
            (word == "b" ? state.bold : word == "i" ? state.italic : state.underline) = on;
        } else if (word == "plain") {
            state.bold = state.italic = state.underline = false;
        } else if (word == "pard") {
            align_ = Qt::AlignLeft;
        } else if (word == "qc" || word == "qr" || word == "qj" || word == "ql") {
            align_ = word == "qc"   ? Qt::AlignHCenter
                     : word == "qr" ? Qt::AlignRight
                     : word == "qj" ? Qt::AlignJustify
                                    : Qt::AlignLeft;
        } else if (word == "bullet") {
            // At the start of a paragraph a bullet is the list mark; further on it is an ordinary
            // letter.
            if (pending_.isEmpty() && blockEmpty())
                bullet_ = true;
            else
                text(QChar(0x2022));
        } else if (word == "tab") {
            // The tab right after a list mark belongs to the mark, so it is dropped.
            if (!(bullet_ && blockEmpty() && pending_.isEmpty()))
                text('\t');
        } else if (word == "line") {
            text(QChar::LineSeparator);
        } else if (word == "par") {
            endParagraph();
        } else if (word == "u") {
            // Numbers above 32767 are written as negative ones: U+FB01 stands as -1279 and becomes
            // 64257 again.
            text(QChar(char16_t(qint16(number))));
            if (at_ < rtf_.size() && rtf_[at_] != '\\' && rtf_[at_] != '{' && rtf_[at_] != '}')
                ++at_; // the stand-in for readers without Unicode
        }
    }

    // A block's length counts its closing separator, so an empty one has length 1. Letters still
    // in pending_ are not counted, which is why callers test that as well.
    [[nodiscard]] bool blockEmpty() const { return cursor_.block().length() <= 1; }

    void text(QChar letter)
    {
        const State& state = states_.back();
        if (state.skip)
            return;
        if (state.table == Table::Fonts) {
            fontName_ += letter;
            return;
        }
        if (state.table == Table::Colours)
            return;
        QTextCharFormat format;
        // A number the font table did not define leaves the family unset.
        if (const auto font = fonts_.find(state.font); font != fonts_.end())
            format.setFontFamilies({font->second});
        if (state.halfPoints > 0)
            format.setFontPointSize(state.halfPoints / 2.0);
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.italic);
        format.setFontUnderline(state.underline);
        if (state.colour > 0 && size_t(state.colour) < colours_.size())
            format.setForeground(colours_[size_t(state.colour)]);
        // The flush comes before the new format is stored, as the gathered letters belong to the
        // old one.
        if (format != pendingFormat_)
            flushPending();
        pendingFormat_ = format;
        pending_ += letter;
    }

    void flushPending()
    {
        if (pending_.isEmpty())
            return;
        shapeBlock();
        cursor_.insertText(pending_, pendingFormat_);
        pending_.clear();
    }

    // May run several times for one paragraph: alignment is simply set again, and a block already
    // in a list is not added twice.
    void shapeBlock()
    {
        QTextBlockFormat block = cursor_.blockFormat();
        block.setAlignment(align_);
        cursor_.setBlockFormat(block);
        if (bullet_ && !cursor_.currentList()) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDisc);
            // Neighbouring bullets share one list; the first after a plain paragraph starts a new
            // one.
            if (previousList_ && previousBullet_)
                previousList_->add(cursor_.block());
            else
                previousList_ = cursor_.createList(list);
        }
    }

    // Shapes the block even when it has no text, so empty paragraphs keep their alignment. The
    // next block starts from a blank format and leaves the list, while align_ holds until the next
    // \pard or alignment word.
    void endParagraph()
    {
        flushPending();
        shapeBlock();
        previousBullet_ = bullet_;
        if (!bullet_)
            previousList_ = nullptr;
        cursor_.insertBlock(QTextBlockFormat(), pendingFormat_);
        bullet_ = false;
    }

    QByteArray rtf_;
    qsizetype at_ = 0;
    QTextCursor cursor_;
    int halfPoints_;
    std::vector<State> states_;
    std::map<int, QString> fonts_;
    int fontNumber_ = 0;
    QString fontName_;
    std::vector<QColor> colours_;
    int red_ = 0;
    int green_ = 0;
    Qt::Alignment align_ = Qt::AlignLeft;
    bool bullet_ = false;
    bool previousBullet_ = false;
    // Owned by the document, not by the reader.
    QTextList* previousList_ = nullptr;
    QString pending_;
    QTextCharFormat pendingFormat_;
};

} // namespace

void readRtfInto(QTextDocument& document, const QByteArray& rtf)
{
    RtfReader(document, rtf).read();
}

QString htmlOfRtf(const QByteArray& rtf)
{
    QTextDocument document;
    RtfReader(document, rtf, 0).read();
    // The paragraphs alone: the page's own font and margins stay the letter's.
    const QString html = document.toHtml();
    // Qt puts the document's font into the body tag's style, so the cut begins after that tag's
    // own closing bracket.
    const qsizetype body = html.indexOf('>', html.indexOf("<body"));
    const qsizetype end = html.lastIndexOf("</body>");
    return body < 0 || end < body ? QString() : html.mid(body + 1, end - body - 1);
}

QString plainTextOfRtf(const QByteArray& rtf)
{
    QTextDocument document;
    readRtfInto(document, rtf);
    // A leading bullet has become list formatting rather than text, so it does not show here.
    return document.toPlainText();
}

} // namespace velkor
