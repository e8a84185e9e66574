/*
 * Prepares a trial contract from the office's defaults and turns the form's terms into a schedule.
 * calculate() writes the terms into temp_con_ and keeps the schedule with its totals;
 * projectedSchedule() builds a schedule of its own from the current terms for printing.
 */
#include "engine/worksheet.h"

#include "base/dates.h"
#include "engine/schedule_report.h"
#include "shell/profile.h"

namespace velkor {

Worksheet::Worksheet(const CommonSettings& office, QDate today) : office_(office), today_(today)
{
    const QDate nextMonthEnd = endOfMonth(today, 1);
    temp_con_ = {.entry_yr = today.year(),
                 .ctl_no = "999999",
                 .first_name = "Temporary worksheet",
                 .p_start_da = nextMonthEnd,
                 .term_of_ag = 24,
                 .pay_freq = "Monthly",
                 .num_p = 24,
                 .int_rate = office.rate};
    the_rate = office.rate;
    the_pstart = nextMonthEnd;

    const Profile profile(office.county);
    shortQuarters = profile.is(Carrowdale);
    if (profile.is(Carrowdale)) {
        // Whole years times four, less one: 24 / 12 * 4 - 1 gives 7 payments.
        the_num_pay = months() / 12 * 4 - 1;
        the_freq = "Quarterly";
        the_pstart = endOfYear(today);
        num_annual_p = 4;
    }
    if (profile.is(Kestrow)) {
        the_exe = endOfMonth(today);
        the_pstart = nextMonthEnd;
    }
}

void Worksheet::setDownByPercent()
{
    setDown(the_total.percent(office_.downpamt));
}

void Worksheet::calculate()
{
    writeTerms(temp_con_);
    myAmort_ = NewAmort(terms(), {}, office_, today_);
    // Both totals add up the schedule's own rows, so they agree with what it shows, which a
    // multiple of payment() need not do.
    the_total_pay = sum(myAmort_, &ScheduleRow::payment);
    the_int = sum(myAmort_, &ScheduleRow::int_);
    calculated_ = true;
}

Report Worksheet::projectedSchedule() const
{
    static constexpr ByProfile<const char*> layout{{{Fenmark, "camort"}, {Kestrow, "camort2kestrow"}},
                                                   otherwise("camorta")};
    Schedule amort = NewAmort(terms(), {}, office_, today_);
    // front() on an empty schedule would be undefined behaviour, so only a schedule with rows gets
    // the placeholder number.
    if (!amort.empty())
        amort.front().ctl_no = "000000";
    const Profile profile(office_.county);
    return scheduleReport(layout(profile), amort, temp_con_,
                          {.the_title = "***Projected***", .p_start = the_pstart, .the_pay = payment()}, profile);
}

} // namespace velkor
