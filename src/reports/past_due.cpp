#include "reports/past_due.h"

#include "base/dates.h"
#include "engine/schedule.h"
#include "store/database.h"

#include <algorithm>

namespace velkor {
namespace {

/// What the payment history says of one contract: its highest payment number, the receipt date of its line added
/// last, and its running balance.
struct Recomputed {
    PaymentNumber top;
    QByteArray lastReceived; ///< as stored
    Money paid;              ///< the down payment by its total, the instalments by their principal
    bool any = false;
};

/// Each contract's highest payment number, what it has paid and the receipt date of its line written last, from
/// one straight pass over the history in stored order that makes no Value of a line. Reading it in contract order
/// would seek every line by the tag.
QHash<QByteArray, Recomputed> historyByContract(Database& db)
{
    QHash<QByteArray, Recomputed> found;
    QByteArray contract;
    Recomputed* gathered = nullptr;
    db.passOver("SELECT ctl_no, pmnt, tot_rcvd, prin_rcvd, rcpt_dt FROM payhist NOT INDEXED ORDER BY recno", {},
                [&](const Cursor& line) {
                    // The lines of one posting stand together, so the contract is looked up only when it changes.
                    if (!gathered || line.bytes(0) != QByteArrayView(contract)) {
                        contract = line.bytes(0).toByteArray();
                        gathered = &found[contract];
                    }
                    const qint64 pmnt = line.whole(1);
                    const PaymentNumber number = PaymentNumber::fromHundredths(pmnt);
                    gathered->top = gathered->any ? std::max(gathered->top, number) : number;
                    gathered->any = true;
                    gathered->paid += Money::fromCents(pmnt < 100 ? line.whole(2) : line.whole(3));
                    const QByteArrayView received = line.bytes(4);
                    gathered->lastReceived.resize(received.size()); // keeps its room: most lines allocate nothing
                    std::copy(received.begin(), received.end(), gathered->lastReceived.begin());
                });
    return found;
}

/// A cut-off after today selects instalments not yet due, which a letter dated today must not say fell due: each
/// row's `fell_due` tells its layout whether the next due date is past.
void markFellDue(ReportTable& table, QDate today)
{
    const auto due = size_t(table.columns.indexOf("next_due_d"));
    table.columns << "fell_due";
    for (auto& row : table.rows)
        row.push_back(Value(row[due].as<QDate>() <= today));
}

void byDueDateAndName(std::vector<Contract>& contracts)
{
    std::ranges::stable_sort(contracts, [](const Contract& a, const Contract& b) {
        return std::tie(a.next_due_d, a.last_name) < std::tie(b.next_due_d, b.last_name);
    });
}

/// The span of months a Kestrow reminder names: "04-08/07" within one year, "12/06-02/07" across two.
QString monthsSpan(QDate from, QDate to)
{
    if (!from.isValid())
        return {};
    auto month = [](QDate date) { return QString("%1").arg(date.month(), 2, 10, QChar('0')); };
    auto year = [](QDate date) { return QString("%1").arg(date.year() % 100, 2, 10, QChar('0')); };
    if (from.year() == to.year())
        return month(from) + '-' + month(to) + '/' + year(to);
    return month(from) + '/' + year(from) + '-' + month(to) + '/' + year(to);
}

/// Kestrow reminds of each unpaid parcel, with what the months since the last good payment come to.
ReportTable kestrowReminders(ReportContext& context, const std::vector<Contract>& due, QDate cutOff)
{
    ReportTable table = reportTable(tables::contract, std::vector<Contract>{});
    table.columns << "parcel_no"
                  << "totPayment"
                  << "lateFee"
                  << "months";
    std::map<QString, QDate> lastGood;
    context.db.query("SELECT ctl_no, rcpt_dt, max(recno) FROM payhist WHERE NOT n_s_f GROUP BY ctl_no", {},
                     [&](const Cursor& row) { lastGood[row.get<QString>(0)] = row.get<QDate>(1); });
    for (const Contract& contract : due) {
        const QDate last = lastGood[contract.ctl_no];
        const int monthsLate =
            last.isValid() ? (cutOff.year() * 12 + cutOff.month()) - (last.year() * 12 + last.month()) : 0;
        const Money total = contract.payment_am * monthsLate;
        const Money lateFee = contract.payment_am.scaled(context.common.penalty.hundredths() * monthsLate, 100);
        for (const Parcel& parcel :
             context.db.all(tables::prop_det, {"ctl_no = ? AND NOT paid_in_fu", {contract.ctl_no}})) {
            std::vector<Value> row = tables::contract.values(contract);
            row.insert(row.end(), {parcel.parcel_no, total, lateFee, monthsSpan(last, cutOff)});
            table.rows.push_back(std::move(row));
        }
    }
    const int parcel = int(table.columns.indexOf("parcel_no"));
    std::ranges::stable_sort(table.rows, [parcel](const auto& a, const auto& b) { return a[parcel] < b[parcel]; });
    return table;
}

/// What a Carrowdale reminder asks for: the next instalment after the last good payment, with its late charge.
ReportTable carrowdaleReminders(ReportContext& context, const std::vector<Contract>& due, QDate cutOff)
{
    struct Paid {
        Money principal;
        Money total;
        QDate lastReceived;
        PaymentNumber last;
    };
    std::map<QString, Paid> paid;
    context.db.query(
        "WITH g AS (SELECT ctl_no, sum(prin_rcvd) AS prin, sum(prin_rcvd + int_rcvd + penalty_la) AS total, "
        "max(recno) AS last FROM payhist WHERE NOT n_s_f GROUP BY ctl_no) "
        "SELECT g.ctl_no, g.prin, g.total, p.rcpt_dt, p.pmnt FROM g JOIN payhist p ON p.recno = g.last",
        {}, [&](const Cursor& row) {
            paid[row.get<QString>(0)] = {row.get<Money>(1), row.get<Money>(2), row.get<QDate>(3),
                                         row.get<PaymentNumber>(4)};
        });

    ReportTable table = reportTable(tables::contract, std::vector<Contract>{});
    table.columns << "totPayment";
    for (const Contract& contract : due) {
        const auto found = paid.find(contract.ctl_no);
        const Paid summary = found == paid.end() ? Paid{} : found->second;
        const Money balance =
            contract.tot_del_am - (summary.last.isDownPaymentFamily() ? summary.total : summary.principal);

        const std::vector<Parcel> parcels = context.db.all(tables::prop_det, {"ctl_no = ?", {contract.ctl_no}});
        Terms terms{.my_start_date = contract.p_start_da,
                    .the_rate = contract.int_rate,
                    .the_num_pay = contract.num_p,
                    .the_freq = contract.pay_freq,
                    .the_num_parcel = QString::number(parcels.size())};
        for (const Parcel& parcel : parcels) {
            terms.the_bal += parcel.owed_after;
            terms.the_down += parcel.down_payme;
        }
        terms.the_total = terms.the_bal;
        terms.num_annual_p = paymentsPerYear(frequencyOf(terms.the_freq));
        const Schedule amort = camortit(terms, contract.ctl_no, parcels, context.common, context.today).amort;
        const auto next = std::ranges::find_if(
            amort, [&](const ScheduleRow& row) { return qint64(row.pay_num) * 100 > summary.last.hundredths(); });
        const ScheduleRow instalment = next == amort.end() ? ScheduleRow{} : *next;

        Money interest = instalment.int_;
        // Near the end the balance is below the instalment's principal: one percent a month on what is left, for
        // the months since the last payment once the grace days are over.
        if (balance < instalment.app_to_p && summary.lastReceived.isValid()) {
            const qint64 days = summary.lastReceived.daysTo(cutOff);
            const qint64 months = days <= context.common.penaltyday ? 0 : (days * 2 + 30) / 60;
            interest = balance.scaled(months, 100);
        }
        const Money principal = std::min(instalment.payment - interest, balance);
        const Money lateCharge = instalment.payment.times(context.common.penalty);
        std::vector<Value> row = tables::contract.values(contract);
        row.push_back(principal + interest + lateCharge);
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

QDate nextDueAfter(const Contract& contract, PaymentNumber last)
{
    const int n = last.family();
    const QString frequency = contract.pay_freq.trimmed().toUpper();
    const int step = frequency == "QUARTERLY" ? 3 * n + 1 : frequency == "SEMIANNUAL" ? 6 * n + 1 : n + 1;
    return endOfMonth(contract.p_start_da, step - 1);
}

std::vector<Contract> GetUnpaidContracts(ReportContext& context, QDate cutOff)
{
    // Most candidates are up to date, so only the columns that decide are read for each of them, and the whole row
    // only for those that are behind.
    static const QStringList deciding{"ctl_no", "tot_del_am", "term_of_ag", "pay_freq", "p_start_da"};
    std::vector<const BoundColumn<Contract>*> bound;
    for (const auto& each : tables::contract.bound()) {
        if (deciding.contains(each.column.name))
            bound.push_back(&each);
    }
    QString columns = "recno";
    for (const auto* each : bound)
        columns += ", " + each->column.name;
    std::vector<Contract> candidates;
    context.db.query("SELECT " + columns
                         + " FROM contract WHERE execution_ IS NOT NULL AND \"default\" IS NULL AND NOT defer AND "
                           "NOT bankrupt AND NOT paid_in_fu ORDER BY recno",
                     {}, [&](const Cursor& row) {
                         Contract& contract = candidates.emplace_back();
                         contract.recno = row.whole(0);
                         int place = 1;
                         for (const auto* each : bound)
                             each->set(contract, row.value(place++, each->column.type.kind));
                     });
    const QHash<QByteArray, Recomputed> history = historyByContract(context.db);
    std::vector<Contract> behind;
    int shown = -1;
    for (size_t place = 0; place < candidates.size(); ++place) {
        const int percent = int(place * 100 / candidates.size());
        if (percent != shown) {
            shown = percent;
            if (!context.progress(percent))
                throw Refusal("Report canceled.", "Canceled", Icon::Stop);
        }
        Contract& contract = candidates[place];
        if (contract.ctl_no.isEmpty())
            continue; // a damaged row is passed over, and does not end the walk
        const auto found = history.find(contract.ctl_no.toUtf8());
        // A contract without payments has paid nothing: it owes its whole amount from its first instalment on.
        const Recomputed paid = found == history.end() ? Recomputed{} : *found;
        contract.last_p_dat = Cursor::fromStored(Value::Kind::Date, paid.lastReceived, 0).as<QDate>();
        contract.last_p_no = paid.top;
        contract.balance_du = contract.tot_del_am - paid.paid;
        if (paid.top.hundredths() >= qint64(contract.term_of_ag) * 100)
            contract.balance_du = Money();
        contract.next_due_d = nextDueAfter(contract, paid.top);
        if (contract.next_due_d <= cutOff && contract.balance_du > Money())
            behind.push_back(std::move(contract));
    }
    (void)context.progress(100);

    std::vector<Contract> selected;
    if (!behind.empty()) {
        QStringList recnos;
        for (const Contract& contract : behind)
            recnos << QString::number(contract.recno);
        selected = context.db.all(tables::contract,
                                  {"recno IN (SELECT value FROM json_each(?))", {'[' + recnos.join(',') + ']'}});
    }
    // Both are in stored order; a row that another workstation deleted meanwhile is not read again.
    auto recomputed = behind.begin();
    for (Contract& contract : selected) {
        recomputed = std::ranges::find(recomputed, behind.end(), contract.recno, &Contract::recno);
        contract.last_p_dat = recomputed->last_p_dat;
        contract.last_p_no = recomputed->last_p_no;
        contract.balance_du = recomputed->balance_du;
        contract.next_due_d = recomputed->next_due_d;
    }
    byDueDateAndName(selected);
    return selected;
}

QDate defaultCutOff(QDate entered, int iMonthSkip)
{
    if (iMonthSkip == 0)
        return entered;
    const int back = iMonthSkip > 0 ? -iMonthSkip : iMonthSkip;
    const QDate moved = entered.addMonths(back);
    return QDate(moved.year(), moved.month(), 1).addDays(-1);
}

constexpr const char* noContractsFound = "No contracts found matching the input criteria.";

Report reminderNotices(ReportContext& context, const Parameters& parameters)
{
    const Profile profile = context.profile();
    const bool carrowdale = profile.is(Carrowdale) && !profile.is(Fenmark | Kestrow);
    std::vector<Contract> due = GetUnpaidContracts(context, parameters.the_date);
    if (!profile.is(Fenmark)) {
        // Carrowdale has no 30-day notices, and reminds whenever the next instalment is 15 days late.
        const int limit = parameters.the_type == 1 && !carrowdale ? 30 : 15;
        std::erase_if(due, [&](const Contract& contract) {
            return (!carrowdale && !(contract.last_p_dat < contract.next_due_d))
                   || contract.next_due_d.daysTo(parameters.the_date) < limit;
        });
    }
    if (carrowdale)
        std::ranges::stable_sort(due, {}, &Contract::last_name);
    static constexpr ByProfile<const char*> layout{{{Fenmark, "fenmark_reminder"},
                                                    {Carrowdale, "carrw_reminder"},
                                                    {Tiverane, "creminder"},
                                                    {Kestrow, "kestrow_reminder"}},
                                                   otherwise("creminder_other")};
    const bool perParcel = profile.is(Kestrow) && !profile.is(Fenmark);
    Report report{layout(profile), perParcel    ? kestrowReminders(context, due, parameters.the_date)
                                   : carrowdale ? carrowdaleReminders(context, due, parameters.the_date)
                                                : reportTable(tables::contract, due)};
    // An empty run would preview a blank page; the clerk is told instead, as the default notices do.
    if (report.table.rows.empty())
        throw Refusal(noContractsFound, "Notice", Icon::Information);
    markFellDue(report.table, context.today);
    if (profile.is(Tiverane) && !profile.is(Fenmark | Carrowdale) && parameters.the_type == 1)
        report.layout = "creminder30";
    report.values["the_date"] = parameters.the_date;
    report.values["the_date_paid"] = parameters.the_date;
    report.values["the_type"] = parameters.the_type;
    return report;
}

Report defaultNotices(ReportContext& context, const Parameters& parameters)
{
    const QDate cutOff = defaultCutOff(parameters.the_date, parameters.iMonthSkip);
    const std::vector<Contract> due = GetUnpaidContracts(context, cutOff);
    if (due.empty())
        throw Refusal(noContractsFound, "Notice", Icon::Information);
    static constexpr ByProfile<const char*> layout{{{Fenmark, "cdefaultb"},
                                                    {Carrowdale, "carrw_default"},
                                                    {Kestrow, "kestrow_default"},
                                                    {Wendmere, "wendmere_default"}},
                                                   otherwise("cdefault")};
    Report report{layout(context.profile()), reportTable(tables::contract, due)};
    markFellDue(report.table, context.today);
    report.values["the_date"] = cutOff;
    report.values["iMonthSkip"] = parameters.iMonthSkip > 0 ? -parameters.iMonthSkip : parameters.iMonthSkip;
    report.values["texta"] = QString();
    return report;
}

Report arrearsReport(ReportContext& context, const Parameters& parameters)
{
    Report report{"carrears2", reportTable(tables::contract, GetUnpaidContracts(context, parameters.the_date))};
    report.values["the_date"] = parameters.the_date;
    return report;
}

} // namespace velkor
