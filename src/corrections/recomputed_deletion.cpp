/*
 * Removes one payment from a contract's history and rebuilds what the contract and its parcels owe
 * from the lines that remain. The amounts are worked out in memory first, with the payment
 * filtered out of the list, and the stored lines are touched only after the two totals agree.
 * Parcels are rebuilt before the contract, and the next due date last, because it reads the
 * parcels' new last payment numbers. The archive, trace, removal and saving of the copy then
 * follow in that order.
 */
#include "base/dates.h"
#include "corrections/correcting.h"
#include "corrections/deletion.h"
#include "engine/amounts_paid.h"
#include "engine/posting.h"
#include "engine/schedule.h"
#include "shell/session.h"

namespace velkor {

// One step of a replay: takes the due date reached so far and returns it as moved by one payment.
// With monthly periods and a start in March, number 0 gives February, the first regular payment
// March and the second April.
QDate nextDueAfter(QDate due, PaymentNumber pmnt, QDate p_start_da, int monthsPerPeriod)
{
    // Number 0, in any of these three codes, restarts the count one period before the schedule,
    // whatever came earlier.
    if (pmnt == PaymentNumber(0) || pmnt == PaymentNumber(0, PaymentNumber::Reversal)
        || pmnt == PaymentNumber(0, PaymentNumber::Repayment))
        return p_start_da.isValid() ? endOfMonth(p_start_da, -monthsPerPeriod) : QDate();
    // Without a valid date to move, as when no number 0 has come yet, the date stays null through
    // the rest of the replay.
    if (!due.isValid())
        return due;
    // A reversal takes back the period that a regular payment or repayment added; the other codes
    // leave the date alone.
    switch (pmnt.code()) {
    case PaymentNumber::Regular:
    case PaymentNumber::Repayment: return endOfMonth(due, monthsPerPeriod);
    case PaymentNumber::Reversal: return endOfMonth(due, -monthsPerPeriod);
    default: return due;
    }
}

// Returns nothing when the deletion went through, or the text of the two differing totals when it
// was given up. Throws a Refusal when no schedule can be calculated for the contract.
std::optional<QString> deleteAndRecompute(Session& session, WorkingCopy& copy, Ledger& ledger,
                                          const PaymentSummary& makepay, size_t row, const QString& reason)
{
    const SummaryRow& deleted = makepay.at(row);
    const auto isDeleted = [&](const PaymentLine& line) {
        return line.pmnt == deleted.pmnt && line.entry_date == deleted.entry_date;
    };
    // Set from inside the lambda, whose own return ends only the correction and not this function.
    std::optional<QString> disagreement;
    correcting(session, copy, ledger, [&] {
        Database& db = session.db();
        const auto all = historyOf(db, copy.the_contract());
        std::vector<PaymentLine> remaining;
        std::ranges::copy_if(all, std::back_inserter(remaining),
                             [&](const PaymentLine& line) { return !isDeleted(line); });
        const AmountsPaid paid = cgetamts(copy.the_contract(), remaining, copy.temp_prop);

        if (camortit(paymentTerms(copy), copy.the_contract(), copy.temp_prop, session.common(), session.clock.today())
                .amort.empty())
            throw Refusal("Payments have not yet been calculated for this parcel", "Please calculate payments.",
                          Icon::Stop);
        Money parcelsOwing;
        for (size_t i = 0; i < copy.temp_prop.size(); ++i)
            parcelsOwing += copy.temp_prop[i].owed_after - paid.pay_array[i].principal;
        const Money contractOwing = sum(copy.temp_prop, &Parcel::owed_after) - paid.allprinpaid;
        // The same debt summed by parcel and for the whole contract: 100.00 against 99.99 stops
        // here, before the copy or the tables are changed by this lambda.
        if (parcelsOwing != contractOwing) {
            disagreement = parcelsOwing.toPlainString() + " does not equal " + contractOwing.toPlainString();
            return;
        }

        // Each parcel from its last remaining line; the contract from them all.
        QDate lastDate;
        PaymentNumber lastNumber;
        bool allPaid = true;
        for (size_t i = 0; i < copy.temp_prop.size(); ++i) {
            Parcel& parcel = copy.temp_prop[i];
            const PaymentLine* last = nullptr;
            for (const PaymentLine& line : remaining) {
                // On equal numbers >= lets the later line in the history's order win.
                if (line.parcel_no == parcel.parcel_no && (!last || line.pmnt >= last->pmnt))
                    last = &line;
            }
            // With no line left, the parcel goes back to the contract's execution date and its
            // full tot_del_am.
            if (!last) {
                parcel.last_p_dat = lastDate = copy.temp_con.execution_;
                parcel.last_p_no = lastNumber = PaymentNumber();
                parcel.paid_in_fu = allPaid = false;
                parcel.balance_du = parcel.tot_del_am;
                continue;
            }
            parcel.last_p_dat = last->rcpt_dt;
            parcel.last_p_no = last->pmnt;
            if (last->rcpt_dt > lastDate)
                lastDate = last->rcpt_dt;
            lastNumber = std::max(lastNumber, last->pmnt);
            // With 500.00 in owed_after and 120.00 of principal still paid, 380.00 is due; at
            // 500.00 or more paid, the parcel is paid in full and its balance is held at zero.
            const Money owing = parcel.owed_after - paid.pay_array[i].principal;
            parcel.paid_in_fu = !owing.isPositive();
            parcel.balance_du = parcel.paid_in_fu ? Money() : owing;
            allPaid = allPaid && parcel.paid_in_fu;
        }
        Contract& contract = copy.temp_con;
        contract.paid_in_fu = allPaid;
        contract.balance_du = allPaid ? Money() : parcelsOwing;
        contract.last_p_dat = lastDate;
        contract.last_p_no = lastNumber;

        // The next due date, from the payments that every parcel took part in (or that left a paid parcel out).
        const int monthsPerPeriod = 12 / paymentsPerYear(frequencyOf(contract.pay_freq));
        QDate due;
        for (size_t r = 0; r < makepay.size(); ++r) {
            if (r == row)
                continue;
            const SummaryRow& payment = makepay[r];
            // A payment is left out of the replay if some parcel has no line in it and is not paid
            // in full by its own last line. If parcel A was paid off by payment 5, payment 6 on
            // parcel B alone still counts.
            const bool passedOver = std::ranges::any_of(copy.temp_prop, [&](const Parcel& parcel) {
                const bool tookPart = std::ranges::any_of(remaining, [&](const PaymentLine& line) {
                    return line.parcel_no == parcel.parcel_no && line.pmnt == payment.pmnt
                           && line.entry_date == payment.entry_date;
                });
                const bool lastPaid = std::ranges::any_of(remaining, [&](const PaymentLine& line) {
                    return line.parcel_no == parcel.parcel_no && line.pmnt == parcel.last_p_no && line.paid_in_fu;
                });
                return !tookPart && !lastPaid;
            });
            if (!passedOver)
                due = nextDueAfter(due, payment.pmnt, contract.p_start_da, monthsPerPeriod);
        }
        // The replay ends on the last period covered, so one more period gives the next one due.
        contract.next_due_d = due.isValid() ? endOfMonth(due, monthsPerPeriod) : QDate();

        // The lines go to the archive with the reason, to the trace as one row, and out of the history.
        const Where lines{"ctl_no = ? AND pmnt = ? AND entry_date = ? AND rcpt_dt = ?",
                          {copy.the_contract(), deleted.pmnt.hundredths(), deleted.entry_date, deleted.rcpt_dt}};
        const QDateTime now = session.clock.now();
        if (db.hasTable("dpayhist")) {
            for (const PaymentLine& line : db.all(tables::payhist, lines)) {
                ArchivedPaymentLine copyOf;
                // Copies only the payment part of the archive row; its record number, reason and
                // timestamp are set below.
                static_cast<PaymentLine&>(copyOf) = line;
                copyOf.recno = 0;
                copyOf.reason = reason.left(60);
                copyOf.timestamp = formatTimestamp(now);
                db.insert(tables::dpayhist, copyOf);
            }
        }
        // Marked after the archive copy, so the archived lines keep their own cash_rcpt_, and
        // before the removal, which uses the same filter.
        db.set(tables::payhist, lines, {{"cash_rcpt_", QString("deleted")}});
        PaymentLine trace = archivedRow(deleted, {}, now);
        trace.cash_rcpt_ = "deleted";
        trace.entry_date = session.clock.today();
        trace.username = session.the_user;
        db.insert(tables::paytrace, trace);
        db.remove(tables::payhist, lines);
        copy.csavecon(db);
        copy.csaveprop(db);
    });
    return disagreement;
}

} // namespace velkor
