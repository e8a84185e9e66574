#pragma once

#include "print/report.h"
#include "store/database.h"

namespace velkor {

/// Payment lines summed into records: the amounts summed, the rest taken from each record's last line. The
/// condition, grouping and order are SQL over `payhist`, with the condition's values bound.
[[nodiscard]] ReportTable paymentRecords(Database& db, const Where& where, const QString& groupBy,
                                         const QString& orderBy);

} // namespace velkor
