#include "admin/parcel_rename.h"

#include "base/text.h"

namespace velkor {

QStringList parcelNumbersOf(Session& session, const QString& ctl_no)
{
    QStringList numbers;
    for (const Parcel& parcel : session.db().all(tables::prop_det, {"ctl_no = ?", {ctl_no.trimmed()}}))
        numbers << parcel.parcel_no;
    return numbers;
}

int changeParcelNumber(Session& session, const QString& ctl_no, const QString& parcel_no, const QString& newNumber)
{
    const QString contract = ctl_no.trimmed();
    const QString old = withoutTrailingBlanks(parcel_no.trimmed());
    // The parcel column keeps 30 characters, so the number is compared as it will be stored.
    const QString renamed = newNumber.trimmed().left(30);
    if (old.isEmpty())
        throw Refusal("Choose the parcel to change from the list first.", "Change Parcel Number", Icon::Warning);
    if (renamed.isEmpty())
        throw Refusal("Enter the new parcel number.", "Change Parcel Number", Icon::Warning);
    if (parcelNumbersOf(session, contract).contains(renamed))
        throw Refusal(QString("Contract %1 already holds parcel %2.").arg(contract, renamed), "Change Parcel Number",
                      Icon::Warning);
    session.requireRightToChange();
    Database& db = session.db();
    const Where rows{"ctl_no = ? AND parcel_no = ?", {contract, old}};
    Transaction transaction(db);
    int changed = 0;
    for (const TableDefinition* table : {static_cast<const TableDefinition*>(&tables::prop_det),
                                         static_cast<const TableDefinition*>(&tables::amtsowed),
                                         static_cast<const TableDefinition*>(&tables::payhist)})
        changed += db.set(*table, rows, {{"parcel_no", renamed}});
    transaction.commit();
    return changed;
}

} // namespace velkor
