#pragma once

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "payments/multiple_payments.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cmultpayment`: the instalments that one amount pays, with the tender spread over them.
class MultiplePaymentsScreen : public Screen {
public:
    MultiplePaymentsScreen(Desk desk, MultiplePayment payment);

    /// "Make These Payments" was pressed: the plan is to be posted.
    [[nodiscard]] bool accepted() const { return accepted_; }
    [[nodiscard]] const MultiplePayment& payment() const { return payment_; }

private:
    void show();
    [[nodiscard]] QWidget* leftOver() const;

    MultiplePayment payment_;
    bool accepted_ = false;
    MoneyField* check_;
    MoneyField* cash_;
    MoneyField* card_;
    TextField* checkNumber_;
    QPushButton* make_;
    Grid<PlannedPayment>* plan_;
};

} // namespace velkor
