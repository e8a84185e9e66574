/*
 * Edits a posted payment in two steps: one function makes a summary row's total and tender agree,
 * the other carries an edited row down to the history lines behind it. The rewrite works inside
 * correcting, which supplies the transaction and afterwards rebuilds the ledger from the stored
 * lines, so the summary row itself is never touched here.
 */
#include "corrections/change.h"

#include "corrections/correcting.h"
#include "shell/session.h"

namespace velkor {

void totalAmounts(SummaryRow& row)
{
    row.stot = row.sprin + row.sint + row.spen;
    // Cash absorbs the difference only when it is entered without a check; otherwise the check
    // does. With a total of 100, a card of 30 and cash of 80, cash becomes 70; with only a card of
    // 40, the check becomes 60.
    if (!row.check.isZero() && row.cash.isZero())
        row.check = row.stot - row.ccard;
    else if (row.check.isZero() && !row.cash.isZero())
        row.cash = row.stot - row.ccard;
    else
        row.check += row.stot - (row.check + row.cash + row.ccard);
}

int changePayment(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row, const SummaryRow& edited)
{
    const SummaryRow original = ledger.makepay.at(row);
    int rewritten = 0;
    correcting(session, copy, ledger, [&] {
        Database& db = session.db();
        auto lines =
            db.all(tables::payhist, {"ctl_no = ? AND pmnt = ? AND cash_rcpt_ = ?",
                                     {copy.the_contract(), original.pmnt.hundredths(), original.cash_rcpt_.trimmed()}});
        std::vector<Money> weights;
        // One weight per line, in the order of the lines, because the shares are matched to them
        // by index. A parcel not found in the copy weighs nothing.
        for (const PaymentLine& line : lines) {
            const auto parcel = std::ranges::find(copy.temp_prop, line.parcel_no, &Parcel::parcel_no);
            weights.push_back(parcel == copy.temp_prop.end() ? Money() : parcel->owed_after);
        }
        // Only what was changed is spread again; amounts to the first parcel, tender to the last, as posted.
        const auto respread = [&](Money PaymentLine::*column, Money SummaryRow::*was, Remainder remainder) {
            if (edited.*was == original.*was)
                return;
            const auto shares = split(edited.*was, weights, remainder);
            for (size_t i = 0; i < lines.size(); ++i)
                lines[i].*column = shares[i];
        };
        // Taken before the respreads, as the baseline for the principal moved and for each update.
        const auto before = lines;
        respread(&PaymentLine::prin_rcvd, &SummaryRow::sprin, Remainder::ToFirst);
        respread(&PaymentLine::int_rcvd, &SummaryRow::sint, Remainder::ToFirst);
        respread(&PaymentLine::penalty_la, &SummaryRow::spen, Remainder::ToFirst);
        respread(&PaymentLine::check, &SummaryRow::check, Remainder::ToLast);
        respread(&PaymentLine::cash, &SummaryRow::cash, Remainder::ToLast);
        respread(&PaymentLine::ccard, &SummaryRow::ccard, Remainder::ToLast);
        for (size_t i = 0; i < lines.size(); ++i) {
            PaymentLine& line = lines[i];
            line.tot_rcvd = line.prin_rcvd + line.int_rcvd + line.penalty_la;
            line.cash_rcpt_ = edited.cash_rcpt_;
            line.rcpt_dt = edited.rcpt_dt;
            line.entry_date = edited.entry_date;
            line.paid_by = edited.paid_by;
            // Signed: principal cut from 100 to 80 moves -20, so the balances rise by 20.
            const Money moved = line.prin_rcvd - before[i].prin_rcvd;
            line.balance_du -= moved;
            db.update(tables::payhist, before[i], line);
            if (!moved.isZero()) {
                // The parcel's later lines owe what this one no longer took, or took besides.
                for (PaymentLine later : db.all(tables::payhist, {"ctl_no = ? AND parcel_no = ? AND recno > ?",
                                                                  {copy.the_contract(), line.parcel_no, line.recno}})) {
                    const PaymentLine was = later;
                    later.balance_du -= moved;
                    db.update(tables::payhist, was, later);
                }
            }
            // Counts every line matched, even one whose values stay the same.
            ++rewritten;
        }
    });
    return rewritten;
}

} // namespace velkor
