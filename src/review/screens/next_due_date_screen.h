#pragma once

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "review/next_due_date.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cndue`: the next due date of the contract in hand, chosen from its instalments or typed. "Change" asks, then
/// stores the contract row at once.
class NextDueDateScreen : public Screen {
public:
    NextDueDateScreen(Desk desk, WorkingCopy& copy, DueDateChoice choice);

private:
    void change();

    Desk desk_;
    WorkingCopy& copy_;
    DateField* chosen_;
};

/// "Fix Next Due Date" of both review screens, after the screen's save prompt: the execution date, the guard, then
/// the picker.
void fixNextDueDate(Desk desk, WorkingCopy& copy, const std::function<void()>& askToSave);

} // namespace velkor
