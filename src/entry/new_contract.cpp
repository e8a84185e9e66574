/*
 * Turns entered rows into stored ones under a single number, contract first, then parcels and
 * taxes, in one transaction.
 */
#include "entry/new_contract.h"

namespace velkor {

void storeNewContract(Database& db, const QString& number, Contract& contract, std::vector<Parcel>& parcels,
                      std::vector<TaxLine>& taxes)
{
    Transaction transaction(db);
    Contract& c = contract;
    c.ctl_no = number;
    // The entered figures must be copied before the totals below overwrite them. If 1,000.00 was
    // entered and the parcels add up to 1,050.00, orgtot keeps 1,000.00 and tot_del_am becomes
    // 1,050.00.
    c.orgtot = c.tot_del_am;
    c.orgdwn = c.down_p;
    c.orgowd = c.owed_aft_d;
    const Money delinquent = sum(parcels, &Parcel::tot_del_am);
    const bool owing = !parcels.empty() && !delinquent.isZero();
    c.tot_del_am = owing ? delinquent : Money();
    c.down_p = owing ? sum(parcels, &Parcel::down_payme) : Money();
    c.owed_aft_d = owing ? sum(parcels, &Parcel::owed_after) : Money();
    c.balance_du = c.tot_del_am;
    c.paid_in_fu = false;
    c.last_p_no = PaymentNumber();
    // The rows may carry a number from another table, so it is cleared before the insert supplies
    // the new one.
    c.recno = 0;
    c.recno = db.insert(tables::contract, c);
    for (Parcel& parcel : parcels) {
        parcel.ctl_no = number;
        parcel.orgtot = parcel.tot_del_am;
        parcel.orgdwn = parcel.down_payme;
        parcel.orgowd = parcel.owed_after;
        parcel.recno = 0;
        parcel.recno = db.insert(tables::prop_det, parcel);
    }
    for (TaxLine& line : taxes) {
        line.ctl_no = number;
        line.recno = 0;
        line.recno = db.insert(tables::amtsowed, line);
    }
    transaction.commit();
}

} // namespace velkor
