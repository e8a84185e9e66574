#pragma once

#include "corrections/older/parcel_payoff.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cpayoff2`: the parcels of a contract with what each still owes, paid off all at once or one at a time.
class ParcelPayoffScreen : public Screen {
public:
    ParcelPayoffScreen(Desk desk, ParcelPayoffSheet& sheet);

private:
    void payoffAll();
    void payoffSelected();
    void show(const ParcelToPay* parcel);
    void sumAmount();
    void afterPayoff();

    Desk desk_;
    ParcelPayoffSheet& sheet_;
    Grid<ParcelToPay>* grid_;
    MoneyField* principal_;
    MoneyField* interest_;
    MoneyField* penalty_;
    MoneyField* total_;
    DateField* payDate_;
    QPushButton* all_;
    QPushButton* selected_;
    QPushButton* back_;
};

/// `cpayoff`: the per-parcel payoff of the stored contract of that number.
void runParcelPayoff(Desk desk, const QString& ctl_no);

} // namespace velkor
