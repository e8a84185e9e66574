#pragma once

#include "store/contract_tables.h"

#include <QStringList>

namespace velkor {

class Database;

/// What one parcel owes by the payment history: what it owed after the down payment less the principal paid on it.
struct ParcelOwing {
    QString parcel_no;
    Money balance;
    bool paid_in_fu = false; ///< as stored
};

/// A contract held against its payment history, the ledger of record. `balance` is what every screen and letter must
/// show as owed; each disagreement of the stored rows with the history is one plain sentence in `faults`.
struct LedgerCheck {
    Money balance; ///< the running balance after the last payment
    std::vector<ParcelOwing> parcels;
    QStringList faults;

    [[nodiscard]] bool sound() const { return faults.isEmpty(); }
    /// The faults on one line each, for a message or a test's failure.
    [[nodiscard]] QString report() const { return faults.join('\n'); }
};

/// Checks a contract against its history:
/// - the running balance equals what the parcels owed after the down payment (their delinquent amounts before it)
///   less the principal paid since, and no more principal was paid than the contract owed;
/// - the paid-in-full flags agree: a contract that owes nothing is paid in full, and while it owes, the last payment
///   of a parcel paid in full leaves that parcel owing nothing;
/// - every line after the down payment totals its principal, interest and penalty;
/// - every posting's cash, cheque and card add up to its amount with its excess;
/// - a parcel's delinquent amount is the sum of its taxes owed, where it has any.
/// The history's lines are the contract's, in stored order.
[[nodiscard]] LedgerCheck checkLedger(const Contract& contract, std::span<const Parcel> parcels,
                                      std::span<const PaymentLine> history, std::span<const TaxLine> taxes);
/// The same for the stored contract of that number, read in one transaction.
[[nodiscard]] LedgerCheck checkLedger(Database& db, const QString& ctl_no);

} // namespace velkor
