#include "corrections/bounced.h"

#include "corrections/correcting.h"
#include "corrections/payoff.h"

#include "shell/session.h"

namespace velkor {
namespace {

/// The step that the numbering rule proposes, unless that leaves the family, lands on a parcel's payoff code, or meets
/// a row of the same number and comment, which the summary would merge with it: then the next code that is free for
/// the comment, from `lowest` when the family was left.
PaymentNumber withinFamily(const PaymentSummary& makepay, PaymentNumber from, PaymentNumber proposed, int lowest,
                           const QString& comment)
{
    const bool left = from.code() == PaymentNumber::ParcelPayoff || proposed.family() != from.family();
    for (int code = left ? lowest : proposed.code(); code < PaymentNumber::ParcelPayoff; ++code) {
        const PaymentNumber candidate(from.family(), code);
        if (std::ranges::none_of(makepay, [&](const SummaryRow& row) {
                return row.pmnt == candidate && row.cash_rcpt_.trimmed() == comment.trimmed();
            }))
            return candidate;
    }
    throw Refusal(QString("Payment family %1 has no free number left for a correction.").arg(from.family()));
}

Where familyOf(const QString& ctl_no, int family)
{
    return {"ctl_no = ? AND pmnt >= ? AND pmnt < ?",
            {ctl_no.trimmed(), qint64(family) * 100, qint64(family + 1) * 100}};
}

} // namespace

bool hasUnsettledNsf(const PaymentSummary& makepay)
{
    return std::ranges::any_of(makepay, [](const SummaryRow& row) {
        return row.n_s_f && row.cash_rcpt_.contains("payment", Qt::CaseInsensitive);
    });
}

PaymentNumber reversalNumber(const PaymentSummary& makepay, PaymentNumber reversed, const QString& comment)
{
    return withinFamily(makepay, reversed, reversed.reversal(), PaymentNumber::Reversal, comment);
}

PaymentNumber repaymentNumber(const PaymentSummary& makepay, PaymentNumber chosen, const QString& comment)
{
    return withinFamily(makepay, chosen, chosen.repayment(), PaymentNumber::Repayment, comment);
}

void markFamily(Database& db, const QString& ctl_no, PaymentSummary& makepay, int family, bool bounced)
{
    db.set(tables::payhist, familyOf(ctl_no, family), {{"n_s_f", bounced}});
    for (SummaryRow& row : makepay) {
        if (row.pmnt.family() == family)
            row.n_s_f = bounced;
    }
}

void reversePayment(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row, Money fee, PaymentInputs payment)
{
    const SummaryRow reversed = ledger.makepay.at(row);
    if (fee.isNegative())
        fee = -fee;
    correcting(session, copy, ledger, [&] {
        PaymentInputs reversal = payment;
        reversal.the_pay_com = payment.the_pay_com.trimmed();
        reversal.the_pay_num = reversalNumber(ledger.makepay, reversed.pmnt, reversal.the_pay_com);
        reversal.the_principle = -reversed.sprin;
        reversal.the_interest = -reversed.sint;
        reversal.the_penalty = -reversed.spen;
        reversal.the_check = -reversed.stot;
        reversal.the_cash = reversal.the_card = reversal.the_excess = Money();
        const bool parcelPayoff = reversed.pmnt.code() == PaymentNumber::ParcelPayoff;
        const auto paid = session.db().all(
            tables::payhist, {"ctl_no = ? AND pmnt = ? AND cash_rcpt_ = ?",
                              {copy.the_contract(), reversed.pmnt.hundredths(), reversed.cash_rcpt_.trimmed()}});
        // The parcels a payoff paid owe again; a contract's payoff is then reversed over those same parcels.
        if (isPayoff(reversed.pmnt))
            owingAgain(session.db(), copy, paid);
        const auto post = [&](const PaymentInputs& payment) {
            if (parcelPayoff)
                parcelmakepay(session, copy, ledger, payment, reversed.parcel_no);
            else
                newmakepay(session, copy, ledger, payment);
        };
        if (parcelPayoff) {
            // Each parcel paid off under the number takes back its own payoff.
            for (const PaymentLine& line : paid) {
                PaymentInputs back = reversal;
                back.the_principle = -line.prin_rcvd;
                back.the_interest = -line.int_rcvd;
                back.the_penalty = -line.penalty_la;
                back.the_check = -line.tot_rcvd;
                parcelmakepay(session, copy, ledger, back, line.parcel_no);
            }
        } else {
            post(reversal);
        }
        if (!fee.isZero()) {
            PaymentInputs feeLine = reversal;
            feeLine.the_pay_num = reversalNumber(ledger.makepay, reversal.the_pay_num, "Bad Check Fee");
            feeLine.the_pay_com = "Bad Check Fee";
            feeLine.the_principle = feeLine.the_interest = Money();
            feeLine.the_penalty = feeLine.the_check = -fee;
            post(feeLine);
        }
        markFamily(session.db(), copy.the_contract(), ledger.makepay, reversed.pmnt.family(), true);
    });
}

PaymentSummary repayable(const PaymentSummary& makepay)
{
    PaymentSummary rows;
    for (const SummaryRow& row : makepay) {
        if (row.n_s_f && row.stot.isNegative())
            rows.push_back(row);
    }
    return rows;
}

InstalmentAmounts repaymentAmounts(const SummaryRow& chosen, Money amount)
{
    InstalmentAmounts amounts{-chosen.sprin, -chosen.sint, -chosen.spen};
    if (amount.isZero())
        return amounts;
    const Money reversedTotal = amounts.total();
    if (amount > reversedTotal)
        amounts.penalty += amount - reversedTotal;
    else
        amounts.principal -= reversedTotal - amount;
    return amounts;
}

namespace {

/// The lines of a reversal that took back parcel payoffs: each on a parcel whose payoff in the family it negates.
/// None when the reversal took back anything else.
std::vector<PaymentLine> parcelPayoffReversal(Database& db, const QString& ctl_no, const SummaryRow& chosen)
{
    const auto family = db.all(tables::payhist, familyOf(ctl_no, chosen.pmnt.family()));
    std::vector<PaymentLine> reversal;
    for (const PaymentLine& line : family) {
        if (line.pmnt == chosen.pmnt && line.cash_rcpt_.trimmed() == chosen.cash_rcpt_.trimmed())
            reversal.push_back(line);
    }
    const bool takesBackPayoffs = !reversal.empty() && std::ranges::all_of(reversal, [&](const PaymentLine& back) {
        return std::ranges::any_of(family, [&](const PaymentLine& paid) {
            return paid.pmnt.code() == PaymentNumber::ParcelPayoff && paid.parcel_no == back.parcel_no
                   && paid.prin_rcvd == -back.prin_rcvd && !paid.prin_rcvd.isZero();
        });
    });
    return takesBackPayoffs ? reversal : std::vector<PaymentLine>{};
}

/// Repays bounced parcel payoffs parcel by parcel, each with what its reversal took back; the first parcel takes
/// what a different amount changes. A parcel whose balance is paid is paid in full again, line and parcel.
void repayParcelPayoffs(Session& session, WorkingCopy& copy, Ledger& ledger, const std::vector<PaymentLine>& reversal,
                        const InstalmentAmounts& whole, const InstalmentAmounts& reversed, const PaymentInputs& payment)
{
    std::vector<InstalmentAmounts> parts;
    for (const PaymentLine& line : reversal)
        parts.push_back({-line.prin_rcvd, -line.int_rcvd, -line.penalty_la});
    parts.front().principal += whole.principal - reversed.principal;
    parts.front().penalty += whole.penalty - reversed.penalty;
    // Each parcel takes its own total from the cheque, then the cash, then the card; the last takes what is left.
    Money check = payment.the_check;
    Money cash = payment.the_cash;
    Money card = payment.the_card;
    const auto take = [](Money& pot, Money wanted) {
        const Money given = wanted.isNegative() ? wanted : std::max(Money(), std::min(pot, wanted));
        pot -= given;
        return given;
    };
    Database& db = session.db();
    std::vector<qint64> posted;
    for (size_t i = 0; i < reversal.size(); ++i) {
        PaymentInputs parcel = payment;
        parcel.the_principle = parts[i].principal;
        parcel.the_interest = parts[i].interest;
        parcel.the_penalty = parts[i].penalty;
        if (i + 1 == reversal.size()) {
            parcel.the_check = check;
            parcel.the_cash = cash;
            parcel.the_card = card;
        } else {
            parcel.the_check = take(check, parts[i].total());
            parcel.the_cash = take(cash, parts[i].total() - parcel.the_check);
            parcel.the_card = take(card, parts[i].total() - parcel.the_check - parcel.the_cash);
        }
        parcelmakepay(session, copy, ledger, parcel, reversal[i].parcel_no);
        posted.insert(posted.end(), ledger.posted.begin(), ledger.posted.end());
        const auto line = db.first(tables::payhist, {"recno = ?", {ledger.posted.front()}});
        if (!line || line->balance_du.isPositive())
            continue;
        db.set(tables::payhist, {"recno = ?", {line->recno}}, {{"paid_in_fu", true}});
        db.set(tables::prop_det, {"ctl_no = ? AND parcel_no = ?", {copy.the_contract(), line->parcel_no.trimmed()}},
               {{"paid_in_fu", true}});
        for (Parcel& each : copy.temp_prop) {
            if (each.parcel_no.trimmed() == line->parcel_no.trimmed())
                each.paid_in_fu = true;
        }
    }
    ledger.posted = std::move(posted);
}

} // namespace

void repayReversal(Session& session, WorkingCopy& copy, Ledger& ledger, const SummaryRow& row, Money amount,
                   PaymentInputs payment)
{
    // The row may be one of the ledger's own, which the posting below moves when it adds its row.
    const SummaryRow chosen = row; // NOLINT(performance-unnecessary-copy-initialization): see above
    const InstalmentAmounts amounts = repaymentAmounts(chosen, amount);
    payment.the_principle = amounts.principal;
    payment.the_interest = amounts.interest;
    payment.the_penalty = amounts.penalty;
    payment.the_pay_com = payment.the_pay_com.trimmed();
    correcting(session, copy, ledger, [&] {
        payment.the_pay_num = repaymentNumber(ledger.makepay, chosen.pmnt, payment.the_pay_com);
        // A bounced parcel payoff is paid again on its own parcels, which are then paid off again; anything else
        // is spread over the parcels still owing like any payment.
        const auto payoffs = parcelPayoffReversal(session.db(), copy.the_contract(), chosen);
        if (payoffs.empty()) {
            newmakepay(session, copy, ledger, payment);
        } else {
            requireTenderAddsUp(payment);
            repayParcelPayoffs(session, copy, ledger, payoffs, amounts, repaymentAmounts(chosen, Money()), payment);
        }
        markFamily(session.db(), copy.the_contract(), ledger.makepay, chosen.pmnt.family(), false);
    });
}

void unmarkBounced(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row)
{
    const int family = ledger.makepay.at(row).pmnt.family();
    correcting(session, copy, ledger,
               [&] { markFamily(session.db(), copy.the_contract(), ledger.makepay, family, false); });
}

} // namespace velkor
