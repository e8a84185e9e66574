#include "reports/principal_reports.h"

#include "reports/agreement_listings.h"
#include "reports/query.h"
#include "store/contract_tables.h"

namespace velkor {
namespace {

constexpr auto text = Value::Kind::Text;
constexpr auto money = Value::Kind::Money;
constexpr auto date = Value::Kind::Date;

/// A line without a receipt date counts as received before every date.
const QString receivedBy = "coalesce(l.rcpt_dt, '') <= ?";

/// The principal per ledger parcel and contract by the ending date, each line matched with its own contract's parcel
/// row, so that a parcel number standing in two contracts is counted once for each.
Report parcelPrincipal(ReportContext& context, const QDate& ending, const QString& layout, const QString& kept)
{
    return {
        layout,
        queried(context.db,
                {field("ctl_no", text), field("parcel_no", text), field("sprin", money), field("balance_du", money),
                 field("tot_del_am", money), field("ORGTOT", money), field("int_rcvd", money), field("addr_1", text),
                 field("execution_", date), field("owner", text), field("default", date), field("last_p_dat", date)},
                // The lines are summed per parcel first, and only then matched with parcels and contracts.
                "WITH l AS (SELECT ctl_no, parcel_no, sum(prin_rcvd) AS sprin, int_rcvd, entry_date, max(recno) "
                "FROM payhist l WHERE "
                    + receivedBy
                    + " AND parcel_no <> '' AND ctl_no <> '' GROUP BY ctl_no, parcel_no) "
                      "SELECT l.ctl_no, l.parcel_no, l.sprin, coalesce(p.tot_del_am, 0) - l.sprin, "
                      "coalesce(p.tot_del_am, 0), coalesce(p.orgtot, 0), l.int_rcvd, c.addr_1, c.execution_, c.owner, "
                      "c.\"default\", c.last_p_dat FROM l "
                      "LEFT JOIN prop_det p ON p.ctl_no = l.ctl_no AND trim(p.parcel_no) = trim(l.parcel_no) "
                      "LEFT JOIN contract c ON c.ctl_no = l.ctl_no WHERE "
                    + kept + " ORDER BY l.ctl_no, l.parcel_no, l.entry_date",
                {ending})};
}

} // namespace

static Report unpaidPrincipalOf(ReportContext& context, const std::vector<Field>& fields, QDate ending);

Report unpaidPrincipal(ReportContext& context, const Parameters& parameters)
{
    const std::vector<Field> fields{field("ctl_no", text), field("last_name", text), field("first_name", text),
                                    field("orgtot", money), field("sprin", money)};
    const QDate ending = parameters.b_date;
    Report report = unpaidPrincipalOf(context, fields, ending);
    report.values["b_date"] = ending;
    return report;
}

Report unpaidPrincipalOf(ReportContext& context, const std::vector<Field>& fields, QDate ending)
{
    if (!Profile(context.common.countyname).is(Carrowdale))
        return {"principal_due",
                queried(context.db, fields,
                        "SELECT c.ctl_no, c.last_name, c.first_name, c.orgtot, coalesce(s.paid, 0) FROM contract c "
                        "LEFT JOIN (SELECT l.ctl_no, sum(l.prin_rcvd) AS paid FROM payhist l WHERE "
                            + receivedBy + " GROUP BY l.ctl_no) s ON s.ctl_no = c.ctl_no ORDER BY c.ctl_no",
                        {ending})};
    const QString inForce = "(c.\"default\" IS NULL OR c.\"default\" >= ?)";
    return {"principal_due",
            queried(context.db, fields,
                    "SELECT c.ctl_no, c.last_name, c.first_name, c.tot_del_am, coalesce(s.paid, 0) FROM contract c "
                    "LEFT JOIN (SELECT l.ctl_no, sum(l.prin_rcvd) AS paid FROM payhist l "
                    "JOIN contract c ON c.ctl_no = l.ctl_no WHERE "
                        + receivedBy + " AND coalesce(c.execution_, '') <= ? AND " + inForce
                        + " GROUP BY l.ctl_no HAVING sum(l.prin_rcvd) >= 0) s ON s.ctl_no = c.ctl_no "
                          "WHERE c.tot_del_am > 0 AND c.execution_ IS NOT NULL AND c.execution_ <= ? AND "
                        + inForce + " AND c.tot_del_am - coalesce(s.paid, 0) > 0 ORDER BY c.ctl_no",
                    {ending, ending, ending, ending, ending})};
}

Report principalInstallmentAgreement(ReportContext& context, const Parameters& parameters)
{
    Report report = parcelPrincipal(context, parameters.b_date, "tvrn_inst_agree",
                                    "(c.ctl_no IS NULL OR c.execution_ IS NOT NULL) AND l.ctl_no GLOB '[0-9]*'");
    // Here the original total is the parcel's delinquent amount as it stands.
    const int original = columnOf(report.table, "ORGTOT");
    const int owed = columnOf(report.table, "tot_del_am");
    for (auto& row : report.table.rows)
        row[original] = row[owed];
    report.values["b_date"] = parameters.b_date;
    return report;
}

ReportTable principalPerContract(const ReportTable& parcels)
{
    ReportTable table{
        {"ctl_no", "principal_paid", "Original_Total", "addr_1", "execution_", "owner", "default", "last_p_dat"}, {}};
    const int contract = columnOf(parcels, "ctl_no");
    const int paid = columnOf(parcels, "sprin");
    const int original = columnOf(parcels, "ORGTOT");
    std::map<QString, std::vector<Value>> byContract;
    for (const auto& row : parcels.rows) {
        auto [found, added] = byContract.try_emplace(row[contract].as<QString>());
        std::vector<Value>& sum = found->second;
        if (added)
            sum = {row[contract], Money(), Money()};
        sum[1] = sum[1].as<Money>() + row[paid].as<Money>();
        sum[2] = sum[2].as<Money>() + row[original].as<Money>();
        sum.resize(3);
        for (const char* name : {"addr_1", "execution_", "owner", "default", "last_p_dat"})
            sum.push_back(row[columnOf(parcels, name)]);
    }
    for (auto& [number, row] : byContract)
        table.rows.push_back(std::move(row));
    return table;
}

Report defaultedAgreements(ReportContext& context, const Parameters& parameters)
{
    Report report = parcelPrincipal(context, parameters.b_date, "default",
                                    "c.\"default\" IS NOT NULL AND c.execution_ IS NOT NULL");
    const int paid = columnOf(report.table, "sprin");
    const int original = columnOf(report.table, "ORGTOT");
    const int interest = columnOf(report.table, "int_rcvd");
    const int lastPaid = columnOf(report.table, "last_p_dat");
    const int executed = columnOf(report.table, "execution_");
    std::erase_if(report.table.rows,
                  [&](const auto& row) { return row[executed].template as<QDate>() > parameters.b_date; });
    for (auto& row : report.table.rows)
        row[interest] = monthlyInterestDue(row[original].as<Money>() - row[paid].as<Money>(), row[lastPaid].as<QDate>(),
                                           parameters.b_date);
    report.values["b_date"] = parameters.b_date;
    return report;
}

} // namespace velkor
