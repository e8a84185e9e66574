#include "engine/schedule_report.h"

#include "base/text.h"

namespace velkor {

Report scheduleReport(const QString& layout, const Schedule& rows, const Contract& temp_con,
                      const ScheduleHeading& heading)
{
    Report report{layout, reportTable(tables::amort, rows), {}};
    report.give("temp_con", tables::contract, temp_con);
    const ScheduleRow first = rows.empty() ? ScheduleRow() : rows.front();
    report.values["the_title"] = heading.the_title;
    report.values["p_start"] = heading.p_start;
    report.values["paystartdate"] = first.due_date;
    report.values["the_pay"] = heading.the_pay;
    report.values["contract"] = first.ctl_no.isEmpty() ? temp_con.ctl_no : first.ctl_no;
    report.values["owner"] = joinFilled({temp_con.first_name, temp_con.last_name}, " ");
    report.values["financed"] = first.begin_bal;
    report.values["rate"] = temp_con.int_rate;
    // Every block has the same instalments, so the rows of each are the count of instalments.
    const auto blocks = std::ranges::count(rows, first.pay_num, &ScheduleRow::pay_num);
    report.values["payments"] = blocks == 0 ? qint64(0) : qint64(rows.size()) / blocks;
    report.values["frequency"] = temp_con.pay_freq.trimmed().toLower();
    return report;
}

} // namespace velkor
