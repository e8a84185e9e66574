/*
 * Runs random sequences of payments, reversals, repayments, edits, deletions and payoffs against a
 * contract and checks the same invariants after each step. Every trial starts from a new counter,
 * and its steps act on one payment entry whose in-memory summary is compared with the stored lines
 * and paid-in-full flags. Some steps add checks of their own, using rows and lines copied before
 * the correction changes them. A payoff replaces the entry altogether, so nothing taken from the
 * old one by reference may be used afterwards.
 */
#include "corrections/bounced.h"
#include "corrections/payoff.h"
#include "corrections/summary_printing.h"
#include "payments/counter.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace velkor::testing {
namespace {

/// The stored lines of one summary row: its number and comment.
std::vector<PaymentLine> linesOf(Database& db, const SummaryRow& row)
{
    // Matching the number alone would also take in lines posted under the same number with another
    // comment.
    return db.all(tables::payhist, {"pmnt = ? AND cash_rcpt_ = ?", {row.pmnt.hundredths(), row.cash_rcpt_}});
}

/// What must hold after every step, whatever the step was.
void expectConsistent(Counter& counter, const RapidPayment& entry, const std::string& step)
{
    Database& db = counter.office.db();
    const PaymentSummary& shown = entry.makepay();
    // Rebuilding from the database catches a correction that updated only the summary in memory or
    // only the stored lines.
    EXPECT_EQ(Ledger::load(db, counter.copy).makepay, shown) << step << ": the summary built again agrees";
    for (const SummaryRow& row : shown) {
        const auto lines = linesOf(db, row);
        EXPECT_EQ(sum(lines, &PaymentLine::prin_rcvd), row.sprin) << step << " " << row.pmnt.toString().toStdString();
        EXPECT_EQ(sum(lines, &PaymentLine::tot_rcvd), row.stot) << step << " " << row.pmnt.toString().toStdString();
        // Compared as one total, so a shift between check, cash and card does not fail here.
        EXPECT_EQ(sum(lines, &PaymentLine::check) + sum(lines, &PaymentLine::cash) + sum(lines, &PaymentLine::ccard),
                  row.check + row.cash + row.ccard)
            << step;
        for (const PaymentLine& line : lines)
            EXPECT_EQ(line.n_s_f, row.n_s_f) << step << ": a family is marked whole";
    }
    // A balance of zero or below counts as closed; an empty summary counts as open.
    const bool closed = !shown.empty() && !shown.back().sbal.isPositive();
    EXPECT_EQ(db.first(tables::contract, {"ctl_no = ?", {"1001"}})->paid_in_fu, closed)
        << step << ": the stored paid-in-full flag follows the balance";
}

/// Whether the stored parcels of these lines are paid in full, one answer a parcel.
std::vector<bool> storedFlags(Database& db, const std::vector<PaymentLine>& lines)
{
    // The answers run parallel to the lines, so a parcel with two lines is answered twice. Flags
    // are read at the time of the call, even when the lines were fetched before a correction.
    std::vector<bool> flags;
    flags.reserve(lines.size());
    for (const PaymentLine& line : lines)
        flags.push_back(
            db.first(tables::prop_det, {"ctl_no = ? AND parcel_no = ?", {"1001", line.parcel_no}})->paid_in_fu);
    return flags;
}

/// Pays off the contract, or one of its parcels, on a day of the months after the last payment, as the payoff screen
/// does; the payment screen is then opened again, as it is after a payoff. False when there was nothing to pay off.
bool payOff(Counter& counter, std::optional<RapidPayment>& entry, bool whole, size_t choice, QDate on,
            const std::string& where)
{
    std::optional<SinglePayRow> parcel;
    if (!whole) {
        const auto parcels = entry->parcelsToPayOff();
        if (parcels.empty())
            return false;
        // The remainder brings the choice into range, choice 2 of 2 parcels giving index 0. The
        // check for an empty list has to come first.
        parcel = parcels[choice % parcels.size()];
    }
    Payoff payoff = entry->payoff(whole ? PayoffMode::Contract : PayoffMode::Single, parcel);
    if (payoff.noBalance())
        return false;
    payoff.changePayoffDate(on);
    payoff.calculate();
    payoff.post();
    entry->afterPayoff(payoff.paid_off);
    Database& db = counter.office.db();
    const PaymentNumber number = whole ? PaymentNumber::contractPayoff() : entry->the_pay_num.parcelPayoff();
    const auto lines = db.all(tables::payhist, {"pmnt = ? AND cash_rcpt_ = ?",
                                                {number.hundredths(), whole ? "Payoff Contract" : "Payoff Parcel"}});
    // Without a line the loop below would check nothing and pass.
    EXPECT_FALSE(lines.empty()) << where;
    for (const bool flag : storedFlags(db, lines))
        EXPECT_TRUE(flag) << where << ": a parcel paid off is paid in full";
    // The contract is read back before the payment screen's entry is opened again, so the
    // counter's copy includes what the payoff stored.
    counter.copy = *WorkingCopy::load(db, "1001");
    entry.emplace(counter.open(QDate(2026, 2, 20)));
    return true;
}

TEST(CorrectionsProperty, EverySequenceOfCorrectionsKeepsTheSummaryTheLinesAndTheFlagsInStep)
{
    // A fixed seed lets a failing trial be repeated with the same build. Another standard library
    // may draw other amounts, since the distribution's algorithm is not standardised.
    std::mt19937 random(1907);
    // The count must not be zero; the result runs from 0 to count - 1.
    const auto pick = [&](size_t count) { return size_t(random() % count); };
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int trial = 0; trial < 12; ++trial) {
        Counter counter("LARKMOOR COUNTY", {{"switch02", "Y"}, {"penalty", 0.5_dec}});
        std::optional<RapidPayment> entry;
        entry.emplace(counter.open(QDate(2026, 2, 20)));
        for (int step = 0; step < 14; ++step) {
            const std::string where = "trial " + std::to_string(trial) + " step " + std::to_string(step);
            const PaymentSummary& summary = entry->makepay();
            const Money balance = summary.back().sbal;
            // Of nine outcomes, two post an instalment and two (7 and 8, through default) try a
            // payoff; the others get one each.
            switch (random() % 9) {
            case 0:
            case 1: {
                // An instalment, or now and then one that pays the whole balance and so closes the contract.
                if (!balance.isPositive())
                    break;
                // One time in three the amount covers balance and interest: 100.00 owed with 1.00
                // interest gives 101.00.
                if (random() % 3 == 0)
                    (void)entry->changeOtherAmount(balance + entry->next().timely_interest);
                entry->post(PaymentKind::Timely);
                break;
            }
            case 2: {
                // Often the latest payment, which is the one a bounced cheque most often is: a payoff too.
                const size_t row = random() % 2 ? summary.size() - 1 : pick(summary.size());
                const SummaryRow reversed = summary[row];
                Database& db = counter.office.db();
                // Fetched before the reversal, so the checks below know which parcels the original
                // payment touched.
                const auto reversedLines = linesOf(db, reversed);
                entry->reverse(row, random() % 2 ? Money::fromCents(2500) : Money(), "NSF ", QDate(2026, 3, 1));
                // A parcel's payoff is reversed below its .99, within its family.
                const auto at = std::ranges::find_if(summary, [&](const SummaryRow& each) {
                    // The reversal shares the family but not the number, and negates the total:
                    // 1.00 with 50.00 is matched by a row such as 1.70 with -50.00.
                    return each.pmnt.family() == reversed.pmnt.family() && each.pmnt != reversed.pmnt
                           && each.stot == -reversed.stot && each.cash_rcpt_ == "NSF";
                });
                ASSERT_NE(at, summary.end()) << where;
                // Each part is checked separately, as equal and opposite totals could hide a shift
                // between principal, interest and penalty.
                EXPECT_EQ(at->sprin + reversed.sprin, Money()) << where << ": a payment and its reversal cancel";
                EXPECT_EQ(at->sint + reversed.sint, Money()) << where;
                EXPECT_EQ(at->spen + reversed.spen, Money()) << where;
                EXPECT_TRUE(at->n_s_f) << where;
                if (isPayoff(reversed.pmnt)) {
                    for (const bool flag : storedFlags(db, reversedLines))
                        EXPECT_FALSE(flag) << where << ": a payoff reversed leaves its parcels owing";
                }
                if (reversed.pmnt.code() == PaymentNumber::ParcelPayoff) {
                    std::set<QString> paidOff;
                    for (const PaymentLine& line : reversedLines)
                        paidOff.insert(line.parcel_no);
                    for (const PaymentLine& line : linesOf(db, *at))
                        EXPECT_TRUE(paidOff.contains(line.parcel_no)) << where << ": reversed on its own parcels";
                }
                break;
            }
            case 3: {
                const PaymentSummary list = repayable(summary);
                if (!list.empty())
                    entry->repay(list[pick(list.size())], random() % 2 ? Money::fromCents(5000) : Money(), "NSF ",
                                 QDate(2026, 3, 2));
                break;
            }
            case 4: {
                const size_t row = pick(summary.size());
                if (summary[row].n_s_f) {
                    entry->unmarkNsf(row);
                    EXPECT_FALSE(entry->makepay()[row].n_s_f) << where;
                }
                break;
            }
            case 5: {
                const size_t row = pick(summary.size());
                SummaryRow edited = summary[row];
                // Principal moves by up to 50.00 and the check by up to 1.00, independently, so
                // the two often disagree. Whatever change answers, the invariants must still hold.
                edited.sprin += Money::fromCents(between(-5000, 5000));
                edited.check += Money::fromCents(between(-100, 100));
                (void)entry->change(row, edited);
                break;
            }
            case 6:
                if (summary.size() > 1) {
                    // Row 0 is never deleted: with four rows this gives 1 to 3.
                    const size_t row = 1 + pick(summary.size() - 1);
                    const SummaryRow deleted = summary[row];
                    Database& db = counter.office.db();
                    const auto deletedLines = linesOf(db, deleted);
                    entry->deletePayment(row, "sequence");
                    if (isPayoff(deleted.pmnt)) {
                        for (const bool flag : storedFlags(db, deletedLines))
                            EXPECT_FALSE(flag) << where << ": a payoff deleted leaves its parcels owing";
                    }
                }
                break;
            // The payoff date falls between 10 March and 30 September 2026. The result is ignored
            // because having nothing to pay off is a valid outcome.
            default:
                (void)payOff(counter, entry, random() % 3 == 0, pick(3),
                             QDate(2026, 3, 10).addMonths(between(0, 6)).addDays(between(0, 20)), where);
                break;
            }
            expectConsistent(counter, *entry, where);
            // Stops at the first broken step, as later ones would only build on a wrong state.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace velkor::testing
