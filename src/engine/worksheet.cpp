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

Terms Worksheet::terms() const
{
    return {.my_start_date = the_pstart,
            .the_bal = the_bal,
            .the_rate = the_rate,
            .num_annual_p = num_annual_p,
            .the_num_pay = the_num_pay,
            .the_freq = the_freq,
            .the_num_parcel = the_num_parcel,
            .the_total = the_total,
            .the_down = the_down,
            .the_offset = the_offset};
}

void Worksheet::calculate()
{
    temp_con_.term_of_ag = months();
    temp_con_.pay_freq = the_freq;
    temp_con_.num_p = the_num_pay;
    temp_con_.down_p = the_down;
    temp_con_.owed_aft_d = the_bal;
    temp_con_.execution_ = the_exe;
    temp_con_.p_start_da = the_pstart;
    temp_con_.next_due_d = the_nex;
    temp_con_.int_rate = the_rate;
    temp_con_.payment_am = payment();
    myAmort_ = NewAmort(terms(), {}, office_, today_);
    the_total_pay = sum(myAmort_, &ScheduleRow::payment);
    the_int = sum(myAmort_, &ScheduleRow::int_);
    calculated_ = true;
}

Report Worksheet::projectedSchedule() const
{
    static constexpr ByProfile<const char*> layout{{{Fenmark, "camort"}, {Kestrow, "camort2kestrow"}},
                                                   otherwise("camorta")};
    Schedule amort = NewAmort(terms(), {}, office_, today_);
    if (!amort.empty())
        amort.front().ctl_no = "000000";
    return scheduleReport(layout(Profile(office_.county)), amort, temp_con_,
                          {.the_title = "***Projected***", .p_start = the_pstart, .the_pay = payment()});
}

} // namespace velkor
