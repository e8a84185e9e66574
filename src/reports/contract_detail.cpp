#include "reports/contract_detail.h"

#include "engine/schedule.h"
#include "reports/query.h"

#include <cmath>

namespace velkor {
namespace {

qint64 cents(double amount)
{
    return qint64(std::llround(amount * 100));
}

} // namespace

ScheduleTotals scheduleTotals(Money financed, Decimal rate, const QString& pay_freq, int num_p)
{
    if (financed.isZero() || num_p <= 0)
        return {};
    const QString frequency = pay_freq.trimmed();
    const int perYear = frequency == "Quarterly" ? 4 : frequency == "SemiAnnual" ? 2 : 12;
    const double level = levelPayment(financed, rate, perYear, num_p);
    Money balance = financed;
    qint64 check = financed.cents();
    double payments = 0;
    Money interest;
    for (int k = 1; k <= num_p; ++k) {
        const Money due = balance.scaled(rate.hundredths(), qint64(100) * 100 * perYear);
        double principal = level - double(due.cents()) / 100;
        check -= cents(principal);
        if (k == num_p && check != 0)
            principal += double(check) / 100;
        payments += double(due.cents()) / 100 + principal;
        interest += due;
        balance -= Money::fromCents(cents(level - double(due.cents()) / 100));
    }
    return {Money::fromCents(cents(payments)), interest};
}

void entryYears(ReportContext& context, Parameters& parameters)
{
    context.db.query("SELECT coalesce(min(entry_yr), 0), coalesce(max(entry_yr), 0) FROM contract", {},
                     [&](const Cursor& row) {
                         parameters.a_year = row.get<int>(0);
                         parameters.b_year = row.get<int>(1);
                     });
}

Report contractDetail(ReportContext& context, const Parameters& parameters)
{
    std::vector<Field> fields = fieldsOf(tables::contract, {"entry_yr", "ctl_no"});
    fields.insert(fields.end(), {field("Cbal", Value::Kind::Money), field("Cdown", Value::Kind::Money),
                                 field("Cowed", Value::Kind::Money)});
    for (const Field& each : fieldsOf(tables::contract, {"int_rate", "term_of_ag", "p_start_da", "pay_freq", "offset"}))
        fields.push_back(each);
    for (const Field& each : fieldsOf(tables::prop_det, {"parcel_no", "tot_del_am", "down_payme", "owed_after"}))
        fields.push_back(each);
    fields.push_back(field("yr_owed", Value::Kind::Integer));
    for (const char* name : {"Atax_owed", "Aint_owed", "Aoth_owed", "Atot", "down_paid", "reg_paid"})
        fields.push_back(field(name, Value::Kind::Money));
    fields.push_back(field("num_p", Value::Kind::Integer));
    // Today's amounts: those at creation are already in them. Taxes are summed within their own contract.
    // The history and the contracts are read straight through: seeking each row by an index costs more.
    ReportTable table = queried(
        context.db, fields,
        "WITH paid AS (SELECT ctl_no, parcel_no, sum(CASE WHEN pmnt < 100 THEN tot_rcvd ELSE 0 END) AS down_paid, "
        "sum(CASE WHEN pmnt >= 100 THEN tot_rcvd ELSE 0 END) AS reg_paid FROM payhist NOT INDEXED "
        "GROUP BY ctl_no, parcel_no ORDER BY ctl_no, parcel_no), "
        "a AS (SELECT ctl_no, parcel_no, yr_owed, sum(tax_owed) AS tax, sum(int_owed) AS interest, "
        "sum(other_owed) AS other, sum(tot_by_yr_) AS total FROM amtsowed NOT INDEXED "
        "GROUP BY ctl_no, parcel_no, yr_owed ORDER BY ctl_no, parcel_no, yr_owed) "
        "SELECT c.entry_yr, c.ctl_no, c.tot_del_am, c.down_p, c.owed_aft_d, c.int_rate, c.term_of_ag, c.p_start_da, "
        "c.pay_freq, c.\"offset\", p.parcel_no, p.tot_del_am, p.down_payme, p.owed_after, a.yr_owed, a.tax, "
        "a.interest, a.other, a.total, coalesce(d.down_paid, 0), coalesce(d.reg_paid, 0), c.num_p "
        "FROM a JOIN prop_det p ON p.ctl_no = a.ctl_no AND p.parcel_no = a.parcel_no "
        "JOIN contract c ON c.ctl_no = a.ctl_no "
        "LEFT JOIN paid d ON d.ctl_no = a.ctl_no AND d.parcel_no = a.parcel_no "
        "WHERE c.execution_ IS NOT NULL AND c.entry_yr BETWEEN ? AND ? ORDER BY a.ctl_no, a.parcel_no, a.yr_owed",
        {parameters.a_year, parameters.b_year});
    const int financed = columnOf(table, "Cowed");
    const int rate = columnOf(table, "int_rate");
    const int frequency = columnOf(table, "pay_freq");
    const int payments = columnOf(table, "num_p");
    table.columns.removeLast();
    table.columns << "tot_pay"
                  << "tot_int";
    std::map<QString, ScheduleTotals> byContract;
    for (auto& row : table.rows) {
        const QString contract = row[1].as<QString>();
        auto found = byContract.find(contract);
        if (found == byContract.end())
            found = byContract
                        .emplace(contract, scheduleTotals(row[financed].as<Money>(), row[rate].as<Decimal>(),
                                                          row[frequency].as<QString>(), row[payments].as<int>()))
                        .first;
        row.pop_back();
        row.push_back(found->second.tot_pay);
        row.push_back(found->second.tot_int);
    }
    Report report{"cbgrpt", std::move(table)};
    report.values["a_date"] = parameters.a_year;
    report.values["b_date"] = parameters.b_year;
    return report;
}

Report oldArrears(ReportContext& context, const Parameters& parameters)
{
    Database& db = context.db;
    std::vector<Contract> unpaid = db.all(tables::contract, {"NOT paid_in_fu"});
    std::map<QString, std::pair<QDate, PaymentNumber>> lastLine;
    db.query("SELECT ctl_no, rcpt_dt, pmnt, max(recno) FROM payhist GROUP BY ctl_no", {}, [&](const Cursor& row) {
        lastLine[row.get<QString>(0)] = {row.get<QDate>(1), row.get<PaymentNumber>(2)};
    });
    std::map<QString, int> parcels;
    db.query("SELECT ctl_no, count(*) FROM prop_det GROUP BY ctl_no", {},
             [&](const Cursor& row) { parcels[row.get<QString>(0)] = row.get<int>(1); });

    Transaction transaction(db);
    for (size_t place = 0; place < unpaid.size(); ++place) {
        (void)context.progress(double(place) * 100 / double(unpaid.size())); // stored values are not left half done
        Contract& contract = unpaid[place];
        const Contract before = contract;
        if (const auto found = lastLine.find(contract.ctl_no); found != lastLine.end())
            std::tie(contract.last_p_dat, contract.last_p_no) = found->second;
        const Terms terms{.my_start_date = contract.p_start_da,
                          .the_bal = contract.owed_aft_d,
                          .the_rate = contract.int_rate,
                          .num_annual_p = 12,
                          .the_num_pay = contract.num_p,
                          .the_freq = contract.pay_freq,
                          .the_num_parcel = QString::number(parcels[contract.ctl_no]),
                          .the_total = contract.tot_del_am,
                          .the_down = contract.down_p,
                          .the_offset = contract.offset};
        contract.next_due_d = QDate();
        // The contract's own rows come first and carry every due date: the parcels' blocks would only repeat them.
        for (const ScheduleRow& row : NewAmort(terms, {}, context.common, context.today)) {
            if (qint64(row.pay_num) * 100 > contract.last_p_no.hundredths()) {
                contract.next_due_d = row.due_date;
                break;
            }
        }
        db.update(tables::contract, before, contract);
    }
    transaction.commit();

    std::erase_if(unpaid, [&](const Contract& contract) {
        return contract.execution_.isNull() || !contract.default_.isNull()
               || (contract.next_due_d.isValid() && contract.next_due_d > parameters.the_date);
    });
    std::ranges::stable_sort(unpaid, [](const Contract& a, const Contract& b) {
        return std::tie(a.next_due_d, a.last_name) < std::tie(b.next_due_d, b.last_name);
    });
    Report report{"carrears", reportTable(tables::contract, unpaid)};
    report.values["the_date"] = parameters.the_date;
    return report;
}

} // namespace velkor
