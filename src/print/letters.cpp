#include "print/letters.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace velkor {
namespace {

constexpr double letterMarginInches = 0.9;
constexpr double sheetMarginInches = 0.4;
constexpr double labelPadding = 12;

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

} // namespace

Letters::Letters(Layout layout, Report report)
    : Document(std::move(layout), std::move(report)), body_(layout_.body, layout_)
{
    // Labels need no measuring; composing the first finds a faulty layout before the preview opens.
    const int rows = int(report_.table.rows.size());
    for (int row = 0; row < (isLabels() ? std::min(rows, 1) : rows); ++row)
        firstPages_.push_back(firstPages_.back() + compose(row, printableArea(letterMarginInches).size())->pageCount());
}

int Letters::pageCount() const
{
    const int perSheet = layout_.across * layout_.down;
    return std::max(1, isLabels() ? (int(report_.table.rows.size()) + perSheet - 1) / perSheet : firstPages_.back());
}

std::unique_ptr<QTextDocument> Letters::compose(int row, QSizeF room) const
{
    auto text = std::make_unique<QTextDocument>();
    text->setDefaultFont(typeface(isLabels() ? 12 : 14));
    text->setUseDesignMetrics(true);
    text->setDocumentMargin(0);
    text->setHtml(body_.fill(report_, row, Markup::Html));
    text->setPageSize(room);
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
