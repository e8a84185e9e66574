#pragma once

#include "store/database.h"

namespace velkor {

/// `GetNewContractNumber`: the next contract number, which the counter `ccommon.contract` then holds.
///
/// It is the greater of the counter plus one and the last stored contract plus one, and it skips numbers that a
/// contract already has, so that a counter set back below older contracts never hands one of their numbers out again.
/// Reading and advancing the counter is one transaction, so two workstations never receive the same number. A number
/// given out and then not used is passed over for good.
[[nodiscard]] QString GetNewContractNumber(Database& db);

/// Whether a stored contract has a number of the same value: 0123 is 123.
[[nodiscard]] bool contractNumberInUse(Database& db, const QString& number);
/// Whether a stored contract has exactly this number, as the number dialog compares.
[[nodiscard]] bool contractNumberTaken(Database& db, const QString& number);

/// A typed number without its blanks. Refused when it is empty or holds anything but digits, as stored numbers do not.
[[nodiscard]] QString typedContractNumber(const QString& typed);

} // namespace velkor
