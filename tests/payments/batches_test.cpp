/*
 * Drives the batch rules directly, without screens, on the contract that Counter sets up.
 * BatchOffice supplies two clerks. A test switches between them with workAs, posts instalments
 * with post and then reads back reports, refusals and stored rows. The clerk in the session
 * decides whose current batch a call uses, so the order of workAs, create, select and post
 * matters. Counter has already taken a down payment of nothing, so its three lines appear wherever
 * a listing is not limited to a batch.
 */
#include "payments/batches.h"
#include "payments/counter.h"
#include "shell/users.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

/// Two clerks at one office, ANN logged in.
struct BatchOffice {
    BatchOffice()
    {
        // Both clerks must be stored before workAs runs, because it reads the user's record back
        // from the database.
        for (const char* clerk : {"ANN", "BOB"})
            saveUser(counter.office.session(), {}, {.username = clerk, .payments = true}, "secret");
        workAs("ANN");
    }

    // Puts another clerk at the counter by changing the session that counter and batches share.
    // The name must belong to a saved user, as the result of the look-up is dereferenced without a
    // check.
    void workAs(const QString& name)
    {
        const User user = *counter.office.db().first(tables::partlist, {"username = ?", {name}});
        // Name and record number have to change together, otherwise the session would describe two
        // different users.
        counter.office.session().the_user = name;
        counter.office.session().userRecno = user.recno;
    }

    // Posts an instalment of 106.62, as 60.00 by check and 46.62 in cash, into the current clerk's
    // batch. The contract has three parcels, so one call adds three lines to the history.
    void post(int instalment)
    {
        RapidPayment entry = counter.open(QDate(2026, 2, 20));
        entry.the_pay_num = PaymentNumber(instalment);
        entry.the_check = 60_usd;
        entry.the_cash = 46.62_usd;
        entry.post(PaymentKind::Timely);
    }

    Counter counter;
    // Declared after counter because it is built from counter's session, and members are
    // constructed in order of declaration.
    Batches batches{counter.office.session()};
};

TEST(Batches, CreatingChecksTheNameAgainstOpenUsedAndCurrentBatches)
{
    BatchOffice office;
    // The blanks around the name are dropped, so the batch is stored and compared as MAY01.
    office.batches.create("  MAY01 ");
    EXPECT_EQ(office.batches.currentBatch(), "MAY01");
    EXPECT_THROW((void)office.batches.checkNewName("MAY01"), Refusal);
    EXPECT_THROW((void)office.batches.checkNewName("   "), Refusal);
    EXPECT_EQ(office.batches.checkNewName("may01"), "may01") << "letter case counts";

    // The payment leaves lines that carry the name MAY01. Closing removes the open batch's rows,
    // so the history is where the name can still be found.
    office.post(1);
    office.batches.close("MAY01");
    office.workAs("BOB");
    // The catch block, unlike EXPECT_THROW, lets the test compare the wording of the refusal.
    try {
        office.batches.create("MAY01");
        ADD_FAILURE() << "a closed batch's name was given again";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "This batch has already been used, pick a different name.");
    }
    // The refused name must not have become BOB's current batch.
    EXPECT_TRUE(office.batches.currentBatch().isEmpty());
}

TEST(Batches, ClosingClosesEveryUsersLinesAndOpenRows)
{
    BatchOffice office;
    office.batches.create("MAY01");
    office.post(1);
    office.workAs("BOB");
    office.batches.select("MAY01");
    // Gives BOB an open row of his own beside ANN's, so that closing has two users' rows under one
    // name to clear.
    office.counter.office.db().insert(tables::batches, OpenBatch{.batch = "MAY01", .username = "BOB"});
    office.post(2);

    const auto open = office.batches.listed(false);
    ASSERT_EQ(open.size(), 2U);
    EXPECT_EQ(open[0].username, "ANN");
    // Two payments on three parcels give six lines, whichever clerk posted them.
    EXPECT_EQ(office.batches.batchReport("MAY01").table.rows.size(), 6U) << "every user's lines";

    office.batches.close("MAY01");
    EXPECT_TRUE(office.batches.listed(false).empty());
    EXPECT_EQ(office.batches.listed(true).size(), 2U);
    EXPECT_EQ(office.counter.office.db().count(tables::batches), 0) << "no user can choose it again";
    // The choice of batch is also kept on the user's record and has to be cleared there, or a
    // clerk would go on posting into a closed batch.
    EXPECT_EQ(office.counter.office.db().count(tables::partlist, {"mybatch = 'MAY01'", {}}), 0);
    EXPECT_EQ(office.counter.office.db().count(tables::payhist, {"batclose = 0 AND batch = 'MAY01'", {}}), 0);
    EXPECT_THROW(office.batches.close(""), Refusal);
}

TEST(Batches, ListingsShowEachPaymentsTenderOnceOnItsGreatestParcel)
{
    BatchOffice office;
    office.batches.create("MAY01");
    office.post(1);
    const Report report = office.batches.currentBatchReport();
    ASSERT_EQ(report.table.rows.size(), 3U);
    // Columns are looked up by name, so the test does not depend on their order in the report.
    const auto at = [&](const QString& name) { return report.table.columns.indexOf(name); };
    std::vector<Money> cash;
    std::vector<Money> check;
    for (const auto& row : report.table.rows) {
        cash.push_back(row[at("cash")].as<Money>());
        check.push_back(row[at("check")].as<Money>());
    }
    // The parcels are 100.1-1-7, 100.2-1-14 and 100.3-1-21: the last has the greatest number.
    EXPECT_THAT(cash, ElementsAre(0_usd, 0_usd, 46.62_usd));
    EXPECT_THAT(check, ElementsAre(0_usd, 0_usd, 60_usd));
    EXPECT_EQ(sum(office.counter.office.lines(), &PaymentLine::cash), 46.62_usd) << "the history keeps its split";

    office.workAs("BOB");
    EXPECT_TRUE(office.batches.currentBatchReport().table.rows.empty()) << "only the user's own lines";
    // A period without a starting date is refused, and so is the January period on the next line,
    // in which nothing was posted.
    EXPECT_THROW((void)office.batches.transactionsReport(QDate(), QDate(2026, 3, 10)), Refusal);
    EXPECT_THROW((void)office.batches.transactionsReport(QDate(2026, 1, 1), QDate(2026, 1, 31)), Refusal);
    // The payments are found under 03/10/2026, the office's today, although the instalment's
    // interest date was 02/20/2026. BOB is logged in here, so this report is not limited to the
    // user's own lines.
    EXPECT_EQ(office.batches.transactionsReport(QDate(2026, 3, 10), QDate(2026, 3, 10)).table.rows.size(), 6U)
        << "the down payment's lines and the instalment's";
    const Report summary = office.batches.summaryReport();
    ASSERT_EQ(summary.table.rows.size(), 2U);
    // The summary adds the parcels together: three times 31.54 of principal is 94.62, which is the
    // 106.62 paid less 12.00 of interest.
    EXPECT_EQ(summary.table.rows[0][summary.table.columns.indexOf("prin")].as<Money>(), 94.62_usd);
}

TEST(Batches, LongUserNamesAreComparedOverTheStoredWidth)
{
    BatchOffice office;
    // The name has 14 characters and the batch row keeps the first 10, MARGARETHA. The session
    // still holds the full name, so a plain comparison of the two would find neither the batch nor
    // its lines.
    saveUser(office.counter.office.session(), {}, {.username = "MARGARETHA-ANN", .payments = true}, "secret");
    office.workAs("MARGARETHA-ANN");
    office.batches.create("JUN02");
    const auto open = office.batches.userBatches();
    ASSERT_EQ(open.size(), 1U);
    EXPECT_EQ(open[0].username, "MARGARETHA");
    office.post(1);
    EXPECT_EQ(office.batches.currentBatchReport().table.rows.size(), 3U);
}

} // namespace
} // namespace velkor::testing
