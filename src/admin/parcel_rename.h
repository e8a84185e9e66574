#pragma once

#include "shell/session.h"
#include "store/contract_tables.h"

namespace velkor {

/// The parcel numbers of one contract, in stored order.
[[nodiscard]] QStringList parcelNumbersOf(Session& session, const QString& ctl_no);

/// `changeparcelnumbers`: renames one parcel of one contract in its parcel row, its taxes owed and its payment
/// lines, in one transaction. The archives and the other contracts keep what they hold. Refused when no parcel is
/// chosen, the new number is empty, or the contract already holds it: a rename must not join two parcels.
/// Answers how many rows of each table changed: none when the contract no longer holds the parcel.
struct ParcelRenamed {
    int parcels = 0;
    int taxes = 0;
    int payments = 0;

    [[nodiscard]] int rows() const { return parcels + taxes + payments; }
};
ParcelRenamed changeParcelNumber(Session& session, const QString& ctl_no, const QString& parcel_no,
                                 const QString& newNumber);

/// What the person is told of a rename: what it changed, or that it changed nothing.
[[nodiscard]] QString renameTold(const ParcelRenamed& renamed, const QString& ctl_no, const QString& parcel_no,
                                 const QString& newNumber);

} // namespace velkor
