/*
 * Checks the amount needed to pay off a contract on a given day, first from calc_payoff alone and
 * then with the user picking the instalment in a record window. The fixture posts one payment and
 * builds the schedule of what remains; calc_payoff takes that schedule with a callback that
 * returns the index of the row whose penalty and late charge are added. Months are compared as
 * year * 12 + month, so days within a month don't count for interest.
 */
#include "corrections/older/older_office.h"
#include "corrections/older/payoff_amount.h"
#include "corrections/older/screens/calculations_screen.h"
#include "corrections/summary_printing.h"
#include "shell/session.h"
#include "support/screen_driver.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

/// One parcel of 400.00, its first instalment paid: 368.46 principal left. Each instalment of 35.54 carries a late
/// charge of 0.36 and, at a penalty rate of 0.50 (read as a percentage here), a penalty of 0.18.
struct PayoffAmount : ::testing::Test {
    PayoffAmount()
    {
        // The setting and the payment both come before the schedule, which is reckoned from the
        // common record and the copy and carries the charges in its rows.
        older.office.setCommon({{"penalty", 0.50_dec}});
        older.pay(1, 31.54_usd, 4.00_usd, QDate(2026, 2, 27));
        amort = camortit(paymentTerms(older.copy), older.copy.the_contract(), older.copy.temp_prop,
                         older.office.common(), QDate(2026, 3, 10))
                    .amort;
    }

    CalculatedPayoff payoffOn(QDate date, const ChooseInstalment& choose)
    {
        // The callback decides which row's charges are used; the schedule, payments and settings
        // stay those of the fixture.
        return calc_payoff(date, amort, older.ledger.makepay, older.copy.temp_con, older.office.common(), choose);
    }

    OlderOffice older{{400_usd}};
    Schedule amort;
};

// Row 0 is instalment 2, due in March, because the schedule starts at the first instalment not yet
// paid.
const ChooseInstalment theFirst = [](Schedule&) { return size_t(0); };

TEST_F(PayoffAmount, OneInterestMonthAfterTheLastDueMonthAndNoneWithinIt)
{
    // February's instalment was the last paid. March: 368.46 + 1% of it (3.68) + 0.18 + 0.36.
    const CalculatedPayoff march = payoffOn(QDate(2026, 3, 20), theFirst);
    EXPECT_EQ(march.payoff_amount, 372.68_usd);
    EXPECT_EQ(march.payoff_month, 2026 * 12 + 3);
    EXPECT_EQ(march.last_payment_month, 2026 * 12 + 2);
    EXPECT_EQ(march.next_payment_penalty_amount, 0.18_usd);
    EXPECT_EQ(march.next_payment_late_interest, 0.36_usd);
    EXPECT_EQ(march.penalty_payment_month, 2026 * 12 + 4) << "March's instalment is penalised from April 15";
    // The payoff month less the first penalised month, March - April = -1: below zero means that
    // the penalty isn't due yet, though its 0.18 is still in the amount.
    EXPECT_EQ(march.penalty_months, -1);
    EXPECT_EQ(march.principle_paid, 31.54_usd);
    EXPECT_EQ(march.last_payment_number, 1.00_pmnt);
    EXPECT_EQ(march.next_payment_due, 2);

    // Paid off in the month of the last payment, no interest is added: 368.46 + 0.18 + 0.36 =
    // 369.00.
    EXPECT_EQ(payoffOn(QDate(2026, 2, 20), theFirst).payoff_amount, 369.00_usd);
}

TEST_F(PayoffAmount, TheInstalmentClosedOnInTheRecordWindowGivesItsChargesAndThenTheReadOutShowsThem)
{
    ScreenDriver driver;
    // Filled while the driver runs and checked afterwards, so it is declared outside the lambda.
    CalculatedPayoff figures;
    driver.on("calc_payoff")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Pay_num")->text(), "2"); })
        .click("Next")
        .on("calc_payoff")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Due_date")->text(), "04/30/2026"); })
        .type("Pen_py_int", "10.00")
        .key(Qt::Key_Tab)
        .click("Close")
        .on("show_calculations")
        .then([&] {
            // The 10.00 typed over the row's penalty reaches the result, so the charges are read
            // after the window closes and not before.
            EXPECT_EQ(driver.find<QLineEdit>("Next Payment Penalty ")->text(), "10.00");
            EXPECT_EQ(driver.find<QLineEdit>("Late Charges")->text(), "0.36");
            // March less May, the month from which April's instalment is penalised.
            EXPECT_EQ(driver.find<QLineEdit>("Penalty Months")->text(), "-2");
            EXPECT_EQ(driver.find<QLineEdit>("Principle Paid to date")->text(), "31.54");
            EXPECT_EQ(driver.find<QLineEdit>("Last Payment Number")->text(), "1.00");
        })
        .click("Return to Previous Screen");
    driver.run([&] {
        const Desk desk{older.office.session(), driver.window()};
        figures = payoffOn(QDate(2026, 3, 20), [&](Schedule& rows) { return chooseInstalment(desk, rows); });
        CalculationsScreen(desk, figures).run();
    });
    // 368.46 + 3.68 + the 10.00 typed + 0.36; April's instalment is penalised from May 15.
    EXPECT_EQ(figures.payoff_amount, 382.50_usd);
    // Moving on one row shifts the penalty month by one, from April to May, while the interest
    // stays at one month.
    EXPECT_EQ(figures.penalty_payment_month, 2026 * 12 + 5);
}

} // namespace
} // namespace velkor::testing
