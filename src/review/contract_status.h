#pragma once

#include "store/contract_tables.h"

namespace velkor {

/// The quick review screen's status word, first match wins: bankrupt, pending, paid in full ("Closed"), defaulted.
enum class QuickStatus { Bankrupt, Pending, Closed, Defaulted, Active };
[[nodiscard]] QuickStatus quickStatus(const Contract& contract);
[[nodiscard]] QString labelOf(QuickStatus status);
/// Bankrupt, defaulted and paid-in-full contracts take no payment work on the review screens.
[[nodiscard]] inline bool barsPaymentWork(QuickStatus status)
{
    return status == QuickStatus::Bankrupt || status == QuickStatus::Closed || status == QuickStatus::Defaulted;
}

/// The detail review screen's status. "Closed" there is the ready-to-close flow's own flag, not paid in full.
/// "Past Due" is derived only; the other five are the status list's choices, in its order.
enum class DetailStatus { Open, PaidInFull, Pending, ReadyToClose, Closed, PastDue };
[[nodiscard]] DetailStatus detailStatus(const Contract& contract, QDate today);
[[nodiscard]] QString labelOf(DetailStatus status);
/// " Closed " and " Paid in Full " show a banner; the others none.
[[nodiscard]] QString bannerOf(DetailStatus status);
/// The status list: "Open", "Paid in Full", "Pending", "Ready to Close", "Closed".
[[nodiscard]] QStringList statusChoices();
/// The choice of that text, if it is one.
[[nodiscard]] std::optional<DetailStatus> statusChoice(const QString& text);
/// Sets the fields that a chosen status stands for; the other fields stay as they are.
void applyStatus(Contract& contract, DetailStatus status);

} // namespace velkor
