#pragma once

#include "engine/schedule.h"
#include "engine/working_copy.h"

namespace velkor {

/// What the next-due-date picker offers: the contract rows of a schedule rebuilt from the working copy over its
/// parcels not paid in full, and the highest payment number paid.
struct DueDateChoice {
    Schedule instalments;
    PaymentNumber lastPaid;
};

/// Refused when no parcel is left unpaid or the schedule has no rows.
[[nodiscard]] DueDateChoice dueDateChoice(Database& db, const WorkingCopy& copy, const CommonSettings& office,
                                          QDate today);

} // namespace velkor
