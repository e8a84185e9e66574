/*
 * Changes a contract's next due date, starting from its payment schedule. fixNextDueDate() checks
 * the execution date, has open edits dealt with and passes the guard before it opens the dialog.
 * There a chosen row fills the date box, which also takes a typed date, and Change stores the
 * box's date in the shared working copy and saves it after a confirmation.
 */
#include "review/screens/next_due_date_screen.h"

#include "forms/arrange.h"
#include "shell/screens/guarded_prompt.h"

#include <QTimer>

namespace velkor {
namespace {

QString dateText(QDate date)
{
    return date.toString("MM/dd/yyyy");
}

} // namespace

NextDueDateScreen::NextDueDateScreen(Desk desk, WorkingCopy& copy, DueDateChoice choice)
    : Screen(desk.window, "cndue", "c-ndue", Dialog), desk_(desk), copy_(copy), chosen_(new DateField)
{
    using Column = GridColumn<ScheduleRow>;
    auto* rows = new Grid<ScheduleRow>(
        {Column("Payment Due Date", &ScheduleRow::due_date, 120), Column("Pay #", &ScheduleRow::pay_num, 60),
         Column("Principle", &ScheduleRow::app_to_p, 96), Column("Interest", &ScheduleRow::int_, 90)});
    rows->setObjectName("amort");
    // Counted before the instalments are moved into the grid, as the moved-from list can no longer
    // be relied on for its size.
    const int count = int(choice.instalments.size());
    rows->setRows(std::move(choice.instalments));
    rows->setMinimumSize(460, 300);
    chosen_->setObjectName("tDateNextDue");
    auto* notes = column({label("This change will affect payment entry", "warning"),
                          paragraph("Chose the date of the next payment due from the list at the left and then press "
                                    "the change button or quit without changing."),
                          label("Next due date is currently: " + dateText(copy_.temp_con.next_due_d)),
                          label("Last payment # paid is currently: " + choice.lastPaid.toString()),
                          label("(Last payment # paid may be inaccurate because of NSF)", "note"),
                          captioned({{"Next due date", chosen_}}),
                          label("Please refer to the payment schedule for more payment information", "note"), spare});
    setBody(row({growing(rows, 3), growing(notes, 2)}));
    setWayBack("Quit");
    addAction(button(
        "Change", [this] { change(); }, "primary"));
    // The list opens on its last fifteen rows with the date box empty: only a row the clerk chooses fills it.
    QTimer::singleShot(0, rows, [this, rows, count] {
        // The timer lets the dialog be set up first. The handler is connected after the jump,
        // because the jump changes the current row and would otherwise fill the date box.
        rows->goTo(lastFifteen(count));
        rows->onCurrentChanged([this, rows] {
            if (const ScheduleRow* row = rows->current())
                chosen_->setValue(row->due_date);
        });
    });
    startAt(rows);
}

void NextDueDateScreen::change()
{
    // The box gets to check its entry first; if it refuses, the dialog stays open and nothing is
    // asked.
    if (!chosen_->leave())
        return;
    const QDate date = chosen_->value();
    // An empty box is refused rather than stored as an empty due date.
    if (!date.isValid()) {
        desk_.window.message("Please choose a payment from the list or type the next due date.", "Velkor",
                             Icon::Information);
        return;
    }
    if (desk_.window.message("Do you want the next due date from: " + dateText(copy_.temp_con.next_due_d)
                                 + " to: " + dateText(date),
                             "Velkor", Icon::None, {"Yes", "No"})
        == "Yes") {
        // The right to change is required before the working copy is altered, and only the
        // contract part is saved.
        desk_.session.requireRightToChange();
        copy_.temp_con.next_due_d = date;
        copy_.save(desk_.session.db(), {.contract = true});
    }
    // Reached after either answer, so No also closes the dialog, with the old date kept.
    finish();
}

void fixNextDueDate(Desk desk, WorkingCopy& copy, const std::function<void()>& askToSave)
{
    // Tested first, so that a contract without an execution date is refused before any question
    // about saving.
    if (!copy.temp_con.execution_.isValid())
        throw Refusal("You must enter an execution date to execute this contract before continuing");
    // Comes before the guard and the schedule, so that dueDateChoice() works from the contract as
    // it stands after the clerk's answer. If the guard is not passed, whatever was saved here
    // stays saved.
    askToSave();
    if (!passGuard(desk, GuardedAction::FixDueDate))
        return;
    NextDueDateScreen(desk, copy,
                      dueDateChoice(desk.session.db(), copy, desk.session.common(), desk.session.clock.today()))
        .run();
}

} // namespace velkor
