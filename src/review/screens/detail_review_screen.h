#pragma once

#include "engine/payment_summary.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "review/screens/review_actions_panel.h"

#include <QComboBox>

namespace velkor {

/// `detaillookup`, Kestrow's review of one contract: the owner panel of the quick screen, the payment activity with
/// its totals and bank figures, the schedule's last instalment, the next due date and an editable status. The
/// actions are the quick screen's, on three pages: the activity, the reports and the operations.
class DetailReviewScreen : public Screen {
public:
    DetailReviewScreen(Desk desk, WorkingCopy& copy, const QString& temp_cnum);

    [[nodiscard]] const ReviewOutcome& outcome() const { return outcome_; }

private:
    QWidget* figuresPanel(QWidget* parcels);
    void updatestatus();
    void statusChosen(const QString& text);
    void nextDueLeft();
    void askToSave();
    void save();
    void leave(ReviewOutcome outcome);

    Desk desk_;
    WorkingCopy& copy_;
    QString temp_cnum_;
    ReviewOutcome outcome_;
    PaymentSummary paydetail_;
    TextField* number_;
    DateField* execution_;
    DateField* nextDue_;
    QComboBox* status_;
    QLabel* banner_;
    ReviewActionsPanel* actions_;
};

} // namespace velkor
