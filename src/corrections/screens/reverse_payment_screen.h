#pragma once

#include "engine/payment_summary.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `reverse_payment`: the clerk highlights a payment whose cheque bounced, may add a bad-cheque fee, and reverses it.
/// It stays open for further reversals until "Return to Previous Screen".
class ReversePaymentScreen : public Screen {
public:
    /// Posts the reversal of the summary row with the fee, comment and date shown; the summary then holds it.
    using Reverse = std::function<void(size_t row, Money fee, const QString& comment, QDate date)>;

    ReversePaymentScreen(Desk desk, const PaymentSummary& makepay, const QString& comment, QDate date, Reverse reverse);

private:
    void reverseHighlighted();

    Desk desk_;
    const PaymentSummary& makepay_;
    Reverse reverse_;
    Grid<SummaryRow>* grid_;
    MoneyField* fee_;
    TextField* comment_;
    DateField* date_;
};

} // namespace velkor
