/*
 * Checks the grid that shows rows of a typed table, first with rows handed to it and then with
 * rows read from a database page by page. show puts the grid into a screen under the name
 * "entries", by which the driver finds its cells, and works the queued script on it. The
 * StoredGrid fixture fills a database with a thousand names; a Pager reads them in name order, and
 * the grid fetches further pages as it is moved. The exact names and row counts expected there
 * follow from pages of 100 rows and one row marked deleted.
 */
#include "forms/grid.h"

#include "support/screen_driver.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

// The row type behind the grids. Its three members give a text, a number and a check column, which
// are shown and edited differently.
struct Entry : StoredRow {
    QString name;
    Money amount;
    bool paid = false;
};

// The last argument defines an order called "name" over the name column; the pagers below ask for
// it by that name.
const Table<Entry> entries("entries",
                           {{"name", &Entry::name, 20}, {"amount", &Entry::amount, 12}, {"paid", &Entry::paid}},
                           {{"name", {"name"}}});

// The amount is column 1 in both sets, which the checks rely on. Column 2, the check column,
// exists only in the editable set.
std::vector<GridColumn<Entry>> columns(bool editable)
{
    using Column = GridColumn<Entry>;
    if (!editable)
        return {Column("Name", &Entry::name), Column("Amount", &Entry::amount).totalled()};
    return {Column("Name", &Entry::name), Column::editing("Amount", &Entry::amount).totalled(),
            Column::editing("Paid", &Entry::paid, 60)};
}

/// Runs a screen that shows the grid, working the driver's script on it.
void show(ScreenDriver& driver, GridView* grid, const Handler& fill = {})
{
    // rows, cell and clickCell in the scripts look the grid up by this name.
    grid->setObjectName("entries");
    driver.run([&] {
        Screen screen(driver.window(), "grid", "Grid");
        screen.setBody(column({growing(grid)}));
        screen.setWayBack("Close");
        // Runs when the grid is already part of the screen and before the screen starts, so the
        // script finds the first page in place.
        if (fill)
            fill();
        screen.run();
    });
}

Entry entry(const QString& name, qint64 cents, bool paid = false)
{
    Entry made;
    made.name = name;
    made.amount = Money::fromCents(cents);
    made.paid = paid;
    return made;
}

TEST(Grid, ColoursRowsShowsChecksAndTotalsColumns)
{
    ScreenDriver driver;
    auto* grid = new Grid<Entry>(columns(true));
    grid->setRows({entry("ADAMS", 1050, true), entry("BAKER", 225), entry("CLARK", 100000)});
    // A colour that is not valid stands for none: the model then gives no background at all for
    // the row, as the check on BAKER shows.
    grid->colourRows([](const Entry& row) { return row.paid ? QColor(Qt::green) : QColor(); });
    driver.on("grid").then([&] {
        const QAbstractItemModel& model = *grid->model();
        EXPECT_EQ(model.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
        EXPECT_FALSE(model.index(1, 1).data(Qt::BackgroundRole).isValid());
        EXPECT_EQ(driver.cell("entries", 0, 2), "Yes");
        EXPECT_EQ(driver.cell("entries", 1, 2), "No");
        EXPECT_EQ(driver.cell("entries", 2, 1), "1,000.00");
        EXPECT_TRUE(model.index(2, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        // 10.50 + 2.25 + 1,000.00 = 1,012.75, given in cents.
        EXPECT_EQ(grid->total(1), Value(Money::fromCents(101275)));
    });
    driver.key(Qt::Key_Escape);
    show(driver, grid);
}

TEST(Grid, ANumberColumnWidensToItsWidestFigureAndTotalSoThatNoMinusSignIsCut)
{
    ScreenDriver driver;
    using Column = GridColumn<Entry>;
    // The widths given, 120 and 70, are a start; the amount column has to grow past its own when a
    // figure needs it.
    auto* grid = new Grid<Entry>({Column("Name", &Entry::name, 120), Column("Amount", &Entry::amount, 70).totalled()});
    // Measures a figure in the grid's font, bold for a total, and asks for 16 pixels more than the
    // bare text.
    const auto fits = [&](const QString& figure, bool bold) {
        QFont font = grid->font();
        font.setBold(bold);
        return grid->columnWidth(1) >= QFontMetrics(font).horizontalAdvance(figure) + 16;
    };
    driver.on("grid").then([&] {
        // The rows are set while the grid is on screen, so the width has to follow new rows and
        // not only the first ones. Here ADAMS, at -1,242.11, is the widest figure.
        grid->setRows({entry("ADAMS", -124211), entry("BAKER", 500)});
        EXPECT_TRUE(fits("-1,242.11", false)) << grid->columnWidth(1);
        grid->setRows({entry("ADAMS", -98765432), entry("BAKER", -100)});
        EXPECT_TRUE(fits("-987,654.33", true)) << "the total is the widest: " << grid->columnWidth(1);
    });
    driver.key(Qt::Key_Escape);
    show(driver, grid);
}

TEST(Grid, CellsAreEditedInPlaceAndARefusedEditChangesNothing)
{
    ScreenDriver driver;
    auto* grid = new Grid<Entry>(columns(true));
    grid->setRows({entry("ADAMS", 1050), entry("BAKER", 225)});
    std::vector<std::pair<QString, QString>> edits;
    // Called with the row before and after an edit. A Refusal thrown here turns the edit down: its
    // text is shown and the cell goes back to its old value.
    grid->onEdited([&](const Entry& before, const Entry& after) {
        // The limit is 5,000.00, so the 9000 typed below is refused.
        if (after.amount > Money::fromCents(500000))
            throw Refusal("That is more than is owed.", "Too Much");
        // Reached only by edits that were not refused, so the size of the list shows how many went
        // through.
        edits.emplace_back(Value(before.amount).toString(), Value(after.amount).toString());
    });
    driver.on("grid")
        .clickCell("entries", 1, 1, true)
        .keys("12.5")
        .key(Qt::Key_Return)
        .then([&] {
            EXPECT_EQ(driver.cell("entries", 1, 1), "12.50");
            // The total follows the edit: 10.50 + 12.50 = 23.00.
            EXPECT_EQ(grid->total(1), Value(Money::fromCents(2300)));
            EXPECT_EQ(edits, (std::vector<std::pair<QString, QString>>{{"2.25", "12.50"}}));
        })
        .clickCell("entries", 0, 1, true)
        .keys("abc")
        .key(Qt::Key_Return)
        .answer("OK", "\"abc\" is not an amount")
        .on("grid")
        .clickCell("entries", 0, 1, true)
        .keys("9000")
        .key(Qt::Key_Return)
        .answer("OK", "more than is owed")
        .on("grid")
        .then([&] {
            // Both refusals leave 10.50 in place. "abc" is no amount and fails as it is read,
            // while 9000 is a good amount that the handler turns down.
            EXPECT_EQ(driver.cell("entries", 0, 1), "10.50");
            EXPECT_EQ(edits.size(), 1U);
        })
        .clickCell("entries", 1, 2)
        .then([&] {
            // A check cell changes with a single click and needs no typing; the row behind it
            // changes too, and Space turns it back.
            EXPECT_EQ(driver.cell("entries", 1, 2), "Yes");
            EXPECT_TRUE(grid->current()->paid);
        })
        .key(Qt::Key_Space)
        .then([&] { EXPECT_EQ(driver.cell("entries", 1, 2), "No"); })
        .key(Qt::Key_Escape);
    show(driver, grid);
}

// A database of 1,000 rows, NAME0000 to NAME0999, of which NAME0001 is marked deleted, so 999 are
// shown as a rule.
class StoredGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.ensure(entries);
        // One transaction around the loop spares a separate commit for each of the thousand rows;
        // without commit they would be rolled back.
        Transaction writing(db);
        // The names are stored backwards: i = 0 gives NAME0999 and i = 999 gives NAME0000. Rows
        // read in the order they were stored would fail the tests at once.
        for (int i = 0; i < 1000; ++i)
            db.insert(entries, entry(QString("NAME%1").arg(999 - i, 4, 10, QChar('0')), i));
        writing.commit();
        db.remove(entries, {"name = ?", {"NAME0001"}});
    }

    // Must stand before db, whose initialiser asks it for a path; it is also removed after the
    // database is closed.
    QTemporaryDir folder;
    Database db{folder.filePath("grid.db"), {&entries}, Database::Open::Create};
};

TEST_F(StoredGrid, FetchesRowsAsTheyAreScrolledTo)
{
    ScreenDriver driver;
    auto* grid = new Grid<Entry>(columns(false));
    const Pager<Entry> byName(db, entries, "name");
    driver.on("grid")
        .then([&] {
            EXPECT_EQ(driver.rows("entries"), 100);
            EXPECT_EQ(driver.cell("entries", 0, 0), "NAME0000");
            EXPECT_EQ(driver.cell("entries", 1, 0), "NAME0002"); // the row marked deleted is not shown
        })
        .key(Qt::Key_End, Qt::ControlModifier)
        .then([&] {
            // Ctrl+End jumps to the last page without reading those between, so the grid still
            // holds only 100 rows, NAME0900 to NAME0999.
            EXPECT_EQ(grid->current()->name, "NAME0999");
            EXPECT_EQ(driver.rows("entries"), 100);
            // Reaching the top of the loaded rows makes the grid read the page before. It is put
            // in front, so the 200 rows then begin at NAME0800.
            grid->verticalScrollBar()->setValue(0);
        })
        .waitUntil([&] { return driver.rows("entries") == 200; }, "the page before is read")
        .then([&] { EXPECT_EQ(driver.cell("entries", 0, 0), "NAME0800"); })
        .key(Qt::Key_Home, Qt::ControlModifier)
        .then([&] {
            EXPECT_EQ(grid->current()->name, "NAME0000");
            // The same downwards from the first page. With NAME0001 left out, the 200th row is
            // NAME0200 and not NAME0199.
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        })
        .waitUntil([&] { return driver.rows("entries") == 200; }, "the page after is read")
        .then([&] { EXPECT_EQ(driver.cell("entries", 199, 0), "NAME0200"); })
        .key(Qt::Key_Escape);
    show(driver, grid, [&] { grid->showFirstPage(byName); });
}

TEST_F(StoredGrid, GoesBackFromThePageThatASearchOpenedByKeysAndTheWheel)
{
    ScreenDriver driver;
    auto* grid = new Grid<Entry>(columns(false));
    const Pager<Entry> byName(db, entries, "name");
    driver.on("grid")
        .then([&] { EXPECT_EQ(grid->current()->name, "NAME0500"); })
        .key(Qt::Key_Up)
        .then([&] { EXPECT_EQ(grid->current()->name, "NAME0499"); })
        .key(Qt::Key_Escape);
    // The page opens with NAME0500 as the current row and nothing read above it, so Up has to
    // fetch the page before in order to reach NAME0499.
    show(driver, grid, [&] { grid->showPageFrom(byName, Value(QString("NAME0500"))); });

    auto* wheeled = new Grid<Entry>(columns(false));
    driver.on("grid")
        .then([&] {
            // An angle of 120 is one notch of a usual wheel, and a positive one turns upwards.
            QWheelEvent up(QPointF(10, 10), wheeled->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent delivers the event before it returns, so the checks can follow directly
            // without a wait.
            QCoreApplication::sendEvent(wheeled->viewport(), &up);
            EXPECT_EQ(driver.rows("entries"), 200);
            EXPECT_EQ(wheeled->current()->name, "NAME0500"); // the highlight stays where the search put it
            // The 100 rows just read lie above the old first row. A top row above 0 shows that the
            // view moved up a little and did not jump to the start of the new page.
            EXPECT_GT(wheeled->rowAt(0), 0) << "the wheel shows rows above it";
        })
        .key(Qt::Key_Escape);
    show(driver, wheeled, [&] { wheeled->showPageFrom(byName, Value(QString("NAME0500"))); });
}

TEST_F(StoredGrid, StrikesOutTheRowsMarkedDeletedWhereTheyAreShown)
{
    ScreenDriver driver;
    auto* grid = new Grid<Entry>(columns(false));
    // The last argument asks for the deleted rows as well, so NAME0001 is back in its place at row
    // 1.
    const Pager<Entry> withDeleted(db, entries, "name", {}, true);
    driver.on("grid")
        .then([&] {
            EXPECT_EQ(driver.cell("entries", 1, 0), "NAME0001");
            EXPECT_TRUE(grid->model()->index(1, 0).data(Qt::FontRole).value<QFont>().strikeOut());
            // Rows not marked deleted give no font of their own and are drawn in the grid's.
            EXPECT_FALSE(grid->model()->index(2, 0).data(Qt::FontRole).isValid());
        })
        .key(Qt::Key_Escape);
    show(driver, grid, [&] { grid->showFirstPage(withDeleted); });
}

} // namespace
} // namespace velkor::testing
