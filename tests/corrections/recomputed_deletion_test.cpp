/*
 * Posts a small payment history through newmakepay, deletes payments from it with
 * deleteAndRecompute, and checks what the database then holds: due date, last payment, balances,
 * paid-in-full flags, the archive of deleted lines and the trace. The fixture keeps one working
 * copy and one ledger and passes them to both calls, so a test can post and delete in turn. A
 * deletion names its payment by its row in the review list, which is made afresh before the call.
 * The constructor must save the contract before it loads the ledger and posts.
 */
#include "base/dates.h"
#include "corrections/deletion.h"
#include "corrections/summary_printing.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

/// A monthly contract of two parcels owing 300.00 and 100.00, instalments from 01/31/2008, its down payment of
/// nothing and payments 1.00 to 5.00 of 40.00 principal each, paid on the due dates.
struct Reviewed : ::testing::Test {
    // The default lets TEST_F build the monthly fixture without arguments. A derived fixture
    // passes another frequency, which has to be in place before the contract is saved and the
    // payments are posted.
    explicit Reviewed(const QString& frequency = "Monthly")
    {
        copy = office.contractOwing({300_usd, 100_usd});
        copy.temp_con.p_start_da = QDate(2008, 1, 31);
        copy.temp_con.pay_freq = frequency;
        copy.save(office.db(), {.contract = true});
        ledger = Ledger::load(office.db(), copy);
        post(PaymentNumber(0), "Down Payment", Money(), QDate(2007, 12, 20));
        for (int n = 1; n <= 5; ++n)
            post(PaymentNumber(n), "Timely Payment", 40_usd, endOfMonth(QDate(2008, 1, 1), n - 1));
    }

    // The check is for exactly the principal, so it leaves nothing over for interest or penalty. A
    // negative principal posts a reversal.
    void post(PaymentNumber number, const QString& comment, Money principal, QDate paid)
    {
        newmakepay(office.session(), copy, ledger,
                   {.the_pay_num = number,
                    .the_pay_com = comment,
                    .the_principle = principal,
                    .the_date_paid = paid,
                    .the_check = principal});
    }

    /// The review screen's list: one row per number, comment and entry date, by receipt date.
    [[nodiscard]] PaymentSummary listed()
    {
        return summarise(office.lines(), SummaryShape::correction, copy.temp_con.tot_del_am);
    }

    // A number that is not listed gives the row count, one past the last row, so a test should
    // name a payment it has posted.
    [[nodiscard]] size_t rowOf(PaymentNumber number)
    {
        const PaymentSummary rows = listed();
        return size_t(std::ranges::find(rows, number, &SummaryRow::pmnt) - rows.begin());
    }

    // The tests take an empty optional as a deletion that went through, hence EXPECT_FALSE around
    // the calls. Copy and ledger are passed as they stand, not reloaded.
    std::optional<QString> remove(PaymentNumber number, const QString& reason = "Payment Deleted")
    {
        return deleteAndRecompute(office.session(), copy, ledger, listed(), rowOf(number), reason);
    }

    [[nodiscard]] Contract stored() { return *office.db().first(tables::contract, {}); }

    TestOffice office;
    WorkingCopy copy;
    Ledger ledger;
};

TEST_F(Reviewed, DeletingTheLastPaymentStepsBackTheDueDateTheLastPaymentAndTheBalances)
{
    // The fixed clock gives the archive its timestamp: 03/10/2026 at 14:09:07 becomes
    // 20260310140907.
    office.session().clock.set(QDate(2026, 3, 10), QTime(14, 9, 7));
    EXPECT_FALSE(remove(5.00_pmnt));
    const Contract contract = stored();
    EXPECT_EQ(contract.next_due_d, QDate(2008, 5, 31));
    EXPECT_EQ(contract.last_p_no, 4.00_pmnt);
    EXPECT_EQ(contract.last_p_dat, QDate(2008, 4, 30));
    EXPECT_EQ(contract.balance_du, 240_usd) << "400.00 owed less four payments of 40.00";
    // 300.00 less four times 30.00 is 180.00, and 100.00 less four times 10.00 is 60.00.
    const auto parcels = office.db().all(tables::prop_det);
    EXPECT_EQ(parcels[0].balance_du, 180_usd) << "three quarters of each payment";
    EXPECT_EQ(parcels[1].balance_du, 60_usd);
    EXPECT_FALSE(parcels[0].paid_in_fu);

    // The column holds payment numbers in hundredths, so 5.00 is sought as 500.
    EXPECT_TRUE(office.db().all(tables::payhist, {"pmnt = ?", {qint64(500)}}).empty());
    const auto archive = office.db().all(tables::dpayhist);
    ASSERT_EQ(archive.size(), 2U) << "one row per parcel line";
    for (const auto& line : archive) {
        EXPECT_EQ(line.reason, "Payment Deleted");
        EXPECT_EQ(line.timestamp, "20260310140907");
        EXPECT_EQ(line.cash_rcpt_, "Timely Payment");
    }
    EXPECT_EQ(sum(archive, &PaymentLine::prin_rcvd), 40_usd);
    const auto trace = office.db().all(tables::paytrace);
    ASSERT_EQ(trace.size(), 1U);
    EXPECT_EQ(trace[0].cash_rcpt_, "deleted");
    EXPECT_EQ(trace[0].pmnt, 5.00_pmnt);
    EXPECT_EQ(trace[0].username, "MASTER");
}

TEST_F(Reviewed, AnEarlierPaymentGivesTheSameDueDateAndReversalsAndFeesMoveItAsTheirCodesSay)
{
    // After the deletion, payments 1, 2, 4 and 5 make 160.00, and 40.00 is taken off and put back,
    // so 400.00 owed becomes 240.00. Payment 5, received 05/31/2008, stays the last one although
    // these three are posted after it.
    post(3.70_pmnt, "NSF", -40_usd, QDate(2008, 5, 10));
    post(3.80_pmnt, "NSF", 40_usd, QDate(2008, 5, 11));
    post(3.71_pmnt, "Bad Check Fee", Money(), QDate(2008, 5, 12));
    EXPECT_FALSE(remove(3.00_pmnt));
    EXPECT_EQ(stored().next_due_d, QDate(2008, 5, 31));
    EXPECT_EQ(stored().balance_du, 240_usd) << "the reversal and repayment cancel";
    EXPECT_EQ(stored().last_p_no, 5.00_pmnt);
}

TEST_F(Reviewed, PayingEveryParcelOffMarksThemAllAndDeletingTheOnlyPaymentsLeavesTheDownPayment)
{
    post(PaymentNumber(6), "Timely Payment", 200_usd, QDate(2008, 6, 30));
    EXPECT_FALSE(remove(1.00_pmnt)) << "another payment's deletion recomputes the rest";
    post(PaymentNumber(7), "Timely Payment", 40_usd, QDate(2008, 7, 31));
    EXPECT_FALSE(remove(2.00_pmnt));
    post(PaymentNumber(8), "Timely Payment", 40_usd, QDate(2008, 8, 31));
    EXPECT_FALSE(remove(8.00_pmnt));
    // This leaves payments 4, 5, 6, 7 and 9 once 3 is deleted: 40.00 + 40.00 + 200.00 + 40.00 +
    // 80.00 = 400.00.
    post(PaymentNumber(9), "Timely Payment", 80_usd, QDate(2008, 9, 30));
    EXPECT_FALSE(remove(3.00_pmnt)) << "what remains pays 400.00";
    EXPECT_TRUE(stored().paid_in_fu);
    EXPECT_EQ(stored().balance_du, Money());
    for (const Parcel& parcel : office.db().all(tables::prop_det))
        EXPECT_TRUE(parcel.paid_in_fu);

    // With these gone just the down payment of nothing is left, so the first parcel owes its
    // 300.00 again and the paid-in-full flag has to be taken back.
    for (const PaymentNumber number : {4.00_pmnt, 5.00_pmnt, 6.00_pmnt, 7.00_pmnt, 9.00_pmnt})
        EXPECT_FALSE(remove(number));
    const auto parcels = office.db().all(tables::prop_det);
    EXPECT_EQ(parcels[0].balance_du, 300_usd);
    EXPECT_EQ(parcels[0].last_p_no, PaymentNumber(0));
    EXPECT_EQ(parcels[0].last_p_dat, QDate(2007, 12, 20));
    EXPECT_FALSE(stored().paid_in_fu);
}

struct QuarterlyReview : Reviewed {
    QuarterlyReview() : Reviewed("Quarterly") {}
};

TEST_F(QuarterlyReview, DueDatesStepByTheContractsFrequency)
{
    EXPECT_FALSE(remove(5.00_pmnt));
    // From 10/31/2007, four quarters on is 10/31/2008, and the next one 01/31/2009.
    EXPECT_EQ(stored().next_due_d, QDate(2009, 1, 31));
}

TEST_F(Reviewed, ACorrectionOverAHistoryChangedElsewhereIsRefused)
{
    // A second copy and ledger of the same contract post a payment that the fixture's own ledger
    // knows nothing of, which is what the deletion must notice.
    WorkingCopy other = *WorkingCopy::load(office.db(), "1001");
    Ledger theirs = Ledger::load(office.db(), other);
    newmakepay(office.session(), other, theirs,
               {.the_pay_num = PaymentNumber(6),
                .the_principle = 1_usd,
                .the_date_paid = QDate(2008, 6, 1),
                .the_check = 1_usd});
    // Taken after the other posting, so the comparison shows the effect of the refused deletion
    // alone.
    const auto before = office.lines();
    EXPECT_THROW((void)remove(5.00_pmnt), HistoryChanged);
    EXPECT_EQ(office.lines(), before);
    EXPECT_TRUE(office.db().all(tables::dpayhist).empty());
}

} // namespace
} // namespace velkor::testing
