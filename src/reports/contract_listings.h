#pragma once

#include "reports/report_catalogue.h"

// The contracts and their parcels, listed.
namespace velkor {

/// The lowest and highest entry year, execution date and payment start date of the contracts; an empty date counts
/// as the lowest.
void contractRanges(ReportContext& context, Parameters& parameters);
/// Every contract whose entry year, execution date and payment start date lie within their ranges.
[[nodiscard]] Report countOfContracts(ReportContext& context, const Parameters& parameters);
/// The parcels of the contracts not paid in full and not bankrupt, by town: the highlighted town unless all are.
[[nodiscard]] Report activePropertyList(ReportContext& context, const Parameters& parameters);
/// The parcels of the active contracts; then their taxes owed, latest tax year first.
[[nodiscard]] Report activeAgreementsWithParcels(ReportContext& context, const Parameters&);
[[nodiscard]] Report unpaidStatus(ReportContext& context, const Parameters&);
/// What each contract with payments has paid against what it owed.
[[nodiscard]] Report contractPaymentsMade(ReportContext& context, const Parameters&);
/// Kestrow's instalments and last payments, one row per parcel number and town.
[[nodiscard]] Report monthlyPayments(ReportContext& context, const Parameters&);
/// A parcel number as Kestrow files it: the part before the first point filled to three digits.
[[nodiscard]] QString filedParcelNumber(const QString& parcel);

} // namespace velkor
