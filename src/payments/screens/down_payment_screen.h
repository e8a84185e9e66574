#pragma once

#include "forms/fields.h"
#include "forms/screen.h"
#include "payments/down_payment.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cdwnrap`: the down payment of a contract without payments. The caller prints the receipt once it is posted.
class DownPaymentScreen : public Screen {
public:
    DownPaymentScreen(Desk desk, WorkingCopy& copy, Ledger& ledger);

    [[nodiscard]] bool posted() const { return posted_; }

private:
    void show();
    void take();
    void collect();

    Desk desk_;
    DownPayment down_;
    bool posted_ = false;
    Readout* amount_;
    Readout* total_;
    DateField* date_;
    MoneyField* other_;
    MoneyField* interest_;
    MoneyField* principal_;
    MoneyField* check_;
    MoneyField* cash_;
    MoneyField* card_;
    TextField* checkNumber_;
};

/// `cpaydwn`: the older down payment of the pending-contract editor. Only the date may be changed; it prints the
/// payment history once posted. True when it was posted.
bool payOlderDownPayment(Desk desk, WorkingCopy& copy);

} // namespace velkor
