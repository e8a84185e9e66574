#include "engine/ledger_check.h"

#include "engine/payment_summary.h"
#include "store/database.h"

namespace velkor {
namespace {

/// What a parcel's lines add up to.
struct ParcelLines {
    Money downTotals;     ///< the down payment's lines as stored: the parcel's shares of it
    Money downParts;      ///< their principal, interest and penalty, which may carry a fee beyond the share
    Money principalAfter; ///< principal paid since the down payment
    Money lastBalance;    ///< what the parcel's newest line says it owes
    bool hasLines = false;
};

QString amount(Money money)
{
    return money.toPlainString();
}

} // namespace

LedgerCheck checkLedger(const Contract& contract, std::span<const Parcel> parcels, std::span<const PaymentLine> history,
                        std::span<const TaxLine> taxes)
{
    LedgerCheck check;
    const auto fault = [&](const QString& text) { check.faults.push_back(text); };

    std::map<QString, ParcelLines> byParcel;
    for (const Parcel& parcel : parcels)
        byParcel[parcel.parcel_no.trimmed()];
    for (const PaymentLine& line : history) {
        const QString parcel = line.parcel_no.trimmed();
        if (parcel.isEmpty())
            continue; // not part of any balance
        const auto found = byParcel.find(parcel);
        if (found == byParcel.end()) {
            fault(QString("Payment %1 has a line for parcel %2, which the contract does not have.")
                      .arg(line.pmnt.toString(), parcel));
            continue;
        }
        ParcelLines& sums = found->second;
        sums.hasLines = true;
        sums.lastBalance = line.balance_du;
        const Money parts = line.prin_rcvd + line.int_rcvd + line.penalty_la;
        if (line.pmnt.isDownPaymentFamily()) {
            sums.downTotals += line.tot_rcvd;
            sums.downParts += parts;
            continue;
        }
        sums.principalAfter += line.prin_rcvd;
        if (line.tot_rcvd != parts) {
            fault(QString("Payment %1 on parcel %2 totals %3, but its principal, interest and penalty add up to %4.")
                      .arg(line.pmnt.toString(), parcel, amount(line.tot_rcvd), amount(parts)));
        }
    }

    // The down payment is in once its lines have paid something; until then a parcel owes its delinquent amount.
    // A down payment that took more than the parcels' shares carried an office's processing fee, which lowers the
    // balance too. Otherwise its parts may differ from a parcel's share by the cent that the split rounds.
    Money downPaid;
    Money downParts;
    for (const auto& [parcel, sums] : byParcel) {
        downPaid += sums.downTotals;
        downParts += sums.downParts;
    }
    const bool downTaken = downPaid.isPositive();
    const bool feeTaken = downParts != downPaid;

    Money owing;
    for (const Parcel& parcel : parcels) {
        const ParcelLines& sums = byParcel[parcel.parcel_no.trimmed()];
        const Money fee = feeTaken ? sums.downParts - sums.downTotals : Money();
        const Money start = downTaken ? parcel.owed_after - fee : parcel.tot_del_am;
        owing += start - sums.principalAfter;
        check.parcels.push_back({parcel.parcel_no, start - sums.principalAfter, parcel.paid_in_fu});
    }

    const PaymentSummary summary = summarise(history, SummaryShape::complete, contract.tot_del_am);
    check.balance = summary.empty() ? contract.tot_del_am : summary.back().sbal;
    // A parcel marked paid in full takes no part in later postings, so its newest line must leave it owing nothing
    // while the contract still owes. Its principal may differ from that by a cent or two: each posting's shares are
    // rounded, and the first parcel takes the cents left over.
    for (const Parcel& parcel : parcels) {
        const ParcelLines& sums = byParcel[parcel.parcel_no.trimmed()];
        if (parcel.paid_in_fu && sums.hasLines && sums.lastBalance.isPositive() && check.balance.isPositive()) {
            fault(QString("Parcel %1 is marked paid in full, but its last payment leaves it owing %2.")
                      .arg(parcel.parcel_no, amount(sums.lastBalance)));
        }
    }
    if (check.balance != owing) {
        fault(QString("The running balance is %1, but the parcels owe %2 after the down payment and the principal "
                      "paid.")
                  .arg(amount(check.balance), amount(owing)));
    }
    if (check.balance.isNegative())
        fault(QString("The running balance is below zero: %1.").arg(amount(check.balance)));
    if (!summary.empty() && !check.balance.isPositive() && !contract.paid_in_fu)
        fault("The contract owes nothing, but it is not marked paid in full.");

    for (const SummaryRow& row : summary) {
        const Money tendered = row.cash + row.check + row.ccard;
        if (tendered != row.stot + row.sexc) {
            fault(
                QString("Payment %1 (%2) takes %3 with its excess, but its cash, cheque and card add up to %4.")
                    .arg(row.pmnt.toString(), row.cash_rcpt_.trimmed(), amount(row.stot + row.sexc), amount(tendered)));
        }
    }

    std::map<QString, Money> taxed;
    for (const TaxLine& line : taxes)
        taxed[line.parcel_no.trimmed()] += line.tot_by_yr_;
    for (const Parcel& parcel : parcels) {
        const auto found = taxed.find(parcel.parcel_no.trimmed());
        if (found != taxed.end() && found->second != parcel.tot_del_am) {
            fault(QString("Parcel %1 is owed %2 by its taxes, but its delinquent amount is %3.")
                      .arg(parcel.parcel_no, amount(found->second), amount(parcel.tot_del_am)));
        }
    }
    return check;
}

LedgerCheck checkLedger(Database& db, const QString& ctl_no)
{
    const QString number = ctl_no.trimmed();
    Transaction reading(db);
    const auto contract = db.first(tables::contract, {"ctl_no = ?", {number}});
    if (!contract)
        throw Error(ErrorCode::RowGone, QString("Contract %1 is not stored.").arg(number));
    const auto parcels = db.all(tables::prop_det, {"ctl_no = ?", {number}});
    const auto history = db.all(tables::payhist, {"ctl_no = ?", {number}});
    const auto taxes = db.all(tables::amtsowed, {"ctl_no = ?", {number}});
    reading.commit();
    return checkLedger(*contract, parcels, history, taxes);
}

} // namespace velkor
