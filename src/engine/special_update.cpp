/*
 * Brings the office database, and then the workstation's, to the layout given by the table
 * definitions. Upgrade supplies the single steps, and specialUpdate() sets their order: archives
 * are created from their models, columns are added or retyped, contract numbers are trimmed, and
 * the reindex closes the office's part. Each database has its own transaction, and both are
 * committed at the very end. A missing table or an unknown column throws, which leaves the
 * function before either commit.
 */
#include "engine/special_update.h"

#include "engine/reindex.h"
#include "store/contract_tables.h"
#include "store/office_tables.h"

namespace velkor {
namespace {

/// The steps of the update, each of which passes over what is already as it should be.
class Upgrade {
public:
    explicit Upgrade(Database& db) : db_(db) {}

    /// Adds the columns that the table lacks, typed as `types` has them.
    void add(const QString& table, const TableDefinition& types, const QStringList& names)
    {
        if (!present(table))
            return;
        for (const QString& name : names)
            db_.addColumn(table, column(types, name));
    }

    /// Gives columns the type and width that `types` has for them, converting their values.
    void alter(const QString& table, const TableDefinition& types, const QStringList& names)
    {
        if (!present(table))
            return;
        for (const QString& name : names) {
            // A listed column that the table lacks is added rather than refused, so the same list
            // serves tables that have the column and tables that do not.
            if (db_.hasColumn(table, name))
                db_.retypeColumn(table, column(types, name));
            else
                db_.addColumn(table, column(types, name));
        }
    }

    /// Contract numbers converted from numbers lose their leading blanks.
    void trim(const QString& table)
    {
        // present() is asked first, so a missing office table throws here too; a table that merely
        // lacks `ctl_no` is passed over.
        if (present(table) && db_.hasColumn(table, "ctl_no"))
            db_.trimColumn(table, "ctl_no");
    }

    /// An archive starts with the columns its table has at that moment.
    void createFrom(const QString& table, const QString& model)
    {
        // An archive that already exists is left alone, whatever its columns; the add and alter
        // steps are what change it.
        if (!db_.hasTable(table))
            db_.create(table, db_.columnsOf(model));
    }

private:
    /// The office's own tables must be there; the wizard's pending tables may not be yet.
    bool present(const QString& table)
    {
        if (db_.hasTable(table))
            return true;
        // The name decides: "pendingPropDet" may be absent and its step is skipped, while an
        // absent "payhist" goes on to the throw.
        if (table.startsWith("pending"))
            return false;
        throw Error(ErrorCode::MissingTable,
                    QString("The data folder has no table %1, so it cannot be updated.").arg(table));
    }

    static Column column(const TableDefinition& types, const QString& name)
    {
        // The name must be in the definition given. A misspelt name in one of the lists below ends
        // in this error instead of a column of some default type.
        const Column* found = findColumn(types.columns, name);
        if (!found)
            throw Error(ErrorCode::Internal, QString("%1 has no column %2.").arg(types.name, name));
        return *found;
    }

    Database& db_;
};

} // namespace

void specialUpdate(Database& db, Database& workstation, const UpdateStatus& status)
{
    // The status function may be left out, and calling an empty std::function would throw.
    const auto tell = [&](const QString& table) {
        if (status)
            status(table);
    };
    using namespace tables;
    // Opened before the first change, so that all the work on the office's tables hangs on the one
    // commit at the end.
    Transaction transaction(db);
    Upgrade up(db);

    up.add("pendingContract", contract, {"addr_3", "addr_4", "wphone", "business", "email"});
    up.createFrom("dcontract", "contract");
    up.createFrom("contrace", "contract");

    tell("CONTRACT");
    up.alter("contract", contract, {"ctl_no"});
    up.add("contract", contract, {"contact", "tax_added", "chgdate", "offset", "orgtot", "orgdwn", "orgowd"});
    up.alter("contract", contract, {"zip5", "zip4", "last_name", "first_name"});
    up.add("contract", contract,
           {"default", "bankrupt", "defer", "addr_3", "addr_4", "closed", "rdyclose", "adjpmt", "wphone", "business",
            "email", "pendingId"});
    // The definition only lends the column's type and need not be the table's own: `userName` is
    // described in `prop_det` and added to pendingContract.
    up.add("pendingContract", prop_det, {"userName"});
    // Has to follow the alter of `ctl_no` above, because it is the conversion from numbers that
    // brings the leading blanks. The other tables keep the same order.
    up.trim("contract");

    up.createFrom("dprop_det", "prop_det");
    tell("PROP_DET");
    up.alter("prop_det", prop_det, {"ctl_no"});
    up.add("prop_det", prop_det, {"tax_added", "chgdate", "orgtot", "orgdwn", "orgowd"});
    up.alter("prop_det", prop_det, {"parcel_no"});
    up.add("prop_det", prop_det, {"pendingId", "userName"});
    up.trim("prop_det");
    up.alter("dprop_det", dprop_det, {"ctl_no"});
    up.add("dprop_det", dprop_det, {"tax_added", "chgdate", "orgtot", "orgdwn", "orgowd"});
    up.alter("dprop_det", dprop_det, {"parcel_no"});
    up.add("dprop_det", dprop_det, {"reason", "timestamp"});
    up.trim("dprop_det");

    tell("CCOMMON");
    up.alter("ccommon", ccommon, {"contract"});
    up.add("ccommon", ccommon,
           {"rate",       "bad_check",  "let_name1", "let_title1", "let_name2", "let_title2", "let_name3",
            "let_title3", "let_title4", "let_name4", "let_name5",  "let_name6", "date_paid",  "mailto1",
            "mailto2",    "mailto3",    "mailto4",   "mailto5",    "mailto6",   "mailto7",    "downpamt",
            "undlimit",   "ovrlimit",   "penalty",   "penaltyday"});
    // Must follow the add, since an older table has no `downpamt` before it. A value of 0 is taken
    // as not set and becomes 25, while an office with 30 keeps it; a second run finds no 0 left to
    // change.
    db.set(ccommon, {"downpamt = 0"}, {{"downpamt", 25_dec}});

    up.createFrom("dpayhist", "payhist");
    tell("PAYHIST");
    up.alter("payhist", payhist, {"ctl_no"});
    up.add("payhist", payhist,
           {"paid_by", "check", "cash", "addr_1", "addr_2", "addr_3", "addr_4", "check_num", "entry_date", "sent",
            "adjust", "batch", "username", "batclose", "ccard"});
    up.alter("payhist", payhist, {"parcel_no"});
    up.trim("payhist");
    // Created after payhist has been altered and extended, so a new trace starts with those
    // columns. dpayhist was copied before that and has its own steps below.
    up.createFrom("paytrace", "payhist");
    up.alter("dpayhist", dpayhist, {"ctl_no"});
    up.add("dpayhist", dpayhist,
           {"paid_by", "check", "cash", "addr_1", "addr_2", "addr_3", "address_3", "address_4", "check_num",
            "entry_date", "reason", "timestamp", "sent", "batch", "username", "ccard"});
    up.alter("dpayhist", dpayhist, {"parcel_no"});
    up.trim("dpayhist");
    up.alter("chgprop", chgprop, {"ctl_no"});
    up.trim("chgprop");

    up.createFrom("damtsowed", "amtsowed");
    tell("AMTSOWED");
    up.alter("amtsowed", amtsowed, {"ctl_no", "parcel_no"});
    up.add("amtsowed", amtsowed, {"pendingId", "userName"});
    up.trim("amtsowed");
    up.alter("damtsowed", damtsowed, {"ctl_no", "parcel_no"});
    up.add("damtsowed", damtsowed, {"reason", "timestamp", "pendingId", "userName"});
    up.trim("damtsowed");
    up.add("pendingAmtsOwed", amtsowed, {"pendingId", "userName"});

    up.add("partlist", partlist, {"mybatch"});

    tell("pending contract tables");
    // All three names begin with "pending", so a list that does not exist yet is skipped. The type
    // of `pendingId` is borrowed from the contract definition.
    for (const char* table : {"pendingContractList", "pendingPropDetList", "pendingAmtsOwedList"})
        up.add(table, contract, {"pendingId"});
    up.add("pendingPropDet", prop_det, {"pendingId", "userName"});

    // Runs after the last change to the office's tables and inside the open transaction, so a
    // failure here keeps those changes from being committed.
    creindex(db);

    // The workstation's own record is in another file, and is brought up to date once the office is.
    Transaction local(workstation);
    // A second Upgrade, bound to the workstation's database, under the same rules: without a
    // `cetupfil` table it throws, and the office's changes are not committed either.
    Upgrade here(workstation);
    here.add("cetupfil", cetupfil, {"unpaid_dir"});
    here.alter("cetupfil", cetupfil, {"data_dir", "prog_dir", "local_dir", "county_dir"});
    // Both databases have finished their steps by now, so an error in any step above has left both
    // uncommitted. The office is committed first; if that throws, the workstation's commit is not
    // reached.
    transaction.commit();
    local.commit();
}

} // namespace velkor
