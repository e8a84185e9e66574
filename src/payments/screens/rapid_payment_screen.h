#pragma once

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "payments/rapid_payment.h"
#include "shell/screens/desk.h"

namespace velkor {

class ContractPicker;

/// `cpayrap`: the counter's screen. The proposed payment stands out at the top, the amounts of the three kinds
/// beside their buttons, the payer and tender to the right, the payments made below. F5, F6 and F7 post a timely,
/// late or penalty payment, F2 goes to the other amount, F3 to another contract, F9 prints the receipt.
class RapidPaymentScreen : public Screen {
public:
    RapidPaymentScreen(Desk desk, WorkingCopy& copy, PaymentSetUp setUp);

    [[nodiscard]] const PaymentOutcome& outcome() const { return outcome_; }
    [[nodiscard]] RapidPayment& entry() { return entry_; }

    /// "Payoff entire Contract": the payoff screen over the whole contract, whatever the button's state, as the
    /// review's payoff runs it on a screen never shown.
    void payoffContract();
    /// "Payoff a single Parcel": the parcel list, then the payoff screen over the parcel chosen; likewise.
    void payoffParcel();

private:
    struct KindRow {
        Readout* payment;
        Readout* principal;
        Readout* interest;
        Readout* penalty;
        QPushButton* post;
        QLabel* label;
    };

    QWidget* contractPanel();
    QWidget* amountPanel();
    QWidget* payerPanel();
    QWidget* correctionsPanel();
    void show();
    void post(PaymentKind kind);
    void otherAmountLeft();
    void interestDateLeft();
    void nextDueLeft();
    void tenderLeft(QWidget* field);
    void jump(const QString& ctl_no);
    void askToUnmark(SummaryRow row);
    void reverse();
    void repay();
    void deleteSelected();
    void adjust();
    void changeSelected();
    void afterPayoff(bool paid_off);
    void close(PaymentOutcome::Next next, const QString& number = {});

    Desk desk_;
    RapidPayment entry_;
    PaymentOutcome outcome_;
    QLabel* proposal_;
    QLabel* notice_;
    Readout* payNum_;
    Readout* months_;
    Readout* monthlyPenalty_;
    DateField* interestDate_;
    DateField* nextDue_;
    TextField* comments_;
    MoneyField* other_;
    TextField* paidBy_;
    std::array<TextField*, 3> address_;
    MoneyField* check_;
    MoneyField* cash_;
    MoneyField* card_;
    TextField* checkNumber_;
    QWidget* batchPanel_;
    ContractPicker* picker_;
    std::array<KindRow, 3> kinds_{};
    QLabel* penaltyHeading_;
    QLabel* interestHeading_;
    Grid<SummaryRow>* payments_;
    QPushButton* nsfButton_;
    QPushButton* nsfPayment_;
};

} // namespace velkor
