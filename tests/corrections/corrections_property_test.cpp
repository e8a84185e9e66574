#include "corrections/bounced.h"
#include "corrections/summary_printing.h"
#include "payments/counter.h"

#include <gtest/gtest.h>

#include <random>

namespace velkor::testing {
namespace {

/// The stored lines of one summary row: its number and comment.
std::vector<PaymentLine> linesOf(Database& db, const SummaryRow& row)
{
    return db.all(tables::payhist, {"pmnt = ? AND cash_rcpt_ = ?", {row.pmnt.hundredths(), row.cash_rcpt_}});
}

/// What must hold after every step, whatever the step was.
void expectConsistent(Counter& counter, const RapidPayment& entry, const std::string& step)
{
    Database& db = counter.office.db();
    const PaymentSummary& shown = entry.makepay();
    EXPECT_EQ(Ledger::load(db, counter.copy).makepay, shown) << step << ": the summary built again agrees";
    for (const SummaryRow& row : shown) {
        const auto lines = linesOf(db, row);
        EXPECT_EQ(sum(lines, &PaymentLine::prin_rcvd), row.sprin) << step << " " << row.pmnt.toString().toStdString();
        EXPECT_EQ(sum(lines, &PaymentLine::tot_rcvd), row.stot) << step << " " << row.pmnt.toString().toStdString();
        EXPECT_EQ(sum(lines, &PaymentLine::check) + sum(lines, &PaymentLine::cash) + sum(lines, &PaymentLine::ccard),
                  row.check + row.cash + row.ccard)
            << step;
        for (const PaymentLine& line : lines)
            EXPECT_EQ(line.n_s_f, row.n_s_f) << step << ": a family is marked whole";
    }
    const bool closed = !shown.empty() && !shown.back().sbal.isPositive();
    EXPECT_EQ(db.first(tables::contract, {"ctl_no = ?", {"1001"}})->paid_in_fu, closed)
        << step << ": the stored paid-in-full flag follows the balance";
}

TEST(CorrectionsProperty, EverySequenceOfCorrectionsKeepsTheSummaryTheLinesAndTheFlagsInStep)
{
    std::mt19937 random(1907);
    const auto pick = [&](size_t count) { return size_t(random() % count); };
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int trial = 0; trial < 12; ++trial) {
        Counter counter("LARKMOOR COUNTY", {{"switch02", "Y"}});
        RapidPayment entry = counter.open(QDate(2026, 2, 20));
        for (int step = 0; step < 14; ++step) {
            const std::string where = "trial " + std::to_string(trial) + " step " + std::to_string(step);
            const PaymentSummary& summary = entry.makepay();
            const Money balance = summary.back().sbal;
            switch (random() % 7) {
            case 0:
            case 1: {
                // An instalment, or now and then one that pays the whole balance and so closes the contract.
                if (!balance.isPositive())
                    break;
                if (random() % 3 == 0)
                    (void)entry.changeOtherAmount(balance + entry.next().timely_interest);
                entry.post(PaymentKind::Timely);
                break;
            }
            case 2: {
                const size_t row = pick(summary.size());
                const SummaryRow reversed = summary[row];
                entry.reverse(row, random() % 2 ? Money::fromCents(2500) : Money(), "NSF ", QDate(2026, 3, 1));
                const auto at = std::ranges::find_if(summary, [&](const SummaryRow& each) {
                    return each.pmnt.family() == reversed.pmnt.family() && each.pmnt > reversed.pmnt
                           && each.stot == -reversed.stot && each.cash_rcpt_ == "NSF";
                });
                ASSERT_NE(at, summary.end()) << where;
                EXPECT_EQ(at->sprin + reversed.sprin, Money()) << where << ": a payment and its reversal cancel";
                EXPECT_EQ(at->sint + reversed.sint, Money()) << where;
                EXPECT_EQ(at->spen + reversed.spen, Money()) << where;
                EXPECT_TRUE(at->n_s_f) << where;
                break;
            }
            case 3: {
                const PaymentSummary list = repayable(summary);
                if (!list.empty())
                    entry.repay(list[pick(list.size())], random() % 2 ? Money::fromCents(5000) : Money(), "NSF ",
                                QDate(2026, 3, 2));
                break;
            }
            case 4: {
                const size_t row = pick(summary.size());
                if (summary[row].n_s_f) {
                    entry.unmarkNsf(row);
                    EXPECT_FALSE(entry.makepay()[row].n_s_f) << where;
                }
                break;
            }
            case 5: {
                const size_t row = pick(summary.size());
                SummaryRow edited = summary[row];
                edited.sprin += Money::fromCents(between(-5000, 5000));
                edited.check += Money::fromCents(between(-100, 100));
                (void)entry.change(row, edited);
                break;
            }
            default:
                if (summary.size() > 1)
                    entry.deletePayment(1 + pick(summary.size() - 1), "sequence");
                break;
            }
            expectConsistent(counter, entry, where);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace velkor::testing
