#pragma once

#include "base/value.h"
#include "forms/main_window.h"

#include <QTableView>

namespace velkor {

/// How a grid column looks and behaves, whatever the rows are.
struct GridHeading {
    QString caption;
    Value::Kind kind = Value::Kind::Text;
    int width = 0; ///< in pixels; 0 shares the spare room
    bool total = false;
    bool editable = false;
};

/// The row a table of this many rows opens on, so that its last fifteen are in view: the first when it has fewer.
[[nodiscard]] constexpr int lastFifteen(int count)
{
    return count > 15 ? count - 15 : 0;
}

/// The widget behind Grid<Row>: everything that does not depend on the type of the rows.
class GridView : public QTableView {
public:
    void onCurrentChanged(Handler handler) { currentChanged_ = std::move(handler); }
    /// Enter or a double click on a row.
    void onChosen(Handler handler) { chosen_ = std::move(handler); }

    /// -1 when the grid is empty.
    [[nodiscard]] int currentRow() const { return currentIndex().row(); }
    void goTo(int row);
    /// An editable column's cells are edited in a drop-down list of these, which also takes a typed text.
    void offerChoices(int column, const QStringList& choices);

    /// The sum of a column over the rows in the grid.
    [[nodiscard]] Value total(int column) const;
    /// What the row of totals says in its first column, unless that column is totalled.
    void setTotalsCaption(const QString& caption) { totalsCaption_ = caption; }

protected:
    enum class End { Top, Bottom };

    explicit GridView(std::vector<GridHeading> headings);

    [[nodiscard]] virtual int rowsHeld() const = 0;
    [[nodiscard]] virtual Value cell(int row, int column) const = 0;
    virtual void changeCell(int row, int column, const Value& value) = 0;
    [[nodiscard]] virtual QColor colourOf(int row) const = 0;
    [[nodiscard]] virtual bool isMarkedDeleted(int row) const = 0;
    /// Of a grid over a whole table: reads one more page at an end, or the page at that end of the table.
    virtual void fetch(End end) = 0;
    virtual void jump(End end) = 0;

    void replaceRows(const Handler& change, int current);
    void insertRows(int at, int count, const Handler& change);

    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    QString totalsCaption_ = "Total";
    class Model;
    class Totals;

    void notify(const Handler& handler);
    void fitFigures();
    void fillWidth();

    std::vector<GridHeading> headings_;
    Model* model_;
    QWidget* totals_ = nullptr;
    Handler currentChanged_;
    Handler chosen_;
    bool changing_ = false;
};

} // namespace velkor
