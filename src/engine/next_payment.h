#pragma once

#include "engine/payment_summary.h"
#include "engine/schedule.h"

namespace velkor {

/// The figures of the next instalment, as a timely, a late and a penalty payment.
struct NextPayment {
    Money principle_financed; ///< the opening balance of instalment 1
    Money principle_paid;
    Money interest_paid;
    Money principle_balance; ///< principal still owed
    PaymentNumber last_payment_number;
    int next_payment_due = 0; ///< its instalment number
    QDate next_payment_due_date;
    QDate next_payment_penalty_date;
    Money interest_remaining;      ///< interest of the next instalment
    int interest_months = 0;       ///< from the last payment to the date paid, where a rule uses it
    Money timely_penalty;          ///< always 0.00
    Money penalty_interest_amount; ///< the schedule's penalty charge of one instalment

    Money principle_timely;
    Money timely_interest;
    Money timely_payment;

    Money principle_late;
    Money total_late_interest; ///< posted as interest
    Money late_interest;       ///< posted as penalty: the late charge
    Money late_payment;

    Money principle_penalty;
    Money total_penalty_interest; ///< posted as interest
    Money penalty_interest;       ///< posted as penalty
    Money penalty_payment;

    bool final_payment = false; ///< the schedule's principal is used up and the rest of the balance is due
};

/// The three ways of paying an instalment, decided from the date paid against its due and penalty dates.
enum class PaymentKind { Timely, Late, Penalty };

/// "Timely Payment", "Late Payment" or "Penalty Payment": the comment a posting of that kind is written with.
[[nodiscard]] QString commentOf(PaymentKind kind);

/// What a payment of one kind posts.
struct InstalmentAmounts {
    Money principal;
    Money interest;
    Money penalty;

    [[nodiscard]] Money total() const { return principal + interest + penalty; }
};

/// A timely payment posts its principal and interest; a late one adds the late charge as penalty and a penalty
/// payment the penalty charge.
[[nodiscard]] InstalmentAmounts amountsOf(const NextPayment& next, PaymentKind kind);

/// `calc_pay_data`: the next instalment's figures under the office's rules, from the contract rows of the schedule,
/// the payment summary and the date paid. The penalty charge is read from instalment `chargeInstalment` (the
/// first row when there is none): the payment screen first reads it from the last instalment paid, then from
/// instalment 1. Carrowdale counts its down payment as principal, in the summary too, until it is built again.
[[nodiscard]] NextPayment calc_pay_data(const Schedule& amort, PaymentSummary& makepay, const Contract& temp_con,
                                        const CommonSettings& office, QDate the_date_paid, int chargeInstalment);

} // namespace velkor
