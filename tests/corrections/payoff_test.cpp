/*
 * Checks the payoff rules without screens: how interest, penalties and late charges are counted in
 * each county, how the tender is kept equal to the amount, and what a payoff writes, prints and
 * leaves behind when it is reversed, deleted or refused. Paid holds a counter and a payment entry
 * with one instalment posted; a Payoff is made from that entry, calculated for a date and then
 * posted, after which the entry's own summary shows it. Changing the date cancels a calculation,
 * so tests set the date first, calculate next and post last.
 */
#include "corrections/bounced.h"
#include "corrections/payoff.h"
#include "payments/counter.h"
#include "print/document.h"
#include "support/pdf_text.h"

#include "support/sound_ledger.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The counter's contract: three parcels of 400.00, 12% over 12 monthly instalments of 106.62 due at each month's end
// from 02/28/2026, penalty dates on the 15th of the next month. Instalment 1 (94.62 principal, 12.00 interest) is paid
// on 02/20/2026, leaving 1,105.38, 368.46 on each parcel. A penalty setting of 0.50 (a hundredth of it per payment)
// makes the penalty per date 0.53, and the late charge of 1% 1.07. Instalment 2 owes 11.05 interest, 3 10.10 and
// 4 9.13.
struct Paid {
    // The settings replace the default as a whole, so a test that changes the rate has to give the
    // penalty again.
    explicit Paid(const QString& county = "LARKMOOR COUNTY", const Assignments& settings = {{"penalty", 0.5_dec}})
        : counter(county, settings), entry(counter.open(QDate(2026, 2, 20)))
    {
        entry.post(PaymentKind::Timely);
    }

    Payoff payoff(PayoffMode mode, QDate on, std::optional<SinglePayRow> parcel = {})
    {
        // The parcel is left empty for a whole contract. The date is changed before any
        // calculation, so the returned payoff can't be posted yet.
        Payoff made = entry.payoff(mode, std::move(parcel));
        made.changePayoffDate(on);
        return made;
    }

    // Declared before the entry because members are initialised in this order and the entry is
    // opened from the counter.
    Counter counter;
    RapidPayment entry;
};

TEST(Payoff, TheStandardCalculationCountsMonthsAtTheOfficeRateAndTheMissedDates)
{
    Paid paid;
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 6, 10));
    EXPECT_EQ(payoff.my_balance_due, 1105.38_usd);
    EXPECT_EQ(payoff.original_principle, 1200_usd);
    EXPECT_EQ(payoff.principle_paid, 94.62_usd);
    EXPECT_FALSE(payoff.postingEnabled());
    // Until a calculation is made the details hold captions that explain the formula; the figures
    // take their place afterwards.
    EXPECT_EQ(payoff.details().months, "Payoff date - Last payment date = Number of months overdue");

    payoff.calculate();
    // Four months of 1% on 1,105.38 is 44.2152; penalty dates 04/15 and 05/15 were missed, and so were the late
    // dates of instalments 2 and 3 (due date and 15 days).
    EXPECT_EQ(payoff.interest_to_pay, 44.22_usd);
    // Two dates at 0.53 make 1.06 and two at 1.07 make 2.14. Instalment 4's dates, both 06/15, lie
    // after the payoff and add nothing.
    EXPECT_EQ(payoff.sum_penalty, 3.20_usd);
    EXPECT_EQ(payoff.payoff_amount, 1152.80_usd) << "1,105.38 + 44.2152 + 3.20, rounded as a whole";
    EXPECT_EQ(payoff.the_check, 1152.80_usd);
    EXPECT_EQ(payoff.the_cash, Money());
    EXPECT_TRUE(payoff.postingEnabled());
    const PayoffDetails& shown = payoff.details();
    EXPECT_EQ(shown.last_payment_date, "02/20/2026");
    // Months are counted by the calendar and days are ignored: June less February is four, though
    // 06/10 is short of four full months after 02/20.
    EXPECT_EQ(shown.months, "06/10/2026 - 02/20/2026 = 4 months");
    EXPECT_EQ(shown.balance, "1105.38");
    EXPECT_EQ(shown.late_interest, "2 * 1.07 = 2.14");
    EXPECT_EQ(shown.interest, "4 * 0.01 * 1105.38 = 44.22");
    // The terms are missed penalty dates, late interest and bad-cheque fees, the last of which
    // only Kestrow fills in these tests.
    EXPECT_EQ(shown.penalty, "2 * 0.53 + 2.14 + 0.00 = 3.20");
    EXPECT_EQ(shown.total, "1105.38 + 44.22 + 3.20 = 1152.80");

    // The tender always adds up to the payoff amount; the amounts edited put it all on the cheque again.
    payoff.the_check = 1000_usd;
    // Leaving the cheque puts the rest on cash: 1,152.80 - 1,000.00 = 152.80. Leaving the card,
    // below, takes the difference from the cheque instead.
    payoff.leaveCheck();
    EXPECT_EQ(payoff.the_cash, 152.80_usd);
    payoff.the_card = 200_usd;
    payoff.leaveCard();
    EXPECT_EQ(payoff.the_check, 800_usd) << "1,152.80 less 152.80 cash and 200.00 card";
    // With both charges struck out the payoff is the bare balance, and the earlier split between
    // cash, cheque and card is dropped because it no longer adds up.
    payoff.interest_to_pay = payoff.sum_penalty = Money();
    payoff.leaveAmounts();
    EXPECT_EQ(payoff.payoff_amount, 1105.38_usd);
    EXPECT_EQ(payoff.the_check, 1105.38_usd);
    EXPECT_EQ(payoff.the_card, Money());

    // A default QDate is invalid, which stands for an empty date field.
    payoff.changePayoffDate(QDate());
    EXPECT_THROW(payoff.calculate(), Refusal) << "a payoff needs its date";
    // A valid date alone is not enough: posting stays refused until calculate has run for that
    // date.
    payoff.changePayoffDate(QDate(2026, 6, 11));
    EXPECT_FALSE(payoff.postingEnabled());
    EXPECT_THROW(payoff.post(), Refusal) << "a payoff calculated for another date is not posted";
}

TEST(Payoff, FenmarkAndCarrowdaleCountFromTheDueDateOfTheInstalmentLastPaid)
{
    // Instalment 2, due 03/31, paid on 04/02; paid off on 06/10. Instalment 3's penalty date (05/15) and late date
    // (04/30 and 15 days) have passed, instalment 4's not.
    struct Case {
        const char* county;
        const char* dateCaption;
        const char* months;
        const char* late;
    };
    // The same history is run in three counties. Starting from the due date, 03/31, instead of the
    // payment date, 04/02, moves the count back a calendar month, from two to three. Carrowdale
    // also counts the late date but charges 0.00 for it.
    for (const Case& office :
         {Case{"LARKMOOR COUNTY", "Last payment date", "06/10/2026 - 04/02/2026 = 2 months", "1 * 1.07 = 1.07"},
          Case{"FENMARK COUNTY", "Last due date", "06/10/2026 - 03/31/2026 = 3 months", "1 * 1.07 = 1.07"},
          Case{"CARROWDALE COUNTY", "Last due date", "06/10/2026 - 03/31/2026 = 3 months", "1 * 0.00 = 0.00"}}) {
        Paid paid(office.county);
        (void)paid.entry.changeInterestDate(QDate(2026, 4, 2));
        // The entry itself proposes the kind of payment that suits 04/02, two days after the due
        // date.
        paid.entry.post(paid.entry.proposed());
        Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 6, 10));
        // Read before calculating, this field is still a caption and tells which date the county
        // counts from.
        EXPECT_EQ(payoff.details().last_payment_date, office.dateCaption) << office.county;
        payoff.calculate();
        EXPECT_EQ(payoff.details().months, office.months) << office.county;
        EXPECT_EQ(payoff.details().late_interest, office.late) << office.county;
        // Only the start is compared, since the late interest that follows differs by county.
        EXPECT_THAT(payoff.details().penalty.toStdString(), ::testing::StartsWith("1 * 0.53 + ")) << office.county;
    }
}

TEST(Payoff, FenmarksReceiptIsTheTransmittalReportAndAStrangerKeepsHisOwnAddress)
{
    // This county prints the transmittal report where others print a receipt for the single
    // payment.
    Paid fenmark("FENMARK COUNTY");
    Payoff payoff = fenmark.payoff(PayoffMode::Contract, QDate(2026, 6, 10));
    payoff.calculate();
    payoff.post();
    const Report transmittal = payoff.receipt();
    EXPECT_EQ(transmittal.layout, "cmakepay");
    EXPECT_EQ(transmittal.values.at("rpt_title").toString(), "Monthly Installment Transmittal Status Report");
    EXPECT_EQ(transmittal.table.rows.size(), fenmark.entry.makepay().size()) << "the whole payment summary";

    Paid other;
    Payoff parcel = other.payoff(PayoffMode::Single, QDate(2026, 3, 20), other.entry.parcelsToPayOff().front());
    parcel.calculate();
    // The spaces around the name and the address are there to be trimmed. A payer who isn't the
    // owner gets the lines as typed, so an empty first line isn't filled from the contract.
    parcel.the_paid_by = "Sam Roe ";
    parcel.address_2 = " 4 Elm Street";
    parcel.post();
    const Report receipt = parcel.receipt();
    const auto& columns = receipt.table.columns;
    const auto& row = receipt.table.rows.at(0);
    // Cells are found by column name, so the order of the columns may change without breaking
    // this.
    EXPECT_EQ(row.at(columns.indexOf("paid_by")).toString(), "Sam Roe");
    EXPECT_EQ(row.at(columns.indexOf("addr_1")).toString(), "") << "an empty line stays empty";
    EXPECT_EQ(row.at(columns.indexOf("addr_2")).toString(), "4 Elm Street");
    EXPECT_EQ(row.at(columns.indexOf("pmnt")).as<PaymentNumber>(), 1.99_pmnt);
}

TEST(Payoff, TheDefaultDateEndsTheCountAndARateOfNineShowsAsOneCent)
{
    Paid paid("LARKMOOR COUNTY", {{"penalty", 0.5_dec}, {"rate", 9_dec}});
    // The default date is stored after the entry was opened but before the payoff is made, and the
    // payoff still takes it into account. As it is earlier than 06/10, it becomes the end of the
    // count.
    paid.counter.office.db().set(tables::contract, {}, {{"default", QDate(2026, 4, 5)}});
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 6, 10));
    payoff.calculate();
    // Two months at 0.75% on 1,105.38 is 16.5807; no penalty or late date falls before 04/05.
    EXPECT_EQ(payoff.details().months, "04/05/2026 - 02/20/2026 = 2 months");
    // 9% a year is 0.75% a month: 2 * 0.0075 * 1,105.38 = 16.5807.
    EXPECT_EQ(payoff.interest_to_pay, 16.58_usd);
    // The text rounds the monthly rate to two decimals, so 0.0075 reads 0.01. The amount is still
    // worked out with the exact rate and must not be derived from the text.
    EXPECT_EQ(payoff.details().interest, "2 * 0.01 * 1105.38 = 16.58");
    EXPECT_EQ(payoff.sum_penalty, Money());
    EXPECT_EQ(payoff.payoff_amount, 1121.96_usd);
}

TEST(Payoff, AFeeInTheLastFamilyStandsForTheMissedPenalty)
{
    // Instalment 2 paid on 03/25, then reversed with a fee, then paid again: the family of 2 holds the fee's penalty.
    Paid paid;
    (void)paid.entry.changeInterestDate(QDate(2026, 3, 25));
    paid.entry.post(PaymentKind::Timely);
    // The row reversed is the last of the summary, instalment 2 as just posted. The fee must be on
    // file before the repayment so that both belong to the same family.
    paid.entry.reverse(paid.entry.makepay().size() - 1, 25_usd, "NSF ", QDate(2026, 3, 27));
    paid.entry.repay(repayable(paid.entry.makepay()).front(), Money(), "NSF ", QDate(2026, 3, 28));
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 6, 10));
    payoff.calculate();
    // From the repayment, 2.80 on 03/28: three months. The family's penalties come to -25.00, so no missed penalty;
    // its interest comes to nothing (reversed and paid again), so instalment 3's late date, 05/15, is charged.
    EXPECT_EQ(payoff.details().months, "06/10/2026 - 03/28/2026 = 3 months");
    // With no fee the same missed date of 05/15 costs 1 * 0.53, as in the Larkmoor case above. The
    // fee replaces that penalty but is not added itself, so the last term stays 0.00.
    EXPECT_EQ(payoff.details().penalty, "0 * 0.53 + 1.07 + 0.00 = 1.07");
    EXPECT_EQ(payoff.details().late_interest, "1 * 1.07 = 1.07");
}

TEST(Payoff, KestrowChargesItsBadChequesEvenInTheMonthOfTheLastPayment)
{
    Paid paid("KESTROW COUNTY");
    // Reversing the only instalment puts its 94.62 principal back on the balance, which returns
    // from 1,105.38 to 1,200.00.
    paid.entry.reverse(paid.entry.makepay().size() - 1, 25_usd, "NSF ", QDate(2026, 3, 1));
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 3, 20));
    payoff.calculate();
    // Every line of instalment 1 bounced: the down payment is the last payment, and no month has passed since.
    EXPECT_EQ(payoff.my_balance_due, 1200_usd);
    EXPECT_EQ(payoff.interest_to_pay, Money());
    // The stored sign is turned round: a fee is held as a negative penalty and has to raise the
    // payoff, 1,200.00 + 25.00 = 1,225.00.
    EXPECT_EQ(payoff.sum_penalty, 25_usd) << "the fee posted as -25.00, charged as 25.00";
    EXPECT_EQ(payoff.payoff_amount, 1225_usd);
    // With no month to count, a plain zero is shown in place of the usual product of months, rate
    // and balance.
    EXPECT_EQ(payoff.details().interest, "0.00");
}

TEST(Payoff, AshvaneChargesTheScheduledInterestThroughThePayoffMonthAndOnlyPenaltiesDue)
{
    Paid paid("ASHVANE COUNTY");
    // Paid off on the 10th, yet interest runs to the end of May, so instalment 4, due 05/31,
    // counts in full. Penalties go by the day itself: 05/15 is still ahead and isn't charged.
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 5, 10));
    EXPECT_TRUE(payoff.isAshvane());
    payoff.calculateAshvane();
    // Instalments 2 to 4 fall due by 05/31: 11.05 + 10.10 + 9.13 of interest; only instalment 2's penalty date,
    // 04/15, has passed by 05/10.
    EXPECT_EQ(payoff.interest_to_pay, 30.28_usd);
    EXPECT_EQ(payoff.sum_penalty, 0.53_usd);
    EXPECT_EQ(payoff.payoff_amount, 1136.19_usd);
    EXPECT_EQ(payoff.details().interest, "30.28");
    // This county's text gives the number of dates in words and then the sum, with no
    // multiplication.
    EXPECT_EQ(payoff.details().penalty, "1 penalty date: 0.53 + 0.00 + 0.00 = 0.53");
    // The county's own report becomes available through this calculation, not through the payoff
    // being posted.
    EXPECT_TRUE(payoff.reportEnabled());
}

TEST(Payoff, AContractPayoffIsOnePostingOverEveryParcelAndMarksAllPaid)
{
    Paid paid;
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 6, 10));
    payoff.calculate();
    // The spaces are trimmed and the word stands for the contract's owner, whose name the receipt
    // prints in its place.
    payoff.the_paid_by = "  Owner ";
    payoff.post();
    EXPECT_TRUE(payoff.paid_off);
    Database& db = paid.counter.office.db();
    // Payment numbers are stored in hundredths, so this is 99.00, with one line for each of the
    // three parcels.
    const auto lines = db.all(tables::payhist, {"pmnt = 9900", {}});
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].cash_rcpt_, "Payoff Contract");
    EXPECT_THAT(column(lines, &PaymentLine::prin_rcvd), ElementsAre(368.46_usd, 368.46_usd, 368.46_usd));
    EXPECT_THAT(column(lines, &PaymentLine::int_rcvd), ElementsAre(14.74_usd, 14.74_usd, 14.74_usd));
    // Cents that don't divide by three are placed so that the lines add up again: 1.06 + 1.07 +
    // 1.07 = 3.20.
    EXPECT_THAT(column(lines, &PaymentLine::penalty_la), ElementsAre(1.06_usd, 1.07_usd, 1.07_usd));
    // The tender is shared apart from the charges. The first line's amounts come to 368.46 + 14.74
    // + 1.06 = 384.26 but it carries a cheque of 384.27; only the totals agree, at 1,152.80.
    EXPECT_THAT(column(lines, &PaymentLine::check), ElementsAre(384.27_usd, 384.27_usd, 384.26_usd));
    EXPECT_THAT(column(lines, &PaymentLine::paid_in_fu), ElementsAre(true, true, true));
    EXPECT_EQ(lines[0].rcpt_dt, QDate(2026, 6, 10));
    EXPECT_TRUE(db.first(tables::contract, {})->paid_in_fu);
    for (const Parcel& parcel : db.all(tables::prop_det))
        EXPECT_TRUE(parcel.paid_in_fu) << parcel.parcel_no.toStdString();
    EXPECT_EQ(paid.entry.makepay().back().pmnt, 99.00_pmnt);
    EXPECT_EQ(paid.entry.makepay().back().sbal, Money());
    // The payoff's own number, 99.00, must not push the counter on from instalment 2.
    EXPECT_EQ(paid.entry.the_pay_num, 2.00_pmnt) << "the next payment number stays";

    const Report receipt = payoff.receipt();
    EXPECT_EQ(receipt.layout, "creceipt");
    const auto& columns = receipt.table.columns;
    EXPECT_EQ(receipt.table.rows.at(0).at(columns.indexOf("paid_by")).toString(), "JANE DOE");
    // One receipt covers the whole posting, so its total is the sum of the three lines.
    EXPECT_EQ(receipt.table.rows.at(0).at(columns.indexOf("stot")).as<Money>(), 1152.80_usd);
}

TEST(Payoff, AParcelPayoffPaysThatParcelAloneAndItsReversalLeavesItOwingAgain)
{
    Paid paid;
    auto parcels = paid.entry.parcelsToPayOff();
    ASSERT_EQ(parcels.size(), 3U);
    EXPECT_EQ(parcels[1].prin_bal, 368.46_usd);
    EXPECT_EQ(parcels[1].tot_del_am, 400_usd);
    Payoff payoff = paid.payoff(PayoffMode::Single, QDate(2026, 3, 20), parcels[1]);
    EXPECT_EQ(payoff.interest_to_pay, Money()) << "a parcel starts without the instalment's interest";
    // This date is kept apart from the payoff date, which was moved to 03/20 without touching it.
    EXPECT_EQ(payoff.real_payoff_date, QDate(2026, 3, 10));
    payoff.calculate();
    // One month of 1% on the parcel's 368.46; no penalty or late date has passed by 03/20.
    EXPECT_EQ(payoff.payoff_amount, 372.14_usd);
    payoff.post();

    Database& db = paid.counter.office.db();
    // This is 1.99, filed after instalment 1, so the payoff doesn't take the number of the next
    // instalment.
    const auto lines = db.all(tables::payhist, {"pmnt = 199", {}});
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].parcel_no, parcels[1].parcel_no);
    EXPECT_EQ(lines[0].cash_rcpt_, "Payoff Parcel");
    EXPECT_EQ(lines[0].prin_rcvd, 368.46_usd);
    EXPECT_EQ(lines[0].int_rcvd, 3.68_usd);
    EXPECT_EQ(lines[0].balance_du, Money());
    EXPECT_TRUE(lines[0].paid_in_fu);
    EXPECT_TRUE(db.first(tables::prop_det, {"parcel_no = ?", {parcels[1].parcel_no}})->paid_in_fu);
    EXPECT_FALSE(db.first(tables::contract, {})->paid_in_fu) << "736.92 is still owed";
    EXPECT_EQ(paid.entry.makepay().back().sbal, 736.92_usd);
    // A parcel with nothing left to pay is no longer offered.
    EXPECT_EQ(paid.entry.parcelsToPayOff().size(), 2U);

    // Telling the entry that a payoff was posted switches off every kind of payment, and post
    // itself refuses too, so the rule doesn't rest on the buttons.
    paid.entry.afterPayoff(true);
    EXPECT_EQ(paid.entry.buttons(), KindButtons{}) << "nothing more is posted until the contract is loaded again";
    EXPECT_THROW(paid.entry.post(PaymentKind::Timely), Refusal);

    // Reversing is still possible on the entry at this point. The reversal is filed as 1.70,
    // carries the same parcel, and takes back both the balance and the paid mark.
    paid.entry.reverse(paid.entry.makepay().size() - 1, Money(), "NSF ", QDate(2026, 3, 22));
    const auto reversal = db.all(tables::payhist, {"pmnt = 170", {}});
    ASSERT_EQ(reversal.size(), 1U);
    EXPECT_EQ(reversal[0].parcel_no, parcels[1].parcel_no);
    EXPECT_EQ(reversal[0].balance_du, 368.46_usd);
    EXPECT_FALSE(db.first(tables::prop_det, {"parcel_no = ?", {parcels[1].parcel_no}})->paid_in_fu);
    parcels = paid.entry.parcelsToPayOff();
    ASSERT_EQ(parcels.size(), 3U);
    EXPECT_EQ(parcels[1].prin_bal, 368.46_usd) << "paid off again, it owes what it owed";
}

TEST(Payoff, AParcelPayoffsReceiptShowsThatParcelsLineAloneWhereAnotherWasPaidOffUnderItsNumber)
{
    Paid paid;
    std::vector<Money> printed;
    for (int paidOff = 0; paidOff < 2; ++paidOff) {
        // The front parcel is a different one each time, because the first payoff removes its
        // parcel from the list.
        Payoff payoff = paid.payoff(PayoffMode::Single, QDate(2026, 3, 20), paid.entry.parcelsToPayOff().front());
        payoff.calculate();
        payoff.post();
        const Report receipt = payoff.receipt();
        const auto& row = receipt.table.rows.at(0);
        printed.push_back(row.at(receipt.table.columns.indexOf("stot")).as<Money>());
        // The payoff puts its whole amount on the cheque, so both columns must agree. Adding up
        // all the lines under 1.99 would give 744.28 on the second receipt instead of 372.14.
        EXPECT_EQ(row.at(receipt.table.columns.indexOf("check")).as<Money>(), printed.back());
        // The balance the contract is left with, after both parcels' payoffs.
        EXPECT_EQ(row.at(receipt.table.columns.indexOf("sbal")).as<Money>(), paid.entry.makepay().back().sbal);
    }
    // Both share 1.99 "Payoff Parcel"; each receipt equals its own stored line.
    const auto lines = paid.counter.office.db().all(tables::payhist, {"pmnt = 199", {}});
    ASSERT_EQ(lines.size(), 2U);
    // The receipts are compared in the order of posting, which is also the order in which the
    // lines are read back.
    EXPECT_EQ(printed, (std::vector<Money>{lines[0].tot_rcvd, lines[1].tot_rcvd}));
    EXPECT_EQ(lines[1].tot_rcvd, 372.14_usd);
    EXPECT_TRUE(soundLedger(paid.counter.office.db(), "1001"));
}

TEST(Payoff, TheLastParcelPaidOffClosesTheContractAndADeletedPayoffOpensItsParcelAgain)
{
    Paid paid;
    // The list is fetched again in each round, since every payoff shortens it by one.
    for (int paidOff = 0; paidOff < 3; ++paidOff) {
        const auto parcels = paid.entry.parcelsToPayOff();
        Payoff payoff = paid.payoff(PayoffMode::Single, QDate(2026, 3, 20), parcels.front());
        payoff.calculate();
        payoff.post();
    }
    Database& db = paid.counter.office.db();
    EXPECT_EQ(paid.entry.makepay().back().sbal, Money());
    EXPECT_TRUE(db.first(tables::contract, {})->paid_in_fu);
    // The working copy must follow the database, or the entry would go on treating the contract as
    // open.
    EXPECT_TRUE(paid.counter.copy.temp_con.paid_in_fu);
    EXPECT_TRUE(paid.entry.parcelsToPayOff().empty());
    // With no parcel left the payoff can still be made, but it reports no balance and refuses to
    // calculate.
    Payoff nothing = paid.entry.payoff(PayoffMode::Single, std::nullopt);
    EXPECT_TRUE(nothing.noBalance());
    EXPECT_THROW(nothing.calculate(), Refusal);

    // Deleting needs a reason and works on a row of the summary. The contract opens again because
    // its balance is no longer zero.
    paid.entry.deletePayment(paid.entry.makepay().size() - 1, "posted in error");
    EXPECT_FALSE(db.first(tables::contract, {})->paid_in_fu);
    // The three payoffs share 1.99 "Payoff Parcel", one payment of the summary: deleted, every parcel owes again.
    EXPECT_EQ(paid.entry.parcelsToPayOff().size(), 3U);
}

TEST(Payoff, AnotherWorkstationsPostingRefusesThePayoffAndChangesNothing)
{
    Paid paid;
    // The payoff is made and calculated first, so that it rests on a history which the next
    // posting makes out of date.
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 6, 10));
    payoff.calculate();
    // Another workstation posts an adjustment meanwhile.
    WorkingCopy other = *WorkingCopy::load(paid.counter.office.db(), "1001");
    // The other workstation has its own copy and ledger; posting through them leaves this entry's
    // view of the history as it was.
    Ledger theirs = Ledger::load(paid.counter.office.db(), other);
    newmakepay(paid.counter.office.session(), other, theirs,
               {.the_pay_num = 1.10_pmnt, .the_pay_com = "Adjustment", .the_interest = 1_usd, .the_check = 1_usd});
    // The changed history is noticed at posting and not at calculation. Nothing is kept from the
    // attempt: no line under 99.00 and no paid mark on the contract or a parcel.
    EXPECT_THROW(payoff.post(), HistoryChanged);
    EXPECT_FALSE(payoff.paid_off);
    Database& db = paid.counter.office.db();
    EXPECT_EQ(db.count(tables::payhist, {"pmnt = 9900", {}}), 0);
    EXPECT_FALSE(db.first(tables::contract, {})->paid_in_fu);
    for (const Parcel& parcel : db.all(tables::prop_det))
        EXPECT_FALSE(parcel.paid_in_fu);
}

TEST(Payoff, TheStatementCountsTheInstallmentsDueByThePayoffDate)
{
    // The twelve instalments fall due at the month ends from 02/28/2026 to 01/31/2027: three by 05/10/2026.
    Paid paid;
    // The second date lies past the end of the schedule, so the count stops at the twelve
    // instalments there are.
    for (const auto& [on, due] : {std::pair(QDate(2026, 5, 10), "3"), std::pair(QDate(2027, 3, 20), "12")}) {
        Payoff payoff = paid.payoff(PayoffMode::Contract, on);
        payoff.calculate();
        Report report = payoff.statement();
        // The statement doesn't bring the day or the office's common record with it; both are
        // added before the document is made.
        report.values["today"] = paid.counter.office.session().clock.today();
        report.give("ccommon", tables::ccommon, paid.counter.office.common());
        // The folder and the PDF in it are deleted at the end of each round, so the text is read
        // before then.
        QTemporaryDir folder;
        const QString pdf = folder.filePath("payoff.pdf");
        Document::of(std::move(report), paid.counter.office.session().folders)->saveAsPdf(pdf);
        // Runs of spaces and line breaks become single spaces, so a long sentence is found even
        // where the page wraps it.
        const std::string text = pdfPages(pdf).join('\n').simplified().toStdString();
        EXPECT_THAT(text, HasSubstr("Payoff date " + on.toString("MM/dd/yyyy").toStdString())) << text;
        EXPECT_THAT(text,
                    HasSubstr(std::string("Installments falling due by the payoff date under the schedule: ") + due))
            << text;
    }
}

TEST(Payoff, TheStatementsPrintTheFiguresAndHowTheyWereReached)
{
    Paid paid("ASHVANE COUNTY");
    Payoff payoff = paid.payoff(PayoffMode::Contract, QDate(2026, 5, 10));
    // The statement has no figures to show until calculateAshvane has run.
    EXPECT_THROW((void)payoff.ashvaneStatement(), Refusal) << "not before a calculation";
    payoff.calculateAshvane();
    // Each report is taken by value because the elements of the list are constant, while the loop
    // adds values to the report and then moves it into the document.
    for (Report report : {payoff.statement(), payoff.ashvaneStatement()}) {
        report.values["today"] = paid.counter.office.session().clock.today();
        report.give("ccommon", tables::ccommon, paid.counter.office.common());
        QTemporaryDir folder;
        const QString pdf = folder.filePath("payoff.pdf");
        Document::of(std::move(report), paid.counter.office.session().folders)->saveAsPdf(pdf);
        const std::string text = pdfPages(pdf).join('\n').toStdString();
        // Both layouts must show the same balance, interest, penalty and total, 1,105.38 + 30.28 +
        // 0.53 = 1,136.19, together with the text that explains the penalty.
        for (const char* expected : {"Payoff Statement", "Contract 1001", "JANE DOE", "05/10/2026", "1,105.38", "30.28",
                                     "0.53", "1,136.19", "1 penalty date: 0.53 + 0.00 + 0.00 = 0.53"})
            EXPECT_THAT(text, HasSubstr(expected)) << text;
    }
}

} // namespace
} // namespace velkor::testing
