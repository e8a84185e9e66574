/*
 * Pays off single parcels and whole contracts for the older office, first through the screen and
 * then through ParcelPayoffSheet directly, and reads back the payment lines, parcels and contract
 * that were written. The fixture posts one instalment and prepares the working copy; the tests
 * then open contract 1001 by number, so what they see comes from the same office database. The
 * figures paid off are those the coming instalment would leave, which is why balances remain on
 * records already marked as paid in full.
 */
#include "corrections/older/older_office.h"
#include "corrections/older/parcel_payoff.h"
#include "corrections/older/screens/parcel_payoff_screen.h"
#include "corrections/summary_printing.h"
#include "support/screen_driver.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

/// Two parcels of 400.00 with the first instalment paid. The second instalment of each parcel's schedule starts from
/// 368.46, charges 3.68 interest and leaves 336.60.
struct PerParcel : ::testing::Test {
    explicit PerParcel(const QString& county = "LARKMOOR COUNTY") : older({400_usd, 400_usd}, 12, county)
    {
        // The payment covers both parcels: 63.08 principal is 31.54 each, so 400.00 falls to
        // 368.46, and 8.00 is one month of 1% on 800.00.
        older.pay(1, 63.08_usd, 8.00_usd, QDate(2026, 2, 27));
        // A whole payment number is needed for the sheet to list parcels; the last test sets 1.10
        // instead and gets an empty list.
        older.copy.temp_con.last_p_no = 1.00_pmnt;
        older.copy.temp_con.addr_1 = "12 MILL RD";
        older.copy.temp_con.city_town = "ASHBY";
        older.copy.temp_con.state = "NY";
        older.copy.temp_con.zip5 = "13021";
        older.copy.temp_con.zip4 = "0042";
        // This name must turn up neither in the screen's address box nor in the contract stored
        // after the payoff.
        older.copy.temp_con.owner = "someone else";
        older.nextDue(QDate(2026, 3, 31));
    }
    OlderOffice older;
};

TEST_F(PerParcel, PaysOffTheSelectedParcelThenTheRestAndMarksTheContractPaidInFull)
{
    ScreenDriver driver;
    driver.on("cpayoff2")
        .then([&] {
            // The columns tie together as 336.60 left after the instalment + 3.68 interest + 0.00
            // penalty = 340.28 to pay. Over both parcels, 800.00 less the 63.08 paid gives the
            // 736.92 due.
            EXPECT_EQ(driver.rows("myParcels"), 2);
            EXPECT_EQ(driver.cell("myParcels", 0, 2), "368.46");
            EXPECT_EQ(driver.cell("myParcels", 0, 3), "336.60");
            EXPECT_EQ(driver.cell("myParcels", 0, 4), "3.68");
            EXPECT_EQ(driver.cell("myParcels", 0, 5), "0.00") << "no penalty outside Fenmark";
            EXPECT_EQ(driver.cell("myParcels", 0, 7), "340.28");
            EXPECT_EQ(driver.find<QLineEdit>("Total Principle Paid after down payment")->text(), "63.08");
            EXPECT_EQ(driver.find<QLineEdit>("Total Principle Amount Due")->text(), "736.92");
            EXPECT_EQ(driver.find<QPlainTextEdit>("address")->toPlainText(),
                      "JANE DOE\n12 MILL RD\nASHBY NY,13021-0042");
        })
        .clickCell("myParcels", 0, 1)
        .then([&] {
            // Clicking a row loads that parcel into the fields below the list. The interest typed
            // next changes the total to 336.60 + 5.00 = 341.60, yet the stored line keeps the 3.68
            // of the schedule.
            EXPECT_EQ(driver.find<QLineEdit>("Total Principle Due")->text(), "336.60");
            EXPECT_EQ(driver.find<QLineEdit>("Total Amount")->text(), "340.28");
        })
        .type("Interest", "5.00")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Total Amount")->text(), "341.60"); })
        .clickCell("myParcels", 0, 1)
        .click("Payoff Selected")
        .on("preview")
        .click("Close")
        .on("cpayoff2")
        .then([&] {
            // The selected parcel now shows nothing to pay and its neighbour is untouched, so the
            // contract stays open until the second payoff.
            EXPECT_EQ(driver.cell("myParcels", 0, 3), "0.00");
            EXPECT_EQ(driver.cell("myParcels", 1, 3), "336.60");
            EXPECT_EQ(older.office.db().first(tables::contract)->balance_du, 400.32_usd)
                << "the running balance: 800.00 less the principal of 63.08 and 336.60";
            EXPECT_FALSE(older.office.db().first(tables::contract)->paid_in_fu);
        })
        .click("Payoff All")
        .answer("No", "This will payoff the entire contract. Are you sure you want to do this?")
        .on("cpayoff2")
        .then([&] { EXPECT_EQ(older.office.lines().size(), 5U) << "No pays off nothing"; })
        .click("Payoff All")
        .answer("Yes", "This will payoff the entire contract.")
        .on("preview")
        .click("Close")
        .on("cpayoff2")
        .then([&] {
            // With no parcel left to pay, both payoff buttons go dead and leaving the screen is
            // the way on.
            EXPECT_FALSE(driver.find<QPushButton>("Payoff All")->isEnabled());
            EXPECT_FALSE(driver.find<QPushButton>("Payoff Selected")->isEnabled());
            EXPECT_EQ(driver.cell("myParcels", 1, 7), "0.00");
        })
        .click("Return to\nMain Screen");
    // The steps above are only queued; they play while the payoff screen runs inside this call, so
    // the lambdas see the screen and the database as they stand at that moment.
    driver.run([&] { runParcelPayoff(Desk{older.office.session(), driver.window()}, "1001"); });

    const auto lines = older.office.lines();
    ASSERT_EQ(lines.size(), 6U) << "one line per parcel with a balance";
    // The fixture leaves four lines, so 4 is the parcel paid by selection and 5 the one paid by
    // Payoff All. That order matches the order of the parcels, which the index i - 4 below relies
    // on.
    for (size_t i = 4; i < 6; ++i) {
        EXPECT_EQ(lines[i].pmnt, 2.00_pmnt);
        EXPECT_EQ(lines[i].cash_rcpt_, "PIF-1001");
        EXPECT_EQ(lines[i].rcpt_dt, QDate(2026, 3, 10));
        EXPECT_EQ(lines[i].prin_rcvd, 336.60_usd);
        EXPECT_EQ(lines[i].int_rcvd, 3.68_usd) << "the typed interest only informs";
        EXPECT_EQ(lines[i].tot_rcvd, 340.28_usd);
        // The flag is set by the act of paying off and not worked out from the balance, which is
        // still above zero here.
        EXPECT_TRUE(lines[i].paid_in_fu);
        // The screen pays what the next instalment leaves, so its own principal of 31.86 is still owed.
        EXPECT_EQ(lines[i].balance_du, 31.86_usd) << "368.46 owed by the history, less 336.60";
        EXPECT_EQ(lines[i].parcel_no, older.copy.temp_prop[i - 4].parcel_no);
    }
    for (const Parcel& parcel : older.office.db().all(tables::prop_det)) {
        EXPECT_TRUE(parcel.paid_in_fu);
        EXPECT_EQ(parcel.balance_du, 31.86_usd);
    }
    const Contract contract = *older.office.db().first(tables::contract);
    EXPECT_TRUE(contract.paid_in_fu);
    // Twice the 31.86 left on each parcel, or 400.32 after the first payoff less 336.60.
    EXPECT_EQ(contract.balance_du, 63.72_usd) << "what the history leaves, not a stored 0.00";
    // The payoff clears the last payment number, although its own lines carry 2.00, and stamps the
    // dates with the day of the payoff.
    EXPECT_EQ(contract.last_p_no, PaymentNumber());
    EXPECT_EQ(contract.last_p_dat, QDate(2026, 3, 10));
    EXPECT_EQ(contract.chgdate, QDate(2026, 3, 10));
    EXPECT_EQ(contract.owner, "DOE, JANE");
}

TEST_F(PerParcel, OnlyFenmarkChargesItsPenaltyAndOnlyFromTheFifteenth)
{
    struct Case {
        QString county;
        QDate today;
        bool charged;
    };
    // The county and the day must both fit: Larkmoor on the 20th is free of the penalty, and
    // Fenmark is free of it on the 14th but charged on the 15th.
    const std::vector<Case> cases{{"LARKMOOR COUNTY", QDate(2026, 3, 20), false},
                                  {"FENMARK COUNTY", QDate(2026, 3, 14), false},
                                  {"FENMARK COUNTY", QDate(2026, 3, 15), true}};
    for (const Case& each : cases) {
        older.office.setCommon({{"county", each.county}});
        older.office.session().clock.set(each.today);
        // The sheet is built anew for each case, after the county and the clock are set, because
        // its figures depend on both.
        ParcelPayoffSheet sheet(older.office.session(), "1001");
        ASSERT_EQ(sheet.myParcels().size(), 2U);
        for (const ParcelToPay& parcel : sheet.myParcels()) {
            EXPECT_EQ(parcel.pen_py_int.isPositive(), each.charged) << each.county.toStdString();
            EXPECT_EQ(parcel.totpendue, parcel.totdue + parcel.pen_py_int);
        }
    }
}

TEST_F(PerParcel, AContractThatIsGoneWritesNothingAndANumberWithDecimalsListsNoParcel)
{
    EXPECT_THROW(ParcelPayoffSheet(older.office.session(), "4040"), Refusal);

    // The sheet has to exist before the contract is removed, since its constructor refuses a
    // number it can't find, as 4040 shows.
    ParcelPayoffSheet sheet(older.office.session(), "1001");
    older.office.db().remove(tables::contract, {});
    try {
        sheet.payoffAll(QDate(2026, 3, 10));
        ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "No Contract Found");
    }
    EXPECT_THROW(sheet.payoffSelected(0, QDate(2026, 3, 10)), Refusal);
    // Both refusals come before anything is written: the fixture's four lines are still the only
    // ones and no parcel is marked.
    EXPECT_EQ(older.office.lines().size(), 4U);
    for (const Parcel& parcel : older.office.db().all(tables::prop_det))
        EXPECT_FALSE(parcel.paid_in_fu);

    older.office.db().restore(tables::contract, {});
    // The contract is put back first, so the empty list comes from the decimals in 1.10 and not
    // from a contract that can't be found.
    older.office.db().set(tables::contract, {}, {{"last_p_no", 1.10_pmnt}});
    EXPECT_TRUE(ParcelPayoffSheet(older.office.session(), "1001").myParcels().empty());
}

} // namespace
} // namespace velkor::testing
