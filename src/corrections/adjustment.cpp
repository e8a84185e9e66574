/*
 * Numbers an adjustment and posts it as a payment. Both posting routes end in postAdjustment,
 * which lays the entry over the payer's inputs and runs newmakepay inside correcting. The review
 * route builds its own entry from the amounts alone.
 */
#include "corrections/adjustment.h"

#include "corrections/correcting.h"
#include "shell/session.h"

namespace velkor {

AdjustmentEntry proposeAdjustment(const PaymentSummary& makepay, QDate the_date_paid, QDate today)
{
    // The number follows the last one posted, ten codes on, so a second adjustment after 4.10 is
    // proposed as 4.20.
    return {.pmnt = lastPaymentNumber(makepay).adjustment(), .rcpt_dt = the_date_paid, .entry_date = today};
}

void postAdjustment(Session& session, WorkingCopy& copy, Ledger& ledger, const AdjustmentEntry& adjustment,
                    const PaymentInputs& payer)
{
    // Starting from the payer's inputs keeps every field that is not overwritten below.
    PaymentInputs payment = payer;
    payment.the_pay_num = adjustment.pmnt;
    payment.the_pay_com = adjustment.cash_rcpt_;
    payment.the_principle = adjustment.sprin;
    payment.the_interest = adjustment.sint;
    payment.the_penalty = adjustment.spen;
    payment.the_date_paid = adjustment.rcpt_dt;
    payment.the_check = adjustment.check;
    payment.the_cash = adjustment.cash;
    payment.the_card = adjustment.card;
    // An excess in the payer's inputs must not be carried into the adjustment.
    payment.the_excess = Money();
    payment.book_entry = payer.book_entry;
    correcting(session, copy, ledger, [&] { newmakepay(session, copy, ledger, payment); });
}

void postReviewAdjustment(Session& session, WorkingCopy& copy, Ledger& ledger, const PaymentSummary& listed,
                          const InstalmentAmounts& amounts)
{
    // The check comes before any posting, so a refusal leaves the working copy and the ledger as
    // they were.
    if (amounts.total().isZero())
        throw Refusal("Please enter an amount.", "Enter Adjustment Amount", Icon::Warning);
    // Receipt and entry both bear today's date, and the payer's inputs hold nothing but the book
    // entry mark, so no check, cash or card amount is set here.
    postAdjustment(session, copy, ledger,
                   {.pmnt = lastPaymentNumber(listed).adjustment(),
                    .rcpt_dt = session.clock.today(),
                    .entry_date = session.clock.today(),
                    .sprin = amounts.principal,
                    .sint = amounts.interest,
                    .spen = amounts.penalty},
                   {.book_entry = true});
}

} // namespace velkor
