#include "reports/payment_records.h"

#include "reports/query.h"
#include "store/contract_tables.h"

namespace velkor {

ReportTable paymentRecords(Database& db, const Where& where, const QString& groupBy, const QString& orderBy)
{
    const std::vector<Field> fields = fieldsOf(
        tables::payhist, {"ctl_no", "parcel_no", "pmnt", "cash_rcpt_", "rcpt_dt", "entry_date", "prin_rcvd", "int_rcvd",
                          "tot_rcvd", "penalty_la", "excess", "paid_in_fu", "balance_du", "n_s_f"});
    // With max(recno), SQLite takes the columns that are not summed from each group's last line.
    return queried(db, fields,
                   "SELECT ctl_no, parcel_no, pmnt, cash_rcpt_, rcpt_dt, entry_date, sum(prin_rcvd), sum(int_rcvd), "
                   "sum(tot_rcvd), sum(penalty_la), sum(excess), paid_in_fu, sum(balance_du), n_s_f, max(recno) "
                   "FROM payhist WHERE "
                       + where.condition + " GROUP BY " + groupBy + " ORDER BY " + orderBy,
                   where.values);
}

} // namespace velkor
