#pragma once

#include "engine/payment_summary.h"
#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `delete_a_payment`: one payment of the payment screen, deleted with a reason, or left alone.
class DeletePaymentScreen : public Screen {
public:
    /// Deletes the payment with the reason typed.
    using Delete = std::function<void(const QString& reason)>;

    DeletePaymentScreen(Desk desk, const QString& the_contract, const SummaryRow& payment, Delete remove);

private:
    Desk desk_;
    Delete remove_;
    TextField* reason_;
};

} // namespace velkor
