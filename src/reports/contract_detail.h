#pragma once

#include "reports/report_catalogue.h"

namespace velkor {

/// What a contract's schedule would pay over its life: the payments and their interest.
struct ScheduleTotals {
    Money tot_pay;
    Money tot_int;
};
/// Instalment by instalment as the schedule rounds them, the last one taking what is left of the balance.
[[nodiscard]] ScheduleTotals scheduleTotals(Money financed, Decimal rate, const QString& pay_freq, int num_p);

/// The lowest and highest entry year of the contracts.
void entryYears(ReportContext& context, Parameters& parameters);
/// One line per parcel and tax year of the executed contracts entered from `a_year` to `b_year`: the contract's and
/// parcel's amounts, the taxes owed that year, what the parcel paid down and in instalments, and the schedule's totals.
[[nodiscard]] Report contractDetail(ReportContext& context, const Parameters& parameters);

} // namespace velkor
