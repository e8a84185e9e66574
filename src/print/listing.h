#pragma once

#include "print/document.h"

namespace velkor {

/// Columns, groups and totals under a repeated page head. Every line is one line high, so paging is only counting.
class Listing : public Document {
public:
    Listing(Layout layout, Report report);

    [[nodiscard]] int pageCount() const override { return int(pageStarts_.size()); }
    void paintPage(QPainter& painter, int page) const override;

private:
    /// A heading, a group's totals, or a run of rows printed one after another on one page: a report of many rows
    /// is laid out in a few bands, not one for each row.
    struct Band {
        enum Kind : std::uint8_t { Heading, Detail, Totals } kind;
        bool continued = false; ///< a group's heading again at the top of a page that its rows go on to
        int row;                ///< the first row of a run
        int rows = 1;           ///< in a run; any other band is one line
        const QString* caption = nullptr;
        int first = -1; ///< the first row of the group that a totals band closes
    };

    [[nodiscard]] int placeOf(const QString& field) const;
    [[nodiscard]] Value shown(int row, size_t column) const;
    void layOutBands();
    void add(Band band, bool onNewPage = false);
    [[nodiscard]] std::vector<Value> totalsOf(const Band& band) const;
    [[nodiscard]] double headHeight() const;
    [[nodiscard]] QRectF cell(const QRectF& line, size_t column) const;
    void paintHead(QPainter& painter, int page) const;
    void paintLine(QPainter& painter, const Band& band, int row, const QRectF& line) const;

    QString office_;
    QStringList parameters_;
    std::vector<int> places_;     ///< of the layout's columns in the report's table
    std::vector<int> lessPlaces_; ///< of the fields subtracted from them, or -1
    std::vector<Band> bands_;
    std::vector<size_t> pageStarts_{0};
    size_t linesOnPage_ = 0; ///< of the last page, while the bands are laid out
};

} // namespace velkor
