/*
 * Holds the named one-time data repairs and runs them by name. oneOffRepairs is the table of
 * names, argument names and functions; runOneOffRepair looks a name up, checks the number of
 * values and the right to change, and runs the function inside one transaction. The functions
 * defined here therefore index their values without checking the count and leave the transaction
 * to it. The small parsers at the top turn each text into a date, amount, number or row condition
 * and throw a Refusal on bad input, which ends the run before the commit.
 */
#include "admin/one_off_repairs.h"

#include "admin/repairs.h"
#include "base/dates.h"
#include "base/text.h"
#include "store/contract_tables.h"
#include "store/dbf_reader.h"

#include <QDir>

#include <set>

namespace velkor {
namespace {

// Tries YYYY-MM-DD first, then the forms parseDate knows. A null date is refused as well, so the
// conditions built from the result are not given one.
QDate dateArgument(const QString& text)
{
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    if (iso.isValid())
        return iso;
    const auto typed = parseDate(text);
    if (!typed || typed->isNull())
        throw Refusal(QString("\"%1\" is not a date; give it as YYYY-MM-DD.").arg(text));
    return *typed;
}

Money amountArgument(const QString& text)
{
    const auto amount = Money::parse(text);
    if (!amount)
        throw Refusal(QString("\"%1\" is not an amount.").arg(text));
    return *amount;
}

// Empty text is refused because a condition built from it would look for rows whose number is
// blank.
QString numberArgument(const QString& text)
{
    if (text.trimmed().isEmpty())
        throw Refusal("An empty contract or parcel number names nothing.");
    return text.trimmed();
}

/// A payoff line named on the command line as "CONTRACT,PARCEL,PRINCIPAL" and perhaps ",RECEIVED".
Where payoffLine(const QString& text)
{
    // For example "1234,56-7,1500.00,2004-10-05" names payoff lines of 1500.00 principal received
    // that day. The comma separates the parts, so an amount has to come without a thousands comma,
    // which would add a part.
    const QStringList parts = text.split(',');
    if (parts.size() != 3 && parts.size() != 4)
        throw Refusal(QString("\"%1\" does not name a payoff line as CONTRACT,PARCEL,PRINCIPAL[,RECEIVED].").arg(text));
    Where line{"ctl_no = ? AND parcel_no = ? AND pmnt = ? AND prin_rcvd = ?",
               {numberArgument(parts[0]), numberArgument(parts[1]), PaymentNumber::contractPayoff(),
                amountArgument(parts[2])}};
    if (parts.size() == 4)
        line = line && Where{"rcpt_dt = ?", {dateArgument(parts[3])}};
    return line;
}

/// A contract's payoff lines, named as "CONTRACT,PARCEL".
Where payoffsOf(const QString& text)
{
    const QStringList parts = text.split(',');
    if (parts.size() != 2)
        throw Refusal(QString("\"%1\" does not name a contract and parcel as CONTRACT,PARCEL.").arg(text));
    return {"ctl_no = ? AND parcel_no = ? AND pmnt = ?",
            {numberArgument(parts[0]), numberArgument(parts[1]), PaymentNumber::contractPayoff()}};
}

// Touches only lines whose flag differs, with a null flag read as unsent, so the count answered is
// that of real changes.
int setSent(Database& db, const Where& lines, bool sent)
{
    return db.set(tables::payhist, lines && Where{"ifnull(sent, 0) <> ?", {sent}}, {{"sent", sent}});
}

/// Flags every line sent, then unflags those with the date column within the range, both ends included.
int sentOutsideRange(Database& db, const char* column, const QStringList& values)
{
    const QDate from = dateArgument(values[0]);
    const QDate to = dateArgument(values[1]);
    if (from > to)
        throw Refusal("The range ends before it begins.");
    // The column becomes part of the SQL text, so callers pass a fixed column name; only the dates
    // are bound. A line without that date is not within the range and ends up sent.
    const Where within{QString("%1 BETWEEN ? AND ?").arg(column), {from, to}};
    // A line in the range ends where it began, so it is counted only when it was not unflagged already.
    const qint64 unchangedInRange = db.count(tables::payhist, within && Where{"NOT ifnull(sent, 0)"});
    // Take ten unsent lines with three in the range: 10 are flagged, 3 unflagged, and taking off 2
    // * 3 leaves 7, the lines outside the range that really changed. The count above has to be
    // taken before this step, which flags the lines it looks for.
    const int flagged = setSent(db, {}, true);
    const int unflagged = setSent(db, within, false);
    return int(flagged + unflagged - 2 * unchangedInRange);
}

int sentByEntry(Session& session, const QStringList& values)
{
    return sentOutsideRange(session.db(), "entry_date", values);
}

int updateoldcontractdata(Session& session, const QStringList&)
{
    Database& db = session.db();
    // Picks lines whose interest differs from what the total leaves, so a second run passes over
    // those already corrected. With a total of 115.00, principal 100.00 and penalty 5.00 the
    // interest becomes 10.00.
    const Where lines{"(lower(cash_rcpt_) LIKE '%late%' OR lower(cash_rcpt_) LIKE '%penalty%') AND ifnull(int_rcvd, 0) "
                      "<> ifnull(tot_rcvd, 0) - ifnull(prin_rcvd, 0) - ifnull(penalty_la, 0)"};
    const auto found = db.all(tables::payhist, lines);
    const bool keepCopies = db.hasTable(tables::dpayhist.name);
    for (const PaymentLine& line : found) {
        // The line as it was goes to the archive table before the update, but only where the
        // office already has that table; it is not created here.
        if (keepCopies) {
            ArchivedPaymentLine copy;
            static_cast<PaymentLine&>(copy) = line;
            db.insert(tables::dpayhist, copy);
        }
        PaymentLine after = line;
        after.int_rcvd = line.tot_rcvd - line.prin_rcvd - line.penalty_la;
        db.update(tables::payhist, line, after);
    }
    return int(found.size());
}

// Works in two steps: first each contract gets the flag it has in the backup copy, then payment
// lines received after the cut-off that still show a balance lose theirs.
int updatepif(Session& session, const QStringList& values)
{
    Database& db = session.db();
    const QDate cutOff = dateArgument(values[0]);
    const QString backup = fileIn(fileIn(session.folders.program, "ContractPIFBackup"), "contract.dbf");
    if (!QFile::exists(backup))
        throw Refusal(QString("There is no backup copy %1.").arg(QDir::toNativeSeparators(backup)));
    DbfReader reader(backup);
    const int number = reader.place("ctl_no");
    const int paid = reader.place("paid_in_fu");
    int changed = 0;
    while (reader.next()) {
        const QString ctl_no = reader.value(number).toString().trimmed();
        const bool flag = reader.value(paid).as<bool>();
        if (!ctl_no.isEmpty())
            changed += db.set(tables::contract, {"ctl_no = ? AND ifnull(paid_in_fu, 0) <> ?", {ctl_no, flag}},
                              {{"paid_in_fu", flag}});
    }
    return changed
           + db.set(tables::payhist, {"paid_in_fu AND rcpt_dt > ? AND balance_du > 0", {cutOff}},
                    {{"paid_in_fu", false}});
}

int updatebadinput(Session& session, const QStringList& values)
{
    int changed = 0;
    // The down payment is part of the condition, so a contract that has one stays even if its
    // number was given. Only the contract row is removed, not its parcels or payment lines.
    for (const QString& each : values)
        changed +=
            session.db().remove(tables::contract, {"ctl_no = ? AND ifnull(down_p, 0) = 0", {numberArgument(each)}});
    return changed;
}

int fixpoctl(Session& session, const QStringList& values)
{
    Database& db = session.db();
    const QDate before = dateArgument(values[0]);
    int changed = 0;
    // Lines whose parcel is not found, or whose parcel has no number either, stay as they are.
    for (const PaymentLine& line : db.all(tables::payhist, {"ifnull(trim(ctl_no), '') = ''"})) {
        const auto parcel = db.first(tables::prop_det, {"parcel_no = ?", {line.parcel_no}});
        if (parcel && !parcel->ctl_no.isEmpty()) {
            PaymentLine after = line;
            after.ctl_no = parcel->ctl_no;
            db.update(tables::payhist, line, after);
            ++changed;
        }
    }
    // A line that got its number and is also flagged here counts twice. The date itself is not
    // included.
    return changed + setSent(db, {"entry_date < ?", {before}}, true);
}

// The first two values are the range and the others name payoff lines. The sentByEntry step is the
// same for both repairs; deleting decides whether the named lines are then removed or restored.
int fixsentflag3or4(Session& session, const QStringList& values, bool deleting)
{
    int changed = sentByEntry(session, values.first(2));
    for (const QString& each : values.mid(2)) {
        const Where line = payoffLine(each);
        changed += deleting ? session.db().remove(tables::payhist, line) : session.db().restore(tables::payhist, line);
    }
    return changed;
}

int fixsentflag5(Session& session, const QStringList& values)
{
    Database& db = session.db();
    int changed = setSent(db, {"entry_date >= ?", {dateArgument(values[0])}}, false);
    for (const QString& each : values.mid(1))
        changed += db.remove(tables::payhist, payoffsOf(each));
    // The lines to put back, when the office was sent them as a table.
    const QString staged = session.folders.find("tempPTran.dbf");
    // The staged table is optional; without it the repair ends with the flags and deletions
    // counted so far.
    if (staged.isEmpty())
        return changed;
    return changed + appendStagedRows(db, tables::payhist.name, staged);
}

int fixsentflag6(Session& session, const QStringList& values)
{
    Database& db = session.db();
    // Flagging comes first: done after the unflagging, it would mark the two parcels' payoff lines
    // sent again if they were entered before the date.
    int changed = setSent(db, {"entry_date < ?", {dateArgument(values[0])}}, true);
    for (const QString& parcel : values.mid(1))
        changed += setSent(
            db, {"parcel_no = ? AND pmnt = ?", {numberArgument(parcel), PaymentNumber::contractPayoff()}}, false);
    return changed;
}

/// A pending taxes-owed row, and what the rebuild makes of it.
struct OwedCandidate {
    // Starts as the number in the pending list, which fixamtsowed overwrites with that of the
    // contract it matches.
    QString ctl_no;
    QString parcel_no;
    int yr_owed = 0;
    Money tax_owed;
    Money int_owed;
    Money other_owed;
    Money tot_by_yr_;
    QString pendingId;
    QString userName;
};

/// The rows of the saved pending list, in stored order, deleted ones too: what the wizard once held.
std::vector<OwedCandidate> pendingOwed(Database& db)
{
    std::vector<OwedCandidate> rows;
    if (!db.hasTable("pendingAmtsOwedList"))
        return rows;
    // The columns stand in the order of OwedCandidate's fields, which are filled by position, and
    // the rows in stored order, since lastOfEach lets the later one win.
    db.query("SELECT ctl_no, parcel_no, yr_owed, tax_owed, int_owed, other_owed, tot_by_yr_, pendingId, username "
             "FROM main.pendingAmtsOwedList ORDER BY recno",
             {}, [&](const Cursor& row) {
                 rows.push_back({row.get<QString>(0).trimmed(), withoutTrailingBlanks(row.get<QString>(1)),
                                 row.get<int>(2), row.get<Money>(3), row.get<Money>(4), row.get<Money>(5),
                                 row.get<Money>(6), row.get<QString>(7), row.get<QString>(8)});
             });
    return rows;
}

/// The last row of each key, in the order of the keys.
template <class Key>
std::vector<OwedCandidate> lastOfEach(const std::vector<OwedCandidate>& rows, Key key)
{
    // Assigning through the map overwrites, so rows of 100.00 and then 120.00 for the same parcel
    // and year leave only 120.00. rows.front() stands inside decltype and is not evaluated, so an
    // empty list is allowed.
    std::map<decltype(key(rows.front())), OwedCandidate> last;
    for (const OwedCandidate& row : rows)
        last[key(row)] = row;
    std::vector<OwedCandidate> kept;
    kept.reserve(last.size());
    for (auto& [each, row] : last)
        kept.push_back(row);
    return kept;
}

/// `fixamtsowed`: contracts that have no taxes owed at all get them from the pending list, matched by parcel, by a
/// parcel's total or by a pending contract's total; failing that, one year of the parcel's delinquent amount.
int fixamtsowed(Session& session, const QStringList& values)
{
    Database& db = session.db();
    bool yearRead = false;
    const int fallbackYear = values[0].toInt(&yearRead);
    // Refuses a two-digit year: "03" reads as 3 and is below 1900.
    if (!yearRead || fallbackYear < 1900 || fallbackYear > 9999)
        throw Refusal(QString("\"%1\" is not a tax year.").arg(values[0]));
    // Deleted rows count too, so a contract whose taxes owed were deleted still counts as having
    // its own and gets none here.
    const Selection everyRow{.withDeleted = true};
    const auto parcels = db.select(tables::prop_det, everyRow);
    const auto contracts = db.select(tables::contract, everyRow);
    std::set<QString> owing;
    for (const TaxLine& row : db.select(tables::amtsowed, everyRow))
        owing.insert(row.ctl_no);
    const std::vector<OwedCandidate> pending = pendingOwed(db);

    std::map<QString, QString> contractOfParcel; // the last parcel row met
    for (const Parcel& parcel : parcels)
        contractOfParcel[parcel.parcel_no] = parcel.ctl_no;
    std::vector<OwedCandidate> candidates;
    std::set<QString> matchedParcels;
    std::vector<OwedCandidate> byParcel;
    for (const OwedCandidate& row : pending) {
        if (contractOfParcel.contains(row.parcel_no))
            byParcel.push_back(row);
    }
    byParcel = lastOfEach(byParcel, [](const OwedCandidate& row) { return std::pair(row.parcel_no, row.yr_owed); });
    // A stable sort keeps the ascending years of lastOfEach among rows of one parcel and
    // pendingId.
    std::ranges::stable_sort(byParcel, {},
                             [](const OwedCandidate& row) { return std::pair(row.parcel_no, row.pendingId); });
    for (OwedCandidate row : byParcel) {
        row.ctl_no = contractOfParcel[row.parcel_no];
        // Keeps the parcel out of unmatched(), so the passes by total do not use its rows again.
        matchedParcels.insert(row.parcel_no);
        candidates.push_back(row);
    }

    // A function rather than a list, because it is called again before each pass by total and then
    // leaves out the parcels matched in the meantime.
    const auto unmatched = [&] {
        std::vector<OwedCandidate> rows;
        for (const OwedCandidate& row : pending) {
            if (!matchedParcels.contains(row.parcel_no))
                rows.push_back(row);
        }
        return rows;
    };
    // Rows that share a key of the list and whose total a contract's delinquent amount equals go to that contract.
    const auto byTotal = [&](const std::vector<OwedCandidate>& kept, auto key) {
        // Adds up each group and looks for contracts with exactly that amount: rows of 300.00 for
        // 2002 and 200.00 for 2003 under one parcel make 500.00, and a contract with tot_del_am of
        // 500.00 gets both rows.
        std::map<QString, Money> totals;
        for (const OwedCandidate& row : kept)
            totals[key(row)] += row.tot_by_yr_;
        for (const auto& [group, total] : totals) {
            for (const Contract& contract : contracts) {
                if (contract.tot_del_am != total)
                    continue;
                for (OwedCandidate row : kept) {
                    if (key(row) != group)
                        continue;
                    row.ctl_no = contract.ctl_no;
                    matchedParcels.insert(row.parcel_no);
                    candidates.push_back(row);
                }
            }
        }
    };
    byTotal(lastOfEach(unmatched(), [](const OwedCandidate& row) { return std::pair(row.parcel_no, row.yr_owed); }),
            [](const OwedCandidate& row) { return row.parcel_no; });
    byTotal(lastOfEach(unmatched(), [](const OwedCandidate& row) { return std::pair(row.pendingId, row.yr_owed); }),
            [](const OwedCandidate& row) { return row.pendingId; });

    // The fallback serves contracts with neither a candidate nor taxes of their own. This set is
    // not added to in the loop over the parcels, so each parcel of such a contract gets its own
    // row, with its delinquent amount as both tax and total.
    std::set<QString> withCandidates;
    for (const OwedCandidate& row : candidates)
        withCandidates.insert(row.ctl_no);
    for (const Parcel& parcel : parcels) {
        if (!withCandidates.contains(parcel.ctl_no) && !owing.contains(parcel.ctl_no))
            candidates.push_back({parcel.ctl_no,
                                  parcel.parcel_no,
                                  fallbackYear,
                                  parcel.tot_del_am,
                                  {},
                                  {},
                                  parcel.tot_del_am,
                                  parcel.pendingId,
                                  parcel.userName});
    }

    int inserted = 0;
    std::set<QString> filled;
    for (const OwedCandidate& row : candidates) {
        // owing grows as rows go in, and filled tells this run's contracts from those that had
        // taxes before. A contract new to both gets its first row and enters both, so its second
        // row passes too; one that was in owing from the start is skipped.
        if (owing.contains(row.ctl_no) && !filled.contains(row.ctl_no))
            continue; // it has taxes owed of its own
        filled.insert(row.ctl_no);
        owing.insert(row.ctl_no);
        db.insert(tables::amtsowed, TaxLine{.ctl_no = row.ctl_no,
                                            .parcel_no = row.parcel_no,
                                            .yr_owed = row.yr_owed,
                                            .tax_owed = row.tax_owed,
                                            .int_owed = row.int_owed,
                                            .other_owed = row.other_owed,
                                            .tot_by_yr_ = row.tot_by_yr_,
                                            .pendingId = row.pendingId,
                                            .userName = row.userName});
        ++inserted;
    }
    return inserted;
}

// Appended to FROM and TO by fixsentflag3 and fixsentflag4, which makes five values for each.
// payoffLine takes either form, so the received date may be given or left out for each of the
// three.
const QStringList threePayoffLines{"CONTRACT,PARCEL,PRINCIPAL,RECEIVED", "CONTRACT,PARCEL,PRINCIPAL,RECEIVED",
                                   "CONTRACT,PARCEL,PRINCIPAL"};

} // namespace

// Built on the first call and shared afterwards. The argument names also set how many values a
// repair takes, so a function that reads a further value needs another name in its entry. The
// order of the names is the order of the values.
const std::vector<OneOffRepair>& oneOffRepairs()
{
    static const std::vector<OneOffRepair> repairs{
        {"fixmissingctlno",
         {},
         "payoff lines without a contract number take their parcel's",
         {},
         [](Session& session, const QStringList&) { return fixmissingctlno(session); }},
        {"fixpaymentamounts",
         {},
         "spreads each payment's tender over its parcel lines",
         {},
         [](Session& session, const QStringList&) { return fixpaymentamounts(session); }},
        {"updateoldcontractdata",
         {},
         "interest of old late and penalty lines is what their total leaves",
         {},
         updateoldcontractdata,
         {},
         {},
         [](int changed) {
             return QString("Data Updated: Data updated for old late and penalty payments.%1 records updated.")
                 .arg(changed, 10);
         }},
        {"updatepif",
         {"CUT-OFF"},
         "paid-in-full flags from ContractPIFBackup/contract.dbf in the program folder; lines received after the "
         "cut-off with a balance lose the flag",
         "Are you sure you want to run this? This should only be run once.",
         updatepif,
         "Update Data?",
         "Updating data. Please wait..."},
        {"updatebadinput",
         {"CONTRACT", "CONTRACT", "CONTRACT", "CONTRACT"},
         "deletes the wrongly entered contracts among these that have no down payment",
         {},
         updatebadinput},
        {"updatepif2",
         {},
         "lines of every payment number without a contract number take their parcel's",
         {},
         [](Session& session, const QStringList&) { return fixmissingctlno(session, true); }},
        {"fixpoctl",
         {"ENTERED-BEFORE"},
         "lines without a contract number take their parcel's; lines entered before the date are flagged sent",
         {},
         fixpoctl},
        {"fixsentflag1",
         {"FROM", "TO"},
         "every line is flagged sent except those received within the range",
         {},
         [](Session& session, const QStringList& values) { return sentOutsideRange(session.db(), "rcpt_dt", values); }},
        {"fixsentflag2",
         {"FROM", "TO"},
         "every line is flagged sent except those entered within the range",
         {},
         sentByEntry},
        {"fixsentflag3",
         QStringList{"FROM", "TO"} << threePayoffLines,
         "as fixsentflag2, then deletes the three payoff lines",
         {},
         [](Session& session, const QStringList& values) { return fixsentflag3or4(session, values, true); }},
        {"fixsentflag4",
         QStringList{"FROM", "TO"} << threePayoffLines,
         "as fixsentflag2, then brings the three payoff lines back",
         {},
         [](Session& session, const QStringList& values) { return fixsentflag3or4(session, values, false); }},
        {"fixsentflag5",
         {"ENTERED-FROM", "CONTRACT,PARCEL", "CONTRACT,PARCEL"},
         "unflags lines entered from the date, deletes the two parcels' payoff lines, appends tempPTran.dbf",
         {},
         fixsentflag5},
        {"fixsentflag6",
         {"ENTERED-BEFORE", "PARCEL", "PARCEL"},
         "flags sent the lines entered before the date, unflags the two parcels' payoff lines",
         {},
         fixsentflag6},
        {"fixamtsowed",
         {"FALLBACK-YEAR"},
         "contracts without taxes owed get them from the pending list, or one year of each parcel's amount",
         {},
         fixamtsowed,
         {},
         {},
         [](int changed) { return QString("Complete: Process Complete (%1 rows added).").arg(changed); }},
    };
    return repairs;
}

int runOneOffRepair(Session& session, const QString& name, const QStringList& values)
{
    const auto& repairs = oneOffRepairs();
    const auto found = std::ranges::find(repairs, name, &OneOffRepair::name);
    if (found == repairs.end())
        throw Refusal(QString("There is no repair %1; --help lists them.").arg(name));
    if (values.size() != found->arguments.size())
        throw Refusal(
            QString("%1 takes %2: %3.")
                .arg(name)
                .arg(found->arguments.isEmpty() ? "no values" : QString("%1 values").arg(found->arguments.size()))
                .arg(found->arguments.join(' ')));
    // One check and one transaction serve all repairs: if a function throws after part of its
    // work, the commit is not reached.
    session.requireRightToChange();
    Transaction transaction(session.db());
    const int changed = found->run(session, values);
    transaction.commit();
    return changed;
}

} // namespace velkor
