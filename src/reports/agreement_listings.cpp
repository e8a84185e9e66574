#include "reports/agreement_listings.h"

#include "engine/posting.h"

#include "reports/query.h"
#include "store/contract_tables.h"

namespace velkor {
namespace {

constexpr auto money = Value::Kind::Money;
constexpr auto whole = Value::Kind::Integer;

} // namespace

Report pendingAgreements(ReportContext& context, const Parameters&)
{
    Report report{"pending_rpt",
                  queried(context.db,
                          fieldsOf(tables::contract, {"ctl_no", "owner", "tot_del_am", "down_p", "owed_aft_d"}),
                          "SELECT ctl_no, owner, tot_del_am, down_p, owed_aft_d FROM contract "
                          "WHERE execution_ IS NULL ORDER BY owner, recno")};
    // A pending contract whose owner is not yet typed is still a pending contract: only none at all is nothing.
    if (report.table.rows.empty())
        throw Refusal("There are no Pending Agreements to Print", "No records", Icon::Information);
    return report;
}

Report totalAgreements(ReportContext& context, const Parameters&)
{
    return {"ctotagrmnts",
            queried(context.db,
                    {field("entry_yr", whole), field("the_count", whole), field("Tdel", money), field("Tdwn", money),
                     field("Towd", money)},
                    "SELECT c.entry_yr, count(*), sum(p.tot_del_am), sum(p.down_payme), sum(p.owed_after) "
                    "FROM prop_det p JOIN contract c ON c.ctl_no = p.ctl_no WHERE c.execution_ IS NOT NULL "
                    "GROUP BY c.entry_yr ORDER BY c.entry_yr")};
}

Report paidInFullAgreements(ReportContext& context, const Parameters&)
{
    Report report{"closed", queried(context.db,
                                    fieldsOf(tables::contract, {"ctl_no", "owner", "execution_", "next_due_d",
                                                                "payment_am", "num_p", "last_p_no", "balance_du"}),
                                    "SELECT ctl_no, owner, execution_, next_due_d, payment_am, num_p, last_p_no, "
                                    "balance_du FROM contract WHERE execution_ IS NOT NULL AND paid_in_fu "
                                    "ORDER BY entry_yr, recno")};
    // Postings do not keep the stored balance: each contract is listed, and totalled, with what its history leaves.
    const std::map<QString, Money> balances = runningBalances(context.db);
    const auto number = size_t(report.table.columns.indexOf("ctl_no"));
    const auto balance = size_t(report.table.columns.indexOf("balance_du"));
    for (auto& row : report.table.rows) {
        const auto found = balances.find(row[number].toString());
        if (found != balances.end())
            row[balance] = found->second;
    }
    report.onDefaultPrinter = true;
    return report;
}

Report agreementMaster(ReportContext& context, const Parameters&)
{
    return {"cmaster", queried(context.db,
                               fieldsOf(tables::contract, {"ctl_no", "owner", "execution_", "tot_del_am", "down_p",
                                                           "owed_aft_d", "payment_am", "num_p", "paid_in_fu"}),
                               "SELECT ctl_no, owner, execution_, tot_del_am, down_p, owed_aft_d, payment_am, num_p, "
                               "paid_in_fu FROM contract ORDER BY ctl_no, recno")};
}

Report pendingActiveClosed(ReportContext& context, const Parameters&)
{
    Report report{"cpac", queried(context.db,
                                  {field("temp_tot", whole), field("temp_pend", whole), field("temp_act", whole),
                                   field("temp_closed", whole)},
                                  "SELECT count(*), count(*) FILTER (WHERE execution_ IS NULL), "
                                  "count(*) FILTER (WHERE execution_ IS NOT NULL AND NOT paid_in_fu), "
                                  "count(*) FILTER (WHERE execution_ IS NOT NULL AND paid_in_fu) FROM contract")};
    for (int place = 0; place < report.table.columns.size(); ++place)
        report.values[report.table.columns[place]] = report.table.rows.front()[place];
    return report;
}

Report receivedByYear(ReportContext& context, const Parameters&)
{
    ReportTable table{{"the_year", "the_count", "the_prin", "the_int", "the_tot", "the_down", "the_grand"}, {}};
    // One year's sums as whole cents while the lines go by; a value of each only when the year is done.
    struct Year {
        int year = 0;
        qint64 count = 0;
        qint64 cents[5] = {}; // principal, interest and total of the instalments, the down payments, all
    };
    std::optional<Year> current;
    const auto finish = [&] {
        if (current) {
            table.rows.push_back({current->year, current->count});
            for (const qint64 cents : current->cents)
                table.rows.back().emplace_back(Money::fromCents(cents));
        }
    };
    // The lines as read straight through, each in a few numbers, then put in receipt-date order and within a day as
    // they were written: sorting them here costs less than SQLite's sorter or seeking each line by the tag.
    struct Line {
        qint32 received; ///< YYYYMMDD, or below every date when there is none
        qint32 parcel;   ///< the parcel number's place among those met
        qint64 recno;
        bool instalment; ///< of a payment's family from 1 on; the down payment's otherwise
        qint64 cents[3]; ///< principal, interest and total received
    };
    constexpr qint32 noDate = std::numeric_limits<qint32>::min();
    std::vector<Line> lines;
    // Room for every line at once, as many as the line numbers span: grown as they are read, the lines were copied
    // into twice the room at their last doubling, and both copies were held. Room never filled is never touched, so
    // it takes no memory; past four million lines (190 MB) the lines grow from there as before.
    constexpr qint64 mostRoom = 4'000'000;
    context.db.query("SELECT (SELECT max(recno) FROM payhist) - (SELECT min(recno) FROM payhist) + 1", {},
                     [&](const Cursor& row) { lines.reserve(size_t(std::clamp<qint64>(row.whole(0), 0, mostRoom))); });
    QHash<QByteArray, qint32> parcels{{QByteArray(), 0}}; // the first line is compared with an empty number
    QByteArray key;
    context.db.passOver(
        "SELECT rcpt_dt, parcel_no, recno, pmnt, prin_rcvd, int_rcvd, tot_rcvd FROM payhist NOT INDEXED", {},
        [&](const Cursor& line) {
            const QByteArrayView received = line.bytes(0);
            const auto digits = [&](qsizetype from, qsizetype count) { return received.sliced(from, count).toInt(); };
            key.resize(0);
            key.append(line.bytes(1)); // keeps its room, so that a line allocates nothing to be looked up
            auto place = parcels.constFind(key);
            if (place == parcels.cend())
                place = parcels.insert(key, qint32(parcels.size()));
            lines.push_back(
                {.received = received.size() == 10 ? digits(0, 4) * 10000 + digits(5, 2) * 100 + digits(8, 2) : noDate,
                 .parcel = *place,
                 .recno = line.whole(2),
                 .instalment = PaymentNumber::fromHundredths(line.whole(3)).family() >= 1,
                 .cents = {line.whole(4), line.whole(5), line.whole(6)}});
        });
    std::ranges::sort(lines, [](const Line& a, const Line& b) {
        return std::tie(a.received, a.recno) < std::tie(b.received, b.recno);
    });
    qint32 previousParcel = 0;
    for (const Line& line : lines) {
        // Lines without a date come first and belong to no year.
        if (line.received != noDate) {
            if (const int year = line.received / 10000; !current || current->year != year) {
                finish();
                current = Year{.year = year};
            }
        }
        const bool newParcel = line.parcel != previousParcel;
        previousParcel = line.parcel;
        if (!current)
            continue;
        if (newParcel)
            ++current->count;
        const qint64 total = line.cents[2];
        if (line.instalment) {
            current->cents[0] += line.cents[0];
            current->cents[1] += line.cents[1];
            current->cents[2] += total;
        } else {
            current->cents[3] += total;
        }
        current->cents[4] += total;
    }
    finish();
    return {"crcvdbyyr", std::move(table)};
}

Report owedByTaxYear(ReportContext& context, const Parameters&)
{
    return {"cowedtaxyr", queried(context.db,
                                  {field("ctl_no", Value::Kind::Text), field("the_count", whole),
                                   field("yr_owed", whole), field("the_tax", money), field("the_int", money),
                                   field("the_oth", money), field("the_tot", money)},
                                  // With max(recno), SQLite takes the other bare columns from each group's last row.
                                  "SELECT ctl_no, count(*), yr_owed, sum(tax_owed), sum(int_owed), sum(other_owed), "
                                  "sum(tot_by_yr_), max(recno) FROM amtsowed GROUP BY yr_owed ORDER BY yr_owed")};
}

Money monthlyInterestDue(Money balance, QDate lastPaid, QDate asOf)
{
    if (!lastPaid.isValid() || lastPaid.year() < 1970)
        return Money();
    const int months = (asOf.year() * 12 + asOf.month()) - (lastPaid.year() * 12 + lastPaid.month());
    const Money due = balance.scaled(months, 100);
    return due.isPositive() ? due : Money();
}

Report activeAgreements(ReportContext& context, const Parameters& parameters)
{
    std::vector<Field> fields = fieldsOf(tables::contract, {"ctl_no", "owner", "execution_", "next_due_d", "last_p_dat",
                                                            "tot_del_am", "payment_am", "num_p"});
    fields.insert(fields.end(),
                  {field("sPrin", money), field("rcpt_dt", Value::Kind::Date), field("pmnt", Value::Kind::Decimal),
                   field("int_rcvd", money), field("balance", money), field("summarised", Value::Kind::Logical)});
    ReportTable table = queried(
        context.db, fields,
        "WITH s AS (SELECT ctl_no, sum(prin_rcvd) AS sPrin, rcpt_dt, pmnt, int_rcvd, max(recno) FROM payhist "
        "GROUP BY ctl_no HAVING sum(prin_rcvd) >= 0) "
        "SELECT c.ctl_no, c.owner, c.execution_, c.next_due_d, c.last_p_dat, c.tot_del_am, c.payment_am, c.num_p, "
        "s.sPrin, s.rcpt_dt, s.pmnt, s.int_rcvd, c.tot_del_am - s.sPrin, s.ctl_no IS NOT NULL "
        "FROM contract c LEFT JOIN s ON s.ctl_no = c.ctl_no WHERE NOT c.paid_in_fu AND c.tot_del_am > 0 "
        "AND c.execution_ IS NOT NULL AND c.\"default\" IS NULL ORDER BY s.ctl_no, c.recno");
    table.columns.removeLast();
    for (auto& row : table.rows) {
        const bool summarised = row.back().as<bool>();
        row.pop_back();
        const QDate lastPaid = row[4].as<QDate>();
        if (summarised) {
            row[11] = monthlyInterestDue(row[12].as<Money>(), lastPaid, parameters.b_date);
            continue;
        }
        // Without payments that count, the payment columns and the balance stay empty.
        for (int place = 8; place <= 12; ++place)
            row[place] = QString();
        if (!lastPaid.isValid())
            row[11] = Money();
    }
    Report report{"active", std::move(table)};
    report.values["b_date"] = parameters.b_date;
    return report;
}

Report traceDeletedPayments(ReportContext& context, const Parameters&)
{
    Report report{"deletedpayments", reportTable(tables::dpayhist, context.db.all(tables::dpayhist))};
    report.values["d1"] = QDate();
    report.values["d2"] = QDate();
    return report;
}

} // namespace velkor
