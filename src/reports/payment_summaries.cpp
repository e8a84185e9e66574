/*
 * Turns lines of the payment history into printable reports for an inclusive range of dates. The
 * two payment summaries share one helper, which checks the G/L codes, has the lines summed per
 * contract and payment, and adds the codes and dates as report values; its callers choose the date
 * column, order and title. The interest and deposit reports instead do their summing in SQL and
 * return an empty table when nothing matches, where the summaries throw a Refusal.
 */
#include "reports/payment_summaries.h"

#include "base/dates.h"
#include "reports/payment_records.h"
#include "reports/query.h"
#include "store/office_tables.h"

namespace velkor {
namespace {

// Lines outside the range are dropped before summing, so a record holds just the part of a payment
// that falls within it: 50.00 dated inside and a correction of -50.00 dated after b_date still
// show 50.00. A range whose start lies after its end matches nothing and ends in the Refusal.
Report paymentSummary(ReportContext& context, const QString& dateColumn, const Parameters& parameters,
                      const RecordOrder& order = {})
{
    Database& db = context.db;
    requireLedgerCodes(db);
    Report report{"cpayments",
                  paymentRecords(db, {"+" + dateColumn + " BETWEEN ? AND ?", {parameters.a_date, parameters.b_date}},
                                 {"ctl_no", "pmnt"}, order)};
    if (report.table.rows.empty())
        throw Refusal("No transactions found. Please check dates and try again.", "Nothing to Print",
                      Icon::Information);
    // All four values are set first, so that a code without a row prints empty instead of being
    // absent from the report.
    for (int id = 1; id <= 4; ++id)
        report.values["glcode" + QString::number(id)] = QString();
    for (const LedgerCode& code : db.all(tables::glcode)) {
        if (code.id >= 1 && code.id <= 4)
            report.values["glcode" + QString::number(code.id)] = code.glcode;
    }
    report.values["a_date"] = parameters.a_date;
    report.values["b_date"] = parameters.b_date;
    return report;
}

} // namespace

// The table is looked for before its rows are counted, as the count needs a table to read.
void requireLedgerCodes(Database& db)
{
    // The codes' rows come with the first opening of the G/L Codes screen; codes left empty there print empty.
    if (!db.hasTable(tables::glcode.name) || db.count(tables::glcode) == 0)
        throw Refusal("You must enter the G/L codes from the Aministrations screen in order to run this report.",
                      "No G/L Codes", Icon::Stop);
}

std::pair<QDate, QDate> receiptDates(Database& db, bool leaveBouncedOut)
{
    // An aggregate without GROUP BY gives one row even over no lines, its two columns then null.
    std::pair<QDate, QDate> range;
    db.query(QString("SELECT min(rcpt_dt), max(rcpt_dt) FROM payhist") + (leaveBouncedOut ? " WHERE NOT n_s_f" : ""),
             {}, [&](const Cursor& row) {
                 range = {row.get<QDate>(0), row.get<QDate>(1)};
             });
    return range;
}

Report paymentSummaryByReceipt(ReportContext& context, const Parameters& parameters)
{
    Report report = paymentSummary(context, "rcpt_dt", parameters);
    report.values["rpt_title"] = "by Receipt Date";
    return report;
}

Report paymentSummaryByEntry(ReportContext& context, const Parameters& parameters)
{
    // Six leading characters are compared first, so parcels 123456-9 and 123456-1 tie there and
    // are ordered by contract number, then payment number.
    const bool byTown = context.profile().is(Ashvane);
    Report report = paymentSummary(context, "entry_date", parameters,
                                   byTown ? RecordOrder{{"parcel_no", "ctl_no", "pmnt"}, 6} : RecordOrder{});
    report.values["rpt_title"] = "by Entry Date";
    return report;
}

// With max(recno) in the grouping, SQLite takes the bare parcel_no from the line with the highest
// recno, so last_parcel is the parcel of the latest line in the range.
Report interestByDate(ReportContext& context, const Parameters& parameters)
{
    Report report{"interest",
                  queried(context.db,
                          {field("ctl_no", Value::Kind::Text), field("owner", Value::Kind::Text),
                           field("Interest", Value::Kind::Money)},
                          // The lines are summed first, and only then matched with their contracts. A bounced
                          // payment's reversal takes its interest back, so that with the repayment it counts
                          // once; the down payment's family never counts.
                          "WITH s AS (SELECT ctl_no, sum(int_rcvd) AS interest, parcel_no AS last_parcel, "
                          "max(recno) FROM payhist WHERE +rcpt_dt BETWEEN ? AND ? AND pmnt >= 100 "
                          "GROUP BY ctl_no) SELECT c.ctl_no, c.owner, s.interest FROM s JOIN contract c "
                          "ON c.ctl_no = s.ctl_no WHERE c.execution_ IS NOT NULL ORDER BY c.owner, s.last_parcel",
                          {parameters.a_date, parameters.b_date})};
    report.values["RptDate"] =
        "Interest collected between " + formatDate(parameters.a_date) + " and " + formatDate(parameters.b_date);
    return report;
}

// A day with both kinds of line gives two rows. The dateOrder text holds only year and month,
// padded so that it sorts as numbers do: 2024-03-05 and 2024-03-20 share one value. Within a month
// all rows with nsf 0 therefore precede those with nsf 1, each set by day.
Report depositSummary(ReportContext& context, const Parameters& parameters)
{
    Report report{"DepositSummary",
                  queried(context.db,
                          {field("entry_date", Value::Kind::Date), field("total", Value::Kind::Money),
                           field("theCount", Value::Kind::Integer), field("nsf", Value::Kind::Text),
                           field("dateOrder", Value::Kind::Text)},
                          "SELECT entry_date, sum(prin_rcvd + int_rcvd + penalty_la), count(*), "
                          "CASE WHEN cash_rcpt_ LIKE '%nsf%' AND prin_rcvd < 0 THEN '1' ELSE '0' END AS nsf, "
                          "printf('%10d%10d', CAST(substr(entry_date, 1, 4) AS INTEGER), "
                          "CAST(substr(entry_date, 6, 2) AS INTEGER)) AS dateOrder "
                          "FROM payhist WHERE entry_date BETWEEN ? AND ? AND cash_rcpt_ NOT LIKE '%adj%' "
                          "GROUP BY entry_date, nsf ORDER BY dateOrder, nsf, entry_date",
                          {parameters.a_date, parameters.b_date})};
    report.values["a_date"] = parameters.a_date;
    report.values["b_date"] = parameters.b_date;
    return report;
}

} // namespace velkor
