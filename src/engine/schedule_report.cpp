#include "engine/schedule_report.h"

#include "base/text.h"

namespace velkor {

bool takesPenaltyPayments(Profile profile)
{
    static constexpr ByProfile<bool> takes{{{Carrowdale | Kestrow | Wendmere, false}}, otherwise(true)};
    return takes(profile);
}

Report scheduleReport(const QString& layout, const Schedule& rows, const Contract& temp_con,
                      const ScheduleHeading& heading, Profile profile)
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
    const bool whole = rows.empty() || first.isWholeContract();
    report.values["whole"] = whole;
    // The parcels' rows finance the contract between them: each block opens with its parcel's share.
    Money financed = first.begin_bal;
    if (!whole) {
        financed = Money();
        for (const ScheduleRow& row : rows)
            financed += row.pay_num == first.pay_num ? row.begin_bal : Money();
    }
    // Nothing left to schedule, as for the parcels of a contract paid off: the heading states the contract's terms.
    report.values["nothing_left"] = rows.empty();
    if (rows.empty()) {
        financed = temp_con.owed_aft_d;
        report.values["paystartdate"] = temp_con.p_start_da;
    }
    report.values["financed"] = financed;
    report.values["penalty"] = takesPenaltyPayments(profile) && std::ranges::any_of(rows, [](const ScheduleRow& row) {
                                   return row.pen_py_int.isPositive();
                               });
    report.values["rate"] = temp_con.int_rate;
    // Every block has the same instalments, so the rows of each are the count of instalments.
    const auto blocks = std::ranges::count(rows, first.pay_num, &ScheduleRow::pay_num);
    report.values["payments"] = blocks == 0 ? qint64(temp_con.num_p) : qint64(rows.size()) / blocks;
    report.values["frequency"] = temp_con.pay_freq.trimmed().toLower();
    return report;
}

} // namespace velkor
