/*
 * Lists contracts and their parcels, mostly with one SQL query per report, and returns the rows
 * under the name of the report's layout. contractRanges works the other way round: it fills the
 * parameters with the bounds that countOfContracts filters by. Two listings share the isActive
 * condition, which refers to the contract table as c, so a query that uses it must give the table
 * that alias. The monthly payments are worked on further after their query: towns and parcel
 * numbers are rewritten, and the rows are then sorted by the rewritten texts.
 */
#include "reports/contract_listings.h"

#include "reports/query.h"
#include "store/contract_tables.h"

#include <algorithm>

namespace velkor {
namespace {

constexpr auto text = Value::Kind::Text;
constexpr auto money = Value::Kind::Money;

/// Has payment lines whose principal adds up to nothing or more, owes, is executed, not paid and not defaulted.
const QString isActive = "c.ctl_no IN (SELECT ctl_no FROM payhist GROUP BY ctl_no HAVING sum(prin_rcvd) >= 0) "
                         "AND NOT c.paid_in_fu AND c.tot_del_am > 0 AND c.execution_ IS NOT NULL "
                         "AND c.\"default\" IS NULL";

} // namespace

void contractRanges(ReportContext& context, Parameters& parameters)
{
    // count(execution_) passes over NULLs, so it falls short of count(*) as soon as one contract
    // has no execution date. The lower bound is then NULL, where min() alone would give the
    // earliest date present: with NULL, 2005-03-01 and 2007-06-01 the range runs from NULL to
    // 2007-06-01. The start dates work alike. Without contracts, both years come out as 0.
    context.db.query("SELECT coalesce(min(entry_yr), 0), coalesce(max(entry_yr), 0), "
                     "CASE WHEN count(*) > count(execution_) THEN NULL ELSE min(execution_) END, max(execution_), "
                     "CASE WHEN count(*) > count(p_start_da) THEN NULL ELSE min(p_start_da) END, max(p_start_da) "
                     "FROM contract",
                     {}, [&](const Cursor& row) {
                         parameters.a_year = row.get<int>(0);
                         parameters.b_year = row.get<int>(1);
                         parameters.c_date = row.get<QDate>(2);
                         parameters.d_date = row.get<QDate>(3);
                         parameters.e_date = row.get<QDate>(4);
                         parameters.f_date = row.get<QDate>(5);
                     });
}

Report countOfContracts(ReportContext& context, const Parameters& p)
{
    // An empty date lies before every other, so it is within a range that begins empty.
    std::vector<Contract> rows = context.db.all(
        tables::contract,
        {"entry_yr BETWEEN ? AND ? AND coalesce(execution_, '') BETWEEN coalesce(?, '') AND coalesce(?, '') "
         "AND coalesce(p_start_da, '') BETWEEN coalesce(?, '') AND coalesce(?, '')",
         {p.a_year, p.b_year, p.c_date, p.d_date, p.e_date, p.f_date}});
    // Cleared only in the rows read for the report; nothing is written back to the table.
    for (Contract& each : rows)
        each.contact_no.clear();
    Report report{"contract_rpt", reportTable(tables::contract, rows)};
    report.values["the_count"] = qint64(rows.size());
    return report;
}

Report activePropertyList(ReportContext& context, const Parameters& parameters)
{
    QString condition = "NOT c.paid_in_fu AND NOT c.bankrupt AND c.last_name <> '' AND c.ctl_no <> '' "
                        "AND p.town_name <> ''";
    Values values;
    // An empty town lists every town, just as allTowns does.
    if (!parameters.allTowns && !parameters.the_town.isEmpty()) {
        // Compares the start of the town name, so "Read" also takes in "Reading". Unlike with
        // LIKE, a % or _ in the chosen town has no special meaning. The town is bound twice, for
        // its length and for the comparison.
        condition += " AND substr(p.town_name, 1, length(?)) = ?";
        values = {parameters.the_town, parameters.the_town};
    }
    // The select list below keeps this order, the parcel's columns before the contract's; a column
    // added to one belongs at the same place in the other.
    std::vector<Field> fields = fieldsOf(tables::prop_det, {"town_name", "parcel_no", "ctl_no", "property_a"});
    for (const Field& each : fieldsOf(tables::contract, {"last_name", "first_name", "addr_1", "addr_2", "city_town",
                                                         "state", "zip5", "zip4", "phone"}))
        fields.push_back(each);
    return {"town_name", queried(context.db, fields,
                                 "SELECT p.town_name, p.parcel_no, p.ctl_no, p.property_a, c.last_name, c.first_name, "
                                 "c.addr_1, c.addr_2, c.city_town, c.state, c.zip5, c.zip4, c.phone "
                                 "FROM prop_det p JOIN contract c ON c.ctl_no = p.ctl_no WHERE "
                                     + condition + " ORDER BY p.town_name, c.last_name, c.first_name",
                                 values)};
}

// The LEFT JOIN keeps an active contract without parcels as one row with empty parcel columns; a
// contract with three parcels takes three rows.
Report activeAgreementsWithParcels(ReportContext& context, const Parameters&)
{
    return {"active2", queried(context.db,
                               {field("ctl_no", text), field("last_name", text), field("first_name", text),
                                field("parcel_no", text), field("town_name", text), field("acct_no", text)},
                               "SELECT c.ctl_no, c.last_name, c.first_name, p.parcel_no, p.town_name, p.acct_no "
                               "FROM contract c LEFT JOIN prop_det p ON p.ctl_no = c.ctl_no WHERE "
                                   + isActive + " ORDER BY c.ctl_no, p.town_name")};
}

// One row per tax owed. A contract that owes none still gets a row, and its NULL year sorts last
// under DESC. Within a year the order follows the upper-case town, the query's alias, not the
// spelling stored.
Report unpaidStatus(ReportContext& context, const Parameters&)
{
    Report report{
        "unpaidstatus2",
        queried(context.db,
                {field("ctl_no", text), field("last_name", text), field("first_name", text), field("parcel_no", text),
                 field("yr_owed", Value::Kind::Integer), field("tax_owed", money), field("town", text)},
                "SELECT c.ctl_no, c.last_name, c.first_name, a.parcel_no, a.yr_owed, a.tax_owed, "
                "upper(p.town_name) AS town FROM contract c LEFT JOIN amtsowed a ON a.ctl_no = c.ctl_no "
                "LEFT JOIN prop_det p ON p.ctl_no = a.ctl_no AND p.parcel_no = a.parcel_no WHERE "
                    + isActive + " ORDER BY a.yr_owed DESC, town")};
    report.values["theTitle"] = "Active Agreements with Parcel Information";
    report.values["theSearch"] = QString();
    return report;
}

// The payments are summed per contract before the join, and the inner join drops contracts without
// payment lines. payDiff is paid less owed, so 1,200.00 paid against 1,500.00 gives -300.00:
// negative while something is still owed.
Report contractPaymentsMade(ReportContext& context, const Parameters&)
{
    const bool leaveClosedOut = context.profile().is(Kestrow);
    return {"contractpaid",
            queried(context.db,
                    {field("ctl_no", text), field("lastName", text), field("firstName", text), field("amtOwed", money),
                     field("lastPDate", Value::Kind::Date), field("PIF", Value::Kind::Logical),
                     field("totalPay", money), field("payDiff", money)},
                    QString("SELECT c.ctl_no, c.last_name, c.first_name, c.tot_del_am, c.last_p_dat, c.paid_in_fu, "
                            "t.paid, t.paid - c.tot_del_am FROM contract c JOIN "
                            "(SELECT ctl_no, sum(prin_rcvd + int_rcvd + penalty_la) AS paid FROM payhist "
                            "GROUP BY ctl_no) t ON t.ctl_no = c.ctl_no ")
                        + (leaveClosedOut ? "WHERE NOT c.closed " : "") + "ORDER BY c.ctl_no")};
}

QString filedParcelNumber(const QString& parcel)
{
    // "7.12" becomes "007.12" and ".5" becomes "000.5", while "1234.5" keeps its four digits, as
    // filling never shortens. A number without a point is only trimmed.
    const QString trimmed = parcel.trimmed();
    const auto point = trimmed.indexOf('.');
    if (point < 0)
        return trimmed;
    return trimmed.left(point).rightJustified(3, '0') + trimmed.mid(point);
}

// The query selects max(l.last) without a field for it, because of a SQLite rule: beside a single
// max(), the ungrouped columns come from the row that holds the maximum. Where several contracts
// share a parcel number and town, the row thus shows the contract with the latest payment line.
// Removing that column would leave the choice of contract open.
Report monthlyPayments(ReportContext& context, const Parameters&)
{
    ReportTable table = queried(
        context.db,
        {field("ctl_no", text), field("last_name", text), field("first_name", text), field("payment_am", money),
         field("town_name", text), field("parcel_no", text), field("payment", money),
         field("pmnt", Value::Kind::Decimal)},
        // Each contract's last line and highest number among those with something received, found in one
        // grouping of the history; the last line's amount is then read by its number.
        "WITH l AS (SELECT ctl_no, max(recno) AS last, max(pmnt) AS top FROM payhist WHERE tot_rcvd >= 0 "
        "GROUP BY ctl_no) "
        "SELECT c.ctl_no, c.last_name, c.first_name, p.payment_am, p.town_name, p.parcel_no, x.tot_rcvd, l.top, "
        "max(l.last) FROM contract c JOIN prop_det p ON p.ctl_no = c.ctl_no "
        "JOIN l ON l.ctl_no = c.ctl_no JOIN payhist x ON x.recno = l.last "
        "WHERE c.execution_ IS NOT NULL AND NOT c.paid_in_fu AND NOT c.bankrupt AND c.\"default\" IS NULL "
        "AND NOT c.closed GROUP BY p.parcel_no, p.town_name");
    // Rewritten before the keys are taken, since the order depends on it: as text "12.3" sorts
    // before "7.12", but "007.12" before "012.3". The town shrinks to its first two letters in
    // upper case.
    for (auto& row : table.rows) {
        row[4] = row[4].as<QString>().trimmed().left(2).toUpper();
        row[5] = filedParcelNumber(row[5].as<QString>());
    }
    // By town, parcel and contract, all texts: each compared once, where a comparison of Values asks twice.
    struct Key {
        QString town;
        QString parcel;
        QString ctl_no;
        // Index of the row in table.rows, which must stay unchanged until the rows are moved out
        // below.
        size_t place;
    };
    std::vector<Key> keys;
    keys.reserve(table.rows.size());
    for (size_t place = 0; place < table.rows.size(); ++place) {
        const auto& row = table.rows[place];
        keys.push_back({row[4].as<QString>(), row[5].as<QString>(), row[0].as<QString>(), place});
    }
    std::ranges::stable_sort(keys, [](const Key& a, const Key& b) {
        if (const int town = a.town.compare(b.town))
            return town < 0;
        if (const int parcel = a.parcel.compare(b.parcel))
            return parcel < 0;
        return a.ctl_no.compare(b.ctl_no) < 0;
    });
    std::vector<std::vector<Value>> ordered;
    ordered.reserve(keys.size());
    // Each place occurs in just one key, so no row is moved from twice.
    for (const Key& key : keys)
        ordered.push_back(std::move(table.rows[key.place]));
    table.rows = std::move(ordered);
    return {"monthlypayments", std::move(table)};
}

} // namespace velkor
