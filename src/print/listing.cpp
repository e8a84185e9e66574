/*
 * Lays a report's rows out as one-line bands and paints them page by page. The constructor does
 * the planning: it drops unwanted columns, finds each field's place in the table, and records
 * headings, runs of rows and totals together with the band at which each page starts. Painting
 * only reads that plan, so pages can be painted in any order. Group and grand totals are summed
 * from the rows each time their line is painted.
 */
#include "print/listing.h"

#include "base/error.h"
#include "print/wording.h"

#include <QPainter>

#include <numeric>

namespace velkor {
namespace {

constexpr double marginInches = 0.6;
constexpr double lineHeight = 18;
constexpr double titleHeight = 50;
constexpr double columnHeadHeight = 32;
constexpr double cellPadding = 4;
constexpr int textSize = 11;
constexpr QColor shade(0xEC, 0xEF, 0xF3);

/// A text too wide for its place is set smaller, never cut: an amount must not lose a digit.
void drawFitted(QPainter& painter, const QRectF& place, const QString& text, bool rightAligned = false)
{
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    const double scale = width > place.width() ? place.width() / width : 1;
    painter.save();
    painter.translate(place.topLeft());
    painter.scale(scale, scale);
    // The painter multiplies the rectangle by the scale, so it is divided by it first. A text 120
    // wide in a place of 60 by 18 gets scale 0.5 and a rectangle of 120 by 36, which lands exactly
    // on the place.
    painter.drawText(QRectF({}, place.size() / scale),
                     int(Qt::AlignVCenter | (rightAligned ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextSingleLine
                         | Qt::TextDontClip,
                     text);
    painter.restore();
}

/// A column heading wraps at its words and, where a word is still wider than its column or the lines taller than the
/// head, is set smaller: a heading is never cut.
void drawHeading(QPainter& painter, const QRectF& place, const QString& text, bool rightAligned)
{
    const int flags = int(Qt::AlignVCenter | (rightAligned ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextWordWrap;
    const QFontMetricsF metrics(painter.font());
    double scale = 1;
    // Each step wraps the text anew, since a smaller scale leaves more room for words on a line.
    // After 40 steps the scale is about 0.13 and the heading is drawn at that size even if it
    // still does not fit.
    for (int tries = 0; tries < 40; ++tries, scale *= 0.95) {
        const QRectF room({}, place.size() / scale);
        const QRectF needed = metrics.boundingRect(room, flags, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
    }
    painter.save();
    painter.translate(place.topLeft());
    painter.scale(scale, scale);
    painter.drawText(QRectF({}, place.size() / scale), flags | Qt::TextDontClip, text);
    painter.restore();
}

} // namespace

// The arguments have been moved into the base by the time office_ is filled, so the wording is
// read from layout_ and report_. Row -1 is passed for wording that belongs to the whole report.
Listing::Listing(Layout layout, Report report)
    : Document(std::move(layout), std::move(report)), office_(fillWording(layout_.office, layout_, report_, -1))
{
    // Columns go before their places are looked up, so that places_ and lessPlaces_ keep the same
    // indices as layout_.columns. A value that was given but is empty drops the column; a name
    // that was not given is an error.
    std::erase_if(layout_.columns, [&](const Layout::Column& column) {
        if (column.when.isEmpty())
            return false;
        const auto named = report_.values.find(column.when);
        if (named == report_.values.end())
            throw Error(ErrorCode::Layout,
                        QString("The layout %1 names \"%2\", which it was not given.").arg(layout_.name, column.when));
        return named->second.isEmpty();
    });
    // Blank lines are left out and take no height. This has to come before layOutBands, as
    // headHeight counts these lines to find the room left for rows.
    for (const QString& wording : layout_.parameters) {
        if (const QString line = fillWording(wording, layout_, report_, -1).trimmed(); !line.isEmpty())
            parameters_ << line;
    }
    for (const Layout::Column& column : layout_.columns) {
        places_.push_back(placeOf(column.field));
        lessPlaces_.push_back(column.less.isEmpty() ? -1 : placeOf(column.less));
    }
    layOutBands();

    // A caption that names an unknown value fails now, not when its page comes into view.
    for (const Layout::Group& group : layout_.groups) {
        // Heading and footer are joined only to try both in one call, with row 0 as the current
        // row and as the group's first. The result is thrown away.
        if (!report_.table.rows.empty())
            (void)fillWording(group.heading + group.footer, layout_, report_, 0, Markup::Plain, 0);
    }
    (void)fillWording(layout_.total, layout_, report_, -1);
}

// Throws for an unknown field, so the places it returns are used elsewhere without a further
// check.
int Listing::placeOf(const QString& field) const
{
    const qsizetype place = report_.table.columns.indexOf(field);
    if (place < 0)
        throw Error(ErrorCode::Layout,
                    QString("The layout %1 names \"%2\", which it was not given.").arg(layout_.name, field));
    return int(place);
}

// The subtraction comes first, and words are then looked up by the text of the result. totalsOf
// adds up these same values, so a column with a less field totals its differences.
Value Listing::shown(int row, size_t column) const
{
    const std::vector<Value>& values = report_.table.rows[row];
    const Value value =
        lessPlaces_[column] < 0 ? values[places_[column]] : values[places_[column]].minus(values[lessPlaces_[column]]);
    const auto& words = layout_.columns[column].words;
    if (words.empty())
        return value; // most columns print their values as they are, and need no text of them here
    if (const auto word = words.find(value.toString()); word != words.end())
        return word->second;
    return value;
}

void Listing::layOutBands()
{
    const auto& rows = report_.table.rows;
    const auto& groups = layout_.groups;
    std::vector<int> keys;
    std::ranges::transform(groups, std::back_inserter(keys), [&](const auto& group) { return placeOf(group.by); });

    // The outermost group that begins at a row; the end of the table counts as a beginning of all.
    const auto levelBeginningAt = [&](int row) -> size_t {
        if (row == 0 || row == std::ssize(rows))
            return 0;
        // With groups by town and year, the rows A 1, A 2, B 2 begin level 1 at the second row and
        // level 0 at the third, where the year starts again though it did not change. If no key
        // differs the result is groups.size(), and no group begins. Rows are taken as they come,
        // so a value that returns later opens a new group.
        return std::ranges::find_if(keys, [&](int key) { return rows[row][key] != rows[row - 1][key]; }) - keys.begin();
    };

    // The totals are summed only when their page is painted: laying out needs only where the groups end.
    std::vector<int> firsts(groups.size(), 0);
    for (int row = 0; row < std::ssize(rows); ++row) {
        const size_t beginning = levelBeginningAt(row);
        for (size_t level = beginning; level < groups.size(); ++level) {
            firsts[level] = row;
            // Only the outermost group that begins here can ask for a new page; otherwise nested
            // headings would each be pushed to a page of their own.
            add({.kind = Band::Heading, .row = row, .caption = &groups[level].heading},
                groups[level].newPage && level == beginning);
        }
        add({.kind = Band::Detail, .row = row});
        // Groups close from the innermost outwards, as far as the outermost one that begins at the
        // next row. After the last row that is level 0, so every group closes.
        for (size_t level = groups.size(); level-- > levelBeginningAt(row + 1);)
            add({.kind = Band::Totals, .row = row, .caption = &groups[level].footer, .first = firsts[level]});
    }
    // Totals of nothing would be a line of blanks under the headings.
    if (!rows.empty())
        add({.kind = Band::Totals, .row = -1, .caption = &layout_.total});
}

std::vector<Value> Listing::totalsOf(const Band& band) const
{
    // A group's totals are of its rows, the grand totals of every row.
    const bool grand = band.row < 0;
    // A group's band holds its last row, which belongs to the sum: first 3 and row 7 add up rows 3
    // to 7, with end at 8.
    const int end = grand ? int(report_.table.rows.size()) : band.row + 1;
    std::vector<Value> totals(places_.size());
    for (int row = grand ? 0 : band.first; row < end; ++row) {
        for (size_t column = 0; column < places_.size(); ++column) {
            if (layout_.columns[column].total)
                totals[column] = totals[column].plus(shown(row, column));
        }
    }
    return totals;
}

void Listing::add(Band band, bool onNewPage)
{
    // The fraction of a line is dropped: 578 units of room at 18 a line give 32 lines. The minimum
    // of 3 leaves room for a heading and its row even under a very tall head.
    const auto linesPerPage = size_t(std::max(3.0, (printableArea(marginInches).height() - headHeight()) / lineHeight));
    const bool printed = !band.caption || !band.caption->isEmpty();
    const size_t needed = band.kind == Band::Heading ? 2 : 1; // a heading stays with its first row
    // With 32 lines to a page and 31 used, a row still fits but a heading moves on. A group that
    // asks for a new page gets it even if its heading is empty and prints nothing, but a page
    // without lines is not left behind.
    if (linesOnPage_ > 0 && (onNewPage || (printed && linesOnPage_ + needed > linesPerPage))) {
        pageStarts_.push_back(bands_.size());
        linesOnPage_ = 0;
        for (const Layout::Group& group : layout_.groups) {
            // Rows and group totals carried over get their groups' headings again. A heading opens
            // a group itself, and the grand totals, with row -1, belong to none.
            if (band.kind != Band::Heading && band.row >= 0 && !group.heading.isEmpty()) {
                bands_.push_back(
                    {.kind = Band::Heading, .continued = true, .row = band.row, .caption = &group.heading});
                ++linesOnPage_;
            }
        }
    }
    if (!printed)
        return;
    ++linesOnPage_;
    // A row that follows the row before it on the same page lengthens that row's run.
    if (band.kind == Band::Detail && bands_.size() > pageStarts_.back() && bands_.back().kind == Band::Detail
        && bands_.back().row + bands_.back().rows == band.row) {
        // A run from row 5 with 3 rows is lengthened by row 8. The line was already counted above,
        // since each row takes one whether or not it makes a new band.
        ++bands_.back().rows;
        return;
    }
    bands_.push_back(band);
}

// paintHead moves down by these same amounts, so the two must change together. Two parameter lines
// give 50 + 36 + 4 + 32 = 122.
double Listing::headHeight() const
{
    return titleHeight + double(parameters_.size()) * lineHeight + cellPadding + columnHeadHeight;
}

QRectF Listing::cell(const QRectF& line, size_t column) const
{
    const auto widthBefore = [&](size_t end) {
        return std::accumulate(layout_.columns.begin(), layout_.columns.begin() + qsizetype(end), 0.0,
                               [](double sum, const Layout::Column& each) { return sum + each.width; });
    };
    // Widths are shares of the line: 10, 20 and 10 on a line of 400 make a unit of 10, so the
    // second column starts at 100 and is 200 wide, less the padding of 4 on either side.
    const double unit = line.width() / widthBefore(places_.size());
    return {line.left() + widthBefore(column) * unit + cellPadding, line.top(),
            layout_.columns[column].width * unit - 2 * cellPadding, line.height()};
}

void Listing::paintPage(QPainter& painter, int page) const
{
    painter.setPen(QPen(Qt::black, 0.6));
    paintHead(painter, page);
    const QRectF area = printableArea(marginInches);
    QRectF line(area.left(), area.top() + headHeight(), area.width(), lineHeight);
    const size_t end = page + 1 < pageCount() ? pageStarts_[page + 1] : bands_.size();
    for (size_t band = pageStarts_[page]; band < end; ++band) {
        // The grand totals band has row -1 and one line, so it passes through once and hands -1 on
        // to its caption.
        for (int row = bands_[band].row; row < bands_[band].row + bands_[band].rows;
             ++row, line.translate(0, lineHeight))
            paintLine(painter, bands_[band], row, line);
    }
}

void Listing::paintHead(QPainter& painter, int page) const
{
    QRectF line = printableArea(marginInches);
    line.setHeight(lineHeight);
    painter.setFont(typeface(textSize));
    drawFitted(painter, line, QString("Page %1 of %2").arg(page + 1).arg(pageCount()), true);
    // The office's line stops an inch short of the right edge, to leave room for the page number
    // on the same line.
    drawFitted(painter, line.adjusted(0, 0, -unitsPerInch, 0), office_);
    painter.setFont(typeface(19, true));
    drawFitted(painter, line.translated(0, lineHeight + cellPadding), title());

    line.translate(0, titleHeight);
    painter.setFont(typeface(textSize + 1));
    for (const QString& parameter : parameters_) {
        drawFitted(painter, line, parameter);
        line.translate(0, lineHeight);
    }

    line.translate(0, cellPadding);
    line.setHeight(columnHeadHeight - 2);
    painter.fillRect(line, shade);
    painter.drawLine(line.bottomLeft(), line.bottomRight());
    painter.setFont(typeface(textSize, true));
    for (size_t column = 0; column < places_.size(); ++column) {
        // The first row alone decides whether a heading is set to the right, over a column of
        // numbers.
        const bool numbers = !report_.table.rows.empty() && report_.table.rows.front()[places_[column]].isNumber();
        drawHeading(painter, cell(line, column), layout_.columns[column].heading, numbers);
    }
}

void Listing::paintLine(QPainter& painter, const Band& band, int row, const QRectF& line) const
{
    painter.setFont(typeface(textSize, band.kind != Band::Detail));
    QRectF captionPlace = line.adjusted(cellPadding, 0, 0, 0);
    if (band.kind == Band::Totals)
        painter.drawLine(line.topLeft(), line.topRight());
    // Summed once before the loop, as totalsOf goes through all the band's rows for every column
    // at once.
    const std::vector<Value> totals = band.kind == Band::Totals ? totalsOf(band) : std::vector<Value>();
    for (size_t column = 0; column < places_.size() && band.kind != Band::Heading; ++column) {
        const Value value = band.kind == Band::Detail ? shown(row, column) : totals[column];
        drawFitted(painter, cell(line, column), value.toString(), value.isNumber());
        // The caption ends where the first number after column 0 begins, and is set smaller if it
        // needs more. Column 0 is passed over because the caption starts there and would have no
        // room left.
        if (value.isNumber() && column > 0)
            captionPlace.setRight(std::min(captionPlace.right(), cell(line, column).left()));
    }
    // A group's totals caption is filled from the last row of the group, with its first row passed
    // beside it.
    if (band.caption)
        drawFitted(painter, captionPlace,
                   fillWording(*band.caption, layout_, report_, row, Markup::Plain, band.first)
                       + (band.continued ? " (continued)" : ""));
}

} // namespace velkor
