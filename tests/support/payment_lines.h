#pragma once

#include "store/contract_tables.h"

namespace velkor::testing {

/// A line of the payment history as a test stores it: its total is its principal.
[[nodiscard]] inline PaymentLine historyLine(const QString& ctl_no, const QString& parcel, qint64 pmnt,
                                             const QString& comment, QDate paid, Money principal, Money balance)
{
    return {.ctl_no = ctl_no,
            .parcel_no = parcel,
            .pmnt = PaymentNumber::fromHundredths(pmnt),
            .cash_rcpt_ = comment,
            .rcpt_dt = paid,
            .prin_rcvd = principal,
            .tot_rcvd = principal,
            .balance_du = balance};
}

} // namespace velkor::testing
