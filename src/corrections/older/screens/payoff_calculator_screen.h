#pragma once

#include "corrections/older/payoff_calculator.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cpayoff`: the older payoff calculator's screen. "Calculate Payoff" stages the lines for the payoff date and shows
/// them by payment number; "Post Payoff" posts them and closes.
class PayoffCalculatorScreen : public Screen {
public:
    PayoffCalculatorScreen(Desk desk, OlderPayoff& payoff);

private:
    void calculate();
    void post();
    void refresh();

    Desk desk_;
    OlderPayoff& payoff_;
    Readout* prinDue_;
    Readout* nextDue_;
    DateField* payoffDate_;
    Grid<SummaryRow>* grid_;
    QLabel* amount_;
    QPushButton* post_;
    QPushButton* print_;
};

/// `cinitpoff`: the older payoff of the contract in hand, or of its parcel row `parcel`. Offers to save unsaved
/// changes to the contract first; refusals are shown and end it.
void runOlderPayoff(Desk desk, WorkingCopy& copy, std::optional<size_t> parcel = {});

} // namespace velkor
