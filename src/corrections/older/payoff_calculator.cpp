/*
 * Calculates and posts the payoff of a whole contract or of one of its parcels. The constructor
 * gathers the history, the schedule and the principal still due, and refuses contracts that cannot
 * be paid off here. From these, calculate stages payment lines without touching the database, and
 * post writes them through the staging poster and updates the parcels and the contract. The flag
 * can_post_ ties the two together: it is set only at the end of a complete calculation and cleared
 * once its lines are posted. Parcels are addressed throughout by their index in temp_prop.
 */
#include "corrections/older/payoff_calculator.h"

#include "base/dates.h"
#include "corrections/correcting.h"
#include "documents/receipt.h"
#include "engine/posting.h"
#include "shell/session.h"

namespace velkor {
namespace {

PaymentSummary byNumber(std::span<const PaymentLine> lines)
{
    return summarise(lines, SummaryShape::shortLayout, Money());
}

/// The first reversal that was not paid again (no .80 in its family), in the order of receipt; none when all were.
std::optional<SummaryRow> unsettledReversal(const PaymentSummary& makepay)
{
    // Sorting by receipt date after the filter makes the result the earliest open reversal; the
    // stable sort keeps the summary's order for reversals of the same day.
    PaymentSummary reversals;
    std::ranges::copy_if(makepay, std::back_inserter(reversals),
                         [](const SummaryRow& row) { return row.pmnt.code() == PaymentNumber::Reversal; });
    std::ranges::stable_sort(reversals, {}, &SummaryRow::rcpt_dt);
    for (const SummaryRow& reversal : reversals) {
        // The repayment has to be in the reversal's own family: 3.70 is settled by 3.80, not by
        // 4.80.
        const PaymentNumber repaid(reversal.pmnt.family(), PaymentNumber::Repayment);
        if (std::ranges::none_of(makepay, [&](const SummaryRow& row) { return row.pmnt == repaid; }))
            return reversal;
    }
    return std::nullopt;
}

// Amounts not given here start at zero, so a caller sets only those its kind of line carries.
PaymentLine stagedLine(const QString& ctl_no, const QString& parcel_no, PaymentNumber pmnt, const QString& comment,
                       QDate date)
{
    PaymentLine line{.ctl_no = ctl_no, .parcel_no = parcel_no, .cash_rcpt_ = comment, .rcpt_dt = date};
    line.pmnt = pmnt;
    return line;
}

/// Interest of one period on a balance: the annual rate in percent over the periods of a year, to the cent.
Money periodInterest(Money balance, Decimal rate, int perYear)
{
    // At 12.00 percent with 12 periods a year, a balance of 10,000.00 is scaled by 1200 over
    // 120000, which is 100.00. The divisor holds one 100 for the rate's hundredths and one for the
    // percent.
    return balance.scaled(rate.hundredths(), qint64(100) * 100 * perYear);
}

} // namespace

void OlderPayoff::requireExecuted(const WorkingCopy& copy)
{
    if (!copy.temp_con.execution_.isValid())
        throw Refusal("You must enter an execution date to execute this contract before continuing", "Velkor",
                      Icon::Stop);
}

OlderPayoff::OlderPayoff(Session& session, WorkingCopy& copy, std::optional<size_t> parcel)
    : session_(session), copy_(copy), parcel_(parcel)
{
    // Checked before anything is loaded, so an unexecuted contract is refused at once.
    requireExecuted(copy);
    const std::vector<Parcel>& parcels = copy.temp_prop;
    if (parcel) {
        if (*parcel >= parcels.size() || parcels[*parcel].parcel_no.trimmed().isEmpty())
            throw Refusal("Please highlight a record with a valid parcel number", "Velkor.", Icon::Information);
        parcel_name = parcels[*parcel].parcel_no;
    } else {
        parcel_name = parcels.size() == 1 ? parcels.front().parcel_no : QString("All Parcels");
    }
    the_date_paid = session.date_paid_var;

    Database& db = session.db();
    ledger_ = Ledger::load(db, copy);
    history_ = historyOf(db, copy.the_contract());
    makepay_ = byNumber(history_);
    const bool found_payments = !makepay_.empty();

    // tempSum
    std::vector<Parcel> inPayoff;
    // A chosen parcel is taken whether it is paid or not, and the test below then refuses a paid
    // one. For the whole contract paid parcels are left out here, so there the refusal means that
    // none is unpaid.
    for (size_t i = 0; i < parcels.size(); ++i) {
        if (parcel ? i == *parcel : !parcels[i].paid_in_fu)
            inPayoff.push_back(parcels[i]);
    }
    if (inPayoff.empty() || inPayoff.front().paid_in_fu)
        throw Refusal("No unpaids found", "Notice", Icon::Information);
    the_total = sum(inPayoff, &Parcel::tot_del_am);
    the_down = sum(inPayoff, &Parcel::down_payme);
    the_bal = sum(inPayoff, &Parcel::owed_after);

    // An open reversal stops the payoff of a single parcel only. For the whole contract the flag
    // is kept, and calculate uses it to pay a reversed down payment again.
    pay_nsf_flg_ = unsettledReversal(makepay_).has_value();
    if (parcel && found_payments && pay_nsf_flg_)
        throw Refusal("You must either satisfy the NSF through standard payment entry or payoff entire contract.",
                      "Unable to continue.", Icon::Information);

    const Contract& con = copy.temp_con;
    const Terms terms{.my_start_date = con.p_start_da,
                      .the_bal = the_bal,
                      .the_rate = con.int_rate,
                      .num_annual_p = paymentsPerYear(frequencyOf(con.pay_freq)),
                      .the_num_pay = con.num_p,
                      .the_freq = con.pay_freq,
                      .the_num_parcel = QString::number(parcel ? 1 : parcels.size()),
                      .the_total = the_total,
                      .the_down = the_down,
                      .the_offset = con.offset};
    const std::vector<Parcel> scheduled = parcel ? std::vector<Parcel>{parcels[*parcel]} : parcels;
    // Only the parcel rows are kept, because calculate looks up an instalment by due date and
    // parcel number.
    amort_ = parcelRows(camortit(terms, copy.the_contract(), scheduled, session.common(), session.clock.today()).amort);
    if (amort_.empty())
        throw Refusal("Payments have not yet been calculated for this parcel", "Please calculate payments.",
                      Icon::Stop);
    amort_lastpay = amort_.back().due_date;

    // The whole parcel list is handed over even for a single parcel, as pay_array is later read
    // with indexes into temp_prop.
    paid_ = cgetamts(copy.the_contract(), history_, parcels,
                     parcel ? std::optional(parcels[*parcel].parcel_no) : std::nullopt);
    // Without an offset the principal due comes from the history: 5,000.00 owed less 1,200.00 paid
    // leaves 3,800.00. With an offset the balances stored on the parcels are added up instead.
    if (con.offset == 0) {
        the_prin_due = the_bal - paid_.cttlprnpd;
    } else {
        the_prin_due = Money();
        for (const size_t i : walk())
            the_prin_due += parcels[i].balance_du;
    }
    cttlprnpd = paid_.cttlprnpd;
    // One entry for each parcel, walked or not, so that post can use the parcel's index.
    ctemp_bdue.assign(parcels.size(), {});

    ctemp_pnum = lastPaymentNumber(makepay_);
    if (!found_payments)
        throw Refusal("I found no payments made on this contract, not even the down payment.",
                      "Please make the down payment", Icon::Question);
    // A contract without a next due date begins its payoff at the start date.
    ctemp_pdat = con.next_due_d.isValid() ? con.next_due_d : con.p_start_da;
    the_pay_date = ctemp_pdat;
}

// The indexes returned serve for temp_prop, pay_array and the balances after the payoff alike. The
// constructor, calculate and post all go through this list, so they agree on which parcels are
// paid.
std::vector<size_t> OlderPayoff::walk() const
{
    if (parcel_)
        return {*parcel_};
    std::vector<size_t> walked;
    for (size_t i = 0; i < copy_.temp_prop.size() && !copy_.temp_prop[i].paid_in_fu; ++i)
        walked.push_back(i);
    return walked;
}

void OlderPayoff::calculate(QDate T)
{
    // The old result is dropped first and the new one is built in local variables. A refusal
    // anywhere below therefore leaves nothing that post would accept.
    temp_pay_.clear();
    can_post_ = false;
    the_date_paid = T;

    const Contract& con = copy_.temp_con;
    const std::vector<Parcel>& parcels = copy_.temp_prop;
    const Decimal penalty = session_.common().penalty;
    const int perYear = paymentsPerYear(frequencyOf(con.pay_freq));
    const bool offset = con.offset != 0;
    const QString ctl_no = copy_.the_contract();
    const std::vector<size_t> walked = walk();

    std::vector<PaymentLine> staged;
    // After payment 5.00 the first number is 500 + 100 hundredths, which is 6.00. Each group of
    // lines takes the current number and then moves it on, so the lines of one group share a
    // number.
    PaymentNumber N = PaymentNumber::fromHundredths(ctemp_pnum.hundredths() + 100);
    QDate D = ctemp_pdat;
    Money cover = the_prin_due;
    int timely = 0;

    // What each parcel still owes, lowered by the principal of every line staged for it.
    std::map<size_t, Money> stillDue;
    // This follows the same rule as the_prin_due, but parcel by parcel: cover decides how many
    // groups are needed, stillDue what each parcel's lines pay.
    for (const size_t i : walked) {
        const ParcelPaid& paid = paid_.pay_array[i];
        stillDue[i] = offset ? paid.balance_du : parcels[i].owed_after - paid.principal;
    }
    std::vector<BalanceAfterPayoff> bdue(parcels.size());
    QDate nextDue;
    QDate lastPDate;
    PaymentNumber lastPNo;
    Money balDue;
    Money stagedPrincipal;

    // A reversed down payment is paid again first.
    if (pay_nsf_flg_ && ctemp_pnum < PaymentNumber(0, PaymentNumber::Repayment)) {
        bool any = false;
        for (const PaymentLine& line : history_) {
            if (line.pmnt != PaymentNumber())
                continue;
            PaymentLine again = line;
            // The copy is a new line, so it must not carry the stored line's recno. It is dated by
            // the clock and not by the payoff date, and leaves cover and stillDue unchanged.
            again.recno = 0;
            again.pmnt = PaymentNumber(0, PaymentNumber::Repayment);
            again.rcpt_dt = session_.clock.today();
            staged.push_back(again);
            any = true;
        }
        if (!any)
            throw Refusal("I have found that there was a reversed downpayment but I cannot find the original "
                          "downpayment records",
                          "Unable to continue", Icon::Stop);
    }

    // Interest paid on instalments that fall due after the payoff date comes back as principal.
    const auto ahead = std::ranges::find_if(amort_, [&](const ScheduleRow& row) { return row.due_date >= T; });
    if (ahead != amort_.end()) {
        // When the first instalment due on or after the payoff date is 8 and a balance remains
        // after it, lines from 9.00 on count as paid ahead. When it leaves no balance, 8 itself is
        // the limit.
        const PaymentNumber P(ahead->remain_bal.isZero() ? ahead->pay_num : ahead->pay_num + 1);
        const auto fromP = [&](const PaymentLine& line) { return line.pmnt >= P; };
        if (std::ranges::any_of(history_, fromP)) {
            Money refunds;
            for (const size_t i : walked) {
                bool has = false;
                Money refund;
                for (const PaymentLine& line : history_) {
                    if (fromP(line) && line.parcel_no == parcels[i].parcel_no) {
                        has = true;
                        refund += line.int_rcvd;
                    }
                }
                if (!has)
                    continue;
                PaymentLine line = stagedLine(ctl_no, parcels[i].parcel_no, N, "Refnd Paid Ahead Int", T);
                // Interest of 40.00 paid ahead becomes 40.00 of principal and -40.00 of interest.
                // The line's total stays 0.00: no money comes in, but the parcel owes 40.00 less.
                line.prin_rcvd = refund;
                line.int_rcvd = -refund;
                line.balance_du = stillDue[i] - refund;
                stillDue[i] -= refund;
                stagedPrincipal += refund;
                refunds += refund;
                staged.push_back(line);
            }
            // The refunds lower what the groups below have to cover. All refund lines share one
            // number, so it moves on once, after the last parcel.
            cover -= refunds;
            N = N.plusCodes(1);
        }
    }

    // One group of lines per instalment due up to the payoff date.
    std::vector<size_t> lastGroupLines;
    PaymentNumber lastGroup;
    std::vector<QDate> datesTaken;
    bool anyGroup = false;
    // The loop ends when the principal is covered or when a second timely group is reached. Any
    // other pass must take a new due date and pay some principal, or it is refused, so it cannot
    // run forever.
    while (cover.isPositive()) {
        const auto dueOn = [&](QDate date) {
            std::vector<const ScheduleRow*> rows;
            for (const ScheduleRow& row : amort_) {
                if (row.due_date == date)
                    rows.push_back(&row);
            }
            return rows;
        };
        // Past the end of the schedule the last instalment's rows serve again. Such a group is
        // timely and ends the loop, which is why the check for repeated dates leaves it out.
        const bool irregular = D > amort_lastpay;
        std::vector<const ScheduleRow*> rows = dueOn(irregular ? amort_lastpay : D);
        if (!irregular && rows.empty()) {
            // When no row is due on the expected date, the end of the month of the summary's last
            // receipt is tried, and then the schedule's last due date.
            D = endOfMonth(makepay_.back().rcpt_dt);
            rows = dueOn(D);
            if (rows.empty()) {
                D = amort_lastpay;
                rows = dueOn(D);
            }
        }
        const QDate groupDate = irregular ? amort_lastpay : D;
        if (!irregular && std::ranges::find(datesTaken, groupDate) != datesTaken.end())
            throw Refusal(QString("The payoff calculation makes no progress: the installment due %1 would be paid "
                                  "twice. Nothing has been staged.")
                              .arg(formatDate(groupDate)),
                          "Payoff Calculations", Icon::Stop);
        datesTaken.push_back(groupDate);

        const PaymentNumber number = N;
        N = N.plusCodes(1);
        bool timelyGroup = false;
        Money groupPrincipal;
        lastGroupLines.clear();
        for (const size_t i : walked) {
            const auto found = std::ranges::find_if(rows, [&](const ScheduleRow* row) {
                return row->parcel_no.trimmed() == parcels[i].parcel_no.trimmed();
            });
            if (found == rows.end())
                throw Refusal("could not find a corresponding tax map from temp_prop into amort, program will now "
                              "exit, no changes have been save",
                              {}, Icon::Stop);
            // With 10,000.00 owed at 1 percent a period and an instalment of 500.00, the interest
            // is 100.00 and the principal 400.00. Paid late, 1 percent of the instalment is added
            // to the interest, making 105.00. The penalty rate is then applied to 505.00 and added
            // to that.
            const Money d = stillDue[i];
            const Money p = (*found)->payment;
            const Money interest = periodInterest(d, con.int_rate, perYear);
            const Money q = p - interest;
            const Money late = interest + p.scaled(1, 100);
            const Money withPenalty = late + (q + late).times(penalty);

            PaymentLine line = stagedLine(ctl_no, parcels[i].parcel_no, number, {}, T);
            line.prin_rcvd = q;
            const bool onTime = T <= D || irregular;
            // This branch charges no interest. It takes a group whose due month has not begun by
            // the payoff date, one past the schedule, or one that follows a timely group. Paying
            // on 10 March with 31 March due, March still carries interest and the group after it
            // does not.
            if (onTime && (timely == 1 || irregular || T < QDate(D.year(), D.month(), 1))) {
                line.cash_rcpt_ = "Timely Payment";
                line.tot_rcvd = q;
                timely = 1;
                timelyGroup = true;
            } else if (onTime) {
                line.cash_rcpt_ = "Timely Payment";
                line.int_rcvd = interest;
                line.tot_rcvd = p;
                timelyGroup = true;
            } else if (T < D.addDays(16)) {
                // For a due date of 31 March, 15 April is still late and 16 April brings the
                // penalty.
                line.cash_rcpt_ = "Late Payment";
                line.int_rcvd = late;
                line.tot_rcvd = q + late;
                // The extra charge is already part of the interest received; penalty_la only names
                // its share, 5.00 of 105.00 in the case above, and is not added to the total
                // again.
                line.penalty_la = late - interest;
            } else {
                line.cash_rcpt_ = "Penalty Payment";
                line.int_rcvd = withPenalty;
                line.tot_rcvd = q + withPenalty;
                line.penalty_la = withPenalty - interest;
            }
            // The balance may fall below zero when the instalment's principal is more than the
            // parcel owes. The closing pass evens this out: 400.00 paid on 300.00 leaves -100.00,
            // which brings the line back to 300.00.
            line.balance_du = d - q;
            line.paid_in_fu = !line.balance_du.isPositive();
            stillDue[i] = d - q;
            bdue[i] = {line.balance_du, line.paid_in_fu};
            groupPrincipal += q;
            stagedPrincipal += q;
            // Positions are kept rather than pointers, because staged may move its lines as it
            // grows.
            lastGroupLines.push_back(staged.size());
            staged.push_back(line);
        }
        // When interest takes up the whole instalment, cover would not fall and the loop would
        // gain nothing.
        if (!groupPrincipal.isPositive())
            throw Refusal(QString("The payoff calculation makes no progress: payment %1 would pay no principal, as "
                                  "its interest is as large as the installment. Nothing has been staged.")
                              .arg(number.toString()),
                          "Payoff Calculations", Icon::Stop);
        anyGroup = true;
        lastGroup = number;
        cover -= groupPrincipal;
        nextDue = endOfMonth(D, 1);
        lastPDate = T;
        lastPNo = number;
        // The contract's balance is taken from the principal paid on all its parcels, so it also
        // holds for the payoff of a single one.
        balDue = (con.owed_aft_d - paid_.allprinpaid) - stagedPrincipal;
        D = nextDue;
        // The first branch sets the counter to 1, so a group without interest brings it to 2 here
        // and is the last. A timely group with interest brings it from 0 to 1 and allows one more.
        if (timelyGroup && ++timely >= 2)
            break;
    }

    // The last group pays off what each parcel still owes.
    if (!anyGroup || lastGroupLines.empty())
        throw Refusal("The payoff has not been calculated correctly.", "parcnt is 0!", Icon::Stop);
    for (const size_t i : walked) {
        const auto found = std::ranges::find_if(lastGroupLines, [&](size_t at) {
            return staged[at].parcel_no.trimmed() == parcels[i].parcel_no.trimmed();
        });
        if (found == lastGroupLines.end())
            throw Refusal("could not find a corresponding tax map from temp_prop into temp_pay, program will now "
                          "exit, no changes have been save",
                          {}, Icon::Stop);
        PaymentLine& line = staged[*found];
        // A last line with 400.00 of principal and 2,600.00 still due becomes 3,000.00. The total
        // rises by the same amount, so interest and penalty stay as charged.
        line.prin_rcvd += stillDue[i];
        line.tot_rcvd += stillDue[i];
        line.balance_du = Money();
        line.paid_in_fu = true;
        line.cash_rcpt_ = "PIF-" + parcels[i].parcel_no.trimmed();
        bdue[i] = {Money(), true};
        balDue -= stillDue[i];
        stillDue[i] = Money();
    }

    // Interest for the months past the last instalment.
    if (T > amort_lastpay) {
        // From a last due date of 31 December 2024 to a payoff on 15 March 2025 this gives 12 - 12
        // + 3 = 3 months.
        const int months = 12 * (T.year() - amort_lastpay.year()) - amort_lastpay.month() + T.month();
        for (const size_t i : walked) {
            // The balance is that from before the staged lines, since stillDue is zero by now. For
            // 1,000.00 at 12.00 percent over 3 months the interest is 30.00.
            const Money owed = offset ? parcels[i].balance_du : parcels[i].owed_after - paid_.pay_array[i].principal;
            PaymentLine line =
                stagedLine(ctl_no, parcels[i].parcel_no, N, QString::number(months) + " Mon Beyond Term", T);
            line.int_rcvd = line.tot_rcvd = owed.scaled(con.int_rate.hundredths() * months, 12 * 100 * 100);
            line.paid_in_fu = true;
            staged.push_back(line);
        }
        lastPNo = N;
    }

    // The members change only here, once no refusal can follow, and can_post_ is set last.
    temp_pay_ = std::move(staged);
    ctemp_bdue = std::move(bdue);
    tcNextDue = nextDue;
    tcLastPDate = lastPDate;
    tcLastPNo = lastPNo;
    tcBalDue = balDue;
    lastGroup_ = lastGroup;
    the_pay_date = nextDue;
    can_post_ = true;
}

void OlderPayoff::post()
{
    if (!can_post_)
        throw Refusal("Please calculate the payoff first.", "Payoff Calculations", Icon::Information);
    const std::vector<size_t> walked = walk();
    try {
        correcting(session_, copy_, ledger_, [&] {
            // A copy is posted, so the staged lines stay as calculated if the posting fails.
            std::vector<PaymentLine> lines = temp_pay_;
            cpermpay(session_, copy_, ledger_, lines, Money(), Money(), Money());
            // These fields are set after the poster has run and before the save, so the payoff's
            // own figures are the ones stored.
            for (const size_t i : walked) {
                Parcel& parcel = copy_.temp_prop[i];
                parcel.last_p_dat = the_date_paid;
                parcel.last_p_no = lastGroup_;
                parcel.paid_in_fu = ctemp_bdue[i].paidOff;
                parcel.balance_du = ctemp_bdue[i].balance;
            }
            Contract& con = copy_.temp_con;
            con.balance_du = tcBalDue;
            // All parcels of the contract are looked at, not just those walked: paying off one
            // parcel closes the contract only when the others are paid already. The balance above
            // is set in either case.
            if (std::ranges::all_of(copy_.temp_prop, &Parcel::paid_in_fu)) {
                con.paid_in_fu = true;
                con.next_due_d = tcNextDue;
                con.last_p_dat = tcLastPDate;
                con.last_p_no = tcLastPNo;
            }
            copy_.save(session_.db(), {.contract = true, .parcels = true});
        });
    } catch (const HistoryChanged&) {
        // The contract has been loaded again: what was staged was worked out from a history that is gone.
        temp_pay_.clear();
        // The caller still gets the exception, but has to calculate again before posting. Other
        // failures pass through with the staged lines kept, so the same payoff can be posted
        // again.
        can_post_ = false;
        throw;
    }
    // With the lines gone and the flag cleared, a second call is refused instead of posting the
    // payoff twice. The history is then read again so that the transmittal report includes the new
    // lines.
    temp_pay_.clear();
    can_post_ = false;
    history_ = historyOf(session_.db(), copy_.the_contract());
    makepay_ = byNumber(history_);
}

PaymentSummary OlderPayoff::temp_again() const
{
    return byNumber(temp_pay_);
}

Money OlderPayoff::payoffAmount() const
{
    // Refund lines add nothing, as their total is zero. Before a calculation and after posting
    // there are no staged lines and the amount is 0.00.
    Money amount;
    for (const PaymentLine& line : temp_pay_)
        amount += line.tot_rcvd + line.excess;
    return amount;
}

Report OlderPayoff::payoffReport() const
{
    // The table and the amount come from the staged lines, so this report has to be made between
    // calculate and post.
    Report report{"cpayoff", reportTable(tables::makepay, temp_again()), {}};
    report.give("temp_con", tables::contract, copy_.temp_con);
    report.values["owner"] = ownerName(copy_.temp_con.last_name, copy_.temp_con.first_name);
    report.values["parcel_name"] = parcel_name;
    report.values["the_total"] = the_total;
    report.values["the_down"] = the_down;
    report.values["the_bal"] = the_bal;
    report.values["cttlprnpd"] = cttlprnpd;
    report.values["the_prin_due"] = the_prin_due;
    report.values["the_pay_date"] = the_pay_date;
    report.values["the_date_paid"] = the_date_paid;
    report.values["payoff_amount"] = payoffAmount();
    return report;
}

Report OlderPayoff::transmittalReport() const
{
    // Unlike the payoff report, this one shows the history as last read and holds no staged lines.
    Report report = paymentHistory(makepay_, copy_.temp_con, copy_.temp_prop, session_.profile());
    report.values["rpt_title"] = "Payoff Transmittal Report";
    return report;
}

} // namespace velkor
