/*
 * Refreshes the last payment and next due date of the unpaid contracts, then reports those that
 * are due. The payment history and parcel counts are gathered first, and the updates run in one
 * transaction, committed before the list is cut down. Filter and sort work on the same rows in
 * memory, so the report shows the values just stored.
 */
#include "reports/old_arrears.h"

#include "engine/schedule.h"
#include "store/database.h"

namespace velkor {

Report oldArrears(ReportContext& context, const Parameters& parameters)
{
    Database& db = context.db;
    context.stage("getting payment data");
    std::vector<Contract> unpaid = db.all(tables::contract, {"NOT paid_in_fu"});
    // Each contract's line written last, from one straight pass in stored order: a grouping would seek every line.
    // A contract is looked up only where the line's contract changes, as a payment's lines lie together.
    QHash<QByteArray, std::pair<QByteArray, qint64>> lastLine;
    QByteArray ctl_no;
    std::pair<QByteArray, qint64>* latest = nullptr;
    db.passOver("SELECT ctl_no, rcpt_dt, pmnt FROM payhist NOT INDEXED ORDER BY recno", {}, [&](const Cursor& row) {
        if (const QByteArrayView number = row.bytes(0); !latest || number != QByteArrayView(ctl_no)) {
            ctl_no = number.toByteArray();
            // Inserting may move the hash's entries, but the pointer is taken anew with each
            // lookup, so it stays valid until the next one.
            latest = &lastLine[ctl_no];
        }
        auto& [received, number] = *latest;
        const QByteArrayView date = row.bytes(1);
        received.resize(date.size()); // keeps its room: most lines allocate nothing
        std::copy(date.begin(), date.end(), received.begin());
        // Each line overwrites the one before, so the line with the highest recno remains, even if
        // a contract's lines lie in several places.
        number = row.whole(2);
    });
    std::map<QString, int> parcels;
    db.query("SELECT ctl_no, count(*) FROM prop_det GROUP BY ctl_no", {},
             [&](const Cursor& row) { parcels[row.get<QString>(0)] = row.get<int>(1); });

    context.stage("getting next payment date");
    Transaction transaction(db);
    for (size_t place = 0; place < unpaid.size(); ++place) {
        (void)context.progress(double(place) * 100 / double(unpaid.size())); // stored values are not left half done
        Contract& contract = unpaid[place];
        // Copied before any change, as the update below takes both the old and the new row.
        const Contract before = contract;
        // A contract without payment lines keeps the last payment date and number it already had.
        if (const auto found = lastLine.constFind(contract.ctl_no.toUtf8()); found != lastLine.cend()) {
            contract.last_p_dat = Cursor::fromStored(Value::Kind::Date, found->first, 0).as<QDate>();
            contract.last_p_no = PaymentNumber::fromHundredths(found->second);
        }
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
        // Must follow the lines above, as it counts from the last payment number just set. Where
        // no due date results, an empty one is stored.
        contract.next_due_d =
            NewAmortDueAfter(terms, contract.last_p_no, context.common, context.today).value_or(QDate());
        db.update(tables::contract, before, contract);
    }
    transaction.commit();

    // With the_date at 31 May, a contract due that day stays and one due 1 June goes.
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
