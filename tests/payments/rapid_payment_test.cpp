/*
 * Drives payment entry end to end: a Counter supplies a county profile, switches and a database,
 * open() returns a RapidPayment for a paid date, and the checks compare its proposal, its tender
 * and the lines it stores with figures worked out to the cent. The entry carries state from step
 * to step: changing the date or the other amount recomputes next() and the tender, and post()
 * writes the lines and moves on to the following instalment, so the order of calls within a test
 * matters. Larger amounts go through a MultiplePayment plan, which takes the tender before the
 * entry posts it. Other tests call the posting split and the plan directly, without a database, to
 * pin their arithmetic.
 */
#include "payments/counter.h"

#include "support/sound_ledger.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

// One row of the opening table: the first four fields are the input, the rest is what the entry
// must show. All of it is plain data, so a new profile or switch setting needs only another row.
struct ProposalCase {
    const char* county;
    // Both switches widen the choice of buttons without altering the proposal. Fenmark one day
    // late offers only the late button with both at N, but all three with this one at Y.
    const char* switch02;
    // At Y this can offer a kind that is not due yet: Fenmark on the due date itself goes from
    // timely alone to timely and late.
    const char* switch04;
    int daysAfterDue; ///< the interest date (Carrowdale: today) against the first due date
    PaymentKind proposed;
    KindButtons buttons;
    // Defaults to true so that only rows for profiles that hide the penalty row spell it out. Each
    // row that sets it to false also expects the penalty button to be off.
    bool penaltyRow = true;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ProposalCase. A failing row is then reported by its inputs rather than as raw bytes.
void PrintTo(const ProposalCase& c, std::ostream* out)
{
    *out << c.county << " switch02=" << c.switch02 << " switch04=" << c.switch04 << " +" << c.daysAfterDue;
}

class KindProposal : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(KindProposal, AtOpeningFollowsTheProfileAndSwitches)
{
    const ProposalCase& c = GetParam();
    // The offsets in the table count from this date, so it must equal the first due date of the
    // fixture's schedule. The assertion below stops a row at once if the two drift apart.
    const QDate due(2026, 2, 28);
    Counter counter(c.county, {{"switch02", c.switch02}, {"switch04", c.switch04}}, due.addDays(c.daysAfterDue));
    ASSERT_EQ(counter.first().due_date, due);
    const QDate penaltyDate = counter.first().pen_date;
    // Separates the two dates that could decide the kind. Carrowdale is opened with a paid date of
    // 01/29, 30 days before the due date, while its today is the due date plus the offset; offset
    // 16 makes today 03/16 and must still propose late. For the others the paid date decides, and
    // 998 and 999 are resolved against the schedule's own penalty date instead of being counted as
    // days.
    const QDate paid = QString(c.county).contains("CARROWDALE") ? due.addDays(-30) // it proposes from today
                       : c.daysAfterDue == 999                  ? penaltyDate.addDays(1)
                       : c.daysAfterDue == 998                  ? penaltyDate
                                                                : due.addDays(c.daysAfterDue);
    RapidPayment entry = counter.open(paid);
    EXPECT_EQ(entry.proposed(), c.proposed);
    EXPECT_EQ(entry.the_pay_com, commentOf(c.proposed));
    // The three flags are compared as one value, so the message prints them separately to show
    // which button differs.
    EXPECT_EQ(entry.buttons(), c.buttons) << "timely " << entry.buttons().timely << " late " << entry.buttons().late
                                          << " penalty " << entry.buttons().penalty;
    EXPECT_EQ(entry.penaltyRowShown(), c.penaltyRow);
}

// 999: the day after the penalty date; 998: the penalty date itself.
INSTANTIATE_TEST_SUITE_P(
    EveryProfile, KindProposal,
    ::testing::Values(ProposalCase{"LARKMOOR COUNTY", "N", "N", 0, PaymentKind::Timely, {true, true, true}},
                      ProposalCase{"LARKMOOR COUNTY", "N", "N", 1, PaymentKind::Late, {false, true, true}},
                      ProposalCase{"LARKMOOR COUNTY", "N", "N", 998, PaymentKind::Late, {false, true, true}},
                      ProposalCase{"LARKMOOR COUNTY", "N", "N", 999, PaymentKind::Penalty, {false, true, true}},
                      ProposalCase{"LARKMOOR COUNTY", "N", "Y", 999, PaymentKind::Penalty, {true, true, true}},
                      ProposalCase{"VILLAGE OF NARROWBY", "Y", "N", 1, PaymentKind::Late, {true, true, true}},
                      ProposalCase{"FENMARK COUNTY", "N", "N", 0, PaymentKind::Timely, {true, false, false}},
                      ProposalCase{"FENMARK COUNTY", "N", "N", 1, PaymentKind::Late, {false, true, false}},
                      ProposalCase{"FENMARK COUNTY", "N", "N", 999, PaymentKind::Penalty, {false, false, true}},
                      ProposalCase{"FENMARK COUNTY", "N", "Y", 0, PaymentKind::Timely, {true, true, false}},
                      ProposalCase{"FENMARK COUNTY", "Y", "N", 1, PaymentKind::Late, {true, true, true}},
                      ProposalCase{"CARROWDALE COUNTY", "N", "N", 15, PaymentKind::Timely, {true, false, false}, false},
                      ProposalCase{"CARROWDALE COUNTY", "N", "N", 16, PaymentKind::Late, {false, true, false}, false},
                      ProposalCase{"CARROWDALE COUNTY", "N", "Y", 16, PaymentKind::Late, {false, true, false}, false},
                      ProposalCase{"CARROWDALE COUNTY", "Y", "N", 0, PaymentKind::Timely, {true, true, false}, false},
                      ProposalCase{"KESTROW COUNTY", "N", "N", 15, PaymentKind::Timely, {true, true, false}, false},
                      ProposalCase{"KESTROW COUNTY", "N", "N", 16, PaymentKind::Late, {true, true, false}, false},
                      ProposalCase{"WENDMERE COUNTY", "N", "Y", 0, PaymentKind::Timely, {true, true, false}, false}));

// Changing the date follows another boundary than opening does. In the opening table Larkmoor
// still proposes late on the penalty date itself, whereas moving an open entry onto that date
// proposes the penalty and leaves only its button on.
TEST(KindProposalAfterADateChange, TakesThePenaltyDateItselfAndCarrowdaleItsFifteenDays)
{
    Counter plain;
    const ScheduleRow due = plain.first();
    RapidPayment entry = plain.open(due.due_date);
    EXPECT_FALSE(entry.changeInterestDate(due.pen_date));
    EXPECT_EQ(entry.proposed(), PaymentKind::Penalty);
    EXPECT_EQ(entry.buttons(), (KindButtons{false, false, true}));
    // The new date is written through to the session, not just to the entry, so it outlives this
    // payment.
    EXPECT_EQ(plain.office.session().date_paid_var, due.pen_date) << "the main menu keeps the date";
    EXPECT_FALSE(entry.changeInterestDate(due.due_date.addDays(1)));
    EXPECT_EQ(entry.proposed(), PaymentKind::Late);
    EXPECT_EQ(entry.the_check, entry.next().late_payment) << "the tender follows the kind";

    Counter carrowdale("CARROWDALE COUNTY");
    RapidPayment there = carrowdale.open(QDate(2026, 3, 10));
    // The due date read from the first counter serves here too, because both schedules start on
    // 02/28. Fifteen days later is 03/15, the last timely day; the sixteenth, 03/16, turns the
    // proposal and the tender to the late amount.
    EXPECT_FALSE(there.changeInterestDate(due.due_date.addDays(15)));
    EXPECT_EQ(there.proposed(), PaymentKind::Timely);
    EXPECT_EQ(there.the_check, there.next().timely_payment);
    EXPECT_EQ(there.the_oth_pay, there.next().timely_payment);
    (void)there.changeInterestDate(due.due_date.addDays(16));
    EXPECT_EQ(there.proposed(), PaymentKind::Late);
    EXPECT_EQ(there.the_check, there.next().late_payment);
}

// Follows one entry through two postings, so the second half depends on the balance, number and
// tender that the first one left behind.
TEST(InstalmentPosting, StoresEachKindToTheCentAndRecomputesForTheNext)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    EXPECT_EQ(entry.the_pay_num, PaymentNumber(1));
    EXPECT_EQ(entry.next().timely_payment, 106.62_usd);
    entry.the_paid_by = "Owner";
    entry.the_check_number = "1402";
    entry.post(PaymentKind::Timely);

    // A posting is stored as three lines with equal shares. The 94.62 of principal becomes 3 x
    // 31.54, the 12.00 of interest 3 x 4.00, and the new balance of 1,105.38 becomes 3 x 368.46.
    auto lines = counter.linesOf(1);
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(31.54_usd, 31.54_usd, 31.54_usd));
    EXPECT_THAT(column(lines, &PaymentLine::int_rcvd), ElementsAre(4_usd, 4_usd, 4_usd));
    EXPECT_THAT(column(lines, &PaymentLine::check), ElementsAre(35.54_usd, 35.54_usd, 35.54_usd));
    EXPECT_THAT(column(lines, &PaymentLine::balance_du), ElementsAre(368.46_usd, 368.46_usd, 368.46_usd));
    EXPECT_THAT(column(lines, &PaymentLine::cash_rcpt_),
                ElementsAre("Timely Payment", "Timely Payment", "Timely Payment"));
    EXPECT_THAT(column(lines, &PaymentLine::check_num), ElementsAre("1402", "1402", "1402"));
    // Posting advances the entry in place: number, figures and tender already belong to instalment
    // 2, but no button is on until changeInterestDate() has run again.
    EXPECT_EQ(entry.the_pay_num, PaymentNumber(2));
    EXPECT_EQ(entry.buttons(), (KindButtons{false, false, false})) << "the next waits for a new interest date";
    // The next instalment's own figures: 11.05 interest on 1,105.38, and 95.57 principal.
    EXPECT_EQ(entry.next().timely_interest, 11.05_usd);
    EXPECT_EQ(entry.next().principle_timely, 95.57_usd);
    EXPECT_EQ(entry.the_check, 106.62_usd);

    // A late payment books the late charge as penalty, and leaves "Timely Payment" as the next comment.
    (void)entry.changeInterestDate(QDate(2026, 3, 31).addDays(3));
    ASSERT_EQ(entry.proposed(), PaymentKind::Late);
    // Both amounts must be read before post(), which replaces next() with the figures of the
    // instalment after this one.
    const Money charge = entry.next().late_interest;
    const Money interest = entry.next().total_late_interest;
    entry.post(PaymentKind::Late);
    lines = counter.linesOf(2);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(sum(lines, &PaymentLine::penalty_la), charge);
    EXPECT_EQ(sum(lines, &PaymentLine::int_rcvd), interest);
    EXPECT_EQ(entry.the_pay_com, "Timely Payment");
    // The late charge and the interest leave the balance alone; only the two principal parts
    // reduce it, to 1,009.81.
    EXPECT_EQ(entry.makepay().back().sbal, 1200_usd - 94.62_usd - 95.57_usd);
}

// Two entries are opened on the same unpaid instalment, each with its own working copy of contract
// 1001, and the second one posts first. The first must notice that its history is out of date.
TEST(InstalmentPosting, PressedAgainAfterAnotherWorkstationPostedItTakesTheNextNumberAndItsFigures)
{
    Counter counter;
    RapidPayment mine = counter.open(QDate(2026, 2, 20));
    WorkingCopy elsewhere = *WorkingCopy::load(counter.office.db(), "1001");
    RapidPayment theirs(counter.office.session(), elsewhere, preparePayment(counter.office.session(), elsewhere));
    theirs.post(PaymentKind::Timely);

    // The stale entry throws before it writes a line, and it also reloads: its number is already 2
    // when the exception arrives. The clerk can therefore press again, and that second press posts
    // instalment 2 with 95.57 and 11.05, not the old 94.62 and 12.00.
    EXPECT_THROW(mine.post(PaymentKind::Timely), HistoryChanged);
    EXPECT_EQ(counter.linesOf(1).size(), 3U);
    EXPECT_TRUE(counter.linesOf(2).empty());
    EXPECT_EQ(mine.the_pay_num, PaymentNumber(2));
    mine.post(PaymentKind::Timely);
    EXPECT_EQ(counter.linesOf(1).size(), 3U) << "the first instalment is not taken twice";
    const auto second = counter.linesOf(2);
    EXPECT_EQ(sum(second, &PaymentLine::prin_rcvd), 95.57_usd);
    EXPECT_EQ(sum(second, &PaymentLine::int_rcvd), 11.05_usd);
}

// Checks the split into principal, interest and penalty columns on its own, since the same
// computed payment is booked differently from county to county.
TEST(InstalmentPosting, FenmarkTakesTheChargeOutOfItsInterestColumnAndCarrowdaleBooksNoPenalty)
{
    // Round figures that keep the columns apart: the late total of 12.50 contains the charge of
    // 2.50, and the penalty total of 20.00 contains 5.00. Fields not named here keep their
    // defaults.
    const NextPayment next{.principle_late = 90_usd,
                           .total_late_interest = 12.50_usd,
                           .late_interest = 2.50_usd,
                           .principle_penalty = 90_usd,
                           .total_penalty_interest = 20_usd,
                           .penalty_interest = 5_usd};
    const auto posted = [&](const char* county, PaymentKind kind) {
        const InstalmentAmounts amounts = postedAmounts(next, kind, Profile(county));
        return std::tuple(amounts.principal, amounts.interest, amounts.penalty);
    };
    // Fenmark's columns do not overlap: 12.50 less 2.50 leaves 10.00 of interest, and 20.00 less
    // 5.00 leaves 15.00. Ashvane keeps the full 12.50 as interest and shows the 2.50 as penalty
    // besides, while Carrowdale keeps the 12.50 and shows no penalty.
    EXPECT_EQ(posted("FENMARK COUNTY", PaymentKind::Late), std::tuple(90_usd, 10_usd, 2.50_usd));
    EXPECT_EQ(posted("FENMARK COUNTY", PaymentKind::Penalty), std::tuple(90_usd, 15_usd, 5_usd));
    EXPECT_EQ(posted("CARROWDALE COUNTY", PaymentKind::Late), std::tuple(90_usd, 12.50_usd, 0_usd));
    EXPECT_EQ(posted("ASHVANE COUNTY", PaymentKind::Late), std::tuple(90_usd, 12.50_usd, 2.50_usd));
}

// The proposal made after a posting must respect the hidden penalty row just as the one at opening
// does. Otherwise the entry would propose a kind that has no button.
TEST(InstalmentPosting, AfterAnActionAHiddenPenaltyIsNeverProposed)
{
    Counter counter("KESTROW COUNTY", {{"switch02", "Y"}});
    const ScheduleRow due = counter.first();
    // Paid on 04/20: more than 15 days after instalment 2's due date of 03/31 as well.
    RapidPayment entry = counter.open(QDate(2026, 4, 20));
    ASSERT_EQ(entry.proposed(), PaymentKind::Late);
    entry.post(PaymentKind::Late);
    // The date stays at 04/20, which is 20 days past instalment 2's due date, so this instalment
    // is late from the start.
    EXPECT_EQ(entry.proposed(), PaymentKind::Late) << "the penalty row is hidden here";
    EXPECT_EQ(entry.buttons(), (KindButtons{true, true, false}));
}

TEST(InstalmentPosting, TheLastInstalmentMarksTheContractPaidInFullAndARefusalPostsNothing)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    (void)entry.changeOtherAmount(1200_usd + 12_usd);
    // Beyond any threshold: the whole balance and its interest as one timely payment.
    entry.post(PaymentKind::Timely);
    // Of the 1,212.00, 12.00 covers the interest and 1,200.00 the principal, which brings the
    // balance to exactly zero. That sets the paid mark in the working copy and in the stored
    // contract alike.
    EXPECT_EQ(entry.makepay().back().sbal, 0_usd);
    EXPECT_TRUE(counter.copy.temp_con.paid_in_fu);
    EXPECT_TRUE(counter.office.db().first(tables::contract)->paid_in_fu);

    // The entry works with this same session, so the new privileges apply to it at once. They are
    // set only after the first posting, which they would have refused as well.
    counter.office.session().privileges = {.lreadonly = true};
    const PaymentNumber before = entry.the_pay_num;
    EXPECT_THROW(entry.post(PaymentKind::Timely), Refusal);
    EXPECT_EQ(entry.the_pay_num, before) << "nothing posted, the number does not advance";
    // The count covers the whole office: three lines that were there before, plus the three of the
    // single posting.
    EXPECT_EQ(counter.office.lines().size(), 6U);
}

TEST(PaymentSetUp, CallsTheScheduleUsedUpOnceItsLastInstalmentIsPaidWithPrincipalStillDue)
{
    Counter counter;
    for (int instalment = 1; instalment <= 12; ++instalment) {
        // Asked before each posting, the twelfth included: the schedule counts as used up only
        // once its last instalment is paid, not when that instalment is next.
        EXPECT_FALSE(preparePayment(counter.office.session(), counter.copy).scheduleUsedUp()) << instalment;
        // A new entry is opened in each round on the copy that the last posting updated, one month
        // later each time.
        RapidPayment entry = counter.open(QDate(2026, 2, 20).addMonths(instalment - 1));
        (void)entry.changeOtherAmount(50_usd);
        entry.post(PaymentKind::Timely);
    }
    // A set-up describes the moment it is prepared, so it is prepared again after the last
    // posting.
    const PaymentSetUp setUp = preparePayment(counter.office.session(), counter.copy);
    EXPECT_EQ(setUp.last_pay_num, PaymentNumber(12));
    EXPECT_TRUE(setUp.the_prin_due.isPositive());
    EXPECT_TRUE(setUp.scheduleUsedUp());
}

TEST(OtherAmount, GoesToPrincipalAndBalancesTheTender)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    EXPECT_FALSE(entry.changeOtherAmount(150_usd));
    // The interest of 12.00 is taken first and the remaining 138.00 goes to principal, 43.38 more
    // than scheduled.
    EXPECT_EQ(entry.next().principle_timely, 94.62_usd + 43.38_usd);
    EXPECT_EQ(entry.next().timely_interest, 12_usd);
    EXPECT_EQ(entry.next().timely_payment, 150_usd);
    EXPECT_EQ(entry.the_check, 150_usd);

    // Assigning a tender field moves nothing by itself; the leave call does. Leaving the check
    // puts the missing 50.00 into cash, and leaving the cash puts the 20.00 still open onto the
    // card.
    entry.the_check = 100_usd;
    entry.leaveCheck();
    EXPECT_EQ(entry.the_cash, 50_usd);
    entry.the_cash = 30_usd;
    entry.leaveCash();
    EXPECT_EQ(entry.the_card, 20_usd);
    EXPECT_TRUE(entry.tenderAddsUp());
    // No call follows this assignment, so nothing rebalances and the parts now come to 155.00
    // against 150.00.
    entry.the_card = 25_usd;
    EXPECT_FALSE(entry.tenderAddsUp());

    // Less than the interest makes a negative principal.
    EXPECT_FALSE(entry.changeOtherAmount(10_usd));
    EXPECT_EQ(entry.next().principle_timely, -2_usd);

    // A negative amount, or one beyond the box's seven digits, is refused and changes nothing.
    for (const Money wrong : {-0.01_usd, -150_usd, 10000000_usd}) {
        // The amount is checked before anything is recomputed, so both the accepted 10.00 and its
        // figures survive each refusal. The bounds are zero below and 9,999,999.99 above, the
        // latter still accepted.
        EXPECT_THROW((void)entry.changeOtherAmount(wrong), Refusal) << wrong.cents();
        EXPECT_EQ(entry.the_oth_pay, 10_usd);
        EXPECT_EQ(entry.next().principle_timely, -2_usd);
    }
    EXPECT_NO_THROW((void)entry.changeOtherAmount(9999999.99_usd));
}

// The tender is reset to a single check whenever it no longer adds up to the proposed amount, and
// a split that does add up is kept. Posting accepts only a tender that matches.
TEST(Tender, FollowsEveryNewProposalAndAPostingThatDoesNotAddUpIsRefused)
{
    Counter counter("FENMARK COUNTY"); // whose late payment carries the schedule's late charge
    const ScheduleRow due = counter.first();
    RapidPayment entry = counter.open(due.due_date);
    entry.the_check = 100_usd;
    entry.leaveCheck();
    ASSERT_EQ(entry.the_cash, 6.62_usd);
    // A day late proposes a late payment of another amount: the tender follows it.
    EXPECT_FALSE(entry.changeInterestDate(due.due_date.addDays(1)));
    ASSERT_EQ(entry.proposed(), PaymentKind::Late);
    ASSERT_EQ(entry.next().late_payment, 106.62_usd + 1.07_usd);
    // The old split of 100.00 and 6.62 no longer covers 107.69, so the whole new amount moves to
    // the check and the cash is cleared.
    EXPECT_EQ(std::tuple(entry.the_check, entry.the_cash, entry.the_card), std::tuple(107.69_usd, 0_usd, 0_usd));
    EXPECT_TRUE(entry.tenderAddsUp());
    // Back on the due date: a split that adds up to the proposal stands.
    (void)entry.changeInterestDate(due.due_date);
    // The first return to the due date has put 106.62 on the check again. This split adds up to
    // that amount, so choosing the same date once more must leave it alone.
    entry.the_check = 6.62_usd;
    entry.leaveCheck();
    (void)entry.changeInterestDate(due.due_date);
    EXPECT_EQ(std::tuple(entry.the_check, entry.the_cash), std::tuple(6.62_usd, 100_usd));

    // A card part does not come on top of an other amount.
    entry.the_card = 10_usd;
    EXPECT_FALSE(entry.changeOtherAmount(150_usd));
    EXPECT_EQ(std::tuple(entry.the_check, entry.the_cash, entry.the_card), std::tuple(150_usd, 0_usd, 0_usd));

    entry.the_card = 5_usd;
    // Caught by hand rather than with EXPECT_THROW because the title and text shown to the clerk
    // are checked too. ADD_FAILURE is reached only if the posting goes through.
    try {
        entry.post(PaymentKind::Timely);
        ADD_FAILURE() << "a tender of 155.00 posted for 150.00";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title(), "Does not add up");
        EXPECT_EQ(refusal.text(), "The amounts do not add up, please try again");
    }
    EXPECT_TRUE(counter.linesOf(1).empty());
    EXPECT_EQ(entry.the_pay_num, 1.00_pmnt);
    // Clearing the card restores 150.00 and the same entry can post, so the refusal left it
    // usable.
    entry.the_card = Money();
    entry.post(PaymentKind::Timely);
    EXPECT_EQ(sum(counter.linesOf(1), &PaymentLine::check), 150_usd);
    // After the posting the tender is the next proposal's, card and all.
    EXPECT_EQ(std::tuple(entry.the_check, entry.the_cash, entry.the_card),
              std::tuple(entry.next().timely_payment, 0_usd, 0_usd));
    EXPECT_TRUE(soundLedger(counter.office.db(), "1001"));
}

TEST(MultiplePayment, AnAmountBeyondTheLastInstalmentPaysTheContractOffAndTheRestIsNotPosted)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    // A true result means the amount is large enough for several instalments, which is what the
    // plan is then built from.
    ASSERT_TRUE(entry.changeOtherAmount(1500_usd));
    MultiplePayment plan = entry.multiplePayment();
    ASSERT_EQ(plan.plan().size(), 12U);
    EXPECT_EQ(plan.plan().back().sbal, Money()) << "never below nothing";
    // Spreads the tender over the planned rows, so it has to come before postPlan() receives them.
    plan.applyTender();
    entry.postPlan(plan.plan());

    const auto lines = counter.office.lines();
    Money taken;
    for (const PaymentLine& line : lines)
        taken += line.tot_rcvd;
    // What is stored equals what was planned, not the 1,500.00 received; the difference stays in
    // rest() and is told to the clerk in the notice.
    EXPECT_EQ(taken, plan.planned());
    EXPECT_EQ(plan.rest(), 1500_usd - plan.planned());
    EXPECT_THAT(leftOverNotice(plan).toStdString(), ::testing::HasSubstr(plan.rest().toString().toStdString()));
    EXPECT_EQ(entry.makepay().back().sbal, Money());
    EXPECT_TRUE(counter.office.db().first(tables::contract)->paid_in_fu);
    EXPECT_TRUE(soundLedger(counter.office.db(), "1001"));
}

TEST(OtherAmount, WithinTheOverLimitBooksTheExcessAsInterest)
{
    Counter counter("LARKMOOR COUNTY", {{"ovrlimit", 5_usd}});
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    (void)entry.changeOtherAmount(1203_usd);
    // The amount is 3.00 above the balance, within the limit of 5.00. The full 1,200.00 goes to
    // principal first and only those 3.00 are booked as interest, in place of the usual 12.00.
    EXPECT_EQ(entry.next().principle_timely, 1200_usd);
    EXPECT_EQ(entry.next().timely_interest, 3_usd);
    (void)entry.changeOtherAmount(1206_usd);
    // An excess of 6.00 passes the limit, so the usual order returns: 12.00 of interest first,
    // then 1,194.00 of principal.
    EXPECT_EQ(entry.next().principle_timely, 1206_usd - 12_usd) << "above the limit it is principal";
}

TEST(MultiplePayment, OffersAtTwoInstalmentsAndPostsThePlanWhole)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    // Instalments 1 and 2 with the first one's interest twice: 94.62 + 12.00 + 95.57 + 12.00.
    EXPECT_FALSE(entry.changeOtherAmount(214.18_usd));
    // The offer starts at exactly this cent. The test amount counts 12.00 of interest twice,
    // although the plan itself charges the second instalment 11.05.
    EXPECT_TRUE(entry.changeOtherAmount(214.19_usd));

    EXPECT_TRUE(entry.changeOtherAmount(250_usd));
    MultiplePayment plan = entry.multiplePayment();
    // Two instalments of 106.62 leave 36.76 of the 250.00, too little for a third row.
    ASSERT_EQ(plan.plan().size(), 2U);
    // The 36.76 that makes no third instalment goes onto the second one's principal; the balance runs down.
    EXPECT_EQ(plan.plan()[0].stot, 106.62_usd);
    EXPECT_EQ(plan.plan()[0].sbal, 1105.38_usd);
    EXPECT_EQ(plan.plan()[1].sprin, 95.57_usd + 36.76_usd);
    EXPECT_EQ(plan.plan()[1].sbal, 1105.38_usd - 95.57_usd - 36.76_usd);
    EXPECT_EQ(plan.plan()[1].cash_rcpt, "Timely Payment");
    plan.the_check = 200_usd;
    plan.leaveCheck();
    EXPECT_EQ(plan.the_cash, 50_usd);
    plan.applyTender();
    // The check is used up row by row: 106.62 settles the first, and the other 93.38 with the
    // 50.00 in cash makes up the second row's 143.38.
    EXPECT_EQ(plan.plan()[0].acheck, 106.62_usd);
    EXPECT_EQ(plan.plan()[1].acheck, 93.38_usd);
    EXPECT_EQ(plan.plan()[1].acash, 50_usd);

    entry.postPlan(plan.plan());
    const auto lines = counter.office.lines();
    // Three lines for each of the two instalments, besides the three that were there before.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(counter.linesOf(1).size(), 3U);
    EXPECT_EQ(counter.linesOf(2).front().rcpt_dt, plan.plan()[1].rcpt_dt);
    EXPECT_EQ(sum(lines, &PaymentLine::tot_rcvd), 250_usd);
    EXPECT_EQ(sum(lines, &PaymentLine::check) + sum(lines, &PaymentLine::cash), 250_usd);
    // The number moves past both posted instalments, and the other amount is cleared so that it
    // cannot carry over into the next payment.
    EXPECT_EQ(entry.the_pay_num, PaymentNumber(3));
    EXPECT_TRUE(entry.the_oth_pay.isZero());

    entry.postPlan({});
    EXPECT_EQ(counter.office.lines().size(), 9U) << "an empty plan posts nothing";
}

// Builds the plan from a hand-made schedule, so the balance can be set apart from what the
// instalments add up to.
TEST(MultiplePayment, PostsWhatTheInstalmentsTakeAndLeavesTheRestOver)
{
    // Two instalments left of 99.00 principal and 1.00 interest each.
    const Schedule amort{{.pay_num = 1,
                          .int_ = 1_usd,
                          .app_to_p = 99_usd,
                          .payment = 100_usd,
                          .due_date = QDate(2026, 2, 28),
                          .pen_date = QDate(2026, 3, 15)},
                         {.pay_num = 2,
                          .int_ = 1_usd,
                          .app_to_p = 99_usd,
                          .payment = 100_usd,
                          .due_date = QDate(2026, 3, 31),
                          .pen_date = QDate(2026, 4, 15)}};
    struct Case {
        const char* what;
        Money received;
        // Principal still owed, which may be less than the schedule's remaining principal and then
        // caps what the plan takes.
        Money balance;
        std::vector<Money> principal;
        Money finalBalance;
        Money rest;
    };
    for (const Case& c : {
             Case{"a rest short of the next instalment goes onto the last one",
                  150_usd,
                  198_usd,
                  {149_usd},
                  49_usd,
                  0_usd},
             Case{"beyond the last instalment nothing is posted", 230_usd, 198_usd, {99_usd, 99_usd}, 0_usd, 30_usd},
             // An earlier overpayment left 150.00 owed: the second instalment takes 51.00 of principal, no more.
             Case{"never principal beyond what is owed", 230_usd, 150_usd, {99_usd, 51_usd}, 0_usd, 78_usd},
             Case{"an amount that pays the balance off exactly", 200_usd, 198_usd, {99_usd, 99_usd}, 0_usd, 0_usd},
         }) {
        const MultiplePayment payment(
            amort, CommonSettings{.county = "LARKMOOR COUNTY"},
            {.the_oth_pay = c.received, .the_date_paid = QDate(2026, 2, 1), .balance = c.balance});
        // In the first case 100.00 pays instalment 1 and the remaining 50.00 joins its principal:
        // 99.00 + 50.00 = 149.00, leaving 49.00 of the 198.00. In the third, 100.00 and 52.00 are
        // taken, so 78.00 of the 230.00 stays over.
        EXPECT_EQ(column(payment.plan(), &PlannedPayment::sprin), c.principal) << c.what;
        // Has to precede back(), which is undefined on an empty vector.
        ASSERT_FALSE(payment.plan().empty()) << c.what;
        EXPECT_EQ(payment.plan().back().sbal, c.finalBalance) << c.what;
        EXPECT_EQ(payment.rest(), c.rest) << c.what;
        // No cent may vanish: whatever is not planned must turn up as the rest, and the notice is
        // empty exactly when that rest is zero.
        EXPECT_EQ(payment.planned() + payment.rest(), c.received) << c.what;
        EXPECT_EQ(leftOverNotice(payment).isEmpty(), c.rest.isZero()) << c.what;
    }
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(UnsettledNsf, IsToldAndUnmarkedForItsWholeFamily)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    entry.post(PaymentKind::Timely);
    Database& db = counter.office.db();
    // Marks the lines directly in the database. Payment numbers are stored in hundredths, so 100
    // selects instalment 1.
    db.set(tables::payhist, {"pmnt = 100", {}}, {{"n_s_f", true}});
    // Opened after the mark is set, so that the entry meets it while loading the history.
    RapidPayment bounced = counter.open(QDate(2026, 3, 20));
    EXPECT_TRUE(bounced.hasUnsettledNsf());
    EXPECT_EQ(bounced.notice(), "There is an unsettled NSF!");
    bounced.unmarkNsf(1);
    EXPECT_FALSE(bounced.hasUnsettledNsf());
    EXPECT_TRUE(bounced.notice().isEmpty());
    // Counts in the database as well, since the mark must be gone from every line of the
    // instalment and not just from the entry.
    EXPECT_EQ(db.count(tables::payhist, {"n_s_f = 1", {}}), 0);
    // The history was changed here, so the next posting goes ahead.
    bounced.post(bounced.proposed());
    EXPECT_EQ(counter.linesOf(2).size(), 3U);
}

// Typing a date only changes the entry; nextDueChanged() tells whether there is anything to store,
// and storeNextDue() writes it to the contract.
TEST(NextDueDate, IsStoredOnlyWhenTheClerkTypedAnother)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    EXPECT_FALSE(entry.nextDueChanged());
    entry.next_due = QDate(2026, 3, 15);
    ASSERT_TRUE(entry.nextDueChanged());
    entry.storeNextDue();
    EXPECT_EQ(counter.office.db().first(tables::contract)->next_due_d, QDate(2026, 3, 15));

    Counter fenmark("FENMARK COUNTY");
    RapidPayment there = fenmark.open(QDate(2026, 2, 20));
    there.next_due = QDate(2026, 3, 15);
    EXPECT_FALSE(there.nextDueChanged()) << "Fenmark's next due date cannot be changed here";
}

} // namespace
} // namespace velkor::testing
