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

/// The columns of a contract that the principal listings print, as stored: all empty when no contract has the number.
struct ContractCells {
    QString addr_1;
    QDate execution_;
    QString owner;
    QDate default_;
    QDate last_p_dat;
};

/// Which parcels' sums are listed, from the number and the contract with that number, if any.
using Kept = std::function<bool(QByteArrayView ctl_no, const ContractCells* contract)>;

/// SQLite's trim(): the spaces at both ends, and nothing else.
QByteArrayView withoutSpaces(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

QByteArray parcelKey(QByteArrayView ctl_no, QByteArrayView parcel_no)
{
    return ctl_no.toByteArray() + '\x1f' + parcel_no.toByteArray();
}

/// The principal per ledger parcel and contract by the ending date, each line matched with its own contract's parcel
/// row, so that a parcel number standing in two contracts is counted once for each. The lines are summed per parcel
/// first, in one straight pass that makes no Value of a line, and only then matched with parcels and contracts: an
/// SQL grouping sorts every line first, which costs several passes.
Report parcelPrincipal(ReportContext& context, const QDate& ending, const QString& layout, const Kept& kept)
{
    Database& db = context.db;
    struct Sums {
        QByteArray ctl_no;
        QByteArray parcel_no;
        qint64 principal = 0;
        qint64 interest = 0;   ///< the latest line's
        QByteArray entry_date; ///< the latest line's
    };
    std::vector<Sums> parcels;
    // Each contract's parcels, as places in `parcels`. A contract is looked up only where the line's contract
    // changes, as a payment's lines lie together, and has few parcels, which are searched in turn.
    QHash<QByteArray, std::vector<size_t>> parcelsOf;
    QByteArray ctl_no;
    std::vector<size_t>* contractParcels = nullptr;
    db.passOver("SELECT ctl_no, parcel_no, prin_rcvd, int_rcvd, entry_date FROM payhist l NOT INDEXED WHERE "
                    + receivedBy + " AND parcel_no <> '' AND ctl_no <> '' ORDER BY recno",
                {ending}, [&](const Cursor& line) {
                    if (const QByteArrayView number = line.bytes(0);
                        !contractParcels || number != QByteArrayView(ctl_no)) {
                        ctl_no = number.toByteArray();
                        contractParcels = &parcelsOf[ctl_no];
                    }
                    const QByteArrayView parcel_no = line.bytes(1);
                    const auto found = std::ranges::find_if(*contractParcels, [&](size_t place) {
                        return QByteArrayView(parcels[place].parcel_no) == parcel_no;
                    });
                    size_t place = 0;
                    if (found != contractParcels->end()) {
                        place = *found;
                    } else {
                        place = parcels.size();
                        contractParcels->push_back(place);
                        parcels.push_back({.ctl_no = ctl_no, .parcel_no = parcel_no.toByteArray()});
                    }
                    Sums& sums = parcels[place];
                    sums.principal += line.whole(2);
                    sums.interest = line.whole(3);
                    const QByteArrayView entered = line.bytes(4);
                    sums.entry_date.resize(entered.size());
                    std::copy(entered.begin(), entered.end(), sums.entry_date.begin());
                });

    // The parcel rows by contract and number without its spaces, and the contracts by number, each in stored order.
    struct Owed {
        Money tot_del_am;
        Money orgtot;
    };
    QHash<QByteArray, std::vector<Owed>> owed;
    db.query("SELECT ctl_no, parcel_no, tot_del_am, orgtot FROM prop_det ORDER BY recno", {}, [&](const Cursor& row) {
        owed[parcelKey(row.bytes(0), withoutSpaces(row.bytes(1)))].push_back({row.get<Money>(2), row.get<Money>(3)});
    });
    QHash<QByteArray, std::vector<ContractCells>> contracts;
    db.query("SELECT ctl_no, addr_1, execution_, owner, \"default\", last_p_dat FROM contract ORDER BY recno", {},
             [&](const Cursor& row) {
                 contracts[row.bytes(0).toByteArray()].push_back({row.get<QString>(1), row.get<QDate>(2),
                                                                  row.get<QString>(3), row.get<QDate>(4),
                                                                  row.get<QDate>(5)});
             });

    std::ranges::sort(parcels, [](const Sums& a, const Sums& b) {
        return std::tie(a.ctl_no, a.parcel_no, a.entry_date) < std::tie(b.ctl_no, b.parcel_no, b.entry_date);
    });
    ReportTable table{{"ctl_no", "parcel_no", "sprin", "balance_du", "tot_del_am", "ORGTOT", "int_rcvd", "addr_1",
                       "execution_", "owner", "default", "last_p_dat"},
                      {}};
    const std::vector<Owed> noParcel{Owed{}};
    const std::vector<ContractCells> noContract;
    for (const Sums& sums : parcels) {
        const auto parcelRows = owed.constFind(parcelKey(sums.ctl_no, withoutSpaces(sums.parcel_no)));
        const auto contractRows = contracts.constFind(sums.ctl_no);
        const std::vector<ContractCells>& matched = contractRows == contracts.cend() ? noContract : *contractRows;
        const Money principal = Money::fromCents(sums.principal);
        for (const Owed& parcel : parcelRows == owed.cend() ? noParcel : *parcelRows) {
            const auto add = [&](const ContractCells* contract) {
                if (!kept(sums.ctl_no, contract))
                    return;
                const ContractCells cells = contract ? *contract : ContractCells{};
                table.rows.push_back({QString::fromUtf8(sums.ctl_no), QString::fromUtf8(sums.parcel_no), principal,
                                      parcel.tot_del_am - principal, parcel.tot_del_am, parcel.orgtot,
                                      Money::fromCents(sums.interest), cells.addr_1, cells.execution_, cells.owner,
                                      cells.default_, cells.last_p_dat});
            };
            if (matched.empty())
                add(nullptr);
            for (const ContractCells& contract : matched)
                add(&contract);
        }
    }
    return {layout, std::move(table)};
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
    // Parcels of contracts executed, or of numbers no contract has; numbers that begin with a digit.
    Report report = parcelPrincipal(context, parameters.b_date, "tvrn_inst_agree",
                                    [](QByteArrayView ctl_no, const ContractCells* contract) {
                                        return (!contract || contract->execution_.isValid()) && !ctl_no.isEmpty()
                                               && ctl_no.front() >= '0' && ctl_no.front() <= '9';
                                    });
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
    Report report =
        parcelPrincipal(context, parameters.b_date, "default", [](QByteArrayView, const ContractCells* contract) {
            return contract && contract->default_.isValid() && contract->execution_.isValid();
        });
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
