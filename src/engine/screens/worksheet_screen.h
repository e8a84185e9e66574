#pragma once

#include "engine/screens/terms_panel.h"
#include "engine/worksheet.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// "Temporary Worksheet": terms tried without a contract. Nothing of it is stored.
class WorksheetScreen : public Screen {
public:
    explicit WorksheetScreen(Desk desk);

private:
    void show();
    void calculate();
    void print();

    Desk desk_;
    Worksheet sheet_;
    TermsPanel terms_;
    DateField* start_;
    DateField* execution_;
    MoneyField* delinquent_;
    QPushButton* downButton_;
    QPushButton* print_;
    Grid<ScheduleRow>* schedule_;
};

} // namespace velkor
