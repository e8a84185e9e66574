#pragma once

#include "entry/pending_entry.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `seriallistsearch`: picks a parcel of the serial list. Nothing when the clerk quits or stands past the end.
[[nodiscard]] std::optional<QString> searchSerialList(Desk desk, const std::vector<SerialListRow>& rows);
/// `sarnothsearch`: picks a parcel of `taxbase`. Nothing when the clerk quits or nothing was found.
[[nodiscard]] std::optional<QString> searchTaxbase(Desk desk, const std::vector<TaxbaseRow>& rows);

/// "Unpaid Parcel Search": a new entry from the parcel picked in the customer's unpaid-tax files. False when
/// nothing was picked; then the entry is as it was.
bool importUnpaidParcel(Desk desk, PendingEntry& entry);

} // namespace velkor
