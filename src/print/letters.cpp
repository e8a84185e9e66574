#include "print/letters.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <optional>

namespace velkor {
namespace {

constexpr double letterMarginInches = 0.9;
constexpr double sheetMarginInches = 0.4;
constexpr double labelPadding = 12;

/// Readies a document for a letter's or a label's text, as it is both counted and painted.
void setUp(QTextDocument& text, const QFont& font, QSizeF room)
{
    text.setDefaultFont(font);
    text.setUseDesignMetrics(true);
    text.setDocumentMargin(0);
    text.setPageSize(room);
}

/// Paints the part of the text that begins `from` its top into a place on the page.
void paintText(QPainter& painter, QTextDocument& text, const QRectF& place, double from)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF({0, from}, place.size());
    painter.save();
    painter.translate(place.left(), place.top() - from);
    painter.setClipRect(context.clip, Qt::IntersectClip);
    text.documentLayout()->draw(&painter, context);
    painter.restore();
}

/// The name of the tag that begins at `at`, lower-cased, with its slash if it ends an element; or none.
QString tagName(const QString& html, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < html.size() && html[end] == '/')
        ++end;
    while (end < html.size() && html[end].isLetter())
        ++end;
    if (end == html.size() || !(html[end].isSpace() || html[end] == '/' || html[end] == '>'))
        return {};
    return html.sliced(at + 1, end - at - 1).toLower();
}

/// A letter's text split into its paragraphs, each with the space after it, where it is nothing but paragraphs, each
/// of text in inline tags that it closes itself; else none. Each such paragraph makes a block of its own.
std::optional<QStringList> paragraphsOf(const QString& html)
{
    static const QStringList inline_{"b", "i", "u", "s", "em", "strong", "span", "font", "sub", "sup"};
    QStringList paragraphs;
    qsizetype at = 0;
    while (at < html.size() && html[at].isSpace())
        ++at;
    for (qsizetype begun = at; at < html.size(); begun = at) {
        if (html[at] != '<' || tagName(html, at) != "p")
            return std::nullopt;
        QStringList open;
        bool text = false;
        for (;;) { // from the end of each tag to the next
            at = html.indexOf('>', at);
            const qsizetype next = at < 0 ? -1 : html.indexOf('<', at);
            if (next < 0)
                return std::nullopt;
            for (qsizetype c = at + 1; c < next && !text; ++c)
                text = !html[c].isSpace();
            at = next;
            const QString tag = tagName(html, at);
            if (tag == "/p")
                break;
            if (tag.startsWith('/') && !open.isEmpty() && open.back() == tag.mid(1))
                open.pop_back();
            else if (inline_.contains(tag))
                open << tag;
            else if (tag != "br")
                return std::nullopt;
        }
        if (!open.isEmpty() || !text) // an empty paragraph may make no block
            return std::nullopt;
        at += 4;
        while (at < html.size() && html[at].isSpace())
            ++at;
        paragraphs << html.sliced(begun, at - begun);
    }
    if (paragraphs.isEmpty())
        return std::nullopt;
    return paragraphs;
}

/// Counts the pages of letters one after another in one document. Where a letter is nothing but paragraphs, as
/// many as the letter before's, only the run of paragraphs that differ from that letter's is put in anew; the
/// document's layout then lays out those alone again, and moves the others with the lines they had.
class PageCounter {
public:
    PageCounter(const QFont& font, QSizeF room)
    {
        setUp(text_, font, room);
        text_.setUndoRedoEnabled(false);
    }

    [[nodiscard]] int pages(const QString& html)
    {
        std::optional<QStringList> paragraphs = paragraphsOf(html);
        if (!paragraphs || paragraphs->size() != last_.size())
            return whole(html, std::move(paragraphs));
        qsizetype first = 0;
        qsizetype end = paragraphs->size();
        while (first < end && (*paragraphs)[first] == last_[first])
            ++first;
        while (end > first && (*paragraphs)[end - 1] == last_[end - 1])
            --end;
        if (first < end) {
            // The paragraph after is read with them, as the space between two paragraphs belongs to the first.
            QTextDocument changed;
            changed.setDefaultFont(text_.defaultFont());
            changed.setHtml(paragraphs->mid(first, end - first + 1).join(QString()));
            QTextCursor taken(&changed);
            taken.setPosition(endOf(changed.findBlockByNumber(int(end - first - 1))), QTextCursor::KeepAnchor);

            QTextCursor replaced(text_.findBlockByNumber(int(first)));
            replaced.beginEditBlock(); // so that the layout follows once, when the paragraphs are in
            replaced.setPosition(endOf(text_.findBlockByNumber(int(end - 1))), QTextCursor::KeepAnchor);
            replaced.insertFragment(taken.selection());
            replaced.endEditBlock();
            if (text_.blockCount() != paragraphs->size())
                return whole(html, std::nullopt);
        }
        last_ = std::move(*paragraphs);
        return text_.pageCount();
    }

private:
    static int endOf(const QTextBlock& block) { return block.position() + block.length() - 1; }

    int whole(const QString& html, std::optional<QStringList> paragraphs)
    {
        text_.setHtml(html);
        last_ = paragraphs && text_.blockCount() == paragraphs->size() ? std::move(*paragraphs) : QStringList();
        return text_.pageCount();
    }

    QTextDocument text_;
    QStringList last_; ///< the paragraphs in the document, one to a block, or none
};

} // namespace

Letters::Letters(Layout layout, Report report)
    : Document(std::move(layout), std::move(report)), body_(layout_.body, layout_)
{
    // Labels need no measuring; composing the first finds a faulty layout before the preview opens.
    const int rows = int(report_.table.rows.size());
    if (isLabels()) {
        if (rows > 0)
            (void)compose(0, printableArea(letterMarginInches).size());
        return;
    }
    PageCounter counter(textFont(), printableArea(letterMarginInches).size());
    for (int row = 0; row < rows; ++row)
        firstPages_.push_back(firstPages_.back() + counter.pages(body_.fill(report_, row, Markup::Html)));
}

int Letters::pageCount() const
{
    const int perSheet = layout_.across * layout_.down;
    return std::max(1, isLabels() ? (int(report_.table.rows.size()) + perSheet - 1) / perSheet : firstPages_.back());
}

std::unique_ptr<QTextDocument> Letters::compose(int row, QSizeF room) const
{
    auto text = std::make_unique<QTextDocument>();
    setUp(*text, textFont(), room);
    text->setHtml(body_.fill(report_, row, Markup::Html));
    return text;
}

void Letters::paintPage(QPainter& painter, int page) const
{
    if (isLabels())
        return paintLabels(painter, page);
    if (report_.table.rows.empty())
        return;
    const int row = int(std::ranges::upper_bound(firstPages_, page) - firstPages_.begin()) - 1;
    const QRectF area = printableArea(letterMarginInches);
    paintText(painter, *compose(row, area.size()), area, (page - firstPages_[row]) * area.height());
}

void Letters::paintLabels(QPainter& painter, int page) const
{
    const QRectF sheet = printableArea(sheetMarginInches);
    const QSizeF size(sheet.width() / layout_.across, sheet.height() / layout_.down);
    const int perSheet = layout_.across * layout_.down;
    for (int place = 0; place < perSheet && page * perSheet + place < std::ssize(report_.table.rows); ++place) {
        const int line = place / layout_.across;
        const QRectF outline(sheet.topLeft() + QPointF(place % layout_.across * size.width(), line * size.height()),
                             size);
        const QRectF inside = outline - QMarginsF(1, 1, 1, 1) * labelPadding;
        if (!dynamic_cast<QPagedPaintDevice*>(painter.device())) { // the edges show on screen, not on the labels
            painter.setPen(QPen(Qt::gray, 0.5, Qt::DashLine));
            painter.drawRect(outline);
        }
        paintText(painter, *compose(page * perSheet + place, inside.size()), inside, 0);
    }
}

} // namespace velkor
