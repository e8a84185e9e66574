/*
 * Shows the saved entries in a dialog where the user resumes one, deletes one or deletes them all.
 * The button handlers share the grid and the chosen id with the function by reference, so the
 * answer is read after run() has come back. Each way out except a selection leaves that id empty.
 */
#include "entry/screens/saved_work_screen.h"

#include "forms/grid.h"
#include "forms/screen.h"

namespace velkor {

std::optional<QString> chooseSavedWork(Desk desk, PendingEntry& entry)
{
    using Saved = PendingEntry::Saved;
    Screen list(desk.window, "showpendingcontractlist", "Pending Contract List", Screen::Dialog);
    auto* grid = new Grid<Saved>({{"First Name", &Saved::first_name, 160},
                                  {"Last Name", &Saved::last_name, 160},
                                  {"User Name", &Saved::userName, 120}});
    grid->setObjectName("tempPenList");
    grid->setMinimumSize(480, 260);
    grid->setRows(entry.savedWork());
    std::optional<QString> chosen;
    auto refill = [&] {
        auto rows = entry.savedWork();
        // Emptiness is read before the rows are moved into the grid. Once the last entry is
        // deleted the dialog closes, as there is nothing left to pick.
        const bool empty = rows.empty();
        grid->setRows(std::move(rows));
        if (empty)
            list.finish();
    };
    auto canceled = [&] { desk.window.message("Deletion canceled. Nothing changed.", "Canceled"); };
    list.setBody(column({growing(grid)}));
    list.setWayBack("Cancel");
    list.addAction(button("Delete Pending Work", [&] {
        const Saved* row = grid->current();
        if (!row)
            return;
        if (desk.window.message("Are you sure you want to delete the selected pending work?", "Delete Work",
                                Icon::Question, {"Yes", "No"}, "No")
            != "Yes")
            return canceled();
        // The id is taken from the row before refill() replaces the grid's rows; row is not used
        // after that.
        entry.deleteSaved(row->pendingId);
        desk.window.message("Pending contract work deleted.", "Deleted");
        refill();
    }));
    list.addAction(button("Delete All", [&] {
        if (desk.window.message("Are you sure you want to delete all pending work?", "Delete All Work", Icon::Question,
                                {"Yes", "No"}, "No")
            != "Yes")
            return canceled();
        entry.deleteAllSaved();
        desk.window.message("All pending contract work deleted.", "Deleted");
        list.finish();
    }));
    const auto select = [&] {
        if (const Saved* row = grid->current()) {
            // Without a current row nothing is chosen and the dialog stays open.
            chosen = row->pendingId;
            list.finish();
        }
    };
    grid->onChosen(select); // Enter or a double click on a row picks it
    list.addAction(button("Select Pending Contract", select, "primary"));
    list.startAt(grid);
    list.run();
    return chosen;
}

} // namespace velkor
