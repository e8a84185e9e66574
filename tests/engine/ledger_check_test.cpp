/*
 * Checks the ledger audit against a contract whose history is known to the cent. The fixture
 * stores the down payment and the taxes directly, reloads the contract and posts instalment 1
 * through newmakepay, so that the sound state comes from the program's own posting. The tests then
 * confirm that state, disturb one fact at a time and look for the matching sentence in the report,
 * or post further payments until the contract is paid off and beyond.
 */
#include "engine/ledger_check.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {
using ::testing::HasSubstr;
using testing::TestOffice;

/// Two parcels owing 400.00 and 560.00 after a down payment of 100.00 and 140.00 (of which 40.00 interest each),
/// and instalment 1 of 96.00 principal and 9.60 interest, posted by the program itself.
class LedgerCheckTest : public ::testing::Test {
protected:
    LedgerCheckTest()
    {
        Database& db = office.db();
        Transaction setting(db);
        // The delinquent total is the parcels' 500.00 and 700.00, and the down payment is their
        // 100.00 and 140.00. The running balance starts from these two: 1200.00 - 240.00 - 96.00 =
        // 864.00 after instalment 1.
        db.set(tables::contract, {}, {{"tot_del_am", 1200_usd}, {"down_p", 240_usd}, {"balance_du", 1200_usd}});
        for (auto [parcel, delinquent] : {std::pair{0, 500_usd}, std::pair{1, 700_usd}}) {
            Parcel& row = copy.temp_prop[size_t(parcel)];
            db.set(tables::prop_det, {"recno = ?", {row.recno}},
                   {{"tot_del_am", delinquent}, {"down_payme", delinquent - row.owed_after}});
            // The share is what brought the parcel down to its balance: 500.00 - 400.00 = 100.00,
            // split below into 60.00 principal and 40.00 interest.
            const Money down = delinquent - row.owed_after;
            db.insert(tables::payhist, PaymentLine{.ctl_no = "1001",
                                                   .parcel_no = row.parcel_no,
                                                   .pmnt = 0_pmnt,
                                                   .cash_rcpt_ = "Down Payment",
                                                   .prin_rcvd = down - 40_usd,
                                                   .int_rcvd = 40_usd,
                                                   .tot_rcvd = down,
                                                   .balance_du = row.owed_after,
                                                   .check = down});
            db.insert(tables::amtsowed, TaxLine{.ctl_no = "1001",
                                                .parcel_no = row.parcel_no,
                                                .yr_owed = 2025,
                                                .tax_owed = delinquent - 40_usd,
                                                .int_owed = 40_usd,
                                                .tot_by_yr_ = delinquent});
        }
        setting.commit();
        // The rows were changed behind the working copy's back, so it is read again before the
        // ledger is built from it. Otherwise the payment would be posted from the old figures.
        copy = *WorkingCopy::load(db, "1001");
        Ledger ledger = Ledger::load(db, copy);
        // The tender matches what is posted: 5.60 cash and a 100.00 cheque make 105.60, as do
        // 96.00 principal and 9.60 interest.
        newmakepay(office.session(), copy, ledger,
                   {.the_pay_num = 1_pmnt,
                    .the_pay_com = "Timely Payment",
                    .the_principle = 96_usd,
                    .the_interest = 9.60_usd,
                    .the_date_paid = QDate(2026, 2, 27),
                    .the_cash = 5.60_usd,
                    .the_check = 100_usd});
    }

    TestOffice office;
    // Declared after the office because its initializer uses it, and members are built in the
    // order of their declaration.
    WorkingCopy copy = office.contractOwing({400_usd, 560_usd});
};

TEST_F(LedgerCheckTest, AContractAsTheProgramPostsItIsSoundAndOwesWhatTheParcelsOwe)
{
    const LedgerCheck check = checkLedger(office.db(), "1001");
    EXPECT_TRUE(check.sound()) << check.report().toStdString();
    EXPECT_EQ(check.balance, 864_usd);
    // The size is asserted first because the lines below index both parcels.
    ASSERT_EQ(check.parcels.size(), 2U);
    EXPECT_EQ(check.parcels[0].balance, 360_usd); // 96.00 shared 400 : 560 is 40.00 and 56.00
    EXPECT_EQ(check.parcels[1].balance, 504_usd);
}

TEST_F(LedgerCheckTest, ADownPaymentThatTookAFeeBeyondTheSharesLowersTheBalanceAsTheOfficeHasIt)
{
    // The processing fee some offices add to the down payment is in its penalty, not in the parcels' shares.
    Database& db = office.db();
    for (const PaymentLine& line : db.all(tables::payhist, {"pmnt = 0"}))
        db.set(tables::payhist, {"recno = ?", {line.recno}}, {{"penalty_la", 25_usd}, {"check", line.check + 25_usd}});
    const LedgerCheck check = checkLedger(db, "1001");
    EXPECT_TRUE(check.sound()) << check.report().toStdString();
    // The fee of 25.00 stands on both parcels' down payment lines, so the balance drops by 50.00
    // from 864.00. The parcels still owe 864.00 between them, and the check must not count that
    // difference as a disagreement.
    EXPECT_EQ(check.balance, 814_usd);
}

TEST_F(LedgerCheckTest, FindsEveryKindOfDisagreementWithTheHistory)
{
    // A case names the fault, makes it in the database and gives the sentence that the report must
    // contain.
    struct Broken {
        const char* what;
        std::function<void(Database&)> breakIt;
        const char* told;
    };
    const std::vector<Broken> cases{
        {"a line's total is not its parts",
         [](Database& db) {
             // Payment numbers are stored in hundredths, so 100 is payment 1. Its newest line is
             // the second parcel's, with 56.00 principal and 5.60 interest, which gives the 61.60
             // in the message.
             db.set(tables::payhist, {"pmnt = 100 AND recno = (SELECT max(recno) FROM payhist)"},
                    {{"tot_rcvd", 1_usd}});
         },
         "totals 1.00, but its principal, interest and penalty add up to 61.60"},
        {"the tender does not add up",
         [](Database& db) {
             // The extra 20.00 by card raises the tender from 105.60 to 125.60 while the amounts
             // received stay the same.
             db.set(tables::payhist, {"pmnt = 100 AND recno = (SELECT max(recno) FROM payhist)"}, {{"ccard", 20_usd}});
         },
         "takes 105.60 with its excess, but its cash, cheque and card add up to 125.60"},
        {"a parcel paid in full that owes",
         [](Database& db) {
             db.set(tables::prop_det, {"parcel_no = '100.1-1-7'"}, {{"paid_in_fu", true}});
         },
         "Parcel 100.1-1-7 is marked paid in full, but its last payment leaves it owing 360.00"},
        {"the delinquent amount lost its parcels' taxes",
         [](Database& db) {
             // Taking 50.00 off the delinquent amount takes it off the running balance too:
             // 1150.00 - 240.00 - 96.00 = 814.00. The parcels' own balances are untouched.
             db.set(tables::contract, {}, {{"tot_del_am", 1150_usd}});
         },
         "The running balance is 814.00, but the parcels owe 864.00"},
        {"a parcel's taxes owed disagree with it",
         [](Database& db) {
             // The parcel's single tax line held 700.00, the same as its delinquent amount.
             db.set(tables::amtsowed, {"parcel_no = '100.2-1-14'"}, {{"tot_by_yr_", 182_usd}});
         },
         "Parcel 100.2-1-14 is owed 182.00 by its taxes, but its delinquent amount is 700.00"},
        {"a line of a parcel the contract lost",
         [](Database& db) { db.remove(tables::prop_det, {"parcel_no = '100.2-1-14'"}); },
         "Payment 1.00 has a line for parcel 100.2-1-14, which the contract does not have"},
    };
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.what);
        Database& db = office.db();
        Transaction breaking(db); // never committed: each case starts from the sound contract
        broken.breakIt(db);
        const LedgerCheck check = checkLedger(db, "1001");
        // Only the expected sentence is searched for, so a change that upsets several rules may
        // add other findings to the report.
        EXPECT_THAT(check.report().toStdString(), HasSubstr(broken.told));
    }
}

TEST_F(LedgerCheckTest, AContractPaidOffMustBeMarkedPaidInFullAndNeverOwesBelowZero)
{
    Ledger ledger = Ledger::load(office.db(), copy);
    // The principal is exactly the 864.00 left after instalment 1, so this payment brings the
    // balance to zero.
    const PaymentInputs rest{.the_pay_num = 2_pmnt,
                             .the_pay_com = "Timely Payment",
                             .the_principle = 864_usd,
                             .the_date_paid = QDate(2026, 3, 9),
                             .the_cash = 864_usd};
    newmakepay(office.session(), copy, ledger, rest);
    copy.save(office.db(), {.contract = true}); // as the payment screen stores the flag
    EXPECT_TRUE(checkLedger(office.db(), "1001").sound()) << checkLedger(office.db(), "1001").report().toStdString();

    office.db().set(tables::contract, {}, {{"paid_in_fu", false}});
    EXPECT_THAT(checkLedger(office.db(), "1001").report().toStdString(),
                HasSubstr("The contract owes nothing, but it is not marked paid in full."));

    // The same ledger is posted to again, so this payment starts from a balance of zero and 10.00
    // more makes it -10.00. Cash is set along with the principal to keep the tender in step.
    PaymentInputs beyond = rest;
    beyond.the_pay_num = 3_pmnt;
    beyond.the_principle = beyond.the_cash = 10_usd;
    newmakepay(office.session(), copy, ledger, beyond);
    EXPECT_THAT(checkLedger(office.db(), "1001").report().toStdString(),
                HasSubstr("The running balance is below zero: -10.00."));
}

} // namespace
} // namespace velkor
