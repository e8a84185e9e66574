/*
 * Takes a contract through bounced payments, repayments, payoffs, deletions and changes, and
 * checks that its records still agree. Postings go through the RapidPayment screen, or straight
 * through the ledger functions where a test plays another workstation. Results are read in up to
 * three places: the summary the screen holds, the history lines stored per parcel, and a summary
 * rebuilt from that history. A correction that updates one and forgets another makes them differ.
 */
#include "corrections/bounced.h"
#include "corrections/deletion.h"
#include "corrections/payoff.h"
#include "corrections/summary_printing.h"
#include "payments/counter.h"

#include "support/sound_ledger.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

/// The counter's contract with its first instalment paid on time: 94.62 principal, 12.00 interest, by cheque.
struct PaidOnce {
    // Opening on 20 February and posting at once gives 1.00, the payment that the tests then
    // bounce, change or delete.
    PaidOnce() : entry(counter.open(QDate(2026, 2, 20))) { entry.post(PaymentKind::Timely); }

    // The reference points into the screen's own summary, so take it anew after a posting, which
    // may move or replace the rows. A missing number throws, which ends the test with a clear
    // message and not with a read past the end.
    [[nodiscard]] const SummaryRow& row(PaymentNumber number) const
    {
        const auto& summary = entry.makepay();
        const auto at = std::ranges::find(summary, number, &SummaryRow::pmnt);
        if (at == summary.end())
            throw std::runtime_error("no row " + number.toString().toStdString());
        return *at;
    }
    // The row's distance from the start of the summary, which is the index the screen's
    // corrections expect. Inserted or deleted rows shift it, so the tests ask for it right before
    // use.
    [[nodiscard]] size_t place(PaymentNumber number) const { return size_t(&row(number) - entry.makepay().data()); }
    // The history keeps the number in hundredths: 1.70 is looked up as 170. The result has one
    // line per parcel that the payment touched.
    [[nodiscard]] std::vector<PaymentLine> stored(PaymentNumber number)
    {
        return counter.office.db().all(tables::payhist, {"pmnt = ?", {number.hundredths()}});
    }
    /// The summary that the stored history gives now, as another workstation would build it.
    [[nodiscard]] PaymentSummary rebuilt() { return Ledger::load(counter.office.db(), counter.copy).makepay; }

    // Has to stand before entry, which the constructor opens from it.
    Counter counter;
    RapidPayment entry;
};

// PaidOnce is a separate base so that a test can also create further paid contracts of its own, as
// the loop over repayments does.
struct Bounced : ::testing::Test, PaidOnce {};

TEST_F(Bounced, AReversalNegatesTheRowAndTheFeeKeepsTheBalanceAndBothMarkTheFamily)
{
    const Money before = entry.makepay().back().sbal;
    entry.reverse(place(1.00_pmnt), -25_usd, "NSF ", QDate(2026, 3, 1));

    const SummaryRow& reversal = row(1.70_pmnt);
    EXPECT_EQ(reversal.sprin, -94.62_usd);
    EXPECT_EQ(reversal.sint, -12_usd);
    EXPECT_EQ(reversal.stot, -106.62_usd);
    EXPECT_EQ(reversal.check, -106.62_usd);
    // Just the principal comes back onto the balance: of the 106.62 reversed, 12.00 was interest
    // and never lowered it.
    EXPECT_EQ(reversal.sbal, before + 94.62_usd);
    EXPECT_EQ(reversal.rcpt_dt, QDate(2026, 3, 1));
    const SummaryRow& fee = row(1.71_pmnt);
    EXPECT_EQ(fee.cash_rcpt_, "Bad Check Fee");
    // The fee is stored as a negative penalty, an amount charged and not received, and so it
    // leaves the principal balance alone.
    EXPECT_EQ(fee.spen, -25_usd) << "a fee typed negative is taken as positive";
    EXPECT_EQ(fee.stot, -25_usd);
    EXPECT_EQ(fee.sbal, reversal.sbal);

    // Each posting's lines add up to its row, and the whole family is marked, in the summary and the history.
    EXPECT_EQ(sum(stored(1.70_pmnt), &PaymentLine::prin_rcvd), -94.62_usd);
    EXPECT_EQ(sum(stored(1.71_pmnt), &PaymentLine::penalty_la), -25_usd);
    // Marking goes by family: 1.00, 1.70 and 1.71 share the whole number 1 and are marked, while
    // lines of other families must stay unmarked.
    for (const PaymentLine& line : counter.office.lines())
        EXPECT_EQ(line.n_s_f, line.pmnt.family() == 1) << line.pmnt.toString().toStdString();
    EXPECT_EQ(rebuilt(), entry.makepay());
    EXPECT_TRUE(entry.hasUnsettledNsf());
    EXPECT_EQ(entry.notice(), "There is an unsettled NSF!");
    EXPECT_EQ(entry.the_pay_num, 2.00_pmnt) << "the next instalment keeps its number";
}

TEST_F(Bounced, ARepaymentTakesTheReversedAmountsOrAnotherAmountAndSettlesTheFamily)
{
    struct Case {
        Money amount;
        Money principal;
        Money penalty;
    };
    // A zero amount means the reversed amounts again. Otherwise the interest of 12.00 is covered
    // first: 131.62 - 12.00 - 94.62 leaves 25.00 for the penalty, 100.00 leaves 88.00 principal,
    // and 10.00 falls short, which gives -2.00 principal.
    for (const Case c : {Case{Money(), 94.62_usd, Money()}, Case{131.62_usd, 94.62_usd, 25_usd},
                         Case{100_usd, 88_usd, Money()}, Case{10_usd, -2_usd, Money()}}) {
        // A fresh contract for each case, because a repayment settles the family and the next one
        // would get another number.
        PaidOnce fresh;
        fresh.entry.reverse(fresh.place(1.00_pmnt), 25_usd, "NSF ", QDate(2026, 3, 1));
        const PaymentSummary list = repayable(fresh.entry.makepay());
        ASSERT_EQ(list.size(), 2U) << "the reversal and the fee";
        fresh.entry.repay(list.front(), c.amount, "NSF ", QDate(2026, 3, 5));
        const SummaryRow& repayment = fresh.row(1.80_pmnt);
        EXPECT_EQ(repayment.sprin, c.principal) << c.amount.toString().toStdString();
        EXPECT_EQ(repayment.sint, 12_usd);
        EXPECT_EQ(repayment.spen, c.penalty);
        EXPECT_FALSE(fresh.entry.hasUnsettledNsf());
        EXPECT_TRUE(fresh.entry.notice().isEmpty());
        for (const PaymentLine& line : fresh.counter.office.lines())
            EXPECT_FALSE(line.n_s_f);
        EXPECT_EQ(fresh.rebuilt(), fresh.entry.makepay());
    }
}

TEST_F(Bounced, ARepaymentsTenderIsItsOwnAmountAndItsReceiptShowsIt)
{
    // Instalment 2 is paid too, so that the repayment 1.80 sorts before the summary's last row.
    (void)entry.changeInterestDate(QDate(2026, 3, 20));
    entry.post(entry.proposed());
    entry.reverse(place(1.00_pmnt), 25_usd, "NSF ", QDate(2026, 3, 25));
    const Money proposed = entry.the_check;
    // Without this difference the test could not tell whether the tender came from the amount
    // given or from the Check box.
    ASSERT_NE(proposed, 131.62_usd);
    entry.repay(repayable(entry.makepay()).front(), 131.62_usd, "NSF ", QDate(2026, 3, 26));

    const auto lines = stored(1.80_pmnt);
    EXPECT_EQ(sum(lines, &PaymentLine::check) + sum(lines, &PaymentLine::cash) + sum(lines, &PaymentLine::ccard),
              131.62_usd)
        << "not the " << proposed.toString().toStdString() << " the Check box held";
    ASSERT_EQ(entry.makepay().back().pmnt, 2.00_pmnt);
    // The receipt follows the payment posted last, 1.80, although 2.00 stands last in the summary
    // because it sorts higher.
    const SummaryRow receipt = entry.receiptPayment();
    EXPECT_EQ(receipt.pmnt, 1.80_pmnt);
    EXPECT_EQ(receipt.stot, sum(lines, &PaymentLine::tot_rcvd));
    EXPECT_EQ(receipt.sprin, sum(lines, &PaymentLine::prin_rcvd));
    EXPECT_EQ(receipt.check, sum(lines, &PaymentLine::check));
    // The balance is the one amount not taken from the repayment's own lines: it comes from the
    // last row, since instalment 2 has lowered the debt as well.
    EXPECT_EQ(receipt.sbal, entry.makepay().back().sbal) << "what the contract owes after it";

    // Opened again, the screen's receipt is still the newest payment stored.
    RapidPayment again = counter.open(QDate(2026, 3, 26));
    EXPECT_EQ(again.receiptPayment(), receipt);
    EXPECT_TRUE(soundLedger(counter.office.db(), "1001"));
}

TEST_F(Bounced, ARepaidParcelPayoffPaysThoseParcelsOffAgainAndNoOther)
{
    const auto parcels = entry.parcelsToPayOff();
    Payoff payoff = entry.payoff(PayoffMode::Single, parcels[1]);
    // The order matters: the amount is calculated for the payoff date, and posting then uses what
    // was calculated.
    payoff.changePayoffDate(QDate(2026, 3, 20));
    payoff.calculate();
    payoff.post();
    const Money paidOff = payoff.payoff_amount;
    const Money balance = rebuilt().back().sbal;

    RapidPayment again = counter.open(QDate(2026, 3, 25));
    // Instalment 2 is next, so the parcel payoff is numbered just before it, 1.99, and falls into
    // the family of instalment 1.
    const auto at = std::ranges::find(again.makepay(), 1.99_pmnt, &SummaryRow::pmnt);
    // A zero fee posts the reversal alone, which is why the list below has one row and not two.
    again.reverse(size_t(at - again.makepay().begin()), Money(), "NSF ", QDate(2026, 3, 25));
    ASSERT_TRUE(again.hasUnsettledNsf()) << "instalment 1 shares the family";
    const PaymentSummary list = repayable(again.makepay());
    ASSERT_EQ(list.size(), 1U);
    again.repay(list.front(), Money(), "NSF ", QDate(2026, 3, 26));

    Database& db = counter.office.db();
    // The repayment has to find its parcel from the reversed payoff. Spread over the contract like
    // an instalment, it would leave lines on the other parcels too.
    const auto repaid = stored(1.80_pmnt);
    ASSERT_EQ(repaid.size(), 1U) << "the other parcels are not prepaid";
    EXPECT_EQ(repaid[0].parcel_no, parcels[1].parcel_no);
    EXPECT_EQ(repaid[0].tot_rcvd, paidOff);
    EXPECT_EQ(repaid[0].check, paidOff);
    EXPECT_EQ(repaid[0].balance_du, Money());
    EXPECT_TRUE(repaid[0].paid_in_fu);
    for (const Parcel& parcel : db.all(tables::prop_det))
        EXPECT_EQ(parcel.paid_in_fu, parcel.parcel_no == parcels[1].parcel_no) << parcel.parcel_no.toStdString();
    // The working copy in memory has to follow the database, or the screen would go on treating
    // the parcel as owing.
    EXPECT_TRUE(counter.copy.temp_prop[1].paid_in_fu);
    EXPECT_EQ(again.makepay().back().sbal, balance) << "as after the payoff";
    EXPECT_EQ(again.parcelsToPayOff().size(), 2U);
    EXPECT_EQ(again.receiptPayment().stot, paidOff);
    EXPECT_FALSE(again.hasUnsettledNsf());
    EXPECT_TRUE(soundLedger(db, "1001"));
}

TEST_F(Bounced, NumbersStayInTheFamilyThroughReversalsOfRepaymentsAndOfAParcelPayoff)
{
    // The family grows step by step: 1.70 reverses 1.00, 1.80 repays it, 1.81 reverses that
    // repayment, 1.82 is the new fee and 1.83 repays the fee. The number never leaves family 1.
    entry.reverse(place(1.00_pmnt), Money(), "NSF ", QDate(2026, 3, 1));
    entry.repay(row(1.70_pmnt), Money(), "NSF ", QDate(2026, 3, 2));
    entry.reverse(place(1.80_pmnt), 5_usd, "NSF ", QDate(2026, 3, 3));
    EXPECT_EQ(row(1.81_pmnt).stot, -106.62_usd);
    EXPECT_EQ(row(1.82_pmnt).cash_rcpt_, "Bad Check Fee");
    EXPECT_TRUE(row(1.00_pmnt).n_s_f) << "reversing a repayment marks the family again";
    // The row handed over is the fee, so its 5.00 is repaid as a penalty.
    entry.repay(row(1.82_pmnt), Money(), "NSF ", QDate(2026, 3, 4));
    EXPECT_EQ(row(1.83_pmnt).spen, 5_usd);

    // The payoff of the second parcel, 2.99, reversed: 2.70 on that parcel alone, which owes again.
    const Parcel second = counter.copy.temp_prop[1];
    Ledger ledger = Ledger::load(counter.office.db(), counter.copy);
    singlemakepay(counter.office.session(), counter.copy, ledger,
                  {.the_pay_num = 2.99_pmnt,
                   .the_pay_com = "Payoff Parcel",
                   .the_principle = second.owed_after,
                   .the_date_paid = QDate(2026, 3, 6),
                   .the_check = second.owed_after},
                  {.the_parcel_id = second.parcel_no, .my_balance_due = second.owed_after});
    EXPECT_EQ(reversalNumber(ledger.makepay, 2.99_pmnt, "NSF"), 2.70_pmnt);
    // The payoff was posted last and has the highest number, so it is the last row.
    reversePayment(counter.office.session(), counter.copy, ledger, ledger.makepay.size() - 1, Money(),
                   {.the_date_paid = QDate(2026, 3, 7)});
    const auto lines = stored(2.70_pmnt);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].parcel_no, second.parcel_no);
    EXPECT_EQ(lines[0].prin_rcvd, -400_usd);
    EXPECT_FALSE(counter.copy.temp_prop[1].paid_in_fu);
    EXPECT_FALSE(counter.office.db().first(tables::prop_det, {"parcel_no = ?", {second.parcel_no}})->paid_in_fu);
    EXPECT_FALSE(hasUnsettledNsf(ledger.makepay)) << "a payoff's family has no payment in it";
}

TEST_F(Bounced, ReversingThePaymentThatClosedTheContractOpensItAgain)
{
    // Taken before the closing payment, since the reversal must bring back exactly this amount.
    const Money balance = entry.makepay().back().sbal;
    (void)entry.changeInterestDate(QDate(2026, 3, 20));
    (void)entry.changeOtherAmount(balance + entry.next().timely_interest);
    // The other amount was set to the balance plus the interest due, so this timely payment leaves
    // nothing owing and closes the contract.
    entry.post(PaymentKind::Timely);
    // Hides the fixture's stored() within this test. It reads the contract's flag from the
    // database at each call, so the two uses see the state before and after the reversal.
    const auto stored = [&] { return counter.office.db().first(tables::contract, {})->paid_in_fu; };
    ASSERT_FALSE(entry.makepay().back().sbal.isPositive());
    ASSERT_TRUE(stored());

    entry.reverse(place(2.00_pmnt), Money(), "NSF ", QDate(2026, 3, 20));
    EXPECT_EQ(row(2.70_pmnt).sbal, balance);
    EXPECT_FALSE(stored());
    EXPECT_FALSE(counter.copy.temp_con.paid_in_fu);
    EXPECT_EQ(rebuilt(), entry.makepay());
}

TEST_F(Bounced, UnmarkingByHandPostsNothing)
{
    entry.reverse(place(1.00_pmnt), Money(), "NSF ", QDate(2026, 3, 1));
    const size_t lines = counter.office.lines().size();
    // Given the reversal's row, the screen clears the mark of the family, so no repayment is
    // needed to settle it.
    entry.unmarkNsf(place(1.70_pmnt));
    EXPECT_EQ(counter.office.lines().size(), lines);
    EXPECT_FALSE(entry.hasUnsettledNsf());
    EXPECT_EQ(rebuilt(), entry.makepay());
}

TEST_F(Bounced, ACorrectionOverAHistoryChangedElsewhereIsRefusedWhole)
{
    // Another workstation takes the next instalment meanwhile.
    WorkingCopy other = *WorkingCopy::load(counter.office.db(), "1001");
    Ledger theirs = Ledger::load(counter.office.db(), other);
    // Posted through a second working copy and ledger, so the screen's summary still lacks 2.00
    // when it tries the reversal.
    newmakepay(counter.office.session(), other, theirs,
               {.the_pay_num = 2.00_pmnt,
                .the_pay_com = "Timely Payment",
                .the_principle = 10_usd,
                .the_date_paid = QDate(2026, 3, 2),
                .the_check = 10_usd});
    const auto before = counter.office.lines();
    // The reversal must be refused before a line is written: a reversal without its fee or its
    // marks would be worse than none. The screen then loads the contract afresh, which brings the
    // other payment into its summary.
    EXPECT_THROW(entry.reverse(place(1.00_pmnt), 25_usd, "NSF ", QDate(2026, 3, 1)), HistoryChanged);
    EXPECT_EQ(counter.office.lines(), before);
    EXPECT_EQ(entry.makepay(), rebuilt()) << "the contract was loaded again";
}

TEST_F(Bounced, DeletingRepairsTheMarksByCodeAndArchivesTheAmounts)
{
    entry.reverse(place(1.00_pmnt), 25_usd, "NSF ", QDate(2026, 3, 1));
    // The screen's tender boxes are set to the amount repaid, a single cheque of 94.62 + 12.00 +
    // 25.00.
    entry.the_check = 131.62_usd;
    entry.the_cash = entry.the_card = Money();
    entry.repay(row(1.70_pmnt), 131.62_usd, "NSF ", QDate(2026, 3, 2));
    // The archive stamps its rows from the session's clock, so it is fixed before the first
    // deletion.
    counter.office.session().clock.set(QDate(2026, 3, 10), QTime(14, 9, 7));

    // The reason is trimmed, and the date and the user are then put behind it.
    entry.deletePayment(place(1.80_pmnt), "  wrong amount ");
    EXPECT_TRUE(stored(1.80_pmnt).empty());
    // With 1.80 gone, the fee 1.71 is the highest code left, so the family counts as bounced
    // again.
    EXPECT_TRUE(entry.hasUnsettledNsf()) << "deleting the repayment leaves the family bounced";
    const auto archive = counter.office.db().all(tables::dpayhist);
    ASSERT_EQ(archive.size(), 1U);
    EXPECT_EQ(archive[0].reason, "wrong amount 03/10/2026 MASTER");
    EXPECT_EQ(archive[0].timestamp, "14:09:07");
    EXPECT_EQ(archive[0].prin_rcvd, 94.62_usd);
    EXPECT_EQ(archive[0].penalty_la, 25_usd);
    EXPECT_EQ(archive[0].tot_rcvd, 131.62_usd);
    EXPECT_EQ(archive[0].check, 131.62_usd);

    entry.deletePayment(place(1.71_pmnt), "fee waived");
    EXPECT_FALSE(entry.hasUnsettledNsf()) << "deleting the fee settles the family, though the reversal stays";
    EXPECT_FALSE(stored(1.70_pmnt).empty());
    EXPECT_EQ(rebuilt(), entry.makepay());

    // After the reversal and the payment itself are gone the contract is back at its beginning:
    // the next number is 1.00 and the full 1,200.00 is owed.
    entry.deletePayment(place(1.70_pmnt), "");
    entry.deletePayment(place(1.00_pmnt), "");
    EXPECT_EQ(entry.the_pay_num, 1.00_pmnt);
    EXPECT_EQ(entry.makepay().back().sbal, 1200_usd);
    // An empty reason is accepted, and the blank that separates it from the date remains.
    EXPECT_EQ(counter.office.db().all(tables::dpayhist).back().reason, " 03/10/2026 MASTER");
}

} // namespace
} // namespace velkor::testing

#include "corrections/change.h"

namespace velkor::testing {
namespace {

TEST(TotalAmounts, BalancesTheTenderPartThatIsUsedAndCountsTheCard)
{
    struct Case {
        Money check, cash, card, wantCheck, wantCash;
    };
    // The row's total is 80 + 10 = 90. A cheque, if there is one, takes up whatever the other
    // parts leave: 90 - 20 - 10 is 60, and 90 - 10 is 80. Without a cheque the cash is adjusted.
    // The card amount stays as entered.
    for (const Case c :
         {Case{50_usd, Money(), Money(), 90_usd, Money()}, Case{Money(), 50_usd, Money(), Money(), 90_usd},
          Case{50_usd, 20_usd, 10_usd, 60_usd, 20_usd}, Case{50_usd, Money(), 10_usd, 80_usd, Money()}}) {
        SummaryRow row{.sprin = 80_usd, .sint = 10_usd, .cash = c.cash, .check = c.check, .ccard = c.card};
        totalAmounts(row);
        EXPECT_EQ(row.stot, 90_usd);
        EXPECT_EQ(row.check, c.wantCheck);
        EXPECT_EQ(row.cash, c.wantCash);
        EXPECT_EQ(row.check + row.cash + row.ccard, row.stot);
    }
}

TEST_F(Bounced, AChangeRespreadsOnlyWhatChangedPlacesTheCentsAndMovesTheLaterBalances)
{
    (void)entry.changeInterestDate(QDate(2026, 3, 20));
    // A second payment is needed after the changed one, to show that later balances move with it.
    entry.post(entry.proposed());
    const auto before = counter.office.lines();
    // A copy, not a reference: the screen compares the edited row with its own to find what
    // changed.
    SummaryRow edited = row(1.00_pmnt);
    edited.sprin = 100_usd;
    edited.cash_rcpt_ = "Timely Payment ";
    edited.paid_by = "J. DOE";
    EXPECT_EQ(entry.change(place(1.00_pmnt), edited), 3);

    const auto lines = stored(1.00_pmnt);
    // 100.00 over three parcels leaves one cent, which goes to the first line.
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(33.34_usd, 33.33_usd, 33.33_usd));
    // The saved lines come in threes, one per parcel: 0 to 2 stand before the payment, 3 to 5
    // belong to 1.00 and 6 to 8 to 2.00. The same i is therefore the same parcel in each group.
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].int_rcvd, before[3 + i].int_rcvd) << "an unchanged amount keeps its lines";
        EXPECT_EQ(lines[i].check, before[3 + i].check);
        EXPECT_EQ(lines[i].tot_rcvd, lines[i].prin_rcvd + lines[i].int_rcvd + lines[i].penalty_la);
        // A parcel's balance falls by what its principal gained: one more cent of principal is one
        // cent less owed.
        EXPECT_EQ(lines[i].balance_du, before[3 + i].balance_du - (lines[i].prin_rcvd - before[3 + i].prin_rcvd));
        EXPECT_EQ(lines[i].paid_by, "J. DOE");
    }
    const auto after = stored(2.00_pmnt);
    // Payment 2.00 itself is not edited, but its balances were counted on from those of 1.00, so
    // each must shift by the same difference as its parcel's earlier line.
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].balance_du, before[6 + i].balance_du - (lines[i].prin_rcvd - before[3 + i].prin_rcvd))
            << "the later line follows";
    EXPECT_EQ(rebuilt(), entry.makepay());
    EXPECT_EQ(entry.makepay().back().sbal, 1200_usd - 100_usd - row(2.00_pmnt).sprin);
}

} // namespace
} // namespace velkor::testing
