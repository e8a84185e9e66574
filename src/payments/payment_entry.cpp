#include "payments/payment_entry.h"

#include "shell/session.h"

namespace velkor {

const ScheduleRow* PaymentSetUp::lastPaidRow() const
{
    if (amort.empty() || last_pay_num.code() != 0)
        return nullptr;
    if (last_pay_num.family() == 0)
        return &amort.front();
    const auto row = std::ranges::find(amort, last_pay_num.family(), &ScheduleRow::pay_num);
    return row == amort.end() ? nullptr : &*row;
}

Terms paymentTerms(const WorkingCopy& copy)
{
    Terms terms;
    for (const Parcel& parcel : copy.temp_prop) {
        if (copy.temp_con.adjpmt && parcel.paid_in_fu)
            continue;
        terms.the_bal += parcel.owed_after;
        terms.the_total += parcel.tot_del_am;
        terms.the_down += parcel.down_payme;
    }
    terms.my_start_date = copy.temp_con.p_start_da;
    terms.the_rate = copy.temp_con.int_rate;
    terms.the_freq = copy.temp_con.pay_freq;
    terms.num_annual_p = paymentsPerYear(frequencyOf(copy.temp_con.pay_freq));
    terms.the_num_pay = copy.temp_con.num_p;
    terms.the_num_parcel = QString::number(copy.temp_prop.size());
    return terms;
}

PaymentSetUp preparePayment(Session& session, const WorkingCopy& copy)
{
    Database& db = session.db();
    PaymentSetUp setUp;
    Transaction reading(db);
    setUp.ledger = Ledger::load(db, copy);
    const auto lines = db.all(tables::payhist, {"ctl_no = ?", {copy.the_contract()}});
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
