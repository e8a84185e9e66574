#pragma once

#include "print/document.h"

namespace velkor {

/// Columns, groups and totals under a repeated page head. Every band is one line high, so paging is only counting.
class Listing : public Document {
public:
    Listing(Layout layout, Report report);

    [[nodiscard]] int pageCount() const override { return int(pageStarts_.size()); }
    void paintPage(QPainter& painter, int page) const override;

private:
    struct Band {
        enum Kind { Heading, Detail, Totals } kind;
        int row;
        const QString* caption = nullptr;
        int first = -1; ///< the first row of the group that a totals band closes
        std::vector<Value> totals;
        bool continued = false; ///< a group's heading again at the top of a page that its rows go on to
    };

    [[nodiscard]] int placeOf(const QString& field) const;
    [[nodiscard]] Value shown(int row, size_t column) const;
    void layOutBands();
    void add(Band band, bool onNewPage = false);
    [[nodiscard]] double headHeight() const;
    [[nodiscard]] QRectF cell(const QRectF& line, size_t column) const;
    void paintHead(QPainter& painter, int page) const;
    void paintBand(QPainter& painter, const Band& band, const QRectF& line) const;

    QString office_;
    QStringList parameters_;
    std::vector<int> places_;     ///< of the layout's columns in the report's table
    std::vector<int> lessPlaces_; ///< of the fields subtracted from them, or -1
    std::vector<Band> bands_;
    std::vector<size_t> pageStarts_{0};
};

} // namespace velkor
