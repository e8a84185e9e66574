#pragma once

#include "print/report.h"
#include "store/database.h"

namespace velkor {

/// The order of payment records: by these columns, the first of them on its leading characters only when
/// `leading` is set. Without columns, the order of the grouping.
struct RecordOrder {
    QStringList columns;
    int leading = 0;
};

/// Payment lines summed into records, one for each set of values of the columns of `groupBy`, in their order: the
/// amounts summed, the rest taken from each record's last line, wherever its lines lie. The condition is SQL over
/// `payhist`, with its values bound.
[[nodiscard]] ReportTable paymentRecords(Database& db, const Where& where, const QStringList& groupBy,
                                         const RecordOrder& order = {});

} // namespace velkor
