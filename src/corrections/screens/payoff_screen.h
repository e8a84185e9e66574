#pragma once

#include "corrections/payoff.h"
#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

class QTabWidget;

namespace velkor {

/// `payoff_this_contract`: the payoff of the contract or of one parcel. The clerk sets the payoff date, calculates,
/// may correct interest, penalty and tender, and posts: the statement, the posting, the receipt, and the screen closes.
class PayoffScreen : public Screen {
public:
    PayoffScreen(Desk desk, Payoff& payoff);

private:
    QWidget* identityPanel();
    QWidget* ownerPanel();
    QWidget* paymentPage();
    QWidget* detailsPage();
    void show();
    void calculate(bool ashvane);
    void tenderLeft(MoneyField* field);
    void post();

    Desk desk_;
    Payoff& payoff_;
    DateField* payoffDate_;
    Readout* payoffAmount_;
    Readout* balanceDue_;
    MoneyField* interest_;
    MoneyField* penalty_;
    Readout* amountDue_;
    MoneyField* check_;
    MoneyField* cash_;
    MoneyField* card_;
    TextField* checkNumber_;
    TextField* paidBy_;
    std::array<TextField*, 3> address_;
    std::array<Readout*, 7> details_{};
    QPushButton* calculate_;
    QPushButton* ashvane_;
    QPushButton* ashvaneReport_;
    QPushButton* post_;
    QLabel* noBalance_;
    QTabWidget* pages_;
};

} // namespace velkor
