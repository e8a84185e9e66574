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

ParcelRenamed changeParcelNumber(Session& session, const QString& ctl_no, const QString& parcel_no,
                                 const QString& newNumber)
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
    ParcelRenamed changed;
    changed.parcels = db.set(tables::prop_det, rows, {{"parcel_no", renamed}});
    changed.taxes = db.set(tables::amtsowed, rows, {{"parcel_no", renamed}});
    changed.payments = db.set(tables::payhist, rows, {{"parcel_no", renamed}});
    transaction.commit();
    return changed;
}

QString renameTold(const ParcelRenamed& renamed, const QString& ctl_no, const QString& parcel_no,
                   const QString& newNumber)
{
    const auto counted = [](int count, const char* one, const char* many) {
        return QString("%1 %2").arg(count).arg(count == 1 ? one : many);
    };
    if (renamed.rows() == 0)
        return QString("No parcel number was changed: contract %1 holds no parcel %2. Search the contract again.")
            .arg(ctl_no.trimmed(), parcel_no.trimmed());
    return QString("Parcel number updated.\n\nParcel %1 of contract %2 is now %3: %4, %5 and %6.")
        .arg(parcel_no.trimmed(), ctl_no.trimmed(), newNumber.trimmed().left(30),
             counted(renamed.parcels, "parcel row", "parcel rows"),
             counted(renamed.taxes, "row of taxes owed", "rows of taxes owed"),
             counted(renamed.payments, "payment line", "payment lines"));
}

} // namespace velkor
