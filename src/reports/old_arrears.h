#pragma once

#include "reports/report_catalogue.h"

namespace velkor {

/// The Old Arrears Report: first stores every unpaid contract's last payment from its history and its next due date
/// from its schedule, then lists the executed, undefaulted ones due by `the_date`, those without a due date first.
[[nodiscard]] Report oldArrears(ReportContext& context, const Parameters& parameters);

} // namespace velkor
