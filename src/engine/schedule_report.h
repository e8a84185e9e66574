#pragma once

#include "engine/schedule.h"
#include "print/report.h"
#include "shell/profile.h"

namespace velkor {

/// What the schedule layouts print beside the rows themselves.
struct ScheduleHeading {
    QString the_title; ///< such as "***Projected***"; empty for none
    QDate p_start;     ///< the payment start date
    Money the_pay;     ///< the instalment
};

/// Whether the office takes penalty payments; those that do not print no penalty figures.
[[nodiscard]] bool takesPenaltyPayments(Profile profile);

/// A schedule layout over some rows of a schedule, with the contract they belong to. The layout is told whether the
/// rows are the whole contract's (`whole`) or its parcels', and whether the office charges a penalty (`penalty`).
[[nodiscard]] Report scheduleReport(const QString& layout, const Schedule& rows, const Contract& temp_con,
                                    const ScheduleHeading& heading, Profile profile);

} // namespace velkor
