/*
 * Provides two dialogs over tax lines, one that shows them with column totals and one that edits
 * them. The editor works on its own copy of the lines: the grid displays that vector, edits are
 * written back into it by row number, and the totals are recomputed before the grid is filled
 * again. Rows in the grid and in the vector must therefore stay in the same order.
 */
#include "entry/screens/taxes_owed_screens.h"

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"

namespace velkor {

void showTaxesOwed(Desk desk, const std::vector<TaxLine>& lines)
{
    using Column = GridColumn<TaxLine>;
    Screen screen(desk.window, "cowed", "c-owed", Screen::Dialog);
    auto* grid = new Grid<TaxLine>({{"Contract", &TaxLine::ctl_no, 80},
                                    {"Parcel", &TaxLine::parcel_no, 120},
                                    {"Year", &TaxLine::yr_owed, 50},
                                    Column("Tax", &TaxLine::tax_owed, 90).totalled(),
                                    Column("Int", &TaxLine::int_owed, 80).totalled(),
                                    Column("Other", &TaxLine::other_owed, 80).totalled(),
                                    Column("Total", &TaxLine::tot_by_yr_, 90).totalled()});
    grid->setObjectName("temp_amt");
    grid->setMinimumSize(640, 320);
    grid->setRows(lines);
    grid->goTo(lastFifteen(int(lines.size())));
    screen.setBody(column({growing(grid)}));
    screen.setWayBack("Return to Previous");
    screen.run();
}

std::vector<TaxLine> editTaxesOwed(Desk desk, std::vector<TaxLine> lines, const TaxLine& blank,
                                   const std::function<void(const std::vector<TaxLine>&)>& check)
{
    using Column = GridColumn<TaxLine>;
    Screen screen(desk.window, "cowedadd", "c-owedadd", Screen::Dialog);
    auto* grid = new Grid<TaxLine>({{"Parcel", &TaxLine::parcel_no, 120},
                                    Column::editing("Year", &TaxLine::yr_owed, 60),
                                    Column::editing("Tax", &TaxLine::tax_owed, 90),
                                    Column::editing("Int", &TaxLine::int_owed, 90),
                                    Column::editing("Other", &TaxLine::other_owed, 90),
                                    {"Total", &TaxLine::tot_by_yr_, 90}});
    grid->setObjectName("temp_amt");
    grid->setMinimumSize(600, 300);
    auto refresh = [&] {
        // The total column cannot be edited and is derived here: tax 100.00, interest 12.00 and
        // other 3.00 give 115.00.
        for (TaxLine& line : lines)
            line.tot_by_yr_ = line.tax_owed + line.int_owed + line.other_owed;
        grid->setRows(lines);
    };
    grid->onEdited([&](const TaxLine&, const TaxLine& after) {
        const int row = grid->currentRow();
        // The changed line goes into the vector at the grid's row, because the next refresh()
        // would otherwise put the old values back.
        if (row >= 0 && size_t(row) < lines.size())
            lines[size_t(row)] = after;
    });
    refresh();
    screen.setBody(column({label("Use this screen to add years of back taxes", "note"), growing(grid)}));
    screen.setWayBack("Return to Previous Screen", [&] {
        // The totals are brought up to date before the check sees the lines. A check that throws
        // skips finish(), which keeps the dialog open.
        refresh();
        check(lines);
        screen.finish();
    });
    screen.addAction(button("Delete A Line", [&] {
        const int row = grid->currentRow();
        if (row < 0)
            return;
        // A line whose year is still zero is asked about without a number instead of as year 0.
        const QString year = lines[size_t(row)].yr_owed == 0 ? QString() : QString::number(lines[size_t(row)].yr_owed);
        if (desk.window.message("Delete " + year + " ?", "Delete", Icon::Warning, {"Yes", "No"}, "No") != "Yes")
            return;
        lines.erase(lines.begin() + row);
        refresh();
    }));
    screen.addAction(button(
        "&Add A Line",
        [&] {
            lines.push_back(blank);
            refresh();
            // The grid must hold the new line before it can go there. With three lines already
            // present, the new one is row 3.
            grid->goTo(int(lines.size()) - 1);
            grid->setFocus();
        },
        "primary"));
    screen.startAt(grid);
    screen.run();
    // Recomputed once more so that the returned totals match their parts however the dialog ended.
    refresh();
    return lines;
}

} // namespace velkor
