/*
 * Checks how a down payment is divided into other charges, interest and principal, spread over the
 * parcels and written to the history. Office stores a contract of 900.00 with its taxes owed and
 * loads the ledger from it. The tests then build DownPayment or OlderDownPayment on that session,
 * copy and ledger, adjust the entry and call collect. Collecting changes the database and the
 * ledger passed in, which is why later steps can read the result from either.
 */
#include "payments/down_payment.h"
#include "payments/payment_entry.h"
#include "support/columns.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

/// A contract of three parcels of 300.00 each with a down payment of 180.00, 60.00 a parcel, whose taxes owed hold
/// the interest and other charges given on the first parcel.
struct Office {
    // Interest and other are carved out of the 900.00 owed, so they change how the down payment is
    // divided but not the total. With 40.00 and 10.00, the tax is 850.00.
    explicit Office(Money interest, Money other, const QString& county = "LARKMOOR COUNTY",
                    const QString& countyname = "Larkmoor County Treasurer")
        : office(county)
    {
        // The display name is a setting apart from the county the office is opened with, so a test
        // can vary one and keep the other.
        office.setCommon({{"countyname", countyname}});
        copy = office.contractOwing({300_usd, 300_usd, 300_usd});
        copy.temp_con.down_p = 180_usd;
        for (Parcel& parcel : copy.temp_prop) {
            parcel.down_payme = 60_usd;
            parcel.owed_after = 240_usd;
        }
        // The changed figures must be stored before a test collects or reloads, since both the
        // contract and its parcels are read back from the database.
        copy.save(office.db(), {.contract = true, .parcels = true});
        office.db().insert(tables::amtsowed, TaxLine{.ctl_no = "1001",
                                                     .parcel_no = copy.temp_prop[0].parcel_no,
                                                     .yr_owed = 2025,
                                                     .tax_owed = 900_usd - interest - other,
                                                     .int_owed = interest,
                                                     .other_owed = other});
        // Loaded last, so that the ledger starts from the contract and taxes as finally stored.
        ledger = Ledger::load(office.db(), copy);
    }

    TestOffice office;
    WorkingCopy copy;
    Ledger ledger;
};

TEST(DownPayment, DividesOtherChargesInterestAndTaxAndSpreadsThemByDelinquentShare)
{
    Office office(40_usd, 10_usd);
    DownPayment down(office.office.session(), office.copy, office.ledger);
    // Other charges are met first, then interest, and principal gets what remains: 180.00 - 10.00
    // - 40.00 = 130.00. The whole amount is proposed as a check.
    EXPECT_EQ(down.the_penalty, 10_usd);
    EXPECT_EQ(down.back_interest, 40_usd);
    EXPECT_EQ(down.the_dif_amt, 130_usd);
    EXPECT_EQ(down.the_check, 180_usd);
    // 180.00 of the 900.00 owed.
    EXPECT_EQ(down.percentage(), "20.00%    OF");
    EXPECT_TRUE(down.shortfall().isEmpty());

    // 100.00 + 40.00 + 10.00 is 150.00, not the 180.00 due, so both check and collect must refuse.
    down.the_dif_amt = 100_usd;
    EXPECT_THROW(down.check(), Refusal);
    EXPECT_THROW(down.collect(), Refusal);
    EXPECT_TRUE(office.office.lines().empty()) << "a division that does not add up writes nothing";

    down.the_dif_amt = 130_usd;
    down.the_check = 100_usd;
    // Leaving the check box moves the rest of the amount to cash: 180.00 - 100.00 = 80.00.
    down.leaveCheck();
    EXPECT_EQ(down.the_cash, 80_usd);
    // Longer than the history's field: the stored number is cut to its first 10 characters.
    down.check_num = "CHK-000123456789";
    down.the_dwn_dat = QDate(2026, 1, 20);
    down.collect();

    const auto lines = office.office.lines();
    ASSERT_EQ(lines.size(), 3U);
    // Here the odd cent goes to the first parcel, in principal, interest and other charges alike.
    // The first line's parts therefore come to 60.02 and the others' to 59.99, while tot_rcvd
    // holds 60.00 on each. The columns still add up to 180.00.
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(43.34_usd, 43.33_usd, 43.33_usd));
    EXPECT_THAT(column(lines, &PaymentLine::int_rcvd), ElementsAre(13.34_usd, 13.33_usd, 13.33_usd));
    EXPECT_THAT(column(lines, &PaymentLine::penalty_la), ElementsAre(3.34_usd, 3.33_usd, 3.33_usd));
    EXPECT_THAT(column(lines, &PaymentLine::tot_rcvd), ElementsAre(60_usd, 60_usd, 60_usd));
    EXPECT_THAT(column(lines, &PaymentLine::balance_du), ElementsAre(240_usd, 240_usd, 240_usd));
    // The tender's rounding goes to the last parcel, so that the lines add up to what was handed over.
    EXPECT_THAT(column(lines, &PaymentLine::check), ElementsAre(33.33_usd, 33.33_usd, 33.34_usd));
    EXPECT_THAT(column(lines, &PaymentLine::cash), ElementsAre(26.67_usd, 26.67_usd, 26.66_usd));
    EXPECT_THAT(column(lines, &PaymentLine::check_num), ElementsAre("CHK-000123", "CHK-000123", "CHK-000123"));
    EXPECT_THAT(column(lines, &PaymentLine::entry_date),
                ElementsAre(QDate(2026, 1, 20), QDate(2026, 1, 20), QDate(2026, 1, 20)));
    EXPECT_THAT(column(lines, &PaymentLine::cash_rcpt_), ElementsAre("Down Payment", "Down Payment", "Down Payment"));

    const Contract stored = *office.office.db().first(tables::contract);
    EXPECT_EQ(stored.balance_du, 720_usd);
    // A down payment is not an instalment, so the next due date stays at the start of the
    // schedule.
    EXPECT_EQ(stored.next_due_d, stored.p_start_da);
    EXPECT_EQ(stored.last_p_dat, QDate(2026, 1, 20));
    EXPECT_EQ(office.office.db().first(tables::prop_det)->balance_du, 240_usd);
    // The ledger handed to the constructor gains the payment's summary row, without being loaded
    // again.
    ASSERT_EQ(office.ledger.makepay.size(), 1U);
    EXPECT_EQ(office.ledger.makepay.back().check, 100_usd);
    EXPECT_EQ(office.ledger.makepay.back().cash, 80_usd);

    // The next opening of payment entry goes to the payment screen, on instalment 1.
    const PaymentSetUp setUp = preparePayment(office.office.session(), office.copy);
    EXPECT_TRUE(setUp.hasPayments());
    EXPECT_EQ(setUp.the_pay_num, PaymentNumber(1));
    EXPECT_EQ(setUp.ledger.makepay.back().sbal, 720_usd);
}

TEST(DownPayment, IsTakenOnceWhicheverScreenTakesItAgain)
{
    Office office(40_usd, 10_usd);
    DownPayment(office.office.session(), office.copy, office.ledger).collect();
    const auto once = office.office.lines();
    ASSERT_EQ(once.size(), 3U);

    // The first repeat works from the same copy and ledger. The second reads both afresh and uses
    // the older screen's rules, so the refusal has to hold from stored data as well.
    DownPayment again(office.office.session(), office.copy, office.ledger);
    EXPECT_THROW(again.collect(), Refusal);
    WorkingCopy reloaded = *WorkingCopy::load(office.office.db(), "1001");
    Ledger fresh = Ledger::load(office.office.db(), reloaded);
    OlderDownPayment older(office.office.session(), reloaded, fresh);
    EXPECT_THROW(older.collect(), Refusal);
    // Whole lines are compared, so a refused attempt may neither add a line nor alter one.
    EXPECT_EQ(office.office.lines(), once);
    EXPECT_EQ(WorkingCopy::load(office.office.db(), "1001")->temp_con.down_p, 180_usd);
}

TEST(DownPayment, ShortOfTheChargesItSaysWhatGoesToPrincipal)
{
    // The charges of 210.00 exceed the down payment of 180.00. Other charges take 60.00, interest
    // the remaining 120.00, and the 30.00 of interest left unpaid is the amount the message names.
    Office office(150_usd, 60_usd);
    DownPayment down(office.office.session(), office.copy, office.ledger);
    EXPECT_EQ(down.the_penalty, 60_usd);
    EXPECT_EQ(down.back_interest, 120_usd);
    EXPECT_EQ(down.the_dif_amt, 0_usd);
    EXPECT_THAT(down.shortfall().toStdString(), ::testing::HasSubstr("An amount of $30.00 will be added"));
}

TEST(DownPayment, CarrowdaleAndBrackwaterAreToldByTheDisplayName)
{
    // The county is the same as in the other tests and only the display name differs, yet the
    // whole 180.00 goes to principal and the charges get nothing.
    Office carrowdale(40_usd, 10_usd, "LARKMOOR COUNTY", "Carrowdale County Treasurer");
    DownPayment principal(carrowdale.office.session(), carrowdale.copy, carrowdale.ledger);
    EXPECT_EQ(principal.the_dif_amt, 180_usd);
    EXPECT_EQ(principal.back_interest, 0_usd);
    EXPECT_EQ(principal.the_penalty, 0_usd);

    Office brackwater(40_usd, 10_usd, "VILLAGE OF BRACKWATER", "Village of Brackwater");
    DownPayment fee(brackwater.office.session(), brackwater.copy, brackwater.ledger);
    // A fee of 50.00 comes on top: 180.00 becomes 230.00, and the other charges of 10.00 become
    // 60.00.
    EXPECT_EQ(fee.the_dwn_amt(), 230_usd);
    EXPECT_EQ(fee.the_penalty, 60_usd);
    EXPECT_TRUE(fee.feeNoted());
    EXPECT_EQ(fee.percentage(), "20.00%    OF") << "the share of the down payment before the fee";
    fee.collect();
    // The two figures differ by the fee: the lines' totals come to 180.00, while the contract's
    // balance goes down by 230.00, to 670.00.
    EXPECT_EQ(sum(brackwater.office.lines(), &PaymentLine::tot_rcvd), 180_usd);
    EXPECT_EQ(brackwater.office.db().first(tables::contract)->balance_du, 900_usd - 230_usd);
}

TEST(DownPayment, OlderScreenPaysEachParcelsOwnChargesFirst)
{
    Office office(40_usd, 10_usd);
    OlderDownPayment down(office.office.session(), office.copy, office.ledger);
    EXPECT_EQ(down.back_interest(), 50_usd);
    down.collect();
    const auto lines = office.office.lines();
    // This screen does not spread the charges. The first parcel owes the 50.00, so its share of
    // 60.00 pays that and leaves 10.00 for principal, while the other two shares are all
    // principal.
    EXPECT_THAT(column(lines, &PaymentLine::int_rcvd), ElementsAre(50_usd, 0_usd, 0_usd));
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(10_usd, 60_usd, 60_usd));
}

} // namespace
} // namespace velkor::testing
