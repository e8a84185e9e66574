#pragma once

#include "engine/payment_summary.h"
#include "engine/schedule.h"
#include "print/report.h"
#include "shell/profile.h"

namespace velkor {

/// Where a receipt is printed from, which decides how its payer is completed.
enum class ReceiptPath {
    PaymentScreen, ///< a payer missing any address line gets the owner's address
    DownPayment,   ///< the payer's own lines are kept
    Payoff,        ///< as a down payment
};

/// `tempmakepay`: the last payment of a summary, ready to print. An empty payer, or one that is the owner, prints as
/// the owner's name and address; an empty entry date takes the payment date.
[[nodiscard]] SummaryRow receiptRow(const PaymentSummary& makepay, const Contract& temp_con, ReceiptPath path);

/// The receipt layout of the office.
[[nodiscard]] QString receiptLayout(Profile profile);

/// The parcels of a contract as one text, each followed by a comma and two blanks: `all_properties`.
[[nodiscard]] QString allProperties(std::span<const Parcel> parcels);

/// The receipt of the last payment of the summary: the office, the payer, the contract and its parcels, what was
/// paid and how, the balance, and the next instalment that falls due.
[[nodiscard]] Report paymentReceipt(const PaymentSummary& makepay, const Schedule& amort, const Contract& temp_con,
                                    std::span<const Parcel> parcels, Profile profile, ReceiptPath path);

/// The payments of the contract in hand as the payments-made screen prints them, `payments_made`.
[[nodiscard]] Report paymentsMadeReport(const PaymentSummary& makepay, const Contract& temp_con);

/// The payment history of the contract in hand, `cmakepay`, titled for the office.
[[nodiscard]] Report paymentHistory(const PaymentSummary& makepay, const Contract& temp_con,
                                    std::span<const Parcel> parcels, Profile profile);

} // namespace velkor
