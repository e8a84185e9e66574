#pragma once

#include "engine/payment_calculation.h"
#include "engine/screens/terms_panel.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cpaycalc`: the terms of the contract in hand. It changes only the working copy; the caller saves.
class PaymentCalculationScreen : public Screen {
public:
    PaymentCalculationScreen(Desk desk, WorkingCopy& copy, PaymentCalculation::Opening opening);

private:
    void show();
    void printSchedules();
    void leave();

    Desk desk_;
    PaymentCalculation terms_;
    TermsPanel panel_;
    TextField* first_;
    TextField* last_;
    DateField* execution_;
    DateField* start_;
    Readout* delinquent_;
    QCheckBox* paid_;
    Grid<ScheduleRow>* parcels_;
};

} // namespace velkor
