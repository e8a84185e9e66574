/*
 * Adds up the unpaid parcels of a working copy, has a schedule calculated afresh from those sums
 * and the contract's terms, and returns its contract rows with the last payment number from the
 * ledger.
 */
#include "review/next_due_date.h"

#include "engine/posting.h"
#include "store/database.h"

namespace velkor {

DueDateChoice dueDateChoice(Database& db, const WorkingCopy& copy, const CommonSettings& office, QDate today)
{
    std::vector<Parcel> unpaid;
    Money total, down, owed;
    for (const Parcel& parcel : copy.temp_prop) {
        // With 300 and 100 owed on two unpaid parcels and 200 on a paid one, the balance comes to
        // 400.
        if (parcel.paid_in_fu)
            continue;
        unpaid.push_back(parcel);
        total += parcel.tot_del_am;
        down += parcel.down_payme;
        owed += parcel.owed_after;
    }
    if (unpaid.empty())
        throw Refusal("I did not find any parcels that are unpaid in this contract", "Notice", Icon::Information);
    const Contract& c = copy.temp_con;
    // Only the money comes from the parcels; the rate, start date, frequency, number of payments
    // and offset are the contract's.
    const Terms terms{.my_start_date = c.p_start_da,
                      .the_bal = owed,
                      .the_rate = c.int_rate,
                      .num_annual_p = paymentsPerYear(frequencyOf(c.pay_freq)),
                      .the_num_pay = c.num_p,
                      .the_freq = c.pay_freq,
                      .the_num_parcel = QString::number(copy.temp_prop.size()),
                      .the_total = total,
                      .the_down = down,
                      .the_offset = c.offset};
    const Schedule amort = camortit(terms, c.ctl_no, copy.temp_prop, office, today).amort;
    if (amort.empty())
        throw Refusal("Payments have not yet been calculated for this parcel", "Please calculate payments.",
                      Icon::Stop);
    // The ledger is loaded only once both refusals are passed.
    return {contractRows(amort), lastPaymentNumber(Ledger::load(db, copy).makepay)};
}

} // namespace velkor
