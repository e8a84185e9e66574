#pragma once

#include "engine/posting.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

class QLabel;

namespace velkor {

/// `cdelpay`: the payments of the contract in hand, one of which the clerk deletes with a reason; the contract is then
/// recomputed from what remains.
class ReviewDeletionScreen : public Screen {
public:
    ReviewDeletionScreen(Desk desk, WorkingCopy& copy, Ledger& ledger, PaymentSummary makepay);

    /// "Close this window" was pressed: the caller stops opening the list again.
    [[nodiscard]] bool kill_it() const { return kill_it_; }

private:
    void deleteSelected();

    Desk desk_;
    WorkingCopy& copy_;
    Ledger& ledger_;
    PaymentSummary makepay_;
    Grid<SummaryRow>* grid_;
    TextField* reason_;
    QLabel* wait_;
    bool kill_it_ = false;
};

/// The review screen's "Delete a Payment": behind the guarded prompt, the list of payments built afresh and shown
/// again after each deletion until the clerk closes it.
void deletePaymentsInReview(Desk desk, WorkingCopy& copy);

} // namespace velkor
