/*
 * Lets GoogleTest show amounts, payment numbers and summary rows as readable text when an
 * assertion fails. GoogleTest finds a PrintTo through the namespace of its argument, so these stay
 * in velkor beside the types, and being inline they can be included by several test sources.
 */
#pragma once

#include "engine/payment_summary.h"

#include <ostream>

namespace velkor {

// Without such an overload GoogleTest may fall back on dumping the object's bytes, which would not
// show the amount.
inline void PrintTo(Money money, std::ostream* out)
{
    *out << money.toString().toStdString();
}

// The row printer below calls toString itself, so a change here does not alter how a row shows its
// number.
inline void PrintTo(PaymentNumber number, std::ostream* out)
{
    *out << number.toString().toStdString();
}

/// A summary row as a clerk reads it, so that a difference between two summaries can be seen.
inline void PrintTo(const SummaryRow& row, std::ostream* out)
{
    *out << row.pmnt.toString().toStdString() << " '" << row.cash_rcpt_.toStdString() << "' "
         << row.rcpt_dt.toString("MM/dd/yyyy").toStdString() << " parcel " << row.parcel_no.toStdString() << " prin "
         << row.sprin.toString().toStdString() << " int " << row.sint.toString().toStdString() << " pen "
         << row.spen.toString().toStdString() << " tot " << row.stot.toString().toStdString() << " bal "
         << row.sbal.toString().toStdString() << " exc " << row.sexc.toString().toStdString() << "/"
         << row.excess.toString().toStdString() << " chk " << row.check.toString().toStdString() << " cash "
         << row.cash.toString().toStdString() << " card " << row.ccard.toString().toStdString()
         << (row.paid_in_fu ? " PIF" : "") << (row.n_s_f ? " NSF" : "") << " entered "
         << row.entry_date.toString("MM/dd/yyyy").toStdString() << " " << row.username.toStdString() << " batch '"
         << row.batch.toStdString() << "' by '" << row.paid_by.toStdString() << "' " << row.check_num.toStdString();
}

} // namespace velkor
