/*
 * Stores payments as history lines and keeps the in-memory ledger level with them. A ledger is
 * loaded with a mark of the stored history; each posting routine checks the user's right, opens a
 * transaction and compares that mark before it inserts. If another workstation has changed the
 * contract, copy and ledger are loaded again and the posting is refused. After the inserts the
 * mark is taken anew, the record numbers are kept for the receipt and one summary row is added to
 * the ledger. The routines differ in how lines arise: shared over parcels, for one parcel, or
 * prepared by the caller.
 */
#include "engine/posting.h"

#include "shell/session.h"

namespace velkor {

// Callers need not care about the order of the result, because summarise and postingOf sort by
// record number themselves.
std::vector<PaymentLine> historyOf(Database& db, const QString& ctl_no)
{
    return db.all(tables::payhist, {"ctl_no = ?", {ctl_no}});
}

bool hasHistory(Database& db, const QString& ctl_no)
{
    return db.count(tables::payhist, {"ctl_no = ?", {ctl_no}}) > 0;
}
// Works out all contracts' balances in one query instead of loading each history. The parcel
// condition belongs to the join and not to a WHERE, so a contract without such lines still
// appears, with its full delinquent amount.
std::map<QString, Money> runningBalances(Database& db)
{
    std::map<QString, Money> balances;
    // As summarise and balanceAfter count: lines without a parcel take no part, the down payment's family takes off
    // all it paid, every later payment its principal.
    db.query("SELECT c.ctl_no, c.tot_del_am - coalesce(sum(CASE WHEN h.pmnt < 100 THEN h.prin_rcvd + h.int_rcvd + "
             "h.penalty_la ELSE h.prin_rcvd END), 0) FROM contract c LEFT JOIN payhist h ON h.ctl_no = c.ctl_no AND "
             "trim(coalesce(h.parcel_no, '')) <> '' GROUP BY c.recno",
             {}, [&](const Cursor& row) { balances[row.get<QString>(0)] = Money::fromCents(row.get<qint64>(1)); });
    return balances;
}

namespace {

/// Which parcels a posting is spread over: those not paid in full, or all of them when none is left unpaid.
std::vector<size_t> parcelsTakingPart(const std::vector<Parcel>& parcels)
{
    // Positions are returned, not copies, so the shares can be matched to the parcels later. The
    // result is empty only for an empty list, which newmakepay refuses beforehand.
    std::vector<size_t> taking;
    for (size_t i = 0; i < parcels.size(); ++i) {
        if (!parcels[i].paid_in_fu || parcels.size() == 1)
            taking.push_back(i);
    }
    if (taking.empty()) {
        for (size_t i = 0; i < parcels.size(); ++i)
            taking.push_back(i);
    }
    return taking;
}

/// One amount shared over the parcels taking part by their weights out of `whole`. The cents left over, and the
/// shares of parcels that take no part, go to the first parcel taking part, or to the last.
std::vector<Money> shareOut(Money amount, const std::vector<Money>& weights, Money whole, Remainder remainder)
{
    // Without a balance to weigh by, the remainder goes to the first parcel for tender too, so the
    // money stays on the same line as the principal it pays.
    if (whole.isZero())
        remainder = Remainder::ToFirst;
    std::vector<Money> shares;
    shares.reserve(weights.size());
    for (const Money weight : weights)
        shares.push_back(amount.share(weight, whole));
    // The shares must add up to the amount exactly. 100.00 over three equal weights gives 33.33
    // each, and the odd cent makes one 33.34. With weights 300 and 100 out of a whole of 500,
    // 50.00 gives 30.00 and 10.00, and the 10.00 left makes the first 40.00. The weights may not
    // be empty.
    const Money left = amount - sum(shares);
    (remainder == Remainder::ToFirst ? shares.front() : shares.back()) += left;
    return shares;
}

/// The user's batch, stamped on the posting. With batches in use a posting needs one that is still open: another
/// workstation may have closed it since this one chose it.
QString currentBatch(Session& session)
{
    const QString batch = session.userRecord().mybatch.trimmed();
    // With batches switched off the user's batch is taken as it stands, even blank, without
    // looking it up.
    if (!isOn(session.common().switch04))
        return batch;
    // A batch counts as open while it has a row in the batches table. The posting routines ask
    // inside their transaction, before the first insert.
    if (batch.isEmpty() || session.db().count(tables::batches, {"batch = ?", {batch}}) == 0)
        throw Refusal("You have no open batch: it may have been closed at another workstation. Nothing was posted; "
                      "please choose or create a batch on the Batches screen and post again.",
                      "No Open Batch", Icon::Warning);
    return batch;
}

/// What every line and summary row of a posting carries of the payment.
template <class Row>
void stamp(Row& row, const PaymentInputs& payment, QDate today, const QString& user, const QString& batch)
{
    // Lines and summary rows share these field names, so one template fills both. The row added to
    // the ledger thus carries the same payment details as the lines stored for it.
    row.pmnt = payment.the_pay_num;
    row.cash_rcpt_ = payment.the_pay_com;
    row.rcpt_dt = payment.the_date_paid;
    row.paid_by = payment.the_paid_by;
    row.addr_1 = payment.address_1;
    row.addr_2 = payment.address_2;
    row.addr_3 = payment.address_3;
    row.check_num = payment.the_check_number;
    row.entry_date = today;
    row.username = user;
    row.batch = batch;
}

/// The summary row of a posting: the payment's own amounts, with the running balance after it.
SummaryRow summaryRow(const WorkingCopy& copy, const PaymentInputs& payment, Money before, bool paid)
{
    SummaryRow row{.ctl_no = copy.the_contract(),
                   .sprin = payment.the_principle,
                   .sint = payment.the_interest,
                   .stot = payment.the_principle + payment.the_interest + payment.the_penalty,
                   .spen = payment.the_penalty,
                   .paid_in_fu = paid,
                   .cash = payment.the_cash,
                   .check = payment.the_check,
                   .ccard = payment.the_card};
    // The number has to be in place before balanceAfter, which decides by it whether interest and
    // penalty also come off the balance.
    row.pmnt = payment.the_pay_num;
    row.sbal = balanceAfter(before, row);
    return row;
}

// Only the working copy is marked, and only when the contract already has a stored row; nothing is
// written to the contract table here.
void markPaidIfStored(Database& db, WorkingCopy& copy)
{
    if (db.count(tables::contract, {"ctl_no = ?", {copy.the_contract()}}) > 0)
        copy.temp_con.paid_in_fu = true;
}

} // namespace

// A book entry moves no money, so its tender must be zero. Otherwise check, cash and card have to
// match the amount to the cent, with no tolerance.
void requireTenderAddsUp(const PaymentInputs& payment)
{
    const Money owed = payment.book_entry ? Money() : payment.amount();
    if (payment.tender() != owed)
        throw Refusal("The amounts do not add up, please try again", "Does not add up", Icon::Stop);
}

namespace {

/// A mark that another workstation has given the stored contract and the copy lacks: no payment is taken over it
/// unseen. The copy's own marks ahead of the stored ones are this workstation's, which the posting aligns.
bool markedElsewhere(const Contract& stored, const Contract& copy)
{
    return (stored.paid_in_fu && !copy.paid_in_fu) || (stored.default_.isValid() && !copy.default_.isValid())
           || (stored.closed && !copy.closed);
}

} // namespace

// Returns quietly only if the contract is still stored, its history mark is the same and it has no
// new status mark. The posting routines call it inside their transaction, ahead of any write, so
// the comparison and the inserts belong together. On a change it replaces the caller's copy and
// ledger before it throws, and edits not yet saved in the copy go with them.
void requireUnchangedHistory(Session& session, WorkingCopy& copy, Ledger& ledger)
{
    Database& db = session.db();
    const auto stored = db.first(tables::contract, {"ctl_no = ?", {copy.the_contract()}});
    const bool historyChanged = Ledger::markOf(db, copy.the_contract()) != ledger.mark;
    if (stored && !historyChanged && !markedElsewhere(*stored, copy.temp_con))
        return;
    // For a deleted contract there is nothing to load, so copy and ledger stay as the caller had
    // them.
    auto fresh = stored ? WorkingCopy::load(db, copy.the_contract()) : std::nullopt;
    if (!fresh)
        throw ContractGone(copy.the_contract());
    // The copy comes first: the ledger is summed from the delinquent amount of the contract just
    // loaded.
    copy = std::move(*fresh);
    ledger = Ledger::load(db, copy);
    if (historyChanged)
        throw HistoryChanged();
    throw HistoryChanged("Another workstation has changed the status of this contract (paid in full, default or "
                         "closed). Nothing was posted; the contract has been loaded again, so please check it before "
                         "you post.");
}

HistoryChanged::HistoryChanged(const QString& text) : Refusal(text, "Contract Changed", Icon::Warning) {}

ContractGone::ContractGone(const QString& ctl_no)
    : Refusal(QString("Contract %1 has been deleted at another workstation. Nothing was posted.").arg(ctl_no),
              "Contract Deleted", Icon::Warning)
{
}

// Lines and mark are read in one transaction so that they describe the same history. A line stored
// between two separate reads would be counted in the mark but be absent from the rows, and the
// next posting would not notice it.
Ledger Ledger::load(Database& db, const WorkingCopy& copy)
{
    Transaction reading(db);
    const auto lines = historyOf(db, copy.the_contract());
    Ledger ledger{summarise(lines, SummaryShape::complete, copy.temp_con.tot_del_am), markOf(db, copy.the_contract())};
    reading.commit();
    return ledger;
}

// Condenses a history into five figures that are cheap to compare: line count, highest record
// number, money received, parcel balances and bounced lines. Flagging one stored line as bounced
// changes the fifth although the count stays the same. A contract without lines gets five zeros,
// so its first payment shows as a change too.
HistoryMark Ledger::markOf(Database& db, const QString& ctl_no)
{
    HistoryMark mark;
    db.query(
        "SELECT count(*), coalesce(max(recno), 0), coalesce(sum(prin_rcvd + int_rcvd + penalty_la), 0), "
        "coalesce(sum(balance_du), 0), coalesce(sum(n_s_f), 0) FROM payhist WHERE ctl_no = ?",
        {ctl_no.trimmed()}, [&](const Cursor& row) {
            mark = {row.get<qint64>(0), row.get<qint64>(1), row.get<qint64>(2), row.get<qint64>(3), row.get<qint64>(4)};
        });
    return mark;
}

// The last row holds the current balance because load orders the rows by number and date and each
// posting adds its own at the end.
Money Ledger::balance(const WorkingCopy& copy) const
{
    return makepay.empty() ? copy.temp_con.tot_del_am : makepay.back().sbal;
}

// The record numbers left by the last posting pick out its lines. A ledger that was only loaded
// has none, and the newest posting in the history is used instead.
SummaryRow receiptPayment(Database& db, const WorkingCopy& copy, const Ledger& ledger)
{
    Transaction reading(db);
    const auto lines = historyOf(db, copy.the_contract());
    reading.commit();
    const auto posting = postingOf(lines, ledger.posted, copy.temp_con.tot_del_am);
    if (!posting)
        throw Refusal("There is no payment to print a receipt for.", "Receipt", Icon::Information);
    return *posting;
}

// Spreads one payment over the parcels, one line each. Right and tender are checked before the
// transaction, as they need no stored data. The new row and the record numbers enter the ledger
// only after the commit, so a posting that fails on the way adds no payment to the list.
void newmakepay(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentInputs& payment, bool payoff)
{
    session.requireRightToChange();
    requireTenderAddsUp(payment);
    Database& db = session.db();
    Transaction transaction(db);
    requireUnchangedHistory(session, copy, ledger);
    if (copy.temp_prop.empty())
        throw Refusal("payment failure, please call Velkor Taxes", "error", Icon::Stop);

    const QDate today = session.clock.today();
    const QString batch = currentBatch(session);
    const Money before = ledger.balance(copy);

    const std::vector<size_t> taking = parcelsTakingPart(copy.temp_prop);
    std::vector<Money> weights;
    weights.reserve(taking.size());
    for (const size_t i : taking)
        weights.push_back(copy.temp_prop[i].owed_after);
    // The whole includes parcels that take no part. Whatever balance they carry draws a share that
    // no line receives, and shareOut gives it to the parcel holding the remainder.
    const Money whole = sum(copy.temp_prop, &Parcel::owed_after);
    const auto amounts = [&](Money amount) { return shareOut(amount, weights, whole, Remainder::ToFirst); };
    // Tender leaves its odd cents on the last parcel, whereas principal, interest and penalty
    // leave theirs on the first.
    const auto tender = [&](Money amount) { return shareOut(amount, weights, whole, Remainder::ToLast); };
    const auto principal = amounts(payment.the_principle);
    const auto interest = amounts(payment.the_interest);
    const auto penalty = amounts(payment.the_penalty);
    // The contract's balance is split by the same weights as the principal, so the parcel balances
    // add up to the contract's. With 900.00 owed, 100.00 principal and weights of two to one, the
    // parcels go from 600.00 and 300.00 to 533.33 and 266.67, together 800.00.
    const auto oldBalance = amounts(before);
    const auto check = tender(payment.the_check);
    const auto cash = tender(payment.the_cash);
    const auto card = tender(payment.the_card);

    bool lastPaid = payoff;
    std::vector<qint64> posted;
    for (size_t place = 0; place < taking.size(); ++place) {
        const Parcel& parcel = copy.temp_prop[taking[place]];
        // Shares are indexed by place in the posting, parcels by their position in the copy. The
        // excess is not shared: the first line holds all of it.
        PaymentLine line{.ctl_no = copy.the_contract(),
                         .parcel_no = parcel.parcel_no,
                         .prin_rcvd = principal[place],
                         .int_rcvd = interest[place],
                         .penalty_la = penalty[place],
                         .excess = place == 0 ? payment.the_excess : Money(),
                         .tot_rcvd = principal[place] + interest[place] + penalty[place],
                         .balance_du = oldBalance[place] - principal[place],
                         .check = check[place],
                         .cash = cash[place],
                         .ccard = card[place]};
        stamp(line, payment, today, session.the_user, batch);
        // A balance of 0.00 or less pays the parcel off, and a payoff marks each line paid
        // whatever is left on it.
        line.paid_in_fu = payoff || !line.balance_du.isPositive();
        lastPaid = line.paid_in_fu;
        posted.push_back(db.insert(tables::payhist, line));
    }

    // Like every other column that is not summed, the row's flag is that of its last line.
    SummaryRow row = summaryRow(copy, payment, before, lastPaid);
    row.parcel_no = copy.temp_prop[taking.back()].parcel_no; // as the summary takes it, from the last line
    stamp(row, payment, today, session.the_user, batch);
    if (payoff || !row.sbal.isPositive())
        markPaidIfStored(db, copy);
    // Taken after the inserts and inside the transaction, so that the next posting does not
    // mistake these lines for another workstation's.
    ledger.mark = Ledger::markOf(db, copy.the_contract());
    transaction.commit();
    ledger.makepay.push_back(std::move(row));
    ledger.posted = std::move(posted);
}

namespace {

/// Stores a posting of one line, with its summary row, inside the caller's transaction.
void postOneLine(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentInputs& payment, PaymentLine line,
                 Money before, bool paid)
{
    Database& db = session.db();
    const QDate today = session.clock.today();
    const QString batch = currentBatch(session);
    // The line is stored as it stands at the insert, so payment details, user and batch must be on
    // it by now.
    stamp(line, payment, today, session.the_user, batch);
    ledger.posted = {db.insert(tables::payhist, line)};
    SummaryRow row = summaryRow(copy, payment, before, paid);
    row.parcel_no = line.parcel_no;
    stamp(row, payment, today, session.the_user, batch);
    ledger.mark = Ledger::markOf(db, copy.the_contract());
    ledger.makepay.push_back(std::move(row));
}

} // namespace

void singlemakepay(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentInputs& payment,
                   const ParcelPayoff& parcel)
{
    session.requireRightToChange();
    // The parcel's figures are what the line pays.
    PaymentInputs paid = payment;
    // Tender is checked against these figures and not against those typed. A parcel owing 500.00
    // with 20.00 interest, 5.00 late interest and 10.00 penalty pays 500.00, 25.00 and 10.00.
    paid.the_principle = parcel.my_balance_due;
    paid.the_interest = parcel.interest_to_pay + parcel.sum_late_int;
    paid.the_penalty = parcel.sum_penalty;
    requireTenderAddsUp(paid);
    Database& db = session.db();
    Transaction transaction(db);
    requireUnchangedHistory(session, copy, ledger);
    const Where theParcel{"ctl_no = ? AND parcel_no = ?", {copy.the_contract(), parcel.the_parcel_id.trimmed()}};
    // The update doubles as the check that the parcel is on the contract: no row changed means
    // there is none.
    if (db.set(tables::prop_det, theParcel, {{"paid_in_fu", true}}) == 0)
        throw Refusal(QString("Parcel %1 is not on contract %2.").arg(parcel.the_parcel_id, copy.the_contract()));

    const Money before = ledger.balance(copy);
    // The line keeps the parcel's own balance after it, as every line does, so that a reversal, a deletion or a
    // later payoff of the parcel starts from what the parcel owes and not from the contract's balance.
    const auto last = db.first(tables::payhist, theParcel, "recno DESC");
    // The parcel's newest line tells what it still owes. Without one, the amount being paid off is
    // taken as its balance, which leaves 0.00 on the line.
    const Money parcelBefore = last ? last->balance_du : parcel.my_balance_due;

    PaymentLine line{.ctl_no = copy.the_contract(),
                     .parcel_no = parcel.the_parcel_id,
                     .prin_rcvd = parcel.my_balance_due,
                     .int_rcvd = parcel.interest_to_pay + parcel.sum_late_int,
                     .penalty_la = parcel.sum_penalty,
                     .excess = payment.the_excess,
                     .tot_rcvd =
                         parcel.my_balance_due + parcel.interest_to_pay + parcel.sum_late_int + parcel.sum_penalty,
                     .balance_du = parcelBefore - parcel.my_balance_due,
                     .paid_in_fu = true,
                     .check = payment.the_check,
                     .cash = payment.the_cash,
                     .ccard = payment.the_card};
    postOneLine(session, copy, ledger, payment, line, before, true);
    transaction.commit();
}

// Posts the whole payment to one named parcel without paying it off: nothing is shared, and
// neither the line nor the summary row is marked paid.
void parcelmakepay(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentInputs& payment,
                   const QString& parcel_no)
{
    session.requireRightToChange();
    requireTenderAddsUp(payment);
    Database& db = session.db();
    Transaction transaction(db);
    requireUnchangedHistory(session, copy, ledger);
    const Where theParcel{"ctl_no = ? AND parcel_no = ?", {copy.the_contract(), parcel_no.trimmed()}};
    if (db.count(tables::prop_det, theParcel) == 0)
        throw Refusal(QString("Parcel %1 is not on contract %2.").arg(parcel_no, copy.the_contract()));

    const Money before = ledger.balance(copy);
    // Descending record numbers bring the parcel's newest line first, and its balance is what this
    // payment starts from.
    const auto last = db.first(tables::payhist, theParcel, "recno DESC");
    const Money parcelBefore = last ? last->balance_du : Money();

    PaymentLine line{.ctl_no = copy.the_contract(),
                     .parcel_no = parcel_no,
                     .prin_rcvd = payment.the_principle,
                     .int_rcvd = payment.the_interest,
                     .penalty_la = payment.the_penalty,
                     .excess = payment.the_excess,
                     .tot_rcvd = payment.the_principle + payment.the_interest + payment.the_penalty,
                     .balance_du = parcelBefore - payment.the_principle,
                     .check = payment.the_check,
                     .cash = payment.the_cash,
                     .ccard = payment.the_card};
    postOneLine(session, copy, ledger, payment, line, before, false);
    transaction.commit();
}

// Stores lines the caller has prepared, which may cover several payment numbers. Each keeps its
// own amounts, dates and comment; only contract, user and batch are set here.
void cpermpay(Session& session, WorkingCopy& copy, Ledger& ledger, std::vector<PaymentLine>& temp_pay, Money the_cash,
              Money the_check, Money the_card)
{
    session.requireRightToChange();
    if (temp_pay.empty())
        throw Refusal("There is no payment to post.");
    Database& db = session.db();
    Transaction transaction(db);
    requireUnchangedHistory(session, copy, ledger);

    const QString batch = currentBatch(session);
    // Taking the minimum needs at least one line, which the refusal above ensures.
    const PaymentNumber first = std::ranges::min(temp_pay, {}, &PaymentLine::pmnt).pmnt;
    ledger.posted.clear();
    SummaryRow row{.ctl_no = copy.the_contract(), .check = the_check, .ccard = the_card};
    row.cash = the_cash;
    for (PaymentLine& line : temp_pay) {
        line.ctl_no = copy.the_contract();
        line.username = session.the_user;
        line.batch = batch;
        line.recno = db.insert(tables::payhist, line);
        ledger.posted.push_back(line.recno);
        // All lines are stored, but the summary row describes the lowest number alone: of lines
        // numbered 5, 5 and 6, three go into the history and the two of number 5 into the row.
        if (line.pmnt != first)
            continue;
        // Details are overwritten line by line, so the last line of that number supplies them,
        // while the amounts below add up.
        row.parcel_no = line.parcel_no;
        row.pmnt = line.pmnt;
        row.cash_rcpt_ = line.cash_rcpt_;
        row.rcpt_dt = line.rcpt_dt;
        row.paid_in_fu = line.paid_in_fu;
        row.n_s_f = line.n_s_f;
        row.addr_1 = line.addr_1;
        row.addr_2 = line.addr_2;
        row.sprin += line.prin_rcvd;
        row.sint += line.int_rcvd;
        row.stot += line.tot_rcvd;
        row.spen += line.penalty_la;
        row.sexc += line.excess;
        // This balance is the sum of the parcels' balances after the payment, not one run down
        // from the row before.
        row.sbal += line.balance_du;
    }
    ledger.mark = Ledger::markOf(db, copy.the_contract());
    transaction.commit();
    ledger.makepay.push_back(std::move(row));
    // Emptied once the lines are stored, so that a second call with the same list is refused
    // instead of posting them twice.
    temp_pay.clear();
}

} // namespace velkor
