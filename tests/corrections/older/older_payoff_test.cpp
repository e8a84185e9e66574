/*
 * Checks how the payoff of an older contract is prepared, calculated, refused and posted, both
 * directly on OlderPayoff and through its screen. Constructing an OlderPayoff prepares it from the
 * working copy and the stored history, calculate() stages payment groups in memory for a given
 * date, and post() writes them as history lines and marks what was paid off. The order matters,
 * since posting is refused when no calculation has succeeded. Staged groups are flattened into
 * Group values and compared whole, while counts of stored lines show whether anything was written.
 * A group becomes one line per parcel, so two groups over two parcels make four lines.
 */
#include "corrections/older/older_office.h"
#include "corrections/older/payoff_calculator.h"
#include "corrections/older/screens/payoff_calculator_screen.h"
#include "corrections/summary_printing.h"
#include "support/pdf_text.h"
#include "support/screen_driver.h"

#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

/// A staged group as the grid shows it, by payment number.
struct Group {
    // A payoff that follows payment 1 numbers its groups 2.00, 2.01, 2.02, so the whole part stays
    // and the hundredths count the groups.
    PaymentNumber pmnt;
    QString comment;
    Money principal;
    Money interest;
    Money total;
    // Already contained in the interest, not added to the total again: a late group with 7.36 of
    // plain interest and 0.72 here shows 8.08 interest, and its total is principal plus that 8.08.
    Money penalty;
    // Principal still owed after this group, over all parcels in the payoff; interest does not
    // lower it.
    Money balance;
    // The default lets an expected group leave this out when it does not finish the payoff.
    bool paid = false;

    // Compares every member, so one wrong cent or comment in any group fails the whole vector
    // comparison.
    bool operator==(const Group&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Group; without it a failure would print raw bytes.
void PrintTo(const Group& group, std::ostream* out)
{
    *out << group.pmnt.toString().toStdString() << " '" << group.comment.toStdString() << "' prin "
         << group.principal.toString().toStdString() << " int " << group.interest.toString().toStdString() << " tot "
         << group.total.toString().toStdString() << " pen " << group.penalty.toString().toStdString() << " bal "
         << group.balance.toString().toStdString() << (group.paid ? " PIF" : "");
}

// Goes through temp_again(), the rows summed over the parcels, rather than the single parcel
// lines, which is why expected amounts for two parcels are twice the amounts worked out for one.
std::vector<Group> groups(const OlderPayoff& payoff)
{
    std::vector<Group> made;
    for (const SummaryRow& row : payoff.temp_again())
        made.push_back({row.pmnt, row.cash_rcpt_, row.sprin, row.sint, row.stot, row.spen, row.sbal, row.paid_in_fu});
    return made;
}

// The comment expected on the group that finishes the principal. When both parcels are paid off
// together the summed row carries the number of the second one, so those tests pass parcel 1.
QString pif(const OlderOffice& older, size_t parcel = 0)
{
    return "PIF-" + older.copy.temp_prop.at(parcel).parcel_no;
}

/// Two parcels of 400.00 with the first instalment paid: 31.54 principal and 4.00 interest each, 368.46 still due
/// on each, 736.92 in all; the next instalment falls due on 03/31/2026.
struct TwoParcels : ::testing::Test {
    TwoParcels()
    {
        // Amounts are given for the contract as a whole: 63.08 is twice 31.54 and 8.00 twice 4.00.
        // Two lines for the down payment and two for this instalment give the 4 stored lines the
        // tests start from.
        older.pay(1, 63.08_usd, 8.00_usd, QDate(2026, 2, 27));
        older.nextDue(QDate(2026, 3, 31));
    }
    // Initialised before the constructor body runs, so the down payment is already posted when
    // instalment 1 follows.
    OlderOffice older{{400_usd, 400_usd}};
};

TEST_F(TwoParcels, InTheMonthOfTheNextDueDateATimelyGroupWithInterestThenThePaidInFullGroup)
{
    // With no parcel index the payoff covers the whole contract, which is what makes the name
    // below "All Parcels".
    OlderPayoff payoff(older.office.session(), older.copy);
    EXPECT_EQ(payoff.the_bal, 800_usd);
    EXPECT_EQ(payoff.cttlprnpd, 63.08_usd);
    EXPECT_EQ(payoff.the_prin_due, 736.92_usd);
    EXPECT_EQ(payoff.the_pay_date, QDate(2026, 3, 31));
    EXPECT_EQ(payoff.parcel_name, "All Parcels");

    payoff.calculate(QDate(2026, 3, 20));
    // 368.46 at 1% a month is 3.68 interest, 31.86 principal of the 35.54 instalment; the next one's principal
    // (35.54 less 1% of 336.60) is 32.17, and the last group takes all that is left, 336.60 a parcel.
    EXPECT_EQ(groups(payoff), (std::vector<Group>{
                                  {2.00_pmnt, "Timely Payment", 63.72_usd, 7.36_usd, 71.08_usd, {}, 673.20_usd, false},
                                  {2.01_pmnt, pif(older, 1), 673.20_usd, {}, 673.20_usd, {}, {}, true},
                              }));
    // The sum of the group totals, 71.08 + 673.20, so it holds the interest as well as the
    // principal.
    EXPECT_EQ(payoff.payoffAmount(), 744.28_usd);
    EXPECT_EQ(payoff.tcBalDue, Money());
    // The two groups take the places of the March and April instalments, which leaves the end of
    // May as the next due date.
    EXPECT_EQ(payoff.tcNextDue, QDate(2026, 5, 31));
    EXPECT_EQ(payoff.tcLastPNo, 2.01_pmnt);
    EXPECT_TRUE(payoff.can_post());
    EXPECT_EQ(older.office.lines().size(), 4U) << "nothing is written by a calculation";
}

// The two dates sit on either side of the limit: the 15th of the month after the due date is still
// late, the 16th already brings the penalty. Penalties are rounded per parcel and then added, so
// 1.80 twice gives 3.60, and with the late 0.72 the column shows 4.32. Rounding 5% of the summed
// 71.80 instead would give 3.59 and miss by a cent.
TEST_F(TwoParcels, PastTheDueDateLateThenPenaltyAndCalculatingAgainKeepsOnlyTheLastResult)
{
    struct Case {
        QDate paid;
        Group first;
    };
    // Late: interest 3.68 plus 1% of the instalment, 0.36; penalty: and 5% of principal and late interest,
    // (31.86 + 4.04) x 0.05 = 1.795, so 1.80 more.
    const std::vector<Case> cases{
        {QDate(2026, 4, 15), {2.00_pmnt, "Late Payment", 63.72_usd, 8.08_usd, 71.80_usd, 0.72_usd, 673.20_usd}},
        {QDate(2026, 4, 16), {2.00_pmnt, "Penalty Payment", 63.72_usd, 11.68_usd, 75.40_usd, 4.32_usd, 673.20_usd}},
    };
    // One object serves both dates on purpose: if calculate() added to the earlier groups instead
    // of replacing them, the second pass would find six groups instead of three.
    OlderPayoff payoff(older.office.session(), older.copy);
    for (const Case& each : cases) {
        payoff.calculate(each.paid);
        // April's instalment is then timely with interest, 3.37 on 336.60, and May's principal only: 35.54 less
        // 1% of 304.43 is 32.50, raised to the 304.43 left.
        EXPECT_EQ(groups(payoff), (std::vector<Group>{
                                      each.first,
                                      {2.01_pmnt, "Timely Payment", 64.34_usd, 6.74_usd, 71.08_usd, {}, 608.86_usd},
                                      {2.02_pmnt, pif(older, 1), 608.86_usd, {}, 608.86_usd, {}, {}, true},
                                  }));
    }
    EXPECT_EQ(older.office.lines().size(), 4U);
}

// The refund group moves money from interest to principal without any new payment: 3.37 principal
// and -3.37 interest total nothing, yet the balance drops from 304.43 to 301.06.
TEST(OlderPayoff, InterestPaidAheadComesBackAndAPayoffBeforeTheMonthIsPrincipalOnly)
{
    OlderOffice older({400_usd});
    older.pay(1, 31.54_usd, 4.00_usd, QDate(2026, 2, 27));
    older.pay(2, 31.86_usd, 3.68_usd, QDate(2026, 3, 2));
    // This is April's instalment, and its 3.37 is the interest that comes back in the payoff.
    older.pay(3, 32.17_usd, 3.37_usd, QDate(2026, 3, 5));
    older.nextDue(QDate(2026, 5, 31));
    OlderPayoff payoff(older.office.session(), older.copy);
    EXPECT_EQ(payoff.the_prin_due, 304.43_usd);
    // A contract with a single parcel is named by that parcel's number even though no index was
    // passed.
    EXPECT_EQ(payoff.parcel_name, older.copy.temp_prop[0].parcel_no);

    payoff.calculate(QDate(2026, 3, 10));
    // March's instalment is the next to fall due, so only April's interest, 3.37, was paid ahead. May's principal
    // (35.54 less 1% of 301.06) is raised to all that is left.
    EXPECT_EQ(groups(payoff), (std::vector<Group>{
                                  {4.00_pmnt, "Refnd Paid Ahead Int", 3.37_usd, -3.37_usd, {}, {}, 301.06_usd},
                                  {4.01_pmnt, pif(older), 301.06_usd, {}, 301.06_usd, {}, {}, true},
                              }));
    EXPECT_EQ(payoff.tcBalDue, Money());
}

TEST(OlderPayoff, AfterTheFinalDueDatePenaltyGroupsThenTheMonthsBeyondTheTerm)
{
    // Three instalments of 136.01: 4.00 and 132.01, 2.68 and 133.33, 1.35 and 134.66, the last due 04/30/2026.
    OlderOffice older({400_usd}, 3);
    // Leaves 267.99 owed. That amount matters twice: it is what the two remaining instalments
    // cover exactly, 133.33 + 134.66, and the base for the interest beyond the term.
    older.pay(1, 132.01_usd, 4.00_usd, QDate(2026, 2, 27));
    older.nextDue(QDate(2026, 3, 31));
    OlderPayoff payoff(older.office.session(), older.copy);
    // 06/20 is in the second month after the final due date of 04/30, and the begun month counts
    // in full, hence "2 Mon".
    payoff.calculate(QDate(2026, 6, 20));
    // March: interest 2.68, late 2.68 + 1.36, penalty 4.04 + 5% of (133.33 + 4.04) = 4.04 + 6.87.
    // April: interest 1.35, late 1.35 + 1.36, penalty 2.71 + 5% of (134.66 + 2.71) = 2.71 + 6.87.
    // Two months past April at 1% on the 267.99 owed before the payoff: 5.36.
    EXPECT_EQ(groups(payoff),
              (std::vector<Group>{
                  {2.00_pmnt, "Penalty Payment", 133.33_usd, 10.91_usd, 144.24_usd, 8.23_usd, 134.66_usd},
                  {2.01_pmnt, pif(older), 134.66_usd, 9.58_usd, 144.24_usd, 8.23_usd, {}, true},
                  {2.02_pmnt, "2 Mon Beyond Term", {}, 5.36_usd, 5.36_usd, {}, {}, true},
              }));
    // Two penalty groups of 144.24 and 5.36 for the months beyond the term.
    EXPECT_EQ(payoff.payoffAmount(), 293.84_usd);
    // The months beyond the term form a group of their own after the one that clears the
    // principal, so the last number is one hundredth past the PIF group.
    EXPECT_EQ(payoff.tcLastPNo, 2.02_pmnt);
}

TEST(OlderPayoff, PrincipalLeftAfterTheFinalInstalmentIsPaidByAnIrregularGroupCutToWhatIsDue)
{
    // The first instalment paid only 100.00 of its principal, so 300.00 is due and the schedule leaves some over.
    OlderOffice older({400_usd}, 3);
    // Short of the scheduled 132.01 by 32.01. The shortfall grows to 32.65 by the end of the term,
    // because each later instalment then carries more interest and less principal than planned.
    older.pay(1, 100_usd, 4.00_usd, QDate(2026, 2, 27));
    older.nextDue(QDate(2026, 3, 31));
    OlderPayoff payoff(older.office.session(), older.copy);
    payoff.calculate(QDate(2026, 6, 20));
    // March: 1% of 300.00 is 3.00, principal 133.01, penalty interest 3.00 + 1.36 + 6.87. April: 1% of 166.99 is
    // 1.67, principal 134.34, penalty interest 1.67 + 1.36 + 6.87. Then the final instalment again, principal only:
    // 136.01 less 1% of 32.65, cut to the 32.65 still due. Two months beyond at 1% of 300.00.
    EXPECT_EQ(groups(payoff),
              (std::vector<Group>{
                  {2.00_pmnt, "Penalty Payment", 133.01_usd, 11.23_usd, 144.24_usd, 8.23_usd, 166.99_usd},
                  {2.01_pmnt, "Penalty Payment", 134.34_usd, 9.90_usd, 144.24_usd, 8.23_usd, 32.65_usd},
                  {2.02_pmnt, pif(older), 32.65_usd, {}, 32.65_usd, {}, {}, true},
                  {2.03_pmnt, "2 Mon Beyond Term", {}, 6.00_usd, 6.00_usd, {}, {}, true},
              }));
    // 144.24 twice, then 32.65 of leftover principal and 6.00 for the two months beyond the term.
    EXPECT_EQ(payoff.payoffAmount(), 327.13_usd);
}

// All of these are thrown by the constructor, before any date is known. Several arrangements
// change the copy in hand without saving it, so the checks must read that copy and not the stored
// contract; the last one empties the stored history instead.
TEST(OlderPayoff, PreparationRefusals)
{
    struct Case {
        std::string name;
        std::function<void(OlderOffice&)> arrange;
        // Index into temp_prop of the single parcel to pay off; empty means the whole contract.
        std::optional<size_t> parcel;
        QString message;
    };
    const std::vector<Case> cases{
        {"not executed",
         [](OlderOffice& o) { o.copy.temp_con.execution_ = QDate(); },
         {},
         "You must enter an execution date to execute this contract before continuing"},
        {"no parcel number", [](OlderOffice& o) { o.copy.temp_prop[1].parcel_no.clear(); }, 1,
         "Please highlight a record with a valid parcel number"},
        {"all paid",
         [](OlderOffice& o) {
             o.office.markPaid(o.copy, 0);
             o.office.markPaid(o.copy, 1);
         },
         {},
         "No unpaids found"},
        {"parcel paid", [](OlderOffice& o) { o.office.markPaid(o.copy, 1); }, 1, "No unpaids found"},
        {"unsettled reversal",
         [](OlderOffice& o) {
             // An NSF on the down payment, number 0, is filed as 0.70. It blocks a payoff of one
             // parcel; the same reversal on a whole contract is accepted and the down payment is
             // staged again, as a later test shows.
             newmakepay(o.office.session(), o.copy, o.ledger,
                        {.the_pay_num = 0.70_pmnt, .the_pay_com = "NSF ", .the_date_paid = QDate(2026, 1, 20)});
         },
         0, "You must either satisfy the NSF through standard payment entry or payoff entire contract."},
        {"no schedule",
         [](OlderOffice& o) { o.copy.temp_con.num_p = 0; },
         {},
         "Payments have not yet been calculated for this parcel"},
        {"no payment",
         [](OlderOffice& o) { o.office.db().remove(tables::payhist, {}); },
         {},
         "I found no payments made on this contract, not even the down payment."},
    };
    for (const Case& each : cases) {
        // Each arrangement alters the copy or the database, so every case needs an office of its
        // own.
        OlderOffice older({400_usd, 400_usd});
        each.arrange(older);
        try {
            // Must throw here. If it returns, the next line records a failure naming the case
            // instead of letting it pass silently.
            OlderPayoff payoff(older.office.session(), older.copy, each.parcel);
            ADD_FAILURE() << each.name << " was not refused";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.text(), each.message) << each.name;
        }
    }
}

// Both cases get through the constructor and stop in calculate(), which sits alone in the try
// block; a refusal during preparation would escape and fail the test.
TEST(OlderPayoff, AStopLeavesNothingStagedAndACalculationWithoutProgressEndsInsteadOfLooping)
{
    struct Case {
        std::string name;
        Money balance; ///< of the parcel, which a contract with an offset owes
        QString message;
    };
    // 1% a month of 100,000.00 is far more than the 35.54 instalment: each group would pay less than nothing, and
    // the principal to cover would only grow.
    const std::vector<Case> cases{
        {"no progress", 100000_usd, "The payoff calculation makes no progress: payment 2.00 would pay no principal"},
        {"nothing due", Money(), "The payoff has not been calculated correctly."},
    };
    for (const Case& each : cases) {
        OlderOffice older({400_usd});
        older.pay(1, 31.54_usd, 4.00_usd, QDate(2026, 2, 27));
        // With the offset set, the payoff takes the parcel's balance_du as what is owed, so the
        // test can choose a balance that the posted payments would not lead to.
        older.copy.temp_con.offset = 1;
        older.copy.temp_prop[0].balance_du = each.balance;
        older.copy.save(older.office.db(), {.contract = true, .parcels = true});
        OlderPayoff payoff(older.office.session(), older.copy);
        try {
            payoff.calculate(QDate(2026, 3, 20));
            ADD_FAILURE() << each.name << " did not stop";
        } catch (const Refusal& refusal) {
            // A prefix is enough, as the message may go on with details that are not the point
            // here.
            EXPECT_TRUE(refusal.text().startsWith(each.message)) << refusal.text().toStdString();
        }
        // A calculation that stops halfway must not leave its first groups behind, or they could
        // be posted as if they were a complete payoff.
        EXPECT_TRUE(payoff.temp_pay().empty()) << each.name;
        EXPECT_FALSE(payoff.can_post()) << each.name;
        EXPECT_THROW(payoff.post(), Refusal);
        // One line each for the down payment and instalment 1 of the single parcel, so neither the
        // stop nor the refused post wrote anything.
        EXPECT_EQ(older.office.lines().size(), 2U);
    }
}

TEST(OlderPayoff, AQuarterlyScheduleThatWouldTakeTheSameInstalmentOverAndOverStops)
{
    // Instalments fall due every third month end, so the month after a group has none, and the calculation falls
    // back on the month of the last payment again and again.
    OlderOffice older({400_usd}, 4);
    // Set in the copy and saved before the payment is posted, so the copy in hand and the stored
    // contract agree on the frequency.
    older.copy.temp_con.pay_freq = "Quarterly";
    older.copy.save(older.office.db(), {.contract = true});
    older.pay(1, 94.06_usd, 12.00_usd, QDate(2026, 2, 27));
    older.nextDue(QDate(2026, 5, 31));
    OlderPayoff payoff(older.office.session(), older.copy);
    try {
        payoff.calculate(QDate(2026, 7, 20));
        ADD_FAILURE() << "did not stop";
    } catch (const Refusal& refusal) {
        // Tells this stop from the one for an instalment that pays no principal, which begins with
        // the same words.
        EXPECT_TRUE(refusal.text().startsWith("The payoff calculation makes no progress: the installment due"))
            << refusal.text().toStdString();
    }
    EXPECT_TRUE(payoff.temp_pay().empty());
}

TEST(OlderPayoff, AReversedDownPaymentIsPaidAgainFirstOrTheCalculationStops)
{
    OlderOffice older({400_usd});
    // The reversal is the last entry in the history, so the payoff has to restore the down payment
    // before it can go on to instalment 1.
    newmakepay(older.office.session(), older.copy, older.ledger,
               {.the_pay_num = 0.70_pmnt, .the_pay_com = "NSF ", .the_date_paid = QDate(2026, 1, 20)});
    OlderPayoff payoff(older.office.session(), older.copy);
    payoff.calculate(QDate(2026, 3, 20));
    const PaymentSummary staged = payoff.temp_again();
    // Stops the test before the indexing below could run past the end.
    ASSERT_GE(staged.size(), 2U);
    EXPECT_EQ(staged[0].pmnt, 0.80_pmnt);
    EXPECT_EQ(staged[0].cash_rcpt_, "Down Payment");
    EXPECT_EQ(staged[0].rcpt_dt, QDate(2026, 3, 10)) << "dated today";
    EXPECT_EQ(staged[1].pmnt, 1.70_pmnt) << "the decimals of the last number carry over";

    // Takes away the down payment itself and keeps its reversal at 0.70. Preparation still
    // succeeds, since the history is not empty, and calculate() is what refuses.
    older.office.db().remove(tables::payhist, {"pmnt = 0"});
    OlderPayoff withoutDown(older.office.session(), older.copy);
    EXPECT_THROW(
        {
            try {
                // The inner catch looks at the title and throws again, so that EXPECT_THROW can
                // still see the refusal; swallowing it would make the outer check fail.
                withoutDown.calculate(QDate(2026, 3, 20));
            } catch (const Refusal& refusal) {
                EXPECT_EQ(refusal.title(), "Unable to continue");
                throw;
            }
        },
        Refusal);
}

TEST_F(TwoParcels, OneParcelPaidOffThroughTheScreenLeavesTheContractOpenWithTheRestDue)
{
    // The chained steps are a script that is queued here and carried out when run() is called
    // further down, so the lambdas see the state of that later moment.
    ScreenDriver driver;
    // Marks the copy as having unsaved changes, which brings up the question answered with "No" as
    // the first step.
    older.copy.con_saved = false;
    const QString pdf = older.office.folder() + "/transmittal.pdf";
    const QString report = older.office.folder() + "/payoff.pdf";
    driver.answer("No", "Would you like to save your changes?")
        .on("cpayoff")
        .then([&] {
            // There is nothing to post until a calculation has been made.
            EXPECT_FALSE(driver.find<QPushButton>("Post Payoff")->isEnabled());
            EXPECT_EQ(driver.find<QLineEdit>("Total Principle Amount Due")->text(), "368.46");
        })
        .type("the_date_paid", "04/20/2026")
        .click("Calculate Payoff")
        .on("cpayoff")
        .then([&] { EXPECT_EQ(driver.rows("temp_again"), 3); })
        .type("the_date_paid", "03/20/2026")
        .click("Calculate Payoff")
        .on("cpayoff")
        .then([&] {
            // The first date falls after the 15th of April and gives three rows: penalty, timely
            // and paid in full.
            EXPECT_EQ(driver.rows("temp_again"), 2) << "only the second calculation stays";
            EXPECT_EQ(driver.cell("temp_again", 0, 1), "Timely Payment");
            EXPECT_EQ(driver.cell("temp_again", 0, 5), "35.54");
            EXPECT_EQ(driver.cell("temp_again", 1, 3), "336.60");
            // For the one parcel, 35.54 + 336.60.
            EXPECT_EQ(driver.find<QLabel>("payoff_amount")->text(), "Payoff Amount: $372.14");
            EXPECT_EQ(driver.find<QLineEdit>("Next Payment Due on")->text(), "05/31/2026");
        })
        .click("Print Payoff Report")
        .on("preview")
        .then([&] { driver.outside().willPrintTo(report); })
        .click("Print")
        .on("preview")
        .click("Close")
        .on("cpayoff")
        .click("Post Payoff")
        .on("preview")
        .then([&] { driver.outside().willPrintTo(pdf); })
        .click("Print")
        .on("preview")
        .click("Close");
    // The last argument picks the first parcel; the whole-contract test leaves it out.
    driver.run([&] { runOlderPayoff(Desk{older.office.session(), driver.window()}, older.copy, 0); });
    const QString reported = pdfPages(report).join('\n');
    EXPECT_TRUE(reported.contains("Payoff Report")) << reported.toStdString();
    EXPECT_TRUE(reported.contains("372.14")) << "the payoff amount";
    EXPECT_TRUE(reported.contains("PIF-" + older.copy.temp_prop[0].parcel_no));
    const QString transmitted = pdfPages(pdf).join('\n');
    EXPECT_TRUE(transmitted.contains("Payoff Transmittal Report"));
    EXPECT_TRUE(transmitted.contains("336.60")) << transmitted.toStdString();

    const auto lines = older.office.lines();
    // The 4 lines from the fixture plus one for each of the two groups, so indexes 4 and 5 are the
    // payoff.
    ASSERT_EQ(lines.size(), 6U);
    const QString parcel = older.copy.temp_prop[0].parcel_no;
    EXPECT_EQ(lines[4].parcel_no, parcel);
    EXPECT_EQ(lines[4].pmnt, 2.00_pmnt);
    EXPECT_EQ(lines[5].pmnt, 2.01_pmnt);
    EXPECT_EQ(lines[5].prin_rcvd, 336.60_usd);
    EXPECT_EQ(lines[5].cash_rcpt_, "PIF-" + parcel);
    EXPECT_TRUE(lines[5].paid_in_fu);
    EXPECT_EQ(lines[5].cash, Money());

    const auto parcels = older.office.db().all(tables::prop_det);
    EXPECT_TRUE(parcels[0].paid_in_fu);
    EXPECT_EQ(parcels[0].balance_du, Money());
    EXPECT_EQ(parcels[0].last_p_no, 2.01_pmnt);
    EXPECT_EQ(parcels[0].last_p_dat, QDate(2026, 3, 20));
    EXPECT_FALSE(parcels[1].paid_in_fu);
    // Paying off one parcel lowers the contract's balance but leaves its due date, last payment
    // number and open state as they were, because the other parcel goes on paying.
    const Contract contract = *older.office.db().first(tables::contract);
    // What the other parcel still owes: 736.92 less the 368.46 paid off.
    EXPECT_EQ(contract.balance_du, 368.46_usd);
    EXPECT_FALSE(contract.paid_in_fu);
    EXPECT_EQ(contract.next_due_d, QDate(2026, 3, 31));
    EXPECT_EQ(contract.last_p_no, PaymentNumber());
    // Printed in the order of the steps: the payoff report before posting, the transmittal after
    // it.
    ASSERT_EQ(driver.outside().printed.size(), 2U);
    EXPECT_EQ(driver.outside().printed[1].title, "Payoff Transmittal Report");
}

// First leaves the screen after a calculation, which must write nothing, then posts the same
// payoff without a screen.
TEST_F(TwoParcels, TheWholeContractPostedPaysItInFullAndTheWayBackPostsNothing)
{
    {
        ScreenDriver driver;
        driver.on("cpayoff")
            .type("the_date_paid", "03/20/2026")
            .click("Calculate Payoff")
            .on("cpayoff")
            .click("Return to\nContract Screen");
        driver.run([&] { runOlderPayoff(Desk{older.office.session(), driver.window()}, older.copy); });
        EXPECT_EQ(older.office.lines().size(), 4U);
        EXPECT_FALSE(older.office.db().first(tables::contract)->paid_in_fu);
    }
    OlderPayoff payoff(older.office.session(), older.copy);
    payoff.calculate(QDate(2026, 3, 20));
    payoff.post();
    // Two groups over two parcels add four lines to the four already there.
    EXPECT_EQ(older.office.lines().size(), 8U);
    const Contract contract = *older.office.db().first(tables::contract);
    EXPECT_TRUE(contract.paid_in_fu);
    EXPECT_EQ(contract.balance_du, Money());
    // Unlike the payoff of a single parcel, this one moves the contract's own due date, last
    // payment date and last number to those of the payoff.
    EXPECT_EQ(contract.next_due_d, QDate(2026, 5, 31));
    EXPECT_EQ(contract.last_p_dat, QDate(2026, 3, 20));
    EXPECT_EQ(contract.last_p_no, 2.01_pmnt);
    for (const Parcel& parcel : older.office.db().all(tables::prop_det))
        EXPECT_TRUE(parcel.paid_in_fu) << parcel.parcel_no.toStdString();
    EXPECT_EQ(payoff.makepay().back().pmnt, 2.01_pmnt) << "the transmittal shows the posted payoff";
}

TEST_F(TwoParcels, APostingOverAHistoryChangedElsewhereWritesNothing)
{
    // Prepared and calculated before the other posting, so what is staged rests on the history as
    // it was at this point.
    OlderPayoff payoff(older.office.session(), older.copy);
    payoff.calculate(QDate(2026, 3, 20));
    // Another workstation posts meanwhile.
    WorkingCopy elsewhere = *WorkingCopy::load(older.office.db(), "1001");
    Ledger ledger = Ledger::load(older.office.db(), elsewhere);
    // Uses 2.00, the very number the staged payoff gives its first group, so posting both would
    // put two different payments under one number.
    newmakepay(older.office.session(), elsewhere, ledger,
               {.the_pay_num = 2.00_pmnt,
                .the_pay_com = "Timely Payment",
                .the_principle = 10_usd,
                .the_date_paid = QDate(2026, 3, 1),
                .the_check = 10_usd});
    EXPECT_THROW(payoff.post(), HistoryChanged);
    EXPECT_FALSE(payoff.can_post()) << "what was staged came from a history that is gone";
    // The 4 starting lines and the 2 from the other workstation; not even the first staged group
    // got in.
    EXPECT_EQ(older.office.lines().size(), 6U);
    EXPECT_FALSE(older.office.db().first(tables::contract)->paid_in_fu);
    EXPECT_FALSE(older.office.db().all(tables::prop_det)[0].paid_in_fu);
}

} // namespace
} // namespace velkor::testing
