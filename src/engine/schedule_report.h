#pragma once

#include "engine/schedule.h"
#include "print/report.h"

namespace velkor {

/// What the schedule layouts print beside the rows themselves.
struct ScheduleHeading {
    QString the_title; ///< such as "***Projected***"; empty for none
    QDate p_start;     ///< the payment start date
    Money the_pay;     ///< the instalment
};

/// A schedule layout over some rows of a schedule, with the contract they belong to.
[[nodiscard]] Report scheduleReport(const QString& layout, const Schedule& rows, const Contract& temp_con,
                                    const ScheduleHeading& heading);

} // namespace velkor
