/*
 * Lists the parcels and, on "Continue", copies the highlighted one into chosen_, which the caller
 * reads through chosen() afterwards.
 */
#include "corrections/screens/pick_parcel_dialog.h"

namespace velkor {

PickParcelDialog::PickParcelDialog(Desk desk, std::vector<SinglePayRow> singlepay)
    : Screen(desk.window, "pick_parcel_to_pay", "Payoff Parcel", Dialog), rows_(std::move(singlepay)),
      grid_(new Grid<SinglePayRow>({GridColumn<SinglePayRow>("Parcel No.", &SinglePayRow::parcel_no, 190),
                                    GridColumn<SinglePayRow>("Original Balance", &SinglePayRow::tot_del_am, 130),
                                    GridColumn<SinglePayRow>("Balance Due", &SinglePayRow::prin_bal, 120)}))
{
    grid_->setObjectName("singlepay");
    grid_->setMinimumSize(460, 140);
    grid_->setRows(rows_);
    // The first row starts highlighted, so "Continue" without any selection takes rows_[0].
    grid_->goTo(0);
    setBody(column({label("Select the parcel to pay off", "title"), growing(grid_)}));
    addAction(button(
        "Continue",
        [this] {
            // The grid's row number is used as an index into rows_. An empty list fails the range
            // test, leaving chosen_ empty while the dialog still closes.
            const int at = grid_->currentRow();
            if (at >= 0 && size_t(at) < rows_.size())
                chosen_ = rows_[size_t(at)];
            finish();
        },
        "primary"));
    startAt(grid_);
}

} // namespace velkor
