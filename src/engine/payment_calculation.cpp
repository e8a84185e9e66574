/*
 * Keeps a terms form, the working copy's contract and parcels, and a built schedule in step.
 * Opening fills the form from the contract and its unpaid parcels, prices it and builds a first
 * schedule. The setters change form and contract together and clear the saved mark, while
 * calculate writes the whole form into the copy, shares the down payment and builds again. Both
 * calculate and the reports take the instalment from the first contract row of a fresh schedule.
 * Nothing reaches the database until leave, and then only when there is no execution date.
 */
#include "engine/payment_calculation.h"

#include "base/dates.h"
#include "engine/schedule_report.h"
#include "shell/profile.h"

namespace velkor {

PaymentCalculation::PaymentCalculation(WorkingCopy& copy, const CommonSettings& office, QDate today, Opening opening)
    : copy_(copy), office_(office), today_(today), opening_(opening)
{
    std::vector<Parcel> unpaid;
    std::ranges::copy_if(copy.temp_prop, std::back_inserter(unpaid), [](const Parcel& p) { return !p.paid_in_fu; });
    if (unpaid.empty())
        throw Refusal("I did not find any parcels that are unpaid in this contract");
    const Contract& contract = copy.temp_con;
    // The sums cover unpaid parcels only, while the_num_parcel below counts them all: with three
    // parcels of which one is paid, the money comes from two and the count reads 3.
    the_total = sum(unpaid, &Parcel::tot_del_am);
    the_down = sum(unpaid, &Parcel::down_payme);
    the_bal = sum(unpaid, &Parcel::owed_after);
    the_rate = contract.int_rate;
    // The form always has something to calculate from: a term of zero or less reads as 24 and a
    // blank frequency as Monthly.
    the_toa = contract.term_of_ag > 0 ? QString::number(contract.term_of_ag) : QString("24");
    the_freq = contract.pay_freq.trimmed().isEmpty() ? QString("Monthly") : contract.pay_freq.trimmed();
    the_exe = contract.execution_;
    the_nex = contract.next_due_d;
    the_offset = contract.offset;
    the_num_parcel = QString::number(copy.temp_prop.size());
    shortQuarters = Profile(office.county).is(Carrowdale);
    recountPayments(true);
    if (!shortQuarters && contract.p_start_da.isValid())
        the_pstart = contract.p_start_da;
    reprice();
    buildSchedule();
}

void PaymentCalculation::buildSchedule()
{
    BuiltSchedule built = camortit(terms(), copy_.temp_con.ctl_no, copy_.temp_prop, office_, today_);
    // The master rows are derived from amort_, so it has to be replaced first.
    amort_ = std::move(built.amort);
    // The screen shows the builder's totals of the contract rows.
    the_int = built.the_int;
    the_total_pay = built.the_total_pay;
    master_ = masterAmort(amort_);
}

void PaymentCalculation::setNames(const QString& first, const QString& last)
{
    const auto take = [this](QString& name, const QString& typed) {
        const QString boxed = typed.toUpper().left(20);
        if (boxed == name.toUpper().left(20))
            return; // left as it was shown
        name = boxed;
        copy_.con_saved = false;
    };
    take(copy_.temp_con.first_name, first);
    take(copy_.temp_con.last_name, last);
}

// Carrowdale starts at the end of the current year whatever date is entered. Elsewhere an empty
// date is stored as such but leaves the earlier start date standing.
void PaymentCalculation::setExecutionDate(QDate date)
{
    the_exe = date;
    copy_.temp_con.execution_ = date;
    if (Profile(office_.county).is(Carrowdale))
        setStartDate(endOfYear(today_));
    else if (date.isValid())
        setStartDate(endOfMonth(date, 1));
    copy_.con_saved = false;
}

void PaymentCalculation::setStartDate(QDate date)
{
    the_pstart = date;
    copy_.temp_con.p_start_da = date;
    copy_.con_saved = false;
}

void PaymentCalculation::setDownByShare()
{
    // The share is of the unpaid parcels' total: 1,000.00 gives 250.00, or 100.00 in Tiverane.
    setDown(the_total.percent(Profile(office_.county).is(Tiverane) ? 10_dec : 25_dec));
}

QString PaymentCalculation::downShareCaption() const
{
    return Profile(office_.county).is(Tiverane) ? "Set 10% down" : "Set 25% Down";
}

// Both refusals come before writeTerms, so a refused calculation leaves the contract and parcels
// as they were; only the form's payments per year and a negative down payment may have changed.
void PaymentCalculation::calculate()
{
    num_annual_p = paymentsPerYear(frequencyOf(the_freq));
    if (!the_down.isPositive())
        the_down = Money();
    if (!the_pstart.isValid())
        throw Refusal("The payment start date is empty!", "Velkor", Icon::Stop);
    if (opening_.found_payments) {
        throw Refusal("It appears that this contract has payments on it.\nYou should not do any calculations as it "
                      "will (likely) change the payment amount. \nPlease delete all payments on this contract, then "
                      "you may re-calculate the payments.",
                      "Velkor", Icon::Information);
    }
    // Once scheduleReports has run for Carrowdale, this flag holds every later calculation to
    // seven payments.
    if (sevenPayments_)
        the_num_pay = 7;

    Contract& contract = copy_.temp_con;
    writeTerms(contract);
    the_num_parcel = QString::number(copy_.temp_prop.size());

    // The parcels need their shares before buildSchedule, which works from those same parcels.
    shareDownPayment(copy_.temp_prop, the_down, contract.tot_del_am, the_rate, num_annual_p, the_num_pay);
    copy_.con_saved = copy_.prop_saved = false;

    buildSchedule();
    // Cents become a plain number, 12345 giving 123.45. An empty schedule keeps the previous
    // instalment.
    if (!amort_.empty())
        the_pay = double(amort_.front().payment.cents()) / 100;
    contract.payment_am = payment();
}

std::vector<Report> PaymentCalculation::scheduleReports()
{
    const Profile profile(office_.county);
    if (profile.is(Carrowdale)) {
        the_num_pay = 7;
        sevenPayments_ = true;
    }
    // A contract being added shows the start date on the form, an existing one the date in the
    // working copy.
    const ScheduleHeading heading{.p_start = opening_.adding_contract ? the_pstart : copy_.temp_con.p_start_da,
                                  .the_pay = payment()};
    std::vector<Report> reports;
    buildSchedule();
    if (master_.size() > 1) {
        static constexpr ByProfile<const char*> parcelLayout{{{Fenmark, "camort2"}, {Tiverane, "camort2tiverane"}},
                                                             otherwise("camort2a")};
        reports.push_back(scheduleReport(parcelLayout(profile), parcelRows(amort_), copy_.temp_con, heading, profile));
    }
    const Schedule whole = contractRows(amort_);
    if (!whole.empty())
        the_pay = double(whole.front().payment.cents()) / 100;
    reports.push_back(scheduleReport(profile.is(Fenmark) ? "camort" : "camorta", whole, copy_.temp_con,
                                     {.p_start = heading.p_start, .the_pay = payment()}, profile));
    return reports;
}

// With a valid execution date nothing is stored here. Otherwise the date is cleared and only the
// contract part of the copy is saved.
bool PaymentCalculation::leave(Database& db)
{
    if (the_exe.isValid())
        return false;
    copy_.temp_con.execution_ = QDate();
    copy_.save(db, {.contract = true});
    return true;
}

} // namespace velkor
