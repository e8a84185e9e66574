#pragma once

#include "store/contract_tables.h"

namespace velkor {

/// What has been paid on one parcel since the down payment, beside the parcel's own amounts: a row of `pay_array`.
struct ParcelPaid {
    QString ctl_no;
    QString parcel_no;
    Money principal;
    Money interest;
    Money total;
    Money penalty;
    Money excess;
    Money tot_del_am;
    Money down_payme;
    Money owed_after;
    Money payment_am;
    Money tax_added;
    QDate chgdate;
    Money balance_du;
};

struct AmountsPaid {
    std::vector<ParcelPaid> pay_array; ///< one per parcel of the copy, in its order
    // Over the parcels not paid in full, or only the one asked for.
    Money cttlprnpd;
    Money cttlintpd;
    Money cttlttlpd;
    Money cttlpenpd;
    Money cttlexcpd;
    Money allprinpaid; ///< principal paid on every parcel
};

/// `cgetamts`: what the lines of contract `the_contract` numbered 1 or more paid, per parcel and in all.
/// With `the_seq` the contract totals count that parcel alone.
[[nodiscard]] AmountsPaid cgetamts(const QString& the_contract, std::span<const PaymentLine> lines,
                                   std::span<const Parcel> temp_prop, const std::optional<QString>& the_seq = {});

} // namespace velkor
