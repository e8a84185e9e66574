/*
 * Gathers the figures needed to enter a payment on one contract and answers questions about its
 * place in the schedule. The stored history and summary are read first, then schedule, amounts
 * paid, principal due and next payment number are derived from them and the working copy.
 */
#include "payments/payment_entry.h"

#include "engine/posting.h"
#include "shell/session.h"

namespace velkor {

const ScheduleRow* PaymentSetUp::lastPaidRow() const
{
    // The pointer refers into amort and lasts only as long as that schedule is unchanged. Family 0
    // covers both no payments and a down payment alone.
    if (amort.empty() || last_pay_num.code() != 0)
        return nullptr;
    if (last_pay_num.family() == 0)
        return &amort.front();
    const auto row = std::ranges::find(amort, last_pay_num.family(), &ScheduleRow::pay_num);
    return row == amort.end() ? nullptr : &*row;
}

bool PaymentSetUp::scheduleUsedUp() const
{
    return hasPayments() && !amort.empty() && the_prin_due.isPositive() && last_pay_num.code() == 0
           && last_pay_num.family() >= amort.back().pay_num;
}

PaymentSetUp preparePayment(Session& session, const WorkingCopy& copy)
{
    Database& db = session.db();
    PaymentSetUp setUp;
    // One transaction spans both reads, so that summary and payment lines describe the same state
    // of the history.
    Transaction reading(db);
    setUp.ledger = Ledger::load(db, copy);
    const auto lines = historyOf(db, copy.the_contract());
    reading.commit();

    setUp.terms = paymentTerms(copy);
    setUp.amort = contractRows(
        camortit(setUp.terms, copy.temp_con.ctl_no, copy.temp_prop, session.common(), session.clock.today()).amort);
    setUp.paid = cgetamts(copy.the_contract(), lines, copy.temp_prop);
    setUp.the_prin_due = copy.temp_con.offset == 0 ? setUp.terms.the_bal - setUp.paid.cttlprnpd
                                                   : sum(copy.temp_prop, &Parcel::balance_du);
    setUp.last_pay_num = lastPaymentNumber(setUp.ledger.makepay);
    setUp.the_pay_num = setUp.hasPayments() ? setUp.last_pay_num.nextInstalment() : PaymentNumber(0);
    setUp.parcel_name = copy.temp_prop.size() == 1 ? copy.temp_prop.front().parcel_no : QString("All Parcels");
    return setUp;
}

} // namespace velkor
