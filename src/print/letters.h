#pragma once

#include "print/document.h"
#include "print/wording.h"

class QTextDocument;

namespace velkor {

/// One letter per row of the table, each starting on a new page; or one label per row, several to a sheet.
class Letters : public Document {
public:
    Letters(Layout layout, Report report);

    [[nodiscard]] int pageCount() const override;
    void paintPage(QPainter& painter, int page) const override;

private:
    [[nodiscard]] bool isLabels() const { return layout_.kind == Layout::Kind::Labels; }
    [[nodiscard]] QFont textFont() const { return typeface(isLabels() ? 12 : 14); }
    [[nodiscard]] std::unique_ptr<QTextDocument> compose(int row, QSizeF room) const;
    void paintLabels(QPainter& painter, int page) const;

    Wording body_;
    std::vector<int> firstPages_{0}; ///< of each letter, and then the number of pages
};

} // namespace velkor
