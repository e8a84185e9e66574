/*
 * Turns payment lines, of which one payment may have several, into one summed row per payment. The
 * shape passed to summarise decides which lines share a row, how rows are ordered and where the
 * balance comes from. Lines are put in stored order first, grouped, summed and sorted, and a
 * running balance is worked out last because it depends on the final row order. postingOf finds
 * the lines of a single posting, works out the balance ahead of them and sends them through the
 * same summing, so a receipt agrees with the payment list.
 */
#include "engine/payment_summary.h"

#include <QSet>

namespace velkor {
namespace tables {
const Table<SummaryRow>
    makepay("makepay", {
                           {"ctl_no", &SummaryRow::ctl_no, 10},     {"parcel_no", &SummaryRow::parcel_no, 30},
                           {"pmnt", &SummaryRow::pmnt, 20},         {"cash_rcpt_", &SummaryRow::cash_rcpt_, 30},
                           {"rcpt_dt", &SummaryRow::rcpt_dt},       {"sprin", &SummaryRow::sprin, 20},
                           {"sint", &SummaryRow::sint, 20},         {"stot", &SummaryRow::stot, 20},
                           {"spen", &SummaryRow::spen, 20},         {"sexc", &SummaryRow::sexc, 20},
                           {"paid_in_fu", &SummaryRow::paid_in_fu}, {"sbal", &SummaryRow::sbal, 20},
                           {"n_s_f", &SummaryRow::n_s_f},           {"paid_by", &SummaryRow::paid_by, 40},
                           {"cash", &SummaryRow::cash, 20},         {"check", &SummaryRow::check, 20},
                           {"addr_1", &SummaryRow::addr_1, 40},     {"addr_2", &SummaryRow::addr_2, 40},
                           {"addr_3", &SummaryRow::addr_3, 40},     {"check_num", &SummaryRow::check_num, 10},
                           {"entry_date", &SummaryRow::entry_date}, {"excess", &SummaryRow::excess, 20},
                           {"username", &SummaryRow::username, 10}, {"batch", &SummaryRow::batch, 20},
                           {"ccard", &SummaryRow::ccard, 20},
                       });
} // namespace tables

using Shape = SummaryShape;
// The final true leaves out lines without a parcel number. The number and date order matters here,
// as each running balance builds on the row above.
const Shape Shape::complete{Group::NumberAndComment, Order::NumberDateCommentDown, Balance::Running, Tender::Summed,
                            true};
const Shape Shape::paymentsView{Group::NumberAndComment, Order::NumberCommentDown, Balance::RunningOverLines};
const Shape Shape::defaulted{Group::NumberAndComment, Order::NumberCommentDown, Balance::ParcelsAfter};
const Shape Shape::shortLayout{Group::Number, Order::Number, Balance::ParcelsAfter};
// With the entry date in the key, lines of the same number and comment entered on two days stay
// two rows.
const Shape Shape::correction{Group::NumberCommentAndEntry, Order::DateCommentDown, Balance::ParcelsAfter,
                              Tender::LastLine};
const Shape Shape::activity{Group::NumberAndDate, Order::NewestDateNumber, Balance::ParcelsAfter};
const Shape Shape::receipt{Group::NumberAndComment, Order::NumberCommentDown, Balance::ParcelsAfter};

namespace {

using GroupKey = std::tuple<qint64, QString, QDate>;

// Parts of the key that the group does not use stay empty, so they cannot split a row. Two lines
// of number 3 with different comments make two rows under NumberAndComment but one under Number.
GroupKey keyOf(const PaymentLine& line, Shape::Group group)
{
    if (group == Shape::Group::NumberAndDate)
        return {line.pmnt.hundredths(), QString(), line.rcpt_dt};
    return {line.pmnt.hundredths(), group == Shape::Group::Number ? QString() : line.cash_rcpt_,
            group == Shape::Group::NumberCommentAndEntry ? line.entry_date : QDate()};
}

bool precedes(const SummaryRow& a, const SummaryRow& b, Shape::Order order)
{
    switch (order) {
    case Shape::Order::NumberDateCommentDown:
        // The comments are swapped between the two sides, which sorts them downwards while number
        // and date go upwards.
        return std::tie(a.pmnt, a.rcpt_dt, b.cash_rcpt_) < std::tie(b.pmnt, b.rcpt_dt, a.cash_rcpt_);
    case Shape::Order::NumberCommentDown: return std::tie(a.pmnt, b.cash_rcpt_) < std::tie(b.pmnt, a.cash_rcpt_);
    case Shape::Order::Number: return a.pmnt < b.pmnt;
    // Swapping the dates puts the newest first; within one date the numbers still rise.
    case Shape::Order::NewestDateNumber: return std::tie(b.rcpt_dt, a.pmnt) < std::tie(a.rcpt_dt, b.pmnt);
    case Shape::Order::DateCommentDown: break;
    }
    return std::tie(a.rcpt_dt, b.cash_rcpt_) < std::tie(b.rcpt_dt, a.cash_rcpt_);
}

/// A group takes its informational columns from its last line in stored order.
void takeLastLine(SummaryRow& row, const PaymentLine& line, Shape::Tender tender)
{
    // This runs for every line of a group in stored order, each overwriting the one before, so the
    // last line's values remain. The sums are kept apart in summarise.
    row.ctl_no = line.ctl_no;
    row.parcel_no = line.parcel_no;
    row.pmnt = line.pmnt;
    row.cash_rcpt_ = line.cash_rcpt_;
    row.rcpt_dt = line.rcpt_dt;
    row.paid_in_fu = line.paid_in_fu;
    row.n_s_f = line.n_s_f;
    row.paid_by = line.paid_by;
    row.addr_1 = line.addr_1;
    row.addr_2 = line.addr_2;
    row.addr_3 = line.addr_3;
    row.check_num = line.check_num;
    row.entry_date = line.entry_date;
    row.excess = line.excess;
    row.username = line.username;
    row.batch = line.batch;
    // Under Summed, cash and check must stay untouched here, since summarise is adding them up in
    // the same fields.
    if (tender == Shape::Tender::LastLine) {
        row.cash = line.cash;
        row.check = line.check;
    }
}

} // namespace

// From 1,000.00, a row with 200.00 principal, 10.00 interest and 5.00 penalty leaves 785.00 if it
// is a down payment and 800.00 if it is a later one. The number must therefore be set in the row
// before this is called.
Money balanceAfter(Money before, const SummaryRow& row)
{
    // The down payment takes off all it paid; every later payment only its principal.
    return before - (row.pmnt.isDownPaymentFamily() ? row.sprin + row.sint + row.spen : row.sprin);
}

PaymentSummary summarise(std::span<const PaymentLine> lines, const SummaryShape& shape, Money delinquent)
{
    std::vector<const PaymentLine*> inOrder;
    for (const PaymentLine& line : lines) {
        if (!shape.onlyParcelLines || !line.parcel_no.trimmed().isEmpty())
            inOrder.push_back(&line);
    }
    // Stored order decides which line is a group's last, and so its date, payer and flags; the
    // caller may pass the lines in any order.
    std::ranges::stable_sort(inOrder, {}, &PaymentLine::recno);

    // The map yields rows by number, then comment, then date. The stable sort below keeps that
    // order among rows its own comparison finds equal.
    std::map<GroupKey, SummaryRow> groups;
    for (const PaymentLine* line : inOrder) {
        SummaryRow& row = groups[keyOf(*line, shape.group)];
        takeLastLine(row, *line, shape.tender);
        row.sprin += line->prin_rcvd;
        row.sint += line->int_rcvd;
        row.spen += line->penalty_la;
        row.stot += shape.balance == Shape::Balance::Running ? line->prin_rcvd + line->int_rcvd + line->penalty_la
                                                             : line->tot_rcvd;
        row.sexc += line->excess;
        // Parcels left owing 300.00 and 200.00 give the payment a balance of 500.00.
        if (shape.balance == Shape::Balance::ParcelsAfter)
            row.sbal += line->balance_du;
        if (shape.tender == Shape::Tender::Summed) {
            row.cash += line->cash;
            row.check += line->check;
        }
        // Card amounts are summed under either tender, unlike cash and check.
        row.ccard += line->ccard;
    }

    PaymentSummary summary;
    summary.reserve(groups.size());
    for (auto& [key, row] : groups)
        summary.push_back(std::move(row));
    std::ranges::stable_sort(summary,
                             [&](const SummaryRow& a, const SummaryRow& b) { return precedes(a, b, shape.order); });

    // Each balance starts from the one above it, so this has to follow the sort. Only here do
    // these shapes get their balance.
    if (shape.balance != Shape::Balance::ParcelsAfter) {
        Money balance = delinquent;
        for (SummaryRow& row : summary) {
            balance = balanceAfter(balance, row);
            row.sbal = balance;
        }
    }
    return summary;
}

std::optional<SummaryRow> postingOf(std::span<const PaymentLine> lines, std::span<const qint64> recnos,
                                    Money delinquent)
{
    std::vector<const PaymentLine*> inOrder;
    for (const PaymentLine& line : lines) {
        if (!line.parcel_no.trimmed().isEmpty())
            inOrder.push_back(&line);
    }
    std::ranges::stable_sort(inOrder, {}, &PaymentLine::recno);
    // Given record numbers, the posting starts at the earliest line that is one of them. If none
    // is found, first stays at the end, nothing is collected and the result is empty.
    const auto own = [&](const PaymentLine* line) { return std::ranges::find(recnos, line->recno) != recnos.end(); };
    auto first = recnos.empty() ? inOrder.end() : std::ranges::find_if(inOrder, own);
    if (recnos.empty() && !inOrder.empty()) {
        // The run of newest lines of one number and comment; a parcel met again belongs to an earlier posting.
        const PaymentLine& newest = *inOrder.back();
        // With parcels A, B, A, B under one number and comment, the walk back takes the last B and
        // A, meets B again and stops, leaving first on the third line.
        QSet<QString> parcels;
        for (; first != inOrder.begin(); --first) {
            const PaymentLine& line = **(first - 1);
            if (line.pmnt != newest.pmnt || line.cash_rcpt_ != newest.cash_rcpt_ || parcels.contains(line.parcel_no))
                break;
            parcels.insert(line.parcel_no);
        }
    }
    Money before = delinquent;
    std::vector<PaymentLine> posting;
    // Lines ahead of the posting reduce the balance by the same rule as balanceAfter. Lines after
    // its start that belong to another posting are neither collected nor subtracted.
    for (auto at = inOrder.begin(); at != inOrder.end(); ++at) {
        const PaymentLine& line = **at;
        if (at >= first && (recnos.empty() || own(&line)))
            posting.push_back(line);
        else if (at < first)
            before -=
                line.pmnt.isDownPaymentFamily() ? line.prin_rcvd + line.int_rcvd + line.penalty_la : line.prin_rcvd;
    }
    if (posting.empty())
        return std::nullopt;
    // The collected lines all have a parcel, so there is at least one row. If the record numbers
    // cover several payment numbers, the lowest comes first and is the one returned.
    return summarise(posting, SummaryShape::complete, before).front();
}

PaymentNumber lastPaymentNumber(const PaymentSummary& makepay)
{
    return makepay.empty() ? PaymentNumber() : makepay.back().pmnt;
}

} // namespace velkor
