/*
 * Divides a contract's down payment into other charges, interest and principal, and posts it as
 * one payment line per parcel under payment number 0. Two classes do this: one presets a division
 * and a tender that can be corrected before collecting, the other works out each parcel's division
 * itself and takes no tender. Both change the working copy in memory first and then hand it, with
 * the lines, to a shared posting routine. That routine stores everything in one transaction and,
 * on an exception there, reloads copy and ledger from the database. The division therefore has to
 * pass its checks before collecting touches the copy.
 */
#include "payments/down_payment.h"

#include "shell/session.h"

namespace velkor {
namespace {

struct Owed {
    Money tax;
    Money interest;
    Money other;
};

// Adds up the matching rows of amtsowed; no rows gives three zero amounts. The parcel filter
// depends on isNull(), not isEmpty(), so the default argument means the whole contract, while an
// empty but non-null parcel number still filters.
Owed owedOn(Database& db, const QString& ctl_no, const QString& parcel_no = {})
{
    Owed owed;
    Where where{"ctl_no = ?", {ctl_no}};
    if (!parcel_no.isNull())
        where = where && Where{"parcel_no = ?", {parcel_no.trimmed()}};
    for (const TaxLine& line : db.all(tables::amtsowed, where)) {
        owed.tax += line.tax_owed;
        owed.interest += line.int_owed;
        owed.other += line.other_owed;
    }
    return owed;
}

/// Where the contract copy and its parcels stand once the down payment is in.
void recordDownPayment(WorkingCopy& copy, QDate paid, Money downPayment)
{
    // Nothing but the down payment is in yet, so the next due date is the start of the plan, and
    // payment number 0 marks the contract and its parcels as standing before the first instalment.
    copy.temp_con.next_due_d = copy.temp_con.p_start_da;
    copy.temp_con.last_p_dat = paid;
    copy.temp_con.last_p_no = PaymentNumber(0);
    copy.temp_con.balance_du = copy.temp_con.tot_del_am - downPayment;
    for (Parcel& parcel : copy.temp_prop) {
        parcel.last_p_dat = paid;
        parcel.last_p_no = PaymentNumber(0);
        // Each parcel is reduced by its own down_payme, not by a share of the contract's figure:
        // 1,200.00 delinquent with 300.00 down leaves 900.00.
        parcel.balance_du = parcel.tot_del_am - parcel.down_payme;
        parcel.paid_in_fu = false;
    }
}

// Expects a copy that already carries the new balances, because it saves the contract and parcels
// as they stand. Lines, summary and copy are committed together, so a failure in any of these
// steps leaves none of them posted.
void postDownPayment(Session& session, WorkingCopy& copy, Ledger& ledger, std::vector<PaymentLine>& lines, Money cash,
                     Money check, Money card)
{
    session.requireRightToChange();
    Database& db = session.db();
    try {
        Transaction transaction(db);
        // The history as it stands under the lock: a contract that has a down payment, or any payment, gets none.
        requireUnchangedHistory(session, copy, ledger);
        // Tested inside the transaction, after the history has been compared, so that a second
        // collection for the same contract is refused instead of adding another number 0 payment.
        if (!ledger.makepay.empty())
            throw Refusal("This contract has a down payment already. Nothing was posted.", "Down Payment", Icon::Stop);
        cpermpay(session, copy, ledger, lines, cash, check, card);
        copy.save(db, {.contract = true, .parcels = true});
        transaction.commit();
    } catch (...) {
        // By now the uncommitted transaction has gone out of scope. Reloading drops the balances
        // that were changed in memory before posting; assigning into the existing objects keeps
        // the callers' references valid. The exception then goes on to the caller.
        if (auto fresh = WorkingCopy::load(db, copy.the_contract())) {
            copy = std::move(*fresh);
            ledger = Ledger::load(db, copy);
        }
        throw;
    }
}

} // namespace

// Interest and other charges are capped as one sum: with 120.00 and 30.00 owed, a down payment of
// 100.00 gives 100.00, and one of 400.00 gives 150.00.
Money backInterest(Session& session, const WorkingCopy& copy)
{
    if (session.profile().is(Carrowdale))
        return Money();
    const Owed owed = owedOn(session.db(), copy.the_contract());
    return std::min(owed.interest + owed.other, copy.temp_con.down_p);
}

DownPayment::DownPayment(Session& session, WorkingCopy& copy, Ledger& ledger)
    : the_dwn_dat(session.clock.today()), session_(session), copy_(copy), ledger_(ledger),
      the_dwn_amt_(copy.temp_con.down_p)
{
    // What the caller presets: interest and other charges first, the rest as principal.
    back_interest = backInterest(session, copy);
    the_dif_amt = std::max(Money(), the_dwn_amt_ - back_interest);

    // Each kind owed takes what it can of the down payment: other charges, then interest, then tax.
    const Owed owed = owedOn(session.db(), copy.the_contract());
    // What remains after each kind is passed to the next. With 500.00 down and 40.00 other, 100.00
    // interest and 2,000.00 tax owed, the parts become 40.00, 100.00 and 360.00.
    Money left = the_dwn_amt_;
    for (auto [part, owing] : {std::pair{&the_penalty, owed.other}, std::pair{&back_interest, owed.interest},
                               std::pair{&the_dif_amt, owed.tax}}) {
        if (!owing.isPositive())
            continue;
        *part = std::min(owing, left);
        left -= *part;
    }

    const CommonSettings office = session.common();
    const Profile byName(office.countyname);
    if (byName.is(Carrowdale)) {
        // The total has to be taken before the other two parts are cleared, or their money would
        // drop out of the principal.
        the_dif_amt = total();
        the_penalty = back_interest = Money();
    }
    const Money fee = byName.is(Brackwater) ? 50_usd : Money();
    // A delinquent amount of zero shows a share of zero, which avoids dividing by it.
    const Decimal share = the_ttl_dwn().isZero() ? Decimal() : the_dwn_amt_.asPercentOf(the_ttl_dwn());
    percentage_ = QString("%1%    OF").arg(share.toString(), 5);
    if (fee.isPositive()) {
        // The fee raises the part and the required amount alike; raising only one would make
        // check() refuse the preset division.
        the_penalty += fee;
        the_dwn_amt_ += fee;
        feeNoted_ = true;
    }
    // Set after the fee, so the preset is a single check for the full amount.
    the_check = total();
    // With 300.00 interest and 80.00 other charges owed, 250.00 down gives a notice of 130.00; an
    // amount that just equals the sum owed gives none.
    if (owed.interest + owed.other > the_dwn_amt_) {
        shortfall_ = " NOTICE: The down payment is not enough to cover the interest and the penalty/other amount.  "
                     "An amount of $"
                     + (owed.interest + owed.other - the_dwn_amt_).toPlainString()
                     + " will be added to the principal due.";
    }
}

void DownPayment::check() const
{
    if (total() != the_dwn_amt_) {
        throw Refusal("The Principal, Interest and Penalty amounts need to add up to the down payment amount.\n"
                      "Please reenter the amounts.",
                      "Amounts Do Not Equal", Icon::Information);
    }
    // The parts equal the down payment at this point, so the tender is measured against that same
    // amount.
    requireTenderAddsUp({.the_principle = total(), .the_cash = the_cash, .the_check = the_check, .the_card = the_card});
}

void DownPayment::collect()
{
    check();
    Database& db = session_.db();
    const Money whole = copy_.temp_con.tot_del_am;
    const bool paying = the_dwn_amt_.isPositive() && whole.isPositive();

    // Each parcel weighs its stored delinquent amount against the contract's.
    std::vector<Money> weights;
    // Weights come from the stored parcels, in the order of temp_prop, so that index p means the
    // same parcel in every list below. A parcel without a stored row, or with a negative amount,
    // weighs nothing.
    for (const Parcel& parcel : copy_.temp_prop) {
        const auto stored = db.first(
            tables::prop_det, {"ctl_no = ? AND parcel_no = ?", {copy_.the_contract(), parcel.parcel_no.trimmed()}});
        weights.push_back(stored && paying ? std::max(Money(), stored->tot_del_am) : Money());
    }
    // When there is nothing to divide, or no delinquent amount to divide by, this still answers
    // one zero per parcel, which keeps the indexing by p valid.
    const auto shares = [&](Money amount, Remainder remainder) {
        return paying ? split(amount, weights, remainder, whole) : std::vector<Money>(weights.size());
    };
    const auto principal = shares(the_dif_amt, Remainder::ToFirst);
    const auto interest = shares(back_interest, Remainder::ToFirst);
    const auto other = shares(the_penalty, Remainder::ToFirst);
    const auto check = shares(the_check, Remainder::ToLast);
    const auto cash = shares(the_cash, Remainder::ToLast);
    const auto card = shares(the_card, Remainder::ToLast);

    recordDownPayment(copy_, the_dwn_dat, the_dwn_amt_);
    std::vector<PaymentLine> lines;
    for (size_t p = 0; p < copy_.temp_prop.size(); ++p) {
        const Parcel& parcel = copy_.temp_prop[p];
        lines.push_back({.ctl_no = copy_.the_contract(),
                         .parcel_no = parcel.parcel_no,
                         .pmnt = PaymentNumber(0),
                         .cash_rcpt_ = "Down Payment",
                         .rcpt_dt = the_dwn_dat,
                         .prin_rcvd = principal[p],
                         .int_rcvd = interest[p],
                         .penalty_la = other[p],
                         .tot_rcvd = parcel.down_payme,
                         .balance_du = parcel.tot_del_am - parcel.down_payme,
                         .paid_by = copy_.temp_con.owner,
                         .check = check[p],
                         .cash = cash[p],
                         .addr_1 = copy_.temp_con.addr_1,
                         .addr_2 = copy_.temp_con.addr_2,
                         .addr_3 = copy_.temp_con.addr_3,
                         .check_num = check_num.trimmed().left(10),
                         .entry_date = the_dwn_dat,
                         .ccard = card[p]});
    }
    if (!paying && !lines.empty()) {
        // Nothing to weigh by: the first parcel carries the whole division.
        lines.front().prin_rcvd = the_dif_amt;
        lines.front().int_rcvd = back_interest;
        lines.front().penalty_la = the_penalty;
        lines.front().check = the_check;
        lines.front().cash = the_cash;
        lines.front().ccard = the_card;
    }
    postDownPayment(session_, copy_, ledger_, lines, the_cash, the_check, the_card);
    // Reached only after the commit, since posting throws on failure. The number goes onto the
    // summary row in memory, and back() relies on cpermpay having added that row.
    ledger_.makepay.back().check_num = check_num.trimmed().left(10);
}

OlderDownPayment::OlderDownPayment(Session& session, WorkingCopy& copy, Ledger& ledger)
    : the_dwn_dat(session.clock.today()), session_(session), copy_(copy), ledger_(ledger),
      back_interest_(backInterest(session, copy))
{
}

void OlderDownPayment::collect()
{
    if (the_dwn_amt().isNegative()) {
        throw Refusal("The Down payment must be greater than 0.00  Please go to payment calculations to change the "
                      "down payment amount.",
                      "Unable to continue");
    }
    recordDownPayment(copy_, the_dwn_dat, the_dwn_amt());
    std::vector<PaymentLine> lines;
    for (const Parcel& parcel : copy_.temp_prop) {
        const Owed owed = owedOn(session_.db(), copy_.the_contract(), parcel.parcel_no);
        // A parcel that owes 90.00 interest and 10.00 other and pays 250.00 is split into 100.00
        // and 150.00; paying 60.00, it has no principal. Both charges go into int_rcvd, and
        // penalty_la is not set.
        const Money interest = std::min(owed.interest + owed.other, parcel.down_payme);
        lines.push_back({.ctl_no = copy_.the_contract(),
                         .parcel_no = parcel.parcel_no,
                         .pmnt = PaymentNumber(0),
                         .cash_rcpt_ = "Down Payment",
                         .rcpt_dt = the_dwn_dat,
                         .prin_rcvd = parcel.down_payme - interest,
                         .int_rcvd = interest,
                         .tot_rcvd = parcel.down_payme,
                         .balance_du = parcel.tot_del_am - parcel.down_payme});
    }
    postDownPayment(session_, copy_, ledger_, lines, Money(), Money(), Money());
}

} // namespace velkor
