/*
 * Shows a table whose rows a derived class holds: the model keeps only a row count and asks the
 * grid for each cell as Qt paints it. An edit travels from a delegate to the model's setData,
 * which parses it and hands it to the derived class through changeCell. Rows are replaced or added
 * only inside replaceRows and insertRows, which keep Qt's idea of the count in step and silence
 * handlers meanwhile. Handlers and page reads pass through notify, so that what they throw is
 * reported by the main window. The row of totals is a separate widget laid over the foot of the
 * rows, and the scroll range and column widths are adjusted around it.
 */
#include "forms/grid_view.h"

#include "forms/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>

#include <ranges>

namespace velkor {
namespace {

// The height of a row, of the totals strip and the step in which updateGeometries counts visible
// rows; the scroll range is right only while these agree.
constexpr int rowHeightPixels = 26;
constexpr int cellPadding = 8;

// Shared by cells, heads and totals, so that a total stands exactly under its figures.
Qt::Alignment alignmentOf(const GridHeading& heading)
{
    // Logical is settled first, so its heading is centred over the centred check box.
    if (heading.kind == Value::Kind::Logical)
        return Qt::AlignCenter;
    return (Value::empty(heading.kind).isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

/// Text with the room of the theme on both sides, as in the heads and the totals. Where whole rows are chosen, the
/// row is marked and no cell of it gets a frame of its own.
class Cells : public QStyledItemDelegate {
public:
    Cells(QObject* parent, bool wholeRows) : QStyledItemDelegate(parent), wholeRows_(wholeRows) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& at) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, at);
        // Without the focus state the style draws no frame round the one cell that is current.
        if (wholeRows_)
            cell.state &= ~QStyle::State_HasFocus;
        // The text is taken out before the style draws, so that the style paints only the
        // background and selection, and the text is drawn once, below, with this padding.
        const QString text = std::exchange(cell.text, QString());
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

        const QRect room = cell.rect.adjusted(cellPadding, 0, -cellPadding, 0);
        // Right alignment stands for a number here: it comes from alignmentOf by way of the model,
        // and decides whether the text may be elided.
        const bool number = cell.displayAlignment & Qt::AlignRight;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(
            cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // An amount is never cut short: it must not lose a digit.
        painter->drawText(room, int(cell.displayAlignment) | Qt::TextSingleLine,
                          number ? text : cell.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
        painter->restore();
    }

private:
    bool wholeRows_;
};

/// Cells edited in a drop-down list that also takes a typed text.
class ChoiceCells : public Cells {
public:
    ChoiceCells(QObject* parent, QStringList choices) : Cells(parent, false), choices_(std::move(choices)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* list = new QComboBox(parent);
        list->setEditable(true);
        // A typed text goes into the cell but does not join the choices.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->addItems(choices_);
        return list;
    }

    void setEditorData(QWidget* editor, const QModelIndex& at) const override
    {
        auto* list = static_cast<QComboBox*>(editor);
        const QString text = at.data(Qt::EditRole).toString();
        // This match ignores case, so a cell holding "north" opens on a choice "North"; a text
        // that is not among the choices is kept as typed text.
        const int place = list->findText(text, Qt::MatchFixedString);
        if (place >= 0)
            list->setCurrentIndex(place);
        else
            list->setEditText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& at) const override
    {
        model->setData(at, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList choices_;
};

} // namespace

// Holds no cells of its own. The begin and end calls are made public so that the grid can bracket
// its changes to the rows with them.
class GridView::Model : public QAbstractTableModel {
public:
    explicit Model(GridView& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    using QAbstractTableModel::beginInsertRows, QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::beginResetModel, QAbstractTableModel::endResetModel;

    int rowCount(const QModelIndex&) const override { return rows; }
    int columnCount(const QModelIndex&) const override { return int(grid_.headings_.size()); }

    QVariant headerData(int column, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return grid_.headings_[column].caption;
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int(alignmentOf(grid_.headings_[column]));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& at) const override
    {
        const Qt::ItemFlags shown = QAbstractTableModel::flags(at);
        if (!at.isValid() || !grid_.headings_[at.column()].editable)
            return shown;
        // A check column is made checkable but not editable, so no text editor opens over it;
        // CheckInTheMiddle turns the box only where it finds this flag.
        return shown | (isCheck(at) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    QVariant data(const QModelIndex& at, int role) const override
    {
        // Showing and editing use the same text, so an editor opens on what the cell shows. A
        // check column gives no text at all.
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && !isCheck(at))
            return grid_.cell(at.row(), at.column()).toString();
        if (role == Qt::CheckStateRole && isCheck(at))
            return grid_.cell(at.row(), at.column()).as<bool>() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return int(alignmentOf(grid_.headings_[at.column()]));
        if (role == Qt::BackgroundRole && grid_.colourOf(at.row()).isValid())
            return grid_.colourOf(at.row());
        if (role == Qt::FontRole && grid_.isMarkedDeleted(at.row())) {
            QFont struckOut = grid_.font();
            struckOut.setStrikeOut(true);
            return struckOut;
        }
        return {};
    }

    // Parses the entry, then lets changeCell store it. A text that does not parse, or an exception
    // from changeCell, ends in a report and false; Grid assigns the row only after its handler has
    // returned, so the old value stays.
    bool setData(const QModelIndex& at, const QVariant& typed, int) override
    {
        const Value::Kind kind = grid_.headings_[at.column()].kind;
        try {
            // The role is ignored and the column's kind decides: a check column gets the number of
            // a Qt::CheckState, any other column a text to parse.
            const auto value = isCheck(at) ? Value(typed.toInt() == Qt::Checked) : Value::parse(kind, typed.toString());
            if (!value)
                throw Refusal(QString("\"%1\" is not %2.").arg(typed.toString(), describe(kind)), "Invalid Entry",
                              Icon::Warning);
            // Closing an editor on an unchanged value stops here, so no handler hears of an edit
            // that changed nothing.
            if (*value != grid_.cell(at.row(), at.column()))
                grid_.changeCell(at.row(), at.column(), *value);
        } catch (const std::exception&) {
            // Reported once the cell's editor has closed; a box over it would make it commit again.
            QTimer::singleShot(0, this, [this, failure = std::current_exception()] {
                // The failure is held by an exception pointer because the catch block has ended by
                // the time the timer fires; it is thrown again inside notify, so that guard can
                // tell a Refusal from an error.
                grid_.notify([&] { std::rethrow_exception(failure); });
            });
            return false;
        }
        // The whole row is announced, since a column computed from the member, or the row's
        // colour, may change with one cell.
        Q_EMIT dataChanged(at.siblingAtColumn(0), at.siblingAtColumn(columnCount({}) - 1));
        // Totals are summed while they are painted, so a repaint is what brings them up to date.
        grid_.update();
        return true;
    }

    // The row count as Qt has been told it. It is set from rowsHeld only between a begin and an
    // end call; set elsewhere, the view and its selection would disagree with the rows.
    int rows = 0;

private:
    [[nodiscard]] bool isCheck(const QModelIndex& at) const
    {
        return grid_.headings_[at.column()].kind == Value::Kind::Logical;
    }

    GridView& grid_;
};

/// A check box in the middle of its cell. A click anywhere on the cell, or the space bar, turns it.
class CheckInTheMiddle : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& at) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, at);
        const Qt::CheckState state = cell.checkState;
        // With this feature off the style paints background and selection but no box of its own;
        // the box is drawn separately below.
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        cell.text.clear();
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

        QStyleOptionButton box;
        // Only the size of this rectangle is used; its place is overwritten by the centre of the
        // cell.
        box.rect = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
        box.rect.moveCenter(option.rect.center());
        box.state =
            (state == Qt::Checked ? QStyle::State_On : QStyle::State_Off) | (option.state & QStyle::State_Enabled);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
    }

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& at) override
    {
        // A logical column that is not editable stops here, and its boxes are only shown.
        if (!(at.flags() & Qt::ItemIsUserCheckable) || !(at.flags() & Qt::ItemIsEnabled))
            return false;
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        const auto* mouse = event->type() == QEvent::MouseButtonRelease ? static_cast<QMouseEvent*>(event) : nullptr;
        if (event->type() == QEvent::MouseButtonDblClick)
            return true; // its first click has turned it already
        const bool pressed = key && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select);
        const bool clicked =
            mouse && mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        if (!pressed && !clicked)
            return false;
        const bool checked = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(at, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
};

// A child of the grid rather than of the viewport, so it stays put when the rows scroll.
// updateGeometries places it and scrollContentsBy repaints it, which keeps its figures under their
// columns.
class GridView::Totals : public QWidget {
public:
    explicit Totals(GridView& grid) : QWidget(&grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), theme::desk);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const auto& headings = grid_.headings_;
        for (int column = 0; column < std::ssize(headings); ++column) {
            const GridHeading& heading = headings[column];
            // The strip begins at the viewport's left edge, so the column's viewport position
            // serves unchanged, sideways scrolling included. A column at 200 that is 110 wide
            // gives a place from 208, 94 wide.
            const QRect place(grid_.columnViewportPosition(column) + cellPadding, 0,
                              grid_.columnWidth(column) - 2 * cellPadding, height());
            if (heading.total) {
                painter.drawText(place, int(alignmentOf(heading)), grid_.total(column).toString());
            } else if (column == 0) {
                // The caption takes the columns up to the first total.
                const auto firstTotal = std::ranges::find_if(headings, &GridHeading::total);
                // With column 0 at 0 and 150 wide, its place ends at 141; a first total at 400
                // moves that end by 251 to 392, one padding short of the total's column.
                const int end = firstTotal == headings.end()
                                    ? grid_.viewport()->width()
                                    : grid_.columnViewportPosition(int(firstTotal - headings.begin()));
                painter.drawText(place.adjusted(0, 0, end - place.right() - cellPadding, 0),
                                 int(Qt::AlignLeft | Qt::AlignVCenter), grid_.totalsCaption_);
            }
        }
    }

private:
    GridView& grid_;
};

// The derived class is not yet built while this runs, so cell and rowsHeld must not be called from
// here. The model starts with no rows, which gives Qt no cell to ask for.
GridView::GridView(std::vector<GridHeading> headings) : headings_(std::move(headings)), model_(new Model(*this))
{
    setModel(model_);
    // One editable column is enough to make single cells selectable; otherwise a whole row is
    // chosen at a time.
    const bool editable = std::ranges::any_of(headings_, &GridHeading::editable);
    setSelectionBehavior(editable ? SelectItems : SelectRows);
    setItemDelegate(new Cells(this, !editable));
    setSelectionMode(SingleSelection);
    // Tab leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(rowHeightPixels);
    horizontalHeader()->setHighlightSections(false);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics heads(bold);
    for (int column = 0; column < std::ssize(headings_); ++column) {
        GridHeading& heading = headings_[column];
        if (heading.kind == Value::Kind::Logical)
            setItemDelegateForColumn(column, new CheckInTheMiddle(this));
        // Measured in bold: a caption of 60 pixels needs 60 + 16 + 2 = 78, so a width of 70
        // becomes 78. The result is kept in the heading because fillWidth uses it as the least
        // width.
        if (heading.width > 0) {
            // A heading is never cut short either.
            heading.width = std::max(heading.width, heads.horizontalAdvance(heading.caption) + 2 * cellPadding + 2);
            setColumnWidth(column, heading.width);
        } else {
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
    if (std::ranges::any_of(headings_, &GridHeading::total)) {
        totals_ = new Totals(*this);
        totals_->setObjectName("totals");
    }

    // The handler is read at the time of the double click, so it may be set after construction;
    // notify passes over an empty one.
    connect(this, &QTableView::doubleClicked, this, [this] { notify(chosen_); });
    // Reads ahead, counting the bar in rows: with a maximum of 80, a value below 20 reads above
    // and one over 60 reads below, before the person reaches the end.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        constexpr int rowsAhead = 20;
        if (top < rowsAhead)
            notify([this] { fetch(End::Top); });
        else if (top > verticalScrollBar()->maximum() - rowsAhead)
            notify([this] { fetch(End::Bottom); });
    });
}

void GridView::offerChoices(int column, const QStringList& choices)
{
    // A column's own delegate goes before the grid's Cells. The view does not take ownership of
    // it, so the grid is made its parent.
    setItemDelegateForColumn(column, new ChoiceCells(this, choices));
}

void GridView::goTo(int row)
{
    // Row 500 of 120 becomes 119. With no rows the result is -1, an invalid index, which leaves no
    // current row. The current column is kept, or is the first if there was none.
    setCurrentIndex(model_->index(std::min(std::max(row, 0), model_->rows - 1), std::max(currentIndex().column(), 0)));
}

// Covers only the rows held, so in a grid that reads pages the sum grows with each page. Without
// rows it is the empty value of the column's kind.
Value GridView::total(int column) const
{
    Value sum = Value::empty(headings_[column].kind);
    for (int row = 0; row < model_->rows; ++row)
        sum = sum.plus(cell(row, column));
    return sum;
}

void GridView::replaceRows(const Handler& change, int current)
{
    // Stays set to the end of the function, even when something throws, so neither the reset nor
    // goTo runs the current-row handler or starts a fetch while rows are being exchanged.
    const QScopedValueRollback changing(changing_, true);
    model_->beginResetModel();
    change();
    model_->rows = rowsHeld();
    model_->endResetModel();
    fitFigures();
    goTo(current);
    update();
}

void GridView::insertRows(int at, int count, const Handler& change)
{
    // Qt needs a last row no smaller than the first, and an empty page would announce the range
    // from at to at - 1.
    if (count == 0)
        return;
    const QScopedValueRollback changing(changing_, true);
    const int top = verticalScrollBar()->value();
    model_->beginInsertRows({}, at, at + count - 1);
    change();
    model_->rows = rowsHeld();
    model_->endInsertRows();
    fitFigures();
    // Brings the bar's maximum up to the new count at once; otherwise the value set next could be
    // cut off at the old maximum.
    updateGeometries();
    // Keeps the same rows in view: with row 5 at the top and 100 rows added above, the bar moves
    // to 105. Rows added below need no shift. changing_ is still set, so this move starts no
    // further fetch.
    verticalScrollBar()->setValue(at == 0 ? top + count : top);
}

// The gate for handlers and page reads. Nothing runs while rows are being changed or while the
// grid is hidden, so filling a grid before its screen is shown calls no handler.
void GridView::notify(const Handler& handler)
{
    if (handler && !changing_ && isVisible())
        MainWindow::of(this).guard(handler);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter that belongs to an open editor is left to Qt, and so is Enter when no handler is set
    // or no row is current.
    if (enter && chosen_ && state() != EditingState && currentRow() >= 0)
        notify(chosen_);
    else if (event->matches(QKeySequence::MoveToStartOfDocument))
        notify([this] { jump(End::Top); });
    else if (event->matches(QKeySequence::MoveToEndOfDocument))
        notify([this] { jump(End::Bottom); });
    else {
        // Rows above a page that a search opened are read before Up or Page Up goes there.
        if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp) && verticalScrollBar()->value() == 0)
            notify([this] { fetch(End::Top); });
        // Runs after the fetch, so the key already has somewhere to go: with row 0 current and 100
        // rows read above, the current row is now 100 and Up moves to 99.
        QTableView::keyPressEvent(event);
    }
}

void GridView::wheelEvent(QWheelEvent* event)
{
    // At 0 the bar cannot move further, so valueChanged does not fire and the wheel itself must
    // ask for the page above.
    if (event->angleDelta().y() > 0 && verticalScrollBar()->value() == 0)
        notify([this] { fetch(End::Top); });
    QTableView::wheelEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moving between cells of one row is not reported.
    if (current.row() != previous.row())
        notify(currentChanged_);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (totals_)
        totals_->update();
}

void GridView::updateGeometries()
{
    // Comes first because it sets the bar's range from the rows alone, which the last step here
    // replaces.
    QTableView::updateGeometries();
    fillWidth();
    if (!totals_)
        return;
    // The totals lie over the foot of the viewport, so the rows scroll one further to stay clear of them.
    const QRect rows = viewport()->geometry();
    // QRect's bottom is its last pixel, hence the + 1: a viewport at 30 and 260 high ends at 289,
    // and the strip covers 264 to 289.
    totals_->setGeometry(rows.left(), rows.bottom() + 1 - rowHeightPixels, rows.width(), rowHeightPixels);
    totals_->raise();
    // For 50 rows in 260 pixels the maximum is 50 - 10 + 1 = 41: rows 41 to 49 fill nine places
    // and the totals the tenth.
    verticalScrollBar()->setMaximum(std::max(0, model_->rows - rows.height() / rowHeightPixels + 1));
}

void GridView::fitFigures()
{
    // A figure is never cut: right-aligned, it would lose its minus sign first. A number column of a width of its own
    // grows to its widest cell and total; the grid scrolls sideways rather than hide a digit.
    const QFontMetrics cells(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics totals(bold);
    for (int column = 0; column < std::ssize(headings_); ++column) {
        GridHeading& heading = headings_[column];
        if (heading.width <= 0 || !Value::empty(heading.kind).isNumber())
            continue;
        int widest = heading.total ? totals.horizontalAdvance(total(column).toString()) : 0;
        for (int row = 0; row < model_->rows; ++row)
            widest = std::max(widest, cells.horizontalAdvance(cell(row, column).toString()));
        const int wanted = widest + 2 * cellPadding + 2;
        // Columns only grow here, so one that is already wider keeps its width.
        if (wanted > columnWidth(column)) {
            heading.width = wanted;
            setColumnWidth(column, wanted);
        }
    }
}

void GridView::fillWidth()
{
    // Where every column has a width of its own, the last column of text takes the spare room (else the last column,
    // unless it is a check box), so that no bare stub of heading is left at the right; where the columns are wider
    // than the grid, each keeps its width and the grid scrolls.
    if (headings_.empty() || std::ranges::any_of(headings_, [](const GridHeading& each) { return each.width <= 0; }))
        return;
    const auto text = std::ranges::find(std::views::reverse(headings_), Value::Kind::Text, &GridHeading::kind);
    // Turns the reverse position into a column number: in Text, number, Text, number the search
    // stops three short of the reverse end, giving column 2.
    const int filler =
        text != headings_.rend() ? int(std::distance(text, headings_.rend())) - 1 : int(headings_.size()) - 1;
    if (headings_[filler].kind == Value::Kind::Logical)
        return;
    int others = 0;
    for (int column = 0; column < std::ssize(headings_); ++column)
        others += column == filler ? 0 : columnWidth(column);
    // With 500 pixels in the other columns and a least width of 240, a viewport of 800 gives the
    // filler 300; one of 600 leaves it at 240, and the grid scrolls.
    const int wanted = std::max(headings_[filler].width, viewport()->width() - others);
    if (columnWidth(filler) != wanted)
        setColumnWidth(filler, wanted);
}

} // namespace velkor
