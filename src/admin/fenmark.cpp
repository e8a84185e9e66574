/*
 * Repairs and converts one office's contract data: bringing tables to the current layout,
 * capitalising names, replacing one contract from staged .dbf files, resetting original amounts,
 * and finding payments that were split wrongly. The functions that write ask for the right to
 * change first; convertFenmarkData leaves the rest to specialUpdate, and the others that write
 * work in one transaction. The late-penalty functions form a chain in which the lines found are
 * reported and passed to the fix, and recomputeOverpayments feeds overpaymentReport without
 * storing anything.
 */
#include "admin/fenmark.h"

#include "admin/repairs.h"
#include "engine/posting.h"
#include "engine/schedule.h"
#include "engine/special_update.h"
#include "store/dbf_reader.h"

#include <QDir>
#include <QFileInfo>

namespace velkor {

bool convertFenmarkData(Session& session)
{
    session.requireRightToChange();
    const Columns columns = session.db().columnsOf(tables::contract.name);
    const Column* number = findColumn(columns, "ctl_no");
    // A text contract number ten characters wide is taken as the sign of the current layout; a
    // missing column or another type or width leads to the update.
    const bool current = number && number->type.kind == Value::Kind::Text && number->type.width == 10;
    if (current)
        return false;
    specialUpdate(session.db(), session.workstationDb());
    return true;
}

int upperCaseNames(Session& session)
{
    session.requireRightToChange();
    Database& db = session.db();
    Transaction transaction(db);
    int changed = 0;
    for (const Contract& contract : db.all(tables::contract)) {
        Contract after = contract;
        for (QString* text : {&after.last_name, &after.first_name, &after.owner, &after.contact, &after.addr_1,
                              &after.addr_2, &after.city_town, &after.state, &after.contact_no, &after.resi_addr})
            *text = text->toUpper();
        // Rows already in capitals are neither written nor counted.
        if (after != contract) {
            db.update(tables::contract, contract, after);
            ++changed;
        }
    }
    transaction.commit();
    return changed;
}

namespace {

/// The tables staged for the one-contract repair, where their rows go and how many of them are used.
struct Staged {
    const char* name;
    const TableDefinition& into;
    int rows;
};
const Staged staged[]{{"fcon", tables::contract, 1},
                      {"fprop", tables::prop_det, 1},
                      {"famts", tables::amtsowed, 2},
                      {"fpay", tables::payhist, 4}};

/// A staged table's file with its memo and index files beside it, in any letter case.
QStringList filesOf(const QString& dbf)
{
    const QFileInfo table(dbf);
    QStringList files;
    for (const QString& name : table.dir().entryList(QDir::Files)) {
        const QFileInfo each(name);
        // The whole base name has to match, so for fcon.dbf this takes FCON.FPT and fcon.cdx but
        // not fcon.old.dbf, whose complete base name is fcon.old.
        if (each.completeBaseName().compare(table.completeBaseName(), Qt::CaseInsensitive) == 0
            && QStringList{"dbf", "fpt", "cdx"}.contains(each.suffix().toLower()))
            files << table.dir().filePath(name);
    }
    return files;
}

} // namespace

QString stagedContract(Session& session)
{
    const QString fcon = session.folders.find("fcon.dbf");
    if (fcon.isEmpty())
        return {};
    DbfReader reader(fcon);
    const int number = reader.place("ctl_no");
    while (reader.next()) {
        // Rows marked deleted in the file are passed over, so the first live row names the
        // contract even when its number is blank; the caller has to check for an empty answer.
        if (!reader.isDeleted())
            return reader.value(number).toString().trimmed();
    }
    return {};
}

int replaceStagedContract(Session& session)
{
    session.requireRightToChange();
    // Holds the files in the order of staged, so paths[i] belongs to staged[i] below. All four are
    // looked up before anything is deleted, so one missing file stops the repair with the stored
    // contract untouched.
    std::vector<QString> paths;
    for (const Staged& each : staged) {
        paths.push_back(session.folders.find(QString(each.name) + ".dbf"));
        if (paths.back().isEmpty())
            throw Refusal(QString("The staged table %1.dbf is not along the table search path; nothing was changed.")
                              .arg(each.name),
                          "Fix contract", Icon::Stop);
    }
    const QString ctl_no = stagedContract(session);
    if (ctl_no.isEmpty())
        throw Refusal("The staged table fcon.dbf names no contract; nothing was changed.", "Fix contract", Icon::Stop);

    Database& db = session.db();
    Transaction transaction(db);
    // The stored rows of all four tables go before any staged row is added, since a removal by
    // ctl_no after the append could take the new rows too.
    for (const Staged& each : staged)
        (void)db.remove(each.into, {"ctl_no = ?", {ctl_no}});
    int added = 0;
    for (size_t i = 0; i < std::size(staged); ++i)
        added += appendStagedRows(db, staged[i].into.name, paths[i], staged[i].rows, ctl_no);
    transaction.commit();
    // Only after the commit, so a failure before it leaves the staged files for another attempt.
    for (const QString& path : paths) {
        for (const QString& file : filesOf(path))
            QFile::remove(file);
    }
    return added;
}

void fillOriginalAmounts(Session& session)
{
    session.requireRightToChange();
    Database& db = session.db();
    Transaction transaction(db);
    for (const Contract& contract : db.all(tables::contract)) {
        Contract after = contract;
        after.orgtot = contract.tot_del_am;
        after.orgdwn = contract.down_p;
        after.orgowd = contract.owed_aft_d;
        db.update(tables::contract, contract, after);
    }
    for (const Parcel& parcel : db.all(tables::prop_det)) {
        Parcel after = parcel;
        after.orgtot = parcel.tot_del_am;
        after.orgdwn = parcel.down_payme;
        after.orgowd = parcel.owed_after;
        db.update(tables::prop_det, parcel, after);
    }
    transaction.commit();
}

std::vector<PaymentLine> latePenaltyLines(Session& session)
{
    return session.db().all(tables::payhist, {"ifnull(penalty_la, 0) <> 0 AND ifnull(prin_rcvd, 0) + "
                                              "ifnull(int_rcvd, 0) + ifnull(penalty_la, 0) = ifnull(tot_rcvd, 0)"});
}

Report latePenaltyReport(const std::vector<PaymentLine>& lines)
{
    return {"cpayhisttmp", reportTable(tables::payhist, lines), {}};
}

int fixLatePenaltyLines(Session& session, const std::vector<PaymentLine>& lines)
{
    session.requireRightToChange();
    Transaction transaction(session.db());
    for (const PaymentLine& line : lines) {
        PaymentLine after = line;
        // Takes the line out of latePenaltyLines: 100.00 principal, 10.00 interest and 5.00
        // penalty make a total of 115.00; with interest at 15.00 the parts make 120.00, the total
        // no longer matches, and a new search does not add the penalty twice.
        after.int_rcvd += line.penalty_la;
        session.db().update(tables::payhist, line, after);
    }
    transaction.commit();
    return int(lines.size());
}

namespace {

/// When the older program began to split large payments wrongly, and the last payments it split rightly.
const QDate paidAfter(2004, 10, 1);
const QDate receivedAfter(2004, 8, 31);

} // namespace

std::vector<RecomputedPayment> recomputeOverpayments(Session& session)
{
    Database& db = session.db();
    const Decimal penalty = session.common().penalty;
    std::vector<QString> candidates;
    db.query("SELECT ctl_no FROM payhist GROUP BY ctl_no HAVING max(rcpt_dt) > ? AND sum(pmnt) <> 0 AND "
             "sum(lower(cash_rcpt_) LIKE '%pif%') = 0 ORDER BY ctl_no",
             {paidAfter}, [&](const Cursor& row) { candidates.push_back(row.get<QString>(0)); });
    const SummaryShape shape{SummaryShape::Group::Number, SummaryShape::Order::DateCommentDown,
                             SummaryShape::Balance::ParcelsAfter};
    std::vector<RecomputedPayment> recomputed;
    // Every payment of a candidate is worked through, also those before paidAfter, because each
    // one's interest rests on the balance left by the row before it.
    for (const QString& number : candidates) {
        const auto contract = db.first(tables::contract, {"ctl_no = ?", {number}});
        if (!contract)
            continue;
        const auto parcels = db.all(tables::prop_det, {"ctl_no = ?", {number}});
        const auto lines = historyOf(db, number);
        const PaymentSummary summary = summarise(lines, shape, contract->tot_del_am);
        if (contract->payment_am != sum(parcels, &Parcel::payment_am)
            || std::ranges::any_of(summary, &SummaryRow::paid_in_fu))
            continue; // failed: its split cannot be worked out again
        const Money balance = sum(parcels, &Parcel::owed_after);
        const int perYear = paymentsPerYear(frequencyOf(contract->pay_freq));
        Money before;
        for (const SummaryRow& row : summary) {
            // A row with the default payment number is not recomputed; it sets the balance back to
            // what the parcels started from.
            if (row.pmnt == PaymentNumber()) {
                before = balance;
                continue;
            }
            RecomputedPayment payment{
                .paid = row, .Ntot = row.stot, .Nrat = contract->int_rate, .Nnap = perYear, .Npbal = balance};
            const Money regular = row.stot - row.spen;
            // The rate is in hundredths of a percent, hence 100 * 100 under it: 12000.00 at 9.00
            // with 12 payments a year gives 12000.00 * 900 / 120000 = 90.00. From a regular total
            // of 250.00 that leaves 160.00 as principal.
            payment.Nint = before.scaled(contract->int_rate.hundredths(), qint64(100) * 100 * perYear);
            payment.Nprin = regular - payment.Nint;
            // One hundred hundredths is 1.00, so this is one percent of the regular total: 2.50 of
            // 250.00.
            payment.Nlat = regular.percent(Decimal::fromHundredths(100));
            payment.Npen = (payment.Nprin + payment.Nlat).times(penalty);
            before = row.sbal;
            recomputed.push_back(payment);
        }
    }
    return recomputed;
}

Report overpaymentReport(const std::vector<RecomputedPayment>& payments)
{
    Report report{
        "fix_payments",
        {{"ctl_no", "rcpt_dt", "pmnt", "cash_rcpt_", "sprin", "Nprin", "sint", "Nint", "stot", "Npen", "Nlat"}, {}},
        {}};
    for (const RecomputedPayment& each : payments) {
        const SummaryRow& paid = each.paid;
        // A principal off by 0.49 is dropped and one off by 0.50 is listed, in either direction.
        if (paid.rcpt_dt <= receivedAfter || (paid.sprin - each.Nprin).abs() < 0.50_usd)
            continue;
        report.table.rows.push_back({paid.ctl_no, paid.rcpt_dt, paid.pmnt, paid.cash_rcpt_, paid.sprin, each.Nprin,
                                     paid.sint, each.Nint, paid.stot, each.Npen, each.Nlat});
    }
    return report;
}

} // namespace velkor
