#include "reports/contract_detail.h"

#include "engine/schedule.h"
#include "reports/query.h"

#include <cmath>
#include <optional>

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

namespace {

/// What one parcel of a contract has paid: its down payment's lines and the instalments' lines.
struct Paid {
    Money down;
    Money regular;
};

/// A parcel number of a chosen contract: its parcel rows, latest first, and what it has paid.
struct ContractParcel {
    QByteArray parcel_no;
    std::vector<const std::vector<Value>*> rows;
    Paid paid;
};

/// A chosen contract and its parcels. A contract has few parcels, so they are searched in turn.
struct Chosen {
    const std::vector<Value>* contract = nullptr;
    std::vector<ContractParcel> parcels;

    [[nodiscard]] ContractParcel* parcel(QByteArrayView parcel_no)
    {
        const auto found = std::ranges::find_if(
            parcels, [&](const ContractParcel& each) { return QByteArrayView(each.parcel_no) == parcel_no; });
        return found == parcels.end() ? nullptr : &*found;
    }
};

/// What the parcels of the chosen contracts have paid, from one straight pass over the history that makes no Value
/// of a line. A contract is looked up only where the line's contract changes: a payment's lines lie together.
void addPaid(Database& db, QHash<QByteArray, Chosen>& chosen)
{
    QByteArray ctl_no;
    Chosen* contract = nullptr;
    bool looked = false;
    db.passOver("SELECT ctl_no, parcel_no, pmnt, tot_rcvd FROM payhist NOT INDEXED", {}, [&](const Cursor& line) {
        if (const QByteArrayView number = line.bytes(0); !looked || number != QByteArrayView(ctl_no)) {
            ctl_no.resize(number.size()); // keeps its room, so that most changes allocate nothing
            std::copy(number.begin(), number.end(), ctl_no.begin());
            const auto found = chosen.find(ctl_no);
            contract = found == chosen.end() ? nullptr : &*found;
            looked = true;
        }
        ContractParcel* parcel = contract ? contract->parcel(line.bytes(1)) : nullptr;
        if (!parcel)
            return;
        const Money total = Money::fromCents(line.whole(3));
        (line.whole(2) < 100 ? parcel->paid.down : parcel->paid.regular) += total;
    });
}

/// A parcel's taxes owed for one year.
struct TaxYear {
    QByteArray ctl_no;
    QByteArray parcel_no;
    qint64 yr_owed = 0;
    qint64 cents[4] = {}; ///< tax, interest, other and total
};

/// Each parcel's taxes owed summed by year, in the order of contract, parcel and year: the rows are read straight
/// through and summed here, where an SQL grouping sorts them on disk's terms.
std::vector<TaxYear> taxesByYear(Database& db)
{
    using Year = TaxYear;
    std::vector<Year> years;
    // A number that stands as in the row before shares its copy: a parcel's years mostly lie together.
    const auto shared = [&](QByteArrayView read, QByteArray Year::*number) {
        return !years.empty() && QByteArrayView(years.back().*number) == read ? years.back().*number
                                                                              : read.toByteArray();
    };
    db.query("SELECT ctl_no, parcel_no, yr_owed, tax_owed, int_owed, other_owed, tot_by_yr_ FROM amtsowed NOT INDEXED",
             {}, [&](const Cursor& row) {
                 years.push_back({shared(row.bytes(0), &Year::ctl_no),
                                  shared(row.bytes(1), &Year::parcel_no),
                                  row.whole(2),
                                  {row.whole(3), row.whole(4), row.whole(5), row.whole(6)}});
             });
    const auto key = [](const Year& year) { return std::tie(year.ctl_no, year.parcel_no, year.yr_owed); };
    std::ranges::sort(years, [&](const Year& a, const Year& b) { return key(a) < key(b); });
    // A year that stands in several rows is summed into its first.
    auto kept = years.begin();
    for (auto row = years.begin(); row != years.end(); ++row) {
        if (row != years.begin() && key(*row) == key(*std::prev(kept))) {
            for (int place = 0; place < 4; ++place)
                std::prev(kept)->cents[place] += row->cents[place];
        } else if (kept++ != row) {
            *std::prev(kept) = std::move(*row);
        }
    }
    years.erase(kept, years.end());
    return years;
}

} // namespace

Report contractDetail(ReportContext& context, const Parameters& parameters)
{
    Database& db = context.db;
    // Today's amounts: those at creation are already in them. Taxes are summed within their own contract. Each
    // table is read straight through once and matched here: seeking each row by an index costs more.
    std::vector<Field> contractFields = fieldsOf(tables::contract, {"entry_yr", "ctl_no"});
    contractFields.insert(contractFields.end(), {field("Cbal", Value::Kind::Money), field("Cdown", Value::Kind::Money),
                                                 field("Cowed", Value::Kind::Money)});
    for (const Field& each :
         fieldsOf(tables::contract, {"int_rate", "term_of_ag", "p_start_da", "pay_freq", "offset", "num_p"}))
        contractFields.push_back(each);
    const ReportTable contracts =
        queried(db, contractFields,
                "SELECT entry_yr, ctl_no, tot_del_am, down_p, owed_aft_d, int_rate, term_of_ag, p_start_da, pay_freq, "
                "\"offset\", num_p FROM contract WHERE execution_ IS NOT NULL AND entry_yr BETWEEN ? AND ?",
                {parameters.a_year, parameters.b_year});
    const std::vector<Field> parcelFields =
        fieldsOf(tables::prop_det, {"ctl_no", "parcel_no", "tot_del_am", "down_payme", "owed_after"});
    const ReportTable parcels = queried(db, parcelFields,
                                        "SELECT ctl_no, parcel_no, tot_del_am, down_payme, "
                                        "owed_after FROM prop_det");
    const std::vector<TaxYear> taxes = taxesByYear(db);

    // The chosen contracts by number, the last of a number standing for it, each with its parcels.
    QHash<QByteArray, Chosen> chosen;
    for (const auto& row : contracts.rows)
        chosen[row[1].as<QString>().toUtf8()].contract = &row;
    for (const auto& row : parcels.rows) {
        const auto contract = chosen.find(row[0].as<QString>().toUtf8());
        if (contract == chosen.end())
            continue;
        const QByteArray parcel_no = row[1].as<QString>().toUtf8();
        ContractParcel* parcel = contract->parcel(parcel_no);
        if (!parcel)
            parcel = &contract->parcels.emplace_back(ContractParcel{.parcel_no = parcel_no});
        parcel->rows.insert(parcel->rows.begin(), &row);
    }
    addPaid(db, chosen);

    // The contract's number of payments, last of its columns, gives way to the schedule's totals.
    ReportTable table;
    table.columns = QStringList(contracts.columns.begin(), contracts.columns.end() - 1);
    for (const char* name : {"parcel_no", "tot_del_am", "down_payme", "owed_after", "yr_owed", "Atax_owed", "Aint_owed",
                             "Aoth_owed", "Atot", "down_paid", "reg_paid", "tot_pay", "tot_int"})
        table.columns << name;
    // The taxes come contract by contract and parcel by parcel, so each contract is looked up, and its schedule
    // worked out, once for its run of taxes, and each parcel once for its run of years.
    const QByteArray* contractTaxed = nullptr;
    Chosen* contract = nullptr;
    std::optional<ScheduleTotals> totals;
    const QByteArray* parcelTaxed = nullptr;
    const ContractParcel* parcel = nullptr;
    for (const TaxYear& tax : taxes) {
        if (!contractTaxed || tax.ctl_no != *contractTaxed) {
            contractTaxed = &tax.ctl_no;
            const auto found = chosen.find(tax.ctl_no);
            contract = found == chosen.end() ? nullptr : &*found;
            totals.reset();
            parcelTaxed = nullptr;
        }
        if (!contract)
            continue;
        if (!parcelTaxed || tax.parcel_no != *parcelTaxed) {
            parcelTaxed = &tax.parcel_no;
            parcel = contract->parcel(tax.parcel_no);
        }
        if (!parcel)
            continue;
        const std::vector<Value>& c = *contract->contract;
        if (!totals)
            totals = scheduleTotals(c[4].as<Money>(), c[5].as<Decimal>(), c[8].as<QString>(), c[10].as<int>());
        for (const std::vector<Value>* p : parcel->rows) {
            // Of its exact size, as a hundred thousand rows grown piece by piece would hold room for half as many.
            std::vector<Value>& row = table.rows.emplace_back();
            row.reserve(size_t(table.columns.size()));
            row.insert(row.end(), c.begin(), c.end() - 1);
            row.insert(row.end(), p->begin() + 1, p->end());
            row.emplace_back(tax.yr_owed);
            for (const qint64 cents : tax.cents)
                row.emplace_back(Money::fromCents(cents));
            row.insert(row.end(), {parcel->paid.down, parcel->paid.regular, totals->tot_pay, totals->tot_int});
        }
    }
    Report report{"cbgrpt", std::move(table)};
    report.values["a_date"] = parameters.a_year;
    report.values["b_date"] = parameters.b_year;
    return report;
}

} // namespace velkor
