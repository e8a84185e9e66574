/*
 * Loads a contract with its parcels and taxes into editable copies and keeps a second set of the
 * rows as last stored. Saving compares the two sets, by row number and key, to decide between
 * update, insert and delete. save() runs the chosen steps in one transaction, with the totals
 * first because csavecon() then writes them, and puts the copies back when a step fails.
 */
#include "engine/working_copy.h"

#include "store/database.h"

namespace velkor {
namespace {

QString parcelKey(const Parcel& parcel)
{
    // The line break keeps the two parts apart: "12" with "3" and "1" with "23" give different
    // keys.
    return parcel.ctl_no.trimmed() + '\n' + parcel.parcel_no.trimmed();
}

QString taxKey(const TaxLine& line)
{
    return line.ctl_no.trimmed() + '\n' + QString::number(line.yr_owed) + '\n' + line.parcel_no.trimmed();
}

/// Writes working rows back over the rows they were loaded from. A row counts as the one it was loaded from while it
/// keeps its key; one whose key changed is a new row, and its old one is deleted like a removed row. So two rows
/// with one key each keep their own values, and only what changed here is written.
template <class Row, class Key, class Created>
void saveRows(Database& db, const Table<Row>& table, std::vector<Row>& working, std::vector<Row>& stored, Key key,
              Created created)
{
    // The pointers lead into `stored`, so that vector must not change before the last loop has
    // finished with them.
    std::map<qint64, const Row*> loaded;
    for (const Row& row : stored)
        loaded[row.recno] = &row;

    std::vector<qint64> kept;
    for (Row& row : working) {
        const auto before = loaded.find(row.recno);
        // A recno of 0 marks a row that was not stored yet. If row 5 is renamed from parcel A to
        // B, its key differs: it is inserted as new, 5 is missing from `kept`, and the loop below
        // deletes the old row.
        if (row.recno != 0 && before != loaded.end() && key(*before->second) == key(row)) {
            db.update(table, *before->second, row);
            kept.push_back(row.recno);
        } else {
            row.deleted = false;
            created(row);
            row.recno = db.insert(table, row);
        }
    }
    for (const auto& [recno, row] : loaded) {
        if (std::ranges::find(kept, recno) == kept.end())
            db.remove(table, {"recno = ?", {recno}});
    }
    // The new baseline includes the row numbers just assigned, so the next save updates these rows
    // instead of inserting them again.
    stored = working;
}

} // namespace

QString ownerName(const QString& last_name, const QString& first_name)
{
    return (last_name.trimmed() + ", " + first_name.trimmed()).left(30);
}

WorkingCopy::WorkingCopy(Contract contract, std::vector<Parcel> parcels)
    : temp_con(std::move(contract)), temp_prop(std::move(parcels))
{
}

std::optional<WorkingCopy> WorkingCopy::load(Database& db, const QString& ctl_no, TaxOrder taxes)
{
    const QString number = ctl_no.trimmed();
    auto contract = db.first(tables::contract, {"ctl_no = ?", {number}});
    if (!contract)
        return std::nullopt;
    WorkingCopy copy(std::move(*contract), db.all(tables::prop_det, {"ctl_no = ?", {number}}));
    copy.storedContract_ = copy.temp_con;
    copy.storedParcels_ = copy.temp_prop;
    copy.loadTaxes(db, taxes);
    return copy;
}

void WorkingCopy::loadTaxes(Database& db, TaxOrder order)
{
    temp_amt.clear();
    if (order != TaxOrder::None) {
        temp_amt = db.select(tables::amtsowed,
                             {.where = {"ctl_no = ?", {the_contract()}},
                              .order = order == TaxOrder::ByYear ? "yr_owed, recno" : "parcel_no, yr_owed, recno"});
    }
    storedTaxes_ = temp_amt;
}

void WorkingCopy::csavesum()
{
    const Money delinquent = sum(temp_prop, &Parcel::tot_del_am);
    // A delinquent total of zero clears the down payment and the amount owed too, whatever the
    // parcels hold in those fields.
    const bool none = temp_prop.empty() || delinquent.isZero();
    temp_con.tot_del_am = none ? Money() : delinquent;
    temp_con.down_p = none ? Money() : sum(temp_prop, &Parcel::down_payme);
    temp_con.owed_aft_d = none ? Money() : sum(temp_prop, &Parcel::owed_after);
    // The balance is the delinquent amount, not what is owed after the down payment.
    temp_con.balance_du = none ? Money() : delinquent;
}

void WorkingCopy::csavecon(Database& db)
{
    temp_con.owner = ownerName(temp_con.last_name, temp_con.first_name);
    // The baseline has no row number when the copy was constructed from a contract instead of
    // coming from load().
    if (storedContract_.recno == 0)
        throw Error(ErrorCode::RowGone, QString("Contract %1 is not stored.").arg(the_contract()));
    db.update(tables::contract, storedContract_, temp_con);
    storedContract_ = temp_con;
    con_saved = true;
}

void WorkingCopy::csaveprop(Database& db)
{
    // This runs for inserted rows only, so a parcel that keeps its key keeps its creation amounts.
    // One whose key changed takes its present amounts as new creation amounts.
    saveRows(db, tables::prop_det, temp_prop, storedParcels_, parcelKey, [this](Parcel& parcel) {
        parcel.ctl_no = the_contract();
        parcel.orgtot = parcel.tot_del_am;
        parcel.orgdwn = parcel.down_payme;
        parcel.orgowd = parcel.owed_after;
    });
    prop_saved = true;
}

void WorkingCopy::csaveamt(Database& db)
{
    saveRows(db, tables::amtsowed, temp_amt, storedTaxes_, taxKey,
             [this](TaxLine& line) { line.ctl_no = the_contract(); });
    amt_saved = true;
}

void WorkingCopy::save(Database& db, Parts parts)
{
    Transaction transaction(db);
    // The snapshot covers the baselines and the saved flags as well. Without it, a failure in
    // csaveamt() would leave the parcels marked as stored although nothing was committed.
    const WorkingCopy before = *this;
    try {
        if (parts.sum)
            csavesum();
        if (parts.contract)
            csavecon(db);
        if (parts.parcels)
            csaveprop(db);
        if (parts.taxes)
            csaveamt(db);
        transaction.commit();
    } catch (...) {
        *this = before; // the rows were not stored: they keep what they were
        throw;
    }
}

void WorkingCopy::changedInStore(const std::function<void(Contract&)>& change)
{
    // The change is applied to both sets so that they do not differ by it. It is called twice and
    // must therefore give the same result each time.
    change(temp_con);
    change(storedContract_);
}

std::vector<TaxLine> taxesOf(Database& db, const QString& ctl_no, const std::optional<QString>& parcel_no,
                             const QString& order)
{
    Where where{"ctl_no = ?", {ctl_no}};
    if (parcel_no)
        where = where && Where{"parcel_no = ?", {*parcel_no}};
    return db.select(tables::amtsowed, {where, order});
}

} // namespace velkor
