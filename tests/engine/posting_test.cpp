/*
 * Posts payments through newmakepay, singlemakepay and cpermpay and checks how each is split into
 * history lines and a summary row. A typical test takes a WorkingCopy from a TestOffice, loads a
 * Ledger for it, posts, and compares the stored lines, the last row of ledger.makepay and the
 * working copy. A posting updates the ledger in place, so postings in one test build on each
 * other. The ledger must match the stored history, since a posting over a history that has moved
 * on is refused. Worked examples come first and a randomised check of the sums comes last.
 */
#include "support/columns.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

#include <random>

namespace velkor {
namespace {
using testing::column;
using ::testing::ElementsAre;
using testing::TestOffice;

/// An instalment paid in that much cash, and the rest by cheque.
PaymentInputs instalment(Money principal, Money cash, Money interest = {})
{
    // The cheque is whatever the cash leaves, so it goes negative when the cash is larger:
    // instalment(30_usd, 35_usd) gives -5.00. Penalty, card and excess keep their defaults.
    return {.the_pay_num = 1_pmnt,
            .the_pay_com = "Timely Payment",
            .the_principle = principal,
            .the_interest = interest,
            .the_date_paid = QDate(2026, 3, 9),
            .the_cash = cash,
            .the_check = principal + interest - cash,
            .the_paid_by = "Owner"};
}

// GoogleTest builds a new fixture for each TEST_F, so no posting carries over from one test to the
// next. Tests that need other parcels than these three set up their own office.
class Posting : public ::testing::Test {
protected:
    TestOffice office;
    WorkingCopy contract = office.contractOwing({100_usd, 100_usd, 100_usd});
    // Members are initialised in declaration order, and this one reads both members above it, so
    // it must stay below them.
    Ledger ledger = Ledger::load(office.db(), contract);

    void post(const PaymentInputs& payment, bool payoff = false)
    {
        newmakepay(office.session(), contract, ledger, payment, payoff);
    }
};

TEST_F(Posting, LeftoverCentGoesToTheFirstParcelAndLeftoverCashToTheLast)
{
    // The 110.00 comes as 100.00 in cash and 10.00 by cheque. A third of 100.00 is 33.33 with a
    // cent over, which principal puts on the first line and cash on the last. The first line
    // totals 33.34 + 3.34 = 36.68, and its parcel still owes 100.00 - 33.34 = 66.66.
    post(instalment(100_usd, 100_usd, 10_usd));
    const auto lines = office.lines();
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(33.34_usd, 33.33_usd, 33.33_usd));
    EXPECT_THAT(column(lines, &PaymentLine::cash), ElementsAre(33.33_usd, 33.33_usd, 33.34_usd));
    EXPECT_THAT(column(lines, &PaymentLine::int_rcvd), ElementsAre(3.34_usd, 3.33_usd, 3.33_usd));
    EXPECT_THAT(column(lines, &PaymentLine::tot_rcvd), ElementsAre(36.68_usd, 36.66_usd, 36.66_usd));
    EXPECT_THAT(column(lines, &PaymentLine::balance_du), ElementsAre(66.66_usd, 66.67_usd, 66.67_usd));
    EXPECT_THAT(column(lines, &PaymentLine::username), ElementsAre("MASTER", "MASTER", "MASTER"));
    EXPECT_THAT(column(lines, &PaymentLine::entry_date),
                ElementsAre(QDate(2026, 3, 10), QDate(2026, 3, 10), QDate(2026, 3, 10)));
    ASSERT_EQ(ledger.makepay.size(), 1U);
    EXPECT_EQ(ledger.makepay.back().sbal, 200_usd);
    EXPECT_EQ(ledger.makepay.back().stot, 110_usd);
    EXPECT_FALSE(contract.temp_con.paid_in_fu);
}

TEST_F(Posting, AParcelPaidInFullTakesNoPartAndTheFirstUnpaidTakesItsShare)
{
    office.markPaid(contract, 0);
    // The shares are still thirds of 90.00. The paid parcel's 30.00 goes to the first line for
    // principal, 30 + 30 = 60, and to the last line for cash, so the two columns lean opposite
    // ways.
    post(instalment(90_usd, 90_usd));
    auto lines = office.lines();
    EXPECT_THAT(column(lines, &PaymentLine::parcel_no),
                ElementsAre(contract.temp_prop[1].parcel_no, contract.temp_prop[2].parcel_no));
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(60_usd, 30_usd));
    EXPECT_THAT(column(lines, &PaymentLine::cash), ElementsAre(30_usd, 60_usd));
}

TEST_F(Posting, TheTenderStillAddsUpWhenTheLastParcelIsPaid)
{
    office.markPaid(contract, 2);
    // The last line takes what the earlier cash shares leave, 100.00 - 33.33 = 66.67, even though
    // the last parcel of the contract has no line.
    post(instalment(100_usd, 100_usd));
    const auto lines = office.lines();
    EXPECT_THAT(column(lines, &PaymentLine::cash), ElementsAre(33.33_usd, 66.67_usd));
    EXPECT_EQ(sum(lines, &PaymentLine::prin_rcvd), 100_usd);
}

TEST_F(Posting, ExcessIsWrittenOnTheFirstLineOnly)
{
    PaymentInputs payment = instalment(30_usd, 35_usd);
    // The 35.00 in cash covers 30.00 of principal and 5.00 over. The helper's cheque of -5.00 is
    // cleared below, because the excess now accounts for that difference.
    payment.the_excess = 5_usd;
    payment.the_check = Money();
    post(payment);
    EXPECT_THAT(column(office.lines(), &PaymentLine::excess), ElementsAre(5_usd, 0_usd, 0_usd));
    EXPECT_EQ(ledger.makepay.back().sexc, 0_usd) << "until the summary is built again from the history";
    EXPECT_EQ(Ledger::load(office.db(), contract).makepay.back().sexc, 5_usd);
}

TEST_F(Posting, AReversalSharesNegativeAmountsAndRaisesTheBalances)
{
    post(instalment(100_usd, 100_usd));
    // With no cash, the whole -100.00 is on the cheque. The odd cent follows the same rule as for
    // positive amounts: first line for principal, last line for tender. The balances go back up,
    // the first from 66.66 to 100.00.
    PaymentInputs reversal = instalment(-100_usd, 0_usd);
    reversal.the_pay_num = 1.70_pmnt;
    reversal.the_pay_com = "NSF ";
    reversal.the_check = -100_usd;
    post(reversal);
    const auto lines = office.lines();
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd),
                ElementsAre(33.34_usd, 33.33_usd, 33.33_usd, -33.34_usd, -33.33_usd, -33.33_usd));
    EXPECT_THAT(column(lines, &PaymentLine::check),
                ElementsAre(0_usd, 0_usd, 0_usd, -33.33_usd, -33.33_usd, -33.34_usd));
    EXPECT_EQ(lines[3].balance_du, 100_usd);
    EXPECT_EQ(ledger.makepay.back().sbal, 300_usd);
}

TEST_F(Posting, TheBalanceReachingNothingMarksTheContractPaid)
{
    // 300.00 - 299.99 leaves one cent, which must keep the contract open until the next posting
    // brings the balance to 0.00.
    post(instalment(299.99_usd, 299.99_usd));
    EXPECT_FALSE(contract.temp_con.paid_in_fu) << "0.01 is still owed";
    PaymentInputs last = instalment(0.01_usd, 0.01_usd);
    last.the_pay_num = 2_pmnt;
    post(last);
    EXPECT_TRUE(contract.temp_con.paid_in_fu);
    EXPECT_EQ(ledger.makepay.back().sbal, 0_usd);
    EXPECT_FALSE(office.db().first(tables::contract)->paid_in_fu) << "the caller stores the flag";
}

TEST_F(Posting, APayoffMarksEveryLinePaidWhateverTheBalance)
{
    // Only 50.00 of the 300.00 is paid, so the balance cannot be what sets the flags; the posting
    // is a payoff by its number and by the argument passed to post.
    PaymentInputs payoff = instalment(50_usd, 50_usd);
    payoff.the_pay_num = PaymentNumber::contractPayoff();
    post(payoff, true);
    EXPECT_THAT(column(office.lines(), &PaymentLine::paid_in_fu), ElementsAre(true, true, true));
    EXPECT_TRUE(ledger.makepay.back().paid_in_fu);
    EXPECT_TRUE(contract.temp_con.paid_in_fu);
}

TEST_F(Posting, WithEveryParcelPaidThePaymentIsSpreadOverAllOfThem)
{
    for (size_t parcel = 0; parcel < 3; ++parcel)
        office.markPaid(contract, parcel);
    // No unpaid parcel is left to take a share, so the paid ones are used again, -90.00 / 3 =
    // -30.00 each. Without this a payment could not be reversed once the parcels are paid.
    post(instalment(-90_usd, 0_usd));
    EXPECT_THAT(column(office.lines(), &PaymentLine::prin_rcvd), ElementsAre(-30_usd, -30_usd, -30_usd));
}

TEST(PostingRefused, WithoutParcelsNothingIsPosted)
{
    TestOffice office;
    WorkingCopy contract = office.contractOwing({});
    Ledger ledger = Ledger::load(office.db(), contract);
    // The refusal must leave the ledger as it was, or the summary would show a payment with no
    // lines behind it.
    EXPECT_THROW(newmakepay(office.session(), contract, ledger, instalment(10_usd, 10_usd)), Refusal);
    EXPECT_TRUE(office.lines().empty());
    EXPECT_TRUE(ledger.makepay.empty()) << "no payment exists in the summary alone";
}

TEST(PostingRefused, ReadOnlyUsersPostNothing)
{
    TestOffice office;
    WorkingCopy contract = office.contractOwing({100_usd});
    Ledger ledger = Ledger::load(office.db(), contract);
    office.session().privileges = {.lreadonly = true};
    EXPECT_THROW(newmakepay(office.session(), contract, ledger, instalment(10_usd, 10_usd)), Refusal);
    EXPECT_TRUE(office.lines().empty());
}

TEST(PostingRefused, APaymentOverAHistoryThatChangedElsewhereIsNotPostedAndTheContractIsLoadedAgain)
{
    TestOffice office;
    WorkingCopy contract = office.contractOwing({60_usd, 40_usd});
    Ledger ledger = Ledger::load(office.db(), contract);
    // Another workstation posts first.
    {
        // Loads the same contract a second time, so both ledgers start from the same history and
        // this one then moves ahead by two lines, one for each parcel.
        WorkingCopy theirs = *WorkingCopy::load(office.db(), "1001");
        Ledger theirLedger = Ledger::load(office.db(), theirs);
        newmakepay(office.session(), theirs, theirLedger, instalment(10_usd, 10_usd));
    }
    EXPECT_THROW(newmakepay(office.session(), contract, ledger, instalment(10_usd, 10_usd)), HistoryChanged);
    EXPECT_EQ(office.lines().size(), 2U);
    ASSERT_EQ(ledger.makepay.size(), 1U) << "the ledger was loaded again";
    // The throw has already brought the ledger up to date, so the same call now succeeds. The
    // balance runs 100.00, then 90.00 after the other posting, then 80.00.
    newmakepay(office.session(), contract, ledger, instalment(10_usd, 10_usd));
    EXPECT_EQ(office.lines().size(), 4U);
    EXPECT_EQ(ledger.makepay.back().sbal, 80_usd);
}

TEST(PostingOneParcel, OneLineCarriesTheWholePaymentEvenWhenThatParcelIsPaid)
{
    TestOffice office;
    WorkingCopy contract = office.contractOwing({250_usd});
    Ledger ledger = Ledger::load(office.db(), contract);
    // The cash of 30.00 is more than the 28.05 due, so the helper makes the cheque -1.95. With one
    // parcel there is nothing to split, and the line takes the amounts as given.
    newmakepay(office.session(), contract, ledger, instalment(25.55_usd, 30_usd, 2.50_usd));
    office.markPaid(contract, 0);
    newmakepay(office.session(), contract, ledger, instalment(-25.55_usd, -30_usd));
    const auto lines = office.lines();
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(25.55_usd, -25.55_usd));
    EXPECT_THAT(column(lines, &PaymentLine::cash), ElementsAre(30_usd, -30_usd));
}

TEST(ParcelPayoff, PostsOneLineWithTheParcelsFiguresStampedLikeAnyPosting)
{
    TestOffice office;
    office.db().set(tables::partlist, {}, {{"mybatch", "MARCH"}});
    WorkingCopy contract = office.contractOwing({100_usd, 200_usd});
    Ledger ledger = Ledger::load(office.db(), contract);
    const PaymentInputs payment{.the_pay_num = 0.99_pmnt,
                                .the_pay_com = "Payoff Parcel",
                                .the_principle = 100_usd,
                                .the_interest = 2_usd,
                                .the_penalty = 3_usd,
                                .the_date_paid = QDate(2026, 3, 9),
                                .the_cash = 50_usd,
                                .the_check = 50_usd,
                                .the_card = 5_usd};
    // The line is built from the parcel's figures: interest 2.00 + 1.00 = 3.00, and with 100.00
    // principal and 2.00 penalty it totals 105.00. The summary row keeps the payment's own split,
    // so its penalty is 3.00, while both totals agree.
    singlemakepay(office.session(), contract, ledger, payment,
                  {.the_parcel_id = contract.temp_prop[0].parcel_no,
                   .my_balance_due = 100_usd,
                   .interest_to_pay = 2_usd,
                   .sum_late_int = 1_usd,
                   .sum_penalty = 2_usd});
    const auto lines = office.lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].int_rcvd, 3_usd) << "late interest counts as interest on the line";
    EXPECT_EQ(lines[0].penalty_la, 2_usd);
    EXPECT_EQ(lines[0].tot_rcvd, 105_usd);
    EXPECT_EQ(lines[0].balance_du, Money()) << "the parcel's own balance, not the contract's";
    EXPECT_EQ(lines[0].ccard, 5_usd);
    EXPECT_EQ(lines[0].batch, "MARCH");
    EXPECT_EQ(lines[0].username, "MASTER");
    EXPECT_TRUE(office.db().all(tables::prop_det)[0].paid_in_fu);
    EXPECT_FALSE(contract.temp_prop[0].paid_in_fu) << "the working copy is left as it was";
    EXPECT_EQ(ledger.makepay.back().spen, 3_usd);
    EXPECT_EQ(ledger.makepay.back().stot, lines[0].tot_rcvd);
    EXPECT_THROW(singlemakepay(office.session(), contract, ledger, payment, {.the_parcel_id = "NOT THERE"}), Refusal);
}

TEST(StagedLines, AreStoredWithOneSummaryRowOfTheLowestNumber)
{
    TestOffice office;
    WorkingCopy contract = office.contractOwing({100_usd, 300_usd});
    Ledger ledger = Ledger::load(office.db(), contract);
    std::vector<PaymentLine> temp_pay;
    for (const Parcel& parcel : contract.temp_prop) {
        // A quarter of 100.00 and of 300.00 is 25.00 and 75.00, together 100.00, the same as the
        // tender of 60.00 + 40.00 + 0.00 passed below.
        const Money share = parcel.owed_after.percent(25_dec);
        temp_pay.push_back({.parcel_no = parcel.parcel_no,
                            .pmnt = 0_pmnt,
                            .cash_rcpt_ = "Down Payment",
                            .rcpt_dt = QDate(2026, 3, 9),
                            .prin_rcvd = share,
                            .tot_rcvd = share,
                            .balance_du = parcel.tot_del_am - share});
    }
    cpermpay(office.session(), contract, ledger, temp_pay, 60_usd, 40_usd, 0_usd);
    EXPECT_TRUE(temp_pay.empty());
    EXPECT_EQ(office.lines().size(), 2U);
    ASSERT_EQ(ledger.makepay.size(), 1U);
    EXPECT_EQ(ledger.makepay[0].stot, 100_usd);
    EXPECT_EQ(ledger.makepay[0].sbal, 300_usd);
    EXPECT_EQ(ledger.makepay[0].cash, 60_usd);
    EXPECT_EQ(Ledger::load(office.db(), contract).makepay[0].sbal, 300_usd) << "rebuilt from the history alike";
    // The first call emptied temp_pay, so there is nothing left to store and the same staged lines
    // cannot be stored twice by calling again.
    EXPECT_THROW(cpermpay(office.session(), contract, ledger, temp_pay, {}, {}, {}), Refusal);
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

TEST(PostingProperty, EveryPostingsLinesAddUpToItsAmountsAndItsTender)
{
    TestOffice office;
    // The fixed seed repeats the draws on each run, but std::uniform_int_distribution may map them
    // differently in another standard library, so a failing trial number holds for one library.
    std::mt19937 random(4711);
    const auto cents = [&](int low, int high) {
        return Money::fromCents(std::uniform_int_distribution<qint64>(low, high)(random));
    };
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<Money> owed(1 + random() % 4);
        for (Money& amount : owed)
            amount = cents(0, 900'000);
        // The trials share one office, so each contract needs its own number for its lines to be
        // fetched apart from the others.
        WorkingCopy contract = office.contractOwing(owed, QString::number(5000 + trial));
        for (size_t parcel = 0; parcel < owed.size(); ++parcel) {
            if (random() % 4 == 0)
                office.markPaid(contract, parcel);
        }
        Ledger ledger = Ledger::load(office.db(), contract);
        for (int posting = 0; posting < 5; ++posting) {
            const int sign = random() % 5 == 0 ? -1 : 1;
            PaymentInputs payment{.the_pay_num = PaymentNumber(posting + 1),
                                  .the_principle = cents(0, 50'000) * sign,
                                  .the_interest = cents(0, 5'000) * sign,
                                  .the_penalty = cents(0, 900) * sign,
                                  .the_date_paid = QDate(2026, 3, 1),
                                  .the_cash = cents(0, 30'000) * sign,
                                  .the_card = cents(0, 3'000) * sign,
                                  .the_excess = cents(0, 500)};
            // Set last to fill what cash and card leave of the amount, so the tender matches by
            // construction and a wrong sum can only come from the posting. It may take either
            // sign.
            payment.the_check = payment.amount() - payment.the_cash - payment.the_card;
            const auto before = office.lines(contract.the_contract()).size();
            newmakepay(office.session(), contract, ledger, payment);
            const auto all = office.lines(contract.the_contract());
            // Relies on new lines coming after the earlier ones. The span points into all, which
            // must stay alive and unchanged while it is used.
            const std::span lines(all.begin() + qsizetype(before), all.end());
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(sum(lines, &PaymentLine::prin_rcvd), payment.the_principle) << trial;
            EXPECT_EQ(sum(lines, &PaymentLine::int_rcvd), payment.the_interest) << trial;
            EXPECT_EQ(sum(lines, &PaymentLine::penalty_la), payment.the_penalty) << trial;
            EXPECT_EQ(sum(lines, &PaymentLine::cash), payment.the_cash) << trial;
            EXPECT_EQ(sum(lines, &PaymentLine::check), payment.the_check) << trial;
            EXPECT_EQ(sum(lines, &PaymentLine::ccard), payment.the_card) << trial;
            EXPECT_EQ(sum(lines, &PaymentLine::excess), payment.the_excess) << trial;
            EXPECT_EQ(lines.front().excess, payment.the_excess);
        }
        EXPECT_EQ(Ledger::load(office.db(), contract).makepay.back().sbal, ledger.makepay.back().sbal)
            << "the summary built again from the history agrees";
    }
}

} // namespace
} // namespace velkor
