#pragma once

#include "engine/posting.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// "Make Adjustment" of the review: the payment history, and amounts that post one adjustment per press, dated today.
class MakeAdjustmentWindow : public Screen {
public:
    MakeAdjustmentWindow(Desk desk, WorkingCopy& copy);

private:
    void refresh();

    Desk desk_;
    WorkingCopy& copy_;
    Ledger ledger_;
    PaymentSummary listed_;
    Grid<SummaryRow>* grid_;
    MoneyField* principal_;
    MoneyField* interest_;
    MoneyField* penalty_;
};

/// The review's "Make Adjustment" behind its guarded prompt.
void makeAdjustmentInReview(Desk desk, WorkingCopy& copy);

} // namespace velkor
