#pragma once

#include "print/layout.h"
#include "print/report.h"

#include <QFont>
#include <QRectF>

class QPagedPaintDevice;
class QPainter;

namespace velkor {

/// A report laid out on letter-size pages, measured in 96ths of an inch. A page is painted only when asked for.
class Document {
public:
    static constexpr int unitsPerInch = 96;

    [[nodiscard]] static std::unique_ptr<Document> of(Report report, const Folders& folders);
    virtual ~Document() = default;

    [[nodiscard]] virtual int pageCount() const = 0;
    /// Pages count from 0.
    virtual void paintPage(QPainter& painter, int page) const = 0;

    [[nodiscard]] const QString& layoutName() const { return layout_.name; }
    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] QSizeF pageSize() const;

    /// Pages count from 1 here, as in a printer prompt.
    void print(QPagedPaintDevice& device, int firstPage, int lastPage) const;
    void saveAsPdf(const QString& path) const;

protected:
    Document(Layout layout, Report report);

    [[nodiscard]] QRectF printableArea(double marginInches) const;
    [[nodiscard]] static QFont typeface(int size, bool bold = false);

    Layout layout_;
    Report report_;

private:
    QString title_;
};

} // namespace velkor
