/*
 * Chooses the kind of document for a report and brings its pages to paper or PDF. Both ways go
 * through print, which scales the device to 96ths of an inch and calls the subclass's paintPage
 * for each page.
 */
#include "print/document.h"

#include "base/error.h"
#include "base/files.h"
#include "print/letters.h"
#include "print/listing.h"
#include "print/wording.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace velkor {

std::unique_ptr<Document> Document::of(Report report, const Folders& folders)
{
    Layout layout = Layout::load(report.layout, folders);
    if (layout.kind == Layout::Kind::Listing)
        return std::make_unique<Listing>(std::move(layout), std::move(report));
    return std::make_unique<Letters>(std::move(layout), std::move(report));
}

// The title is filled from the members, not the parameters, which have been moved from by then;
// layout_ and report_ must stay declared before title_.
Document::Document(Layout layout, Report report)
    : layout_(std::move(layout)), report_(std::move(report)),
      title_(fillWording(layout_.title, layout_, report_, -1).trimmed())
{
}

QSizeF Document::pageSize() const
{
    // Upright this is 816 by 1056 units.
    const QSizeF upright = QSizeF(8.5, 11) * unitsPerInch;
    return layout_.landscape ? upright.transposed() : upright;
}

QRectF Document::printableArea(double marginInches) const
{
    // A margin of 0.5 inch takes 48 units off each side, leaving 720 by 960 of an upright page.
    return QRectF({}, pageSize()) - QMarginsF(1, 1, 1, 1) * marginInches * unitsPerInch;
}

QFont Document::typeface(int size, bool bold)
{
    QFont font(QStringList{"Arial", "Liberation Sans"});
    font.setPixelSize(size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting); // so that screen, paper and PDF break lines alike
    return font;
}

void Document::print(QPagedPaintDevice& device, int firstPage, int lastPage) const
{
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageOrientation(layout_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins({});
    QPainter painter;
    bool printing = painter.begin(&device);
    // A device of 1200 dots per inch gives a scale of 12.5.
    const double scale = double(device.logicalDpiX()) / unitsPerInch;
    for (int page = firstPage; printing && page <= lastPage; ++page) {
        // Set anew for each page, so that no transform left by paintPage carries over.
        painter.setTransform(QTransform::fromScale(scale, scale));
        paintPage(painter, page - 1);
        // No new page follows the last one, which would come out as a blank sheet.
        printing = page == lastPage || device.newPage();
    }
    if (!printing || !painter.end())
        throw Error(ErrorCode::File, QString("\"%1\" could not be printed.").arg(title_));
}

void Document::saveAsPdf(const QString& path) const
{
    // The PDF is built in memory, so a failed print throws before the file at the path is touched.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    writer.setTitle(title_);
    print(writer, 1, pageCount());
    writeFile(path, bytes.data());
}

} // namespace velkor
