#pragma once

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "review/screens/review_actions_panel.h"

#include <QCheckBox>

namespace velkor {

/// `clook`, "Quick Lookup": one executed contract from the working copy. The owner above, the parcels with their
/// totals in the middle, and every action below in four groups. "SAVE CHANGES" stores the copy; leaving asks first.
class QuickReviewScreen : public Screen {
public:
    /// `temp_cnum` is the number typed into the find dialog, empty when the contract was found another way.
    QuickReviewScreen(Desk desk, WorkingCopy& copy, const QString& temp_cnum);

    [[nodiscard]] const ReviewOutcome& outcome() const { return outcome_; }

private:
    void edited();
    void askToSave();
    void save();
    void refresh();
    void numberLeft();
    void leave(ReviewOutcome outcome);

    Desk desk_;
    WorkingCopy& copy_;
    QString temp_cnum_;
    ReviewOutcome outcome_;
    TextField* number_;
    QLabel* status_;
    QCheckBox* paidInFull_;
    Grid<Parcel>* parcels_;
    ReviewActionsPanel* actions_;
};

} // namespace velkor
