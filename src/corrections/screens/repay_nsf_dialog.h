#pragma once

#include "engine/payment_summary.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

class QCheckBox;
class QLabel;

namespace velkor {

/// `cpaynsf`, "Pay NSF Reversal": the clerk picks the reversal or fee to pay again, and may pay another amount. It
/// posts nothing; the payment screen posts what it leaves.
class RepayNsfDialog : public Screen {
public:
    struct Choice {
        SummaryRow chosen;
        Money gnPaymentAmount; ///< 0: the chosen line's own amounts
        QString the_pay_com;
        QDate the_date_paid;
    };

    /// `tempmakepay` is the list to choose from, `proposed` the amount to offer (0 for none).
    RepayNsfDialog(Desk desk, PaymentSummary tempmakepay, Money proposed, const QString& comment, QDate date);

    /// Empty when the clerk cancelled.
    [[nodiscard]] const std::optional<Choice>& choice() const { return choice_; }

private:
    void follow();
    void pay();

    Desk desk_;
    PaymentSummary list_;
    Grid<SummaryRow>* grid_;
    QCheckBox* different_;
    QLabel* amountLabel_;
    MoneyField* amount_;
    DateField* date_;
    TextField* comment_;
    std::optional<Choice> choice_;
};

} // namespace velkor
