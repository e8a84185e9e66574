/*
 * Corrects stored payment lines in bulk and appends rows of a DBF file to a stored table. The
 * repairs that take a session ask for the right to change before they open a transaction, and
 * commit after their last write, so an exception on the way never reaches the commit. Most of the
 * line editing goes through changeLines, which reads the matching lines, alters copies and stores
 * the ones that differ. appendStagedRows stands apart and works on a database handed in by its
 * caller.
 */
#include "admin/repairs.h"

#include "store/dbf_reader.h"

#include <QDir>

namespace velkor {
namespace {

// Matches a number that is null, empty or made of spaces. fixmissingctlno also pastes the bare
// condition text into a subquery, without any bound values, so it must stay free of placeholders.
const Where emptyNumber{"ifnull(trim(ctl_no), '') = ''"};

/// Stores the lines that `change` alters, and answers how many.
int changeLines(Database& db, const Where& where, const std::function<void(PaymentLine&)>& change)
{
    int changed = 0;
    for (const PaymentLine& line : db.all(tables::payhist, where)) {
        PaymentLine after = line;
        change(after);
        // The whole row is compared, so a line that `change` leaves equal is neither written nor
        // counted.
        if (after != line) {
            db.update(tables::payhist, line, after);
            ++changed;
        }
    }
    return changed;
}

/// The lines of one contract, parcel and payment number.
struct PaymentGroup {
    QString ctl_no;
    QString parcel_no;
    PaymentNumber pmnt;
    Money total;
    Money cash;
    Money check;
    Money card;
};

/// What one payment's kept groups share: their total, and the largest tender of any of them.
struct PaymentTender {
    Money total;
    Money cash;
    Money check;
    Money card;
};

} // namespace

int fillEntryDates(Session& session)
{
    session.requireRightToChange();
    Transaction transaction(session.db());
    // A line without a receipt date has nothing to copy and is left out here.
    const int changed = changeLines(session.db(), {"entry_date IS NULL AND rcpt_dt IS NOT NULL"},
                                    [](PaymentLine& line) { line.entry_date = line.rcpt_dt; });
    transaction.commit();
    return changed;
}

int fixPaidAmounts(Session& session)
{
    session.requireRightToChange();
    Transaction transaction(session.db());
    // The condition and the lambda add up the same four fields and must be changed together.
    // Principal 80, interest 15, penalty 5 and no excess against a stored total of 90 gives 100.
    // Without ifnull, a null field would make the comparison null and the line would be passed
    // over.
    const int changed = changeLines(
        session.db(),
        {"ifnull(tot_rcvd, 0) <> ifnull(prin_rcvd, 0) + ifnull(int_rcvd, 0) + ifnull(penalty_la, 0) + "
         "ifnull(excess, 0)"},
        [](PaymentLine& line) { line.tot_rcvd = line.prin_rcvd + line.int_rcvd + line.penalty_la + line.excess; });
    transaction.commit();
    return changed;
}

int fixmissingctlno(Session& session, bool everyNumber)
{
    session.requireRightToChange();
    Database& db = session.db();
    Transaction transaction(db);
    const Where lines = everyNumber ? emptyNumber : emptyNumber && Where{"pmnt = ?", {PaymentNumber::contractPayoff()}};
    int changed = 0;
    const auto parcels =
        db.all(tables::prop_det, {"parcel_no IN (SELECT parcel_no FROM payhist WHERE " + emptyNumber.condition + ")"});
    // The first parcel row with a number wins: the lines it fills no longer match emptyNumber, so
    // a later row of the same parcel finds nothing left to set. A parcel without a number is
    // skipped, as it has none to give.
    for (const Parcel& parcel : parcels) {
        if (!parcel.ctl_no.isEmpty())
            changed += db.set(tables::payhist, lines && Where{"parcel_no = ?", {parcel.parcel_no}},
                              {{"ctl_no", parcel.ctl_no}});
    }
    transaction.commit();
    return changed;
}

int fixpaymentamounts(Session& session)
{
    session.requireRightToChange();
    Database& db = session.db();
    Transaction transaction(db);

    // Only a payment whose lines together miss its tender needs repair. The posting spreads a payment's tender over
    // its lines by weight, so that a line alone may differ from its total while the payment adds up: those lines
    // are right as they are.
    const QString missed = "(ctl_no, pmnt) IN (SELECT ctl_no, pmnt FROM payhist GROUP BY ctl_no, pmnt HAVING "
                           "total(cash) + total(\"check\") + total(ccard) <> total(tot_rcvd) + total(excess))";
    std::vector<PaymentGroup> groups;
    // SQLite's sum() is null when all its values are null, hence the ifnull around each tender.
    // Requiring a positive sum drops groups with a null or zero total, so the payment totals added
    // up below are above zero when shares are taken of them.
    db.query(
        "SELECT ctl_no, parcel_no, pmnt, sum(tot_rcvd), sum(cash), sum(\"check\"), sum(ccard) FROM payhist "
        "WHERE ctl_no IN (SELECT ctl_no FROM contract) AND "
            + missed
            + " GROUP BY ctl_no, parcel_no, pmnt "
              "HAVING sum(tot_rcvd) > 0 AND ifnull(sum(cash), 0) + ifnull(sum(\"check\"), 0) + ifnull(sum(ccard), 0) "
              "<> sum(tot_rcvd) ORDER BY ctl_no, pmnt, min(recno)",
        {}, [&](const Cursor& row) {
            groups.push_back({row.get<QString>(0), row.get<QString>(1), row.get<PaymentNumber>(2), row.get<Money>(3),
                              row.get<Money>(4), row.get<Money>(5), row.get<Money>(6)});
        });

    std::map<std::pair<QString, PaymentNumber>, PaymentTender> payments;
    for (const PaymentGroup& group : groups) {
        PaymentTender& payment = payments[{group.ctl_no, group.pmnt}];
        payment.total += group.total;
        // Each parcel may carry the whole tender, so the largest is taken and not the sum. Parcels
        // of 60 and 40 that both show a check of 100 give a payment total of 100 and a check of
        // 100; adding would give 200.
        payment.cash = std::max(payment.cash, group.cash);
        payment.check = std::max(payment.check, group.check);
        payment.card = std::max(payment.card, group.card);
    }

    int changed = 0;
    for (const PaymentGroup& group : groups) {
        const PaymentTender& payment = payments[{group.ctl_no, group.pmnt}];
        // No tender is known to share out; such lines are left to the last step.
        if ((payment.cash + payment.check + payment.card).isZero())
            continue;
        Money check = payment.check.share(group.total, payment.total);
        Money cash = payment.cash.share(group.total, payment.total);
        Money card = payment.card.share(group.total, payment.total);
        // When a single kind of tender was used, it takes the group's full total. With a payment
        // total of 100 and a check of 90, the shares of 54 and 36 become 60 and 40. A mix of kinds
        // keeps its shares.
        if (check + cash + card != group.total) {
            if (cash.isZero() && card.isZero())
                check = group.total;
            else if (cash.isZero() && check.isZero())
                card = group.total;
            else if (check.isZero() && card.isZero())
                cash = group.total;
        }
        // A group of several lines shares its tender by their totals, so that the lines together hold it once.
        const Where lines{"ctl_no = ? AND parcel_no = ? AND pmnt = ?", {group.ctl_no, group.parcel_no, group.pmnt}};
        const std::vector<PaymentLine> stored = db.all(tables::payhist, lines);
        std::vector<Money> weights;
        // The weights follow the order of `stored`, so the split amounts can be matched to the
        // lines by index. A check of 60 over lines of 45 and 15 gives 45 and 15.
        std::ranges::transform(stored, std::back_inserter(weights), &PaymentLine::tot_rcvd);
        const auto checks = split(check, weights, Remainder::ToLast);
        const auto cashes = split(cash, weights, Remainder::ToLast);
        const auto cards = split(card, weights, Remainder::ToLast);
        for (size_t i = 0; i < stored.size(); ++i) {
            PaymentLine after = stored[i];
            after.check = checks[i];
            after.cash = cashes[i];
            after.ccard = cards[i];
            if (after != stored[i]) {
                db.update(tables::payhist, stored[i], after);
                ++changed;
            }
        }
    }

    // Must follow the loop: `missed` is evaluated again on the updated lines, so a payment that
    // now adds up is no longer touched.
    changed +=
        changeLines(db, {"ifnull(cash, 0) = 0 AND ifnull(\"check\", 0) = 0 AND ifnull(ccard, 0) = 0 AND " + missed},
                    [](PaymentLine& line) { line.check = line.tot_rcvd; });
    transaction.commit();
    return changed;
}

// Checks no right and opens no transaction, so both are up to the caller. A refusal can come after
// some rows were inserted, and undoing those rests on the caller's transaction.
int appendStagedRows(Database& db, const QString& table, const QString& dbfPath, int limit, const QString& ctl_no)
{
    DbfReader reader(dbfPath);
    const Columns kept = db.columnsOf(table);
    Columns columns;
    std::vector<int> places;
    int number = -1;
    for (int place = 0; place < std::ssize(reader.columns()); ++place) {
        if (const Column* column = findColumn(kept, reader.columns()[place].name)) {
            // Remembers where the contract number will stand in `columns` and in each row, not its
            // place in the file; -1 means the file has no such field.
            if (column->name == "ctl_no")
                number = int(columns.size());
            columns.push_back(*column);
            places.push_back(place);
        }
    }
    int added = 0;
    // Deleted rows do not count towards the limit: with a limit of 2, the rows live, deleted,
    // live, live add the first and the third. The limit is tested before the next row is read, so
    // 0 adds nothing.
    while ((limit < 0 || added < limit) && reader.next()) {
        if (reader.isDeleted())
            continue;
        Values row;
        for (int place : places)
            row.push_back(reader.value(place));
        // Character fields in a DBF are padded with spaces, so the row's value is trimmed;
        // `ctl_no` is compared as given and must come trimmed. A file without the field is refused
        // at its first live row.
        if (!ctl_no.isEmpty() && (number < 0 || row[size_t(number)].toString().trimmed() != ctl_no))
            throw Refusal(QString("A row of %1 is not of contract %2; nothing was changed.")
                              .arg(QDir::toNativeSeparators(dbfPath), ctl_no));
        db.insertValues(table, columns, row);
        ++added;
    }
    return added;
}

} // namespace velkor
