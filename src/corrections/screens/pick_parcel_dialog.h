#pragma once

#include "corrections/payoff.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `pick_parcel_to_pay`, "Payoff Parcel": the parcel to pay off, from `singlepay`. It has no way to cancel: the
/// highlighted parcel is taken, and the payoff screen is the way back without paying.
class PickParcelDialog : public Screen {
public:
    PickParcelDialog(Desk desk, std::vector<SinglePayRow> singlepay);

    /// The parcel highlighted when "Continue" was pressed; none when the list was empty.
    [[nodiscard]] const std::optional<SinglePayRow>& chosen() const { return chosen_; }

private:
    std::vector<SinglePayRow> rows_;
    Grid<SinglePayRow>* grid_;
    std::optional<SinglePayRow> chosen_;
};

} // namespace velkor
