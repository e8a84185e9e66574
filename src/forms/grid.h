#pragma once

#include "forms/grid_view.h"
#include "store/pager.h"

namespace velkor {

/// A grid column: its caption, and the member or function that gives its cells. A logical shows as a check box.
template <class Row>
struct GridColumn {
    template <class Get>
    GridColumn(QString caption, const Get& getter, int width = 0)
        : heading{std::move(caption), Value(std::invoke(getter, Row())).kind(), width},
          get([getter](const Row& row) { return Value(std::invoke(getter, row)); })
    {
    }

    [[nodiscard]] GridColumn totalled() &&
    {
        heading.total = true;
        return std::move(*this);
    }

    /// Lets the person change the member in place.
    template <class T, class Owner>
    [[nodiscard]] static GridColumn editing(QString caption, T Owner::*member, int width = 0)
    {
        GridColumn made(std::move(caption), member, width);
        made.heading.editable = true;
        made.set = [member](Row& row, const Value& value) { row.*member = value.as<T>(); };
        return made;
    }

    GridHeading heading;
    std::function<Value(const Row&)> get;
    std::function<void(Row&, const Value&)> set;
};

/// Every stored column of the table under its own name, each wide enough to read, so that a grid of a table of many
/// columns scrolls sideways rather than squeeze them to a letter or two.
template <class Row>
[[nodiscard]] std::vector<GridColumn<Row>> storedColumns(const Table<Row>& table)
{
    std::vector<GridColumn<Row>> columns;
    for (const auto& each : table.bound()) {
        const ColumnType& type = each.column.type;
        const int width = type.kind == Value::Kind::Text ? std::clamp(type.width * 8, 100, 240) : 110;
        columns.emplace_back(
            each.column.name, [get = each.get](const Row& row) { return get(row); }, width);
    }
    return columns;
}

/// A table of rows on a screen: either a vector, or a whole stored table that is read as it is scrolled to.
template <class Row>
class Grid : public GridView {
public:
    using Column = GridColumn<Row>;

    explicit Grid(std::vector<Column> columns) : GridView(headingsOf(columns)), columns_(std::move(columns)) {}

    void setRows(std::vector<Row> rows)
    {
        pager_.reset();
        hold(std::move(rows), currentRow());
    }

    void showFirstPage(const Pager<Row>& pager)
    {
        pager_ = pager;
        jump(End::Top);
    }

    void showLastPage(const Pager<Row>& pager)
    {
        pager_ = pager;
        jump(End::Bottom);
    }

    /// Shows the rows from the first whose key is at or after `key`, highlighted; past the last key, the last page.
    void showPageFrom(const Pager<Row>& pager, const Value& key)
    {
        auto page = pager.from(key, pageSize);
        if (page.empty()) {
            showLastPage(pager);
            return;
        }
        pager_ = pager;
        hold(std::move(page), 0);
    }

    /// Shows rows that the pager read, such as those around a row that has just changed, with one of them highlighted;
    /// the rows on either side are read as they are scrolled to.
    void showAround(const Pager<Row>& pager, std::vector<Row> rows, int current)
    {
        pager_ = pager;
        hold(std::move(rows), current);
    }

    /// Null when the grid is empty.
    [[nodiscard]] const Row* current() const { return currentRow() < 0 ? nullptr : &rows_[currentRow()]; }

    /// An invalid colour leaves the row as it is.
    void colourRows(std::function<QColor(const Row&)> colour) { colour_ = std::move(colour); }
    /// Hears of every edited cell. When it throws, the cell keeps its old value.
    void onEdited(std::function<void(const Row& before, const Row& after)> handler) { edited_ = std::move(handler); }

protected:
    [[nodiscard]] int rowsHeld() const override { return int(rows_.size()); }
    [[nodiscard]] Value cell(int row, int column) const override { return columns_[column].get(rows_[row]); }
    [[nodiscard]] QColor colourOf(int row) const override { return colour_ ? colour_(rows_[row]) : QColor(); }

    [[nodiscard]] bool isMarkedDeleted(int row) const override
    {
        if constexpr (isStored)
            return rows_[row].deleted;
        return false;
    }

    void changeCell(int row, int column, const Value& value) override
    {
        Row changed = rows_[row];
        columns_[column].set(changed, value);
        if (edited_)
            edited_(rows_[row], changed);
        rows_[row] = std::move(changed);
    }

    void fetch(End end) override
    {
        if constexpr (isStored) {
            if (!pager_ || rows_.empty())
                return;
            const auto page =
                end == End::Top ? pager_->before(rows_.front(), pageSize) : pager_->after(rows_.back(), pageSize);
            const int at = end == End::Top ? 0 : rowsHeld();
            insertRows(at, int(page.size()), [&] { rows_.insert(rows_.begin() + at, page.begin(), page.end()); });
        }
    }

    void jump(End end) override
    {
        if constexpr (isStored) {
            if (pager_)
                hold(end == End::Top ? pager_->firstPage(pageSize) : pager_->lastPage(pageSize), 0);
        }
        goTo(end == End::Top ? 0 : rowsHeld() - 1);
    }

private:
    static constexpr bool isStored = std::is_base_of_v<StoredRow, Row>;
    static constexpr int pageSize = 100;

    static std::vector<GridHeading> headingsOf(const std::vector<Column>& columns)
    {
        std::vector<GridHeading> headings;
        std::ranges::transform(columns, std::back_inserter(headings), &Column::heading);
        return headings;
    }

    void hold(std::vector<Row> rows, int current)
    {
        replaceRows([&] { rows_ = std::move(rows); }, current);
    }

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::optional<Pager<Row>> pager_;
    std::function<QColor(const Row&)> colour_;
    std::function<void(const Row&, const Row&)> edited_;
};

} // namespace velkor
