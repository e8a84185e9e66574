#pragma once

#include "payments/down_payment.h"
#include "payments/rapid_payment.h"
#include "support/columns.h"
#include "support/test_office.h"

namespace velkor::testing {

/// A test office with one contract of three parcels owing 400.00 each after the down payment, 12% a year over 12
/// monthly instalments from 02/28/2026: 106.62 an instalment, the first 12.00 interest and 94.62 principal. Its down
/// payment of nothing has been taken.
struct Counter {
    explicit Counter(const QString& county = "LARKMOOR COUNTY", const Assignments& settings = {},
                     QDate today = QDate(2026, 3, 10))
        : office(county, today)
    {
        // The down payment is taken before payment batches come on, as in an office that turned them on later.
        Assignments batches;
        Assignments others;
        for (const auto& setting : settings)
            (setting.first == "switch04" ? batches : others).push_back(setting);
        if (!others.empty())
            office.setCommon(others);
        copy = office.contractOwing({400_usd, 400_usd, 400_usd});
        Ledger ledger = Ledger::load(office.db(), copy);
        DownPayment(office.session(), copy, ledger).collect();
        if (!batches.empty())
            office.setCommon(batches);
    }

    /// The payment screen's rules for the contract, on that interest date.
    [[nodiscard]] RapidPayment open(QDate paid)
    {
        office.session().date_paid_var = paid;
        return RapidPayment(office.session(), copy, preparePayment(office.session(), copy));
    }

    /// The first instalment's due and penalty dates.
    [[nodiscard]] ScheduleRow first() { return preparePayment(office.session(), copy).amort.at(0); }

    /// The stored lines of one payment.
    [[nodiscard]] std::vector<PaymentLine> linesOf(int instalment)
    {
        return office.db().all(tables::payhist, {"pmnt = ?", {qint64(instalment) * 100}});
    }

    TestOffice office;
    WorkingCopy copy;
};

} // namespace velkor::testing
