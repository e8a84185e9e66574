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
        newmakepay(session, copy, ledger, payment);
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
