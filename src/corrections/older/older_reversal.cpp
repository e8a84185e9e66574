#include "corrections/older/older_reversal.h"

#include "corrections/bounced.h"
#include "corrections/correcting.h"
#include "engine/ledger_check.h"
#include "shell/session.h"

namespace velkor {

QString entryDateComment(QDate entered, const OlderReversalInputs& inputs)
{
    QString comment = entered <= inputs.the_pay_date ? "Timely Payment" : "Late Payment";
    if (entered >= inputs.the_pay_date.addDays(16))
        comment = "Penalty Payment";
    if (!(inputs.the_bal - inputs.the_pay_prn).isPositive())
        comment = "PIF-";
    return comment;
}

void reverseOlder(Session& session, WorkingCopy& copy, Ledger& ledger, PaymentNumber pmnt, const QString& comment,
                  QDate entered, Money the_cash, Money the_check, Money the_card)
{
    const auto reversed =
        session.db().all(tables::payhist, {"ctl_no = ? AND pmnt = ?", {copy.the_contract(), pmnt.hundredths()}});
    if (reversed.empty())
        throw Refusal("Please highlight a valid payment number", "No payment records found", Icon::Information);
    // The number stays in the payment's family, as the live reversal numbers it: 3.00 and 3.10 give 3.70, and 3.70
    // gives 3.71 rather than 4.40.
    const PaymentNumber number = reversalNumber(ledger.makepay, pmnt, comment);
    const QDate today = session.clock.today();

    correcting(session, copy, ledger, [&] {
        // Postings keep no stored balance: each parcel, and the contract, owe what their history says, and the
        // reversal adds back what the bounced payment took off.
        const LedgerCheck owing =
            checkLedger(copy.temp_con, copy.temp_prop, historyOf(session.db(), copy.the_contract()), {});
        for (const ParcelOwing& parcel : owing.parcels) {
            const auto found = std::ranges::find(copy.temp_prop, parcel.parcel_no, &Parcel::parcel_no);
            if (found != copy.temp_prop.end())
                found->balance_du = parcel.balance;
        }
        std::vector<PaymentLine> temp_pay;
        Money principal;
        for (const PaymentLine& line : reversed) {
            // The older screens look no further than the first 200 parcels.
            const auto searched = std::min<size_t>(copy.temp_prop.size(), 200);
            const auto parcel = std::find_if(copy.temp_prop.begin(), copy.temp_prop.begin() + qsizetype(searched),
                                             [&](const Parcel& each) { return each.parcel_no == line.parcel_no; });
            if (parcel == copy.temp_prop.begin() + qsizetype(searched))
                throw Refusal("Could not find " + line.parcel_no + " from temp_pay into temp_prop.",
                              "Please contact Velkor", Icon::Stop);
            parcel->last_p_dat = line.rcpt_dt;
            parcel->last_p_no = number;
            parcel->paid_in_fu = false;
            parcel->balance_du += line.prin_rcvd;
            principal += line.prin_rcvd;

            PaymentLine negated = line;
            negated.recno = 0;
            negated.pmnt = number;
            negated.cash_rcpt_ = comment.trimmed();
            negated.rcpt_dt = entered;
            negated.prin_rcvd = -line.prin_rcvd;
            negated.int_rcvd = -line.int_rcvd;
            negated.tot_rcvd = -line.tot_rcvd;
            negated.penalty_la = -line.penalty_la;
            negated.excess = -line.excess;
            // The money that did not come in is taken back, and the line is new to the transaction file and
            // to its batch.
            negated.cash = -line.cash;
            negated.check = -line.check;
            negated.ccard = -line.ccard;
            negated.entry_date = today;
            negated.sent = false;
            negated.batclose = false;
            negated.paid_in_fu = false;
            negated.n_s_f = true;
            negated.balance_du = parcel->balance_du;
            temp_pay.push_back(negated);
        }
        Contract& con = copy.temp_con;
        con.next_due_d = pmnt.isDownPaymentFamily() ? con.execution_ : entered;
        con.paid_in_fu = false;
        con.last_p_dat = reversed.front().rcpt_dt;
        con.last_p_no = number;
        con.balance_du = owing.balance + principal;
        cpermpay(session, copy, ledger, temp_pay, the_cash, the_check, the_card);
    });
}

} // namespace velkor
