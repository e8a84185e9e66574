#pragma once

#include "engine/payment_summary.h"
#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// "Change a Payment": a posted payment's amounts, tender, description, payer and dates corrected in place. The edits
/// stay on this screen until "Make Changes".
class ChangePaymentScreen : public Screen {
public:
    /// Rewrites the payment's lines from the edited row and answers how many there were.
    using Change = std::function<int(const SummaryRow& edited)>;

    ChangePaymentScreen(Desk desk, SummaryRow payment, Change change);

private:
    void take();
    void show();

    Desk desk_;
    SummaryRow row_;
    Change change_;
    MoneyField* total_;
    TextField* description_;
    DateField* date_;
    MoneyField* principal_;
    MoneyField* interest_;
    MoneyField* penalty_;
    TextField* paidBy_;
    MoneyField* cash_;
    MoneyField* check_;
    MoneyField* card_;
    DateField* entered_;
};

} // namespace velkor
