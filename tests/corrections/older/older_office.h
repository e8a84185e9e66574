#pragma once

#include "support/test_office.h"

namespace velkor::testing {

/// A test office with one executed contract whose parcels owe these amounts after a down payment of nothing, at 12%
/// a year over `payments` monthly instalments from 02/28/2026, its down payment of nothing taken. A parcel of 400.00
/// over 12 instalments pays 35.54 a month: 4.00 interest and 31.54 principal first, then 3.68 and 31.86, then 3.37
/// and 32.17, then 3.04 and 32.50.
struct OlderOffice {
    explicit OlderOffice(const std::vector<Money>& owed, int payments = 12, const QString& county = "LARKMOOR COUNTY")
        : office(county)
    {
        office.setCommon({{"penalty", 0.05_dec}});
        copy = office.contractOwing(owed);
        copy.temp_con.num_p = copy.temp_con.term_of_ag = payments;
        copy.save(office.db(), {.contract = true});
        ledger = Ledger::load(office.db(), copy);
        pay(0, Money(), Money(), QDate(2026, 1, 15), "Down Payment");
    }

    /// Posts an instalment over the parcels.
    void pay(int number, Money principal, Money interest, QDate paid, const QString& comment = "Timely Payment")
    {
        newmakepay(office.session(), copy, ledger,
                   {.the_pay_num = PaymentNumber(number),
                    .the_pay_com = comment,
                    .the_principle = principal,
                    .the_interest = interest,
                    .the_date_paid = paid,
                    .the_check = principal + interest});
    }

    /// The contract's next due date, stored.
    void nextDue(QDate due)
    {
        copy.temp_con.next_due_d = due;
        copy.save(office.db(), {.contract = true});
    }

    TestOffice office;
    WorkingCopy copy;
    Ledger ledger;
};

} // namespace velkor::testing
