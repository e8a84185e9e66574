#pragma once

#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

#include <QRadioButton>

namespace velkor {

/// "Create Payment Transaction File": the options of the file, and the button that makes it.
class TransactionFileScreen : public Screen {
public:
    explicit TransactionFileScreen(Desk desk);

private:
    void create();

    Desk desk_;
    QCheckBox* useRange_;
    DateField* start_;
    DateField* end_;
    QLabel* to_;
    QRadioButton* all_;
    QRadioButton* unsent_;
    TextField* folder_;
    TextField* name_;
    QCheckBox* timeStamp_;
};

} // namespace velkor
