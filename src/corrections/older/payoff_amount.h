#pragma once

#include "engine/next_payment.h"

namespace velkor {

/// What `calc_payoff` leaves behind, and `show_calculations` reads out.
struct CalculatedPayoff {
    Money principle_financed;
    PaymentNumber last_payment_number;
    Money principle_paid;
    Money interest_paid;
    Money principle_balance;
    QDate last_payment_due_date;
    int next_payment_due = 0;
    QDate next_payment_due_date;
    QDate next_payment_penalty_date;
    Money next_payment_penalty_amount;
    Money next_payment_late_interest;
    int payoff_month = 0; ///< year × 12 + month
    int last_payment_month = 0;
    int penalty_payment_month = 0;
    int interest_months = 0;
    int penalty_months = 0;
    Money interest_remaining; ///< a flat 1% a month on the principal balance
    Money payoff_amount;
    NextPayment next; ///< the next payment's figures, worked out last
};

/// Which instalment the payoff counts as the next one: shown the instalments after the last one paid, first of them
/// current, and free to change them, the person answers the row they closed on.
using ChooseInstalment = std::function<size_t(Schedule& instalments)>;

/// `calc_payoff`: the amount that pays off the contract on the payoff date, from the contract rows of its schedule
/// and its payment summary, then the next payment's figures for that date. The figures of the chosen instalment
/// (its penalty and late charge, and its penalty date) stay those of the payoff amount.
[[nodiscard]] CalculatedPayoff calc_payoff(QDate payoffDate, const Schedule& amort, PaymentSummary& makepay,
                                           const Contract& temp_con, const CommonSettings& office,
                                           const ChooseInstalment& choose);

} // namespace velkor
