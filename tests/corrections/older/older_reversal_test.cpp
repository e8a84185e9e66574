/*
 * Checks the reversal of a payment on an older contract: the comment suggested for an entry date,
 * the NSF screen with its questions, and reverseOlder() called directly. A reversal appends
 * negated lines under a number derived from the payment, one per parcel, and leaves the original
 * lines as they are. It also updates the working copy and the ledger in hand, but storing the
 * changed contract is left to the caller. The tests therefore look at the database lines and the
 * in-memory copy separately.
 */
#include "corrections/older/older_office.h"
#include "corrections/older/older_reversal.h"
#include "corrections/older/screens/older_nsf_screen.h"
#include "corrections/summary_printing.h"
#include "print/screens/preview_screen.h"
#include "support/screen_driver.h"
#include "support/sound_ledger.h"

#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

// The dates test both edges: the due date itself is still timely, and the 15th of the following
// month is the last late day before the penalty.
TEST(OlderReversal, TheEntryDateNamesTheCommentTheLastRuleThatFitsWinning)
{
    const OlderReversalInputs due{.the_pay_date = QDate(2026, 3, 31), .the_bal = 500_usd, .the_pay_prn = 35_usd};
    const std::vector<std::pair<QDate, QString>> cases{
        {QDate(2026, 3, 31), "Timely Payment"},
        {QDate(2026, 4, 1), "Late Payment"},
        {QDate(2026, 4, 15), "Late Payment"},
        {QDate(2026, 4, 16), "Penalty Payment"},
    };
    for (const auto& [entered, comment] : cases)
        EXPECT_EQ(entryDateComment(entered, due), comment) << entered.toString().toStdString();
    OlderReversalInputs last = due;
    // Now the principal equals the balance of 500.00, so the payment would clear the debt. The
    // date alone would still say "Penalty Payment", but the paid-in-full rule comes later and
    // wins.
    last.the_pay_prn = 500_usd;
    EXPECT_EQ(entryDateComment(QDate(2026, 4, 16), last), "PIF-");
}

struct OlderNsf : ::testing::Test {
    OlderNsf()
    {
        // Posted with the fixture's own ledger, so that the payment is in the history in hand as
        // well as in the database.
        newmakepay(older.office.session(), older.copy, older.ledger,
                   {.the_pay_num = 1.00_pmnt,
                    .the_pay_com = "Timely Payment",
                    .the_principle = 63.08_usd,
                    .the_interest = 8.00_usd,
                    .the_date_paid = QDate(2026, 2, 27),
                    .the_check = 71.08_usd});
        // Set by hand and not saved: posting leaves these balances at 800.00 and 400.00, and a
        // test that reloads the contract meets those stored values again.
        older.copy.temp_con.balance_du = 736.92_usd;
        for (Parcel& parcel : older.copy.temp_prop)
            parcel.balance_du = 368.46_usd;
    }

    /// The screen over the contract, worked by the steps set on the driver.
    void run(ScreenDriver& driver)
    {
        bool kill_it = false;
        driver.run([&] {
            OlderNsfScreen(Desk{older.office.session(), driver.window()}, older.copy, older.ledger,
                           {.the_date_paid = QDate(2026, 3, 10),
                            .the_pay_com = "NSF ",
                            .the_pay_date = QDate(2026, 2, 28),
                            .the_bal = 736.92_usd,
                            .the_pay_prn = 63.08_usd},
                           kill_it)
                .run();
        });
    }

    OlderOffice older{{400_usd, 400_usd}};
};

// Walks through each way out before the reversal goes ahead: a comment containing the word
// "payment" sends the user back to change it, and Cancel posts nothing.
TEST_F(OlderNsf, ReversesTheHighlightedPaymentAsNegatedBouncedLinesAfterItsQuestions)
{
    ScreenDriver driver;
    driver.on("cpentrynsf")
        .type("the_date_paid", "03/20/2026")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("the_pay_com")->text(), "Penalty Payment"); })
        .click("Print")
        .on("preview")
        .then([&] {
            const auto* preview = dynamic_cast<const PreviewScreen*>(driver.active());
            // The assertion returns from this lambda alone; the remaining steps would still run.
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->document().title(), "Monthly Installment Transmittal Status Report");
        })
        .click("Close")
        .on("cpentrynsf")
        .clickCell("makepay", 1, 1)
        .click("N S F")
        .answer("Yes", "You have the word payment in the comment.")
        .on("cpentrynsf")
        .type("the_pay_com", "Bounced check ")
        .click("N S F")
        .answer("Cancel", "You are reversing payment number: 1.00")
        .answer("OK", "Payment not reversed.")
        .on("cpentrynsf")
        .then([&] { EXPECT_EQ(older.office.lines().size(), 4U) << "nothing reversed yet"; })
        .click("N S F")
        .answer("OK", "You are reversing payment number: 1.00");
    run(driver);

    const auto lines = older.office.lines();
    // Indexes 0 and 1 are the down payment, 2 and 3 the payment being reversed, 4 and 5 its
    // reversal.
    ASSERT_EQ(lines.size(), 6U);
    for (size_t i = 2; i < 4; ++i)
        EXPECT_FALSE(lines[i].n_s_f) << "the reversed payment itself stays unflagged";
    for (size_t i = 4; i < 6; ++i) {
        // The reversal's number is the payment's plus 0.70, which keeps it next to the payment it
        // belongs to.
        EXPECT_EQ(lines[i].pmnt, 1.70_pmnt);
        // The trailing space typed on the screen is gone from the stored comment.
        EXPECT_EQ(lines[i].cash_rcpt_, "Bounced check");
        EXPECT_EQ(lines[i].rcpt_dt, QDate(2026, 3, 20));
        EXPECT_EQ(lines[i].prin_rcvd, -31.54_usd);
        EXPECT_EQ(lines[i].int_rcvd, -4.00_usd);
        EXPECT_EQ(lines[i].tot_rcvd, -35.54_usd);
        // 368.46 + 31.54.
        EXPECT_EQ(lines[i].balance_du, 400_usd) << "the parcel owes the principal again";
        EXPECT_EQ(lines[i].check, -35.54_usd) << "the cheque that bounced is taken back";
        // The day of entry, which is today in the test, not the 03/20 typed as the reversal's
        // date.
        EXPECT_EQ(lines[i].entry_date, QDate(2026, 3, 10));
        EXPECT_TRUE(lines[i].n_s_f);
        EXPECT_FALSE(lines[i].paid_in_fu);
        EXPECT_EQ(lines[i].parcel_no, lines[i - 2].parcel_no);
    }
    EXPECT_EQ(older.ledger.makepay.back().pmnt, 1.70_pmnt);
    EXPECT_EQ(older.ledger.makepay.back().sprin, -63.08_usd);
    EXPECT_EQ(older.copy.temp_con.next_due_d, QDate(2026, 3, 20));
    EXPECT_EQ(older.copy.temp_con.last_p_no, 1.70_pmnt);
    // Stays at the date of the reversed payment, while the next due date above takes the
    // reversal's date.
    EXPECT_EQ(older.copy.temp_con.last_p_dat, QDate(2026, 2, 27));
    EXPECT_EQ(older.copy.temp_con.balance_du, 800_usd);
    EXPECT_EQ(older.copy.temp_prop[1].balance_du, 400_usd);
    EXPECT_EQ(older.copy.temp_prop[1].last_p_no, 1.70_pmnt);
    EXPECT_EQ(older.office.db().first(tables::contract)->next_due_d, QDate()) << "saving is the opener's";
}

TEST_F(OlderNsf, TheBalancesComeFromTheHistoryNotFromTheStoredCopiesThatPostingsLeaveBehind)
{
    // As the contract is loaded: its stored balances are still those of the start, 800.00 and 400.00 a parcel.
    older.copy = *WorkingCopy::load(older.office.db(), "1001");
    // Reloaded together with the copy, so that both describe the same stored state.
    older.ledger = Ledger::load(older.office.db(), older.copy);
    reverseOlder(older.office.session(), older.copy, older.ledger, 1.00_pmnt, "NSF", QDate(2026, 3, 20), Money(),
                 -71.08_usd, Money());
    const auto lines = older.office.lines();
    ASSERT_EQ(lines.size(), 6U);
    // Adding 31.54 to the stored 400.00 would give 431.54. Worked out from the history it is
    // 400.00 - 31.54 + 31.54.
    for (size_t i = 4; i < 6; ++i)
        EXPECT_EQ(lines[i].balance_du, 400_usd) << "what the parcel owes again, not 431.54";
    EXPECT_EQ(older.copy.temp_prop[0].balance_du, 400_usd);
    EXPECT_EQ(older.copy.temp_con.balance_du, 800_usd);
    EXPECT_TRUE(soundLedger(older.office.db(), "1001"));
}

TEST_F(OlderNsf, TheDownPaymentReversedMakesTheExecutionDateDueAndAReversalReversedStaysInItsFamily)
{
    // A default PaymentNumber is 0, the down payment, so its reversal is numbered 0.70.
    reverseOlder(older.office.session(), older.copy, older.ledger, PaymentNumber(), "NSF", QDate(2026, 3, 20), Money(),
                 Money(), Money());
    EXPECT_EQ(older.copy.temp_con.next_due_d, QDate(2026, 1, 15));
    EXPECT_TRUE(std::ranges::any_of(older.ledger.makepay,
                                    [](const SummaryRow& row) { return row.pmnt == 0.70_pmnt && row.n_s_f; }));
    reverseOlder(older.office.session(), older.copy, older.ledger, 0.70_pmnt, "Reversed in error", QDate(2026, 3, 21),
                 Money(), Money(), Money());
    // A number that is already a reversal moves on by one hundredth instead of another 0.70.
    EXPECT_EQ(older.office.lines().back().pmnt, 0.71_pmnt) << "not 1.40, which would be another family's";
}

TEST_F(OlderNsf, ALineWhoseParcelIsNotInHandOrNoLineAtAllPostsNothing)
{
    // Keeps the real parcel number, which the history line still carries and the refusal has to
    // name.
    const WorkingCopy before = older.copy;
    older.copy.temp_prop[1].parcel_no = "999.9-9-9";
    const WorkingCopy renamed = older.copy;
    try {
        reverseOlder(older.office.session(), older.copy, older.ledger, 1.00_pmnt, "NSF", QDate(2026, 3, 20), Money(),
                     Money(), Money());
        ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "Could not find " + before.temp_prop[1].parcel_no + " from temp_pay into temp_prop.");
        EXPECT_EQ(refusal.title(), "Please contact Velkor");
    }
    // The first parcel can be found, so its balance could have been raised before the second one
    // failed; it must not have been.
    EXPECT_EQ(older.copy.temp_prop[0].balance_du, renamed.temp_prop[0].balance_du) << "the copy is as it was";
    EXPECT_EQ(older.office.lines().size(), 4U);
    // No payment 5.00 exists, so there is no line to negate.
    EXPECT_THROW(reverseOlder(older.office.session(), older.copy, older.ledger, 5.00_pmnt, "NSF", QDate(2026, 3, 20),
                              Money(), Money(), Money()),
                 Refusal);
    EXPECT_EQ(older.office.lines().size(), 4U);
}

} // namespace
} // namespace velkor::testing
