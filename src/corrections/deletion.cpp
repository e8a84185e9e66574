/*
 * Takes a payment out of the history and leaves one archive row in its place. The summary row is
 * copied first, then its lines are removed, the copy archived, the family's marks repaired and the
 * contract's flag cleared, all inside correcting, which then rebuilds the ledger from what is
 * left.
 */
#include "corrections/deletion.h"

#include "base/dates.h"
#include "corrections/bounced.h"
#include "corrections/correcting.h"
#include "corrections/payoff.h"
#include "shell/session.h"

namespace velkor {

// Summary totals go into line fields, so one archive row stands for all the payment's lines. The
// timestamp holds only the time; deletePayment puts the date in the reason.
ArchivedPaymentLine archivedRow(const SummaryRow& row, const QString& reason, const QDateTime& now)
{
    ArchivedPaymentLine line;
    line.ctl_no = row.ctl_no;
    line.parcel_no = row.parcel_no;
    line.pmnt = row.pmnt;
    line.cash_rcpt_ = row.cash_rcpt_;
    line.rcpt_dt = row.rcpt_dt;
    line.prin_rcvd = row.sprin;
    line.int_rcvd = row.sint;
    line.penalty_la = row.spen;
    line.tot_rcvd = row.stot;
    line.balance_du = row.sbal;
    line.paid_in_fu = row.paid_in_fu;
    line.n_s_f = row.n_s_f;
    line.paid_by = row.paid_by;
    line.addr_1 = row.addr_1;
    line.addr_2 = row.addr_2;
    line.addr_3 = row.addr_3;
    line.cash = row.cash;
    line.check = row.check;
    line.ccard = row.ccard;
    line.check_num = row.check_num;
    line.entry_date = row.entry_date;
    line.excess = row.excess;
    line.username = row.username;
    line.batch = row.batch;
    line.reason = reason;
    line.timestamp = now.time().toString("HH:mm:ss");
    return line;
}

void deletePayment(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row, const QString& reason)
{
    // A copy, since the row is erased below while its number is still needed.
    const SummaryRow deleted = ledger.makepay.at(row);
    const QDateTime now = session.clock.now();
    // The cut to 60 characters falls on the end: a 45-character reason and the date leave three
    // for the user.
    const QString why =
        QString("%1 %2 %3").arg(reason.trimmed(), now.date().toString("MM/dd/yyyy"), session.the_user).left(60);
    correcting(session, copy, ledger, [&] {
        Database& db = session.db();
        const Where lines{"ctl_no = ? AND pmnt = ? AND cash_rcpt_ = ?",
                          {copy.the_contract(), deleted.pmnt.hundredths(), deleted.cash_rcpt_.trimmed()}};
        // The parcels a payoff paid owe again without it.
        if (isPayoff(deleted.pmnt))
            owingAgain(db, copy, db.all(tables::payhist, lines));
        // Must follow owingAgain, which is given these lines as read from the history.
        db.remove(tables::payhist, lines);
        db.insert(tables::dpayhist, archivedRow(deleted, why, now));
        ledger.makepay.erase(ledger.makepay.begin() + qsizetype(row));

        // A repayment deleted leaves its family bounced again; a reversal or fee deleted leaves it settled.
        const int code = deleted.pmnt.code();
        // Deleting 3.80 marks family 3, deleting 3.70 unmarks it; 3.00 and 3.99 leave the marks
        // alone.
        if (code >= PaymentNumber::Repayment && code != PaymentNumber::ParcelPayoff)
            markFamily(db, copy.the_contract(), ledger.makepay, deleted.pmnt.family(), true);
        else if (code >= PaymentNumber::Reversal && code < PaymentNumber::Repayment)
            markFamily(db, copy.the_contract(), ledger.makepay, deleted.pmnt.family(), false);

        db.set(tables::contract, {"ctl_no = ?", {copy.the_contract()}}, {{"paid_in_fu", false}});
    });
}

} // namespace velkor
