#pragma once

#include "reports/report_catalogue.h"

// How much of the financed principal was paid by an ending date.
namespace velkor {

/// Per contract: what it owed and the principal received by `b_date`. Carrowdale, by its display name, lists only
/// the contracts executed and not defaulted by then whose principal is not yet paid off.
[[nodiscard]] Report unpaidPrincipal(ReportContext& context, const Parameters& parameters);
/// Per parcel of the executed contracts: the principal received by `b_date` and what is left of the parcel.
[[nodiscard]] Report principalInstallmentAgreement(ReportContext& context, const Parameters& parameters);
/// Its workbook: the parcels summed per contract.
[[nodiscard]] ReportTable principalPerContract(const ReportTable& parcels);
/// Per parcel of the defaulted contracts: the principal left and the interest run up since the last payment.
[[nodiscard]] Report defaultedAgreements(ReportContext& context, const Parameters& parameters);

} // namespace velkor
