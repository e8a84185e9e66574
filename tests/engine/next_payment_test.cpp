/*
 * Pins down what calc_pay_data says is due next under the rules of different counties. The helpers
 * build a regular schedule, a payment history and the office's settings, and the tests vary the
 * county, the date of payment or the history and compare the amounts. The history is passed as a
 * variable that the calculation may change, as the first test shows for the down payment row, so
 * the loops build a new one for each case.
 */
#include "engine/next_payment.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {

/// Instalments of 100.00 (interest 10.00, principal 90.00) from a balance of 1000.00, due on month ends of 2026.
Schedule instalments(int count, Money penaltyCharge = 5_usd)
{
    Schedule rows;
    for (int k = 1; k <= count; ++k) {
        rows.push_back({.pay_num = k,
                        .start_bal = 1000_usd - 90_usd * (k - 1),
                        .int_ = 10_usd,
                        .app_to_p = 90_usd,
                        .payment = 100_usd,
                        .lat_py_int = 1_usd,
                        .pen_py_int = penaltyCharge,
                        .due_date = QDate(2026, k, 1).addMonths(1).addDays(-1),
                        .pen_date = QDate(2026, k + 1, 15),
                        .town = "Various"});
    }
    return rows;
}

// The balance is given by the caller and not worked out, so it has to agree with the rows before
// it. The total is principal plus interest.
SummaryRow paid(PaymentNumber number, Money principal, Money balance, QDate date, Money interest = {})
{
    return {.pmnt = number,
            .rcpt_dt = date,
            .sprin = principal,
            .sint = interest,
            .stot = principal + interest,
            .sbal = balance};
}

// The county's name selects the rules. The tests write it in capitals or mixed case, with or
// without "County" or "Village", and expect the same rules. The penalty is a percentage for some
// counties and a fraction for others, so a test that checks a rate passes the form its county
// uses.
CommonSettings office(const QString& county, Decimal penalty = 5_dec, int penaltyday = 15)
{
    return {.county = county, .penalty = penalty, .penaltyday = penaltyday};
}

// The difference of 300.00 is the down payment that the histories below begin with.
const Contract contract{.tot_del_am = 1300_usd, .owed_aft_d = 1000_usd};

TEST(NextPayment, CarrowdaleChargesInterestByMonthsAfterTheGraceDaysOnTheLastBitOfPrincipal)
{
    struct Case {
        int daysSincePayment;
        Money interest;
    };
    // The 45 days give 0.80, which is 2% of the 40.00 still owed. The 10 days do not go beyond the
    // office's 10 penalty days and give nothing.
    for (const Case& c : {Case{45, 0.80_usd}, Case{10, 0_usd}}) {
        const QDate lastPaid(2026, 5, 1);
        PaymentSummary makepay{paid(0_pmnt, 0_usd, 1000_usd, QDate(2026, 1, 5), 300_usd),
                               paid(1_pmnt, 960_usd, 40_usd, lastPaid)};
        const NextPayment pay = calc_pay_data(instalments(3), makepay, contract, office("CARROWDALE", 5_dec, 10),
                                              lastPaid.addDays(c.daysSincePayment), 1);
        // The row was passed in with 300.00 as interest and no principal, so this shows that the
        // calculation rewrites the caller's history.
        EXPECT_EQ(makepay.front().sprin, 300_usd) << "the down payment counts as principal";
        EXPECT_EQ(pay.principle_balance, 40_usd);
        EXPECT_EQ(pay.interest_remaining, c.interest) << c.daysSincePayment << " days";
        // The scheduled principal would be 90.00, but only 40.00 is left to pay.
        EXPECT_EQ(pay.principle_timely, 40_usd);
        EXPECT_EQ(pay.timely_payment, 40_usd + c.interest);
        EXPECT_EQ(pay.next_payment_due, 2);
    }
}

TEST(NextPayment, CarrowdaleLateChargeDividesThePenaltySettingByAHundred)
{
    PaymentSummary makepay{paid(0_pmnt, 300_usd, 1000_usd, QDate(2026, 1, 5))};
    const NextPayment pay =
        calc_pay_data(instalments(12), makepay, contract, office("Carrowdale", 5_dec), QDate(2026, 2, 20), 1);
    EXPECT_EQ(pay.timely_payment, 100_usd);
    // A setting of 5 means 5%, so the charge on the payment of 100.00 is 5.00.
    EXPECT_EQ(pay.late_interest, 5_usd);
    EXPECT_EQ(pay.late_payment, 105_usd);
}

TEST(NextPayment, FenmarkAndAshvaneChargeOnePercentOfWhatIsOwed)
{
    PaymentSummary makepay{paid(0_pmnt, 300_usd, 1000_usd, QDate(2026, 1, 5)),
                           paid(1_pmnt, 200_usd, 800_usd, QDate(2026, 2, 1))};
    const NextPayment fenmark =
        calc_pay_data(instalments(12), makepay, contract, office("FENMARK COUNTY"), QDate(2026, 3, 1), 1);
    EXPECT_EQ(fenmark.principle_balance, 800_usd);
    // One percent of the balance of 800.00 replaces the schedule's interest of 10.00. The payment
    // stays at 100.00, so the principal rises to 92.00.
    EXPECT_EQ(fenmark.interest_remaining, 8_usd);
    EXPECT_EQ(fenmark.principle_timely, 92_usd);
    EXPECT_EQ(fenmark.timely_payment, 100_usd);
    EXPECT_EQ(fenmark.late_payment, 101_usd) << "with the schedule's late charge";
    // This is the 8.00 interest plus the 5.00 penalty charge. With the 92.00 principal it makes
    // the penalty payment of 105.00.
    EXPECT_EQ(fenmark.total_penalty_interest, 13_usd) << "interest and the penalty charge instead";
    EXPECT_EQ(fenmark.penalty_payment, 105_usd);

    const NextPayment ashvane =
        calc_pay_data(instalments(12), makepay, contract, office("ASHVANE COUNTY"), QDate(2026, 3, 1), 1);
    EXPECT_EQ(ashvane.timely_payment, 100_usd);
    // Here neither the late charge nor the penalty charge is added, so all three payments are the
    // same.
    EXPECT_EQ(ashvane.late_payment, 100_usd);
    EXPECT_EQ(ashvane.penalty_payment, 100_usd);
}

TEST(NextPayment, KestrowTakesThePenaltySettingAsAFraction)
{
    Schedule amort = instalments(12);
    // With payments of 200.00, a fraction of 0.05 gives a late charge of 10.00, which cannot be
    // confused with the schedule's own 1.00 and 5.00.
    for (ScheduleRow& row : amort)
        row.payment = 200_usd;
    PaymentSummary makepay{paid(0_pmnt, 300_usd, 1000_usd, QDate(2026, 1, 5))};
    for (const char* county : {"KESTROW", "Brackwater Village", "NARROWBY"}) {
        const NextPayment pay = calc_pay_data(amort, makepay, contract, office(county, 0.05_dec), QDate(2026, 3, 1), 1);
        EXPECT_EQ(pay.interest_remaining, 10_usd) << county;
        EXPECT_EQ(pay.timely_payment, 200_usd) << county;
        EXPECT_EQ(pay.late_interest, 10_usd) << county;
        EXPECT_EQ(pay.late_payment, 210_usd) << county;
        // The 206.00 is the payment of 200.00, which already holds the interest, plus the
        // schedule's 1.00 and 5.00. The 10.00 worked out from the penalty setting is not part of
        // it.
        EXPECT_EQ(pay.penalty_payment, 206_usd) << county << ": late charge, interest and penalty charge";
    }
    Contract later = contract;
    // Only the down payment has been made, and the first instalment falls due on 31 January, so
    // the contract's date is the later one.
    later.next_due_d = QDate(2026, 6, 30);
    const NextPayment pay = calc_pay_data(amort, makepay, later, office("KESTROW"), QDate(2026, 3, 1), 1);
    EXPECT_EQ(pay.next_payment_due_date, QDate(2026, 6, 30)) << "the later of the contract's and the schedule's";
}

TEST(NextPayment, OtherOfficesChargeOnePenaltyChargeForEachMonthLate)
{
    struct Case {
        const char* county;
        QDate datePaid;
        Money lateCharge;
    };
    // Instalment 1 was due on 31 January and a month late costs 5.00. Wendmere counts two months
    // on both April dates. Larkmoor counts a third on 20 April, past penalty day 15, but not on 10
    // April. A date before the instalment is due costs nothing.
    const std::vector<Case> cases{
        {"WENDMERE", {2026, 4, 20}, 10_usd},        {"WENDMERE", {2026, 4, 2}, 10_usd},
        {"LARKMOOR COUNTY", {2026, 4, 20}, 15_usd}, {"LARKMOOR COUNTY", {2026, 4, 10}, 10_usd},
        {"LARKMOOR COUNTY", {2025, 12, 20}, 0_usd},
    };
    for (const Case& c : cases) {
        PaymentSummary makepay{paid(0_pmnt, 300_usd, 1000_usd, QDate(2026, 1, 5))};
        const NextPayment pay = calc_pay_data(instalments(12), makepay, contract, office(c.county), c.datePaid, 1);
        EXPECT_EQ(pay.late_interest, c.lateCharge) << c.county << ' ' << c.datePaid.toString().toStdString();
        EXPECT_EQ(pay.timely_payment, 100_usd);
        EXPECT_EQ(pay.principle_timely, 90_usd);
        EXPECT_EQ(pay.late_payment, 100_usd + c.lateCharge);
        EXPECT_EQ(pay.penalty_payment, 100_usd) << "no penalty charge here";
    }
}

TEST(NextPayment, TheNextPrincipalIsCutToWhatIsStillOwed)
{
    for (const char* county : {"LARKMOOR", "WENDMERE", "KESTROW", "FENMARK", "ASHVANE", "CARROWDALE"}) {
        PaymentSummary makepay{paid(0_pmnt, 300_usd, 1000_usd, QDate(2026, 1, 5)),
                               paid(1_pmnt, 970_usd, 30_usd, QDate(2026, 2, 1))};
        const NextPayment pay =
            calc_pay_data(instalments(12), makepay, contract, office(county), QDate(2026, 2, 25), 1);
        EXPECT_LE(pay.principle_timely, 30_usd) << county;
        // The upper limit alone would also accept a principal of zero, so it has to be above zero
        // as well.
        EXPECT_TRUE(pay.principle_timely.isPositive()) << county;
    }
}

TEST(NextPayment, PastTheLastInstalmentTheRestIsDueWithInterestByWholeMonths)
{
    PaymentSummary makepay{paid(0_pmnt, 300_usd, 1000_usd, QDate(2026, 1, 5)),
                           paid(1_pmnt, 90_usd, 910_usd, QDate(2026, 2, 1)),
                           paid(2_pmnt, 90_usd, 820_usd, QDate(2026, 3, 1))};
    // Both instalments of the two-row schedule are paid, yet 820.00 is still owed. From the last
    // payment on 1 March to 12 June is three whole months, so the interest is 3% of 820.00, or
    // 24.60, and the late charge is three times 5.00.
    const NextPayment pay = calc_pay_data(instalments(2), makepay, contract, office("LARKMOOR"), QDate(2026, 6, 12), 1);
    EXPECT_TRUE(pay.final_payment);
    EXPECT_EQ(pay.principle_timely, 820_usd);
    EXPECT_EQ(pay.timely_payment, 820_usd);
    EXPECT_EQ(pay.interest_months, 3);
    EXPECT_EQ(pay.total_late_interest, 24.60_usd);
    EXPECT_EQ(pay.late_interest, 15_usd);
    EXPECT_EQ(pay.late_payment, 820_usd + 24.60_usd + 15_usd);
}

TEST(NextPayment, ThePenaltyChargeIsReadFromTheInstalmentAskedFor)
{
    Schedule amort = instalments(3);
    // Only the second row differs, so 7.00 can come from no other row. Number 0 matches no
    // instalment and still has to give the ordinary 5.00.
    amort[1].pen_py_int = 7_usd;
    PaymentSummary makepay{paid(0_pmnt, 300_usd, 1000_usd, QDate(2026, 1, 5))};
    EXPECT_EQ(calc_pay_data(amort, makepay, contract, office("X"), QDate(2026, 2, 1), 2).penalty_interest_amount,
              7_usd);
    EXPECT_EQ(calc_pay_data(amort, makepay, contract, office("X"), QDate(2026, 2, 1), 0).penalty_interest_amount,
              5_usd);
}

} // namespace
} // namespace velkor
