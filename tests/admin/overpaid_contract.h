#pragma once

#include "store/contract_tables.h"
#include "store/database.h"

namespace velkor::testing {

/// A payment of contract 900, its total its principal and interest.
inline void payContract900(Database& db, int family, QDate date, Money principal, Money interest, Money balance)
{
    db.insert(tables::payhist, PaymentLine{.ctl_no = "900",
                                           .pmnt = PaymentNumber(family),
                                           .rcpt_dt = date,
                                           .prin_rcvd = principal,
                                           .int_rcvd = interest,
                                           .tot_rcvd = principal + interest,
                                           .balance_du = balance});
}

/// Contract 900 at 12% owing 1,000.00 after its down payment of 200.00 on 09/01/2004, whose first instalment on
/// 11/30/2004 took much more than was due and split it wrongly: 100.00 principal and 400.00 interest.
inline void storeOverpaidContract(Database& db)
{
    db.insert(tables::contract, {.ctl_no = "900",
                                 .tot_del_am = 1200.00_usd,
                                 .pay_freq = "Monthly",
                                 .int_rate = 12_dec,
                                 .payment_am = 88.85_usd});
    db.insert(tables::prop_det, Parcel{.ctl_no = "900", .owed_after = 1000.00_usd, .payment_am = 88.85_usd});
    payContract900(db, 0, QDate(2004, 9, 1), 200.00_usd, {}, 1000.00_usd);
    payContract900(db, 1, QDate(2004, 11, 30), 100.00_usd, 400.00_usd, 900.00_usd);
}

} // namespace velkor::testing
