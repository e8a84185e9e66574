/*
 * Works out what pays off a whole contract or a single parcel on a given date, prints it and posts
 * it. `calculate` and `calculateAshvane` both start from the last payment that counts and the
 * figures of `startFigures`, build a local `PayoffFigures`, and hand it to `finish`, which stores
 * the amounts, the tender and the explanatory texts. The statements, `payment` and `post` then
 * read those members, so a calculation has to come before posting, and a changed date calls for a
 * new one. Posting changes the database and the working copy side by side.
 */
#include "corrections/payoff.h"

#include "base/dates.h"
#include "base/text.h"
#include "corrections/correcting.h"
#include "documents/receipt.h"
#include "engine/posting.h"
#include "shell/session.h"

#include <set>

namespace velkor {
namespace {

QString dateText(QDate date)
{
    return date.toString("MM/dd/yyyy");
}

QString amountText(Money amount)
{
    return amount.toPlainString();
}

/// The patterns the details page shows before any calculation.
PayoffDetails patterns(Profile profile)
{
    // Has to name the same profiles as `startFigures`, which counts their months from a due date
    // and not from a payment date.
    const bool fromDueDate = profile.is(Fenmark | Carrowdale);
    return {.last_payment_date = fromDueDate ? "Last due date" : "Last payment date",
            .months = fromDueDate ? "Payoff date - Last due date = Number of months overdue"
                                  : "Payoff date - Last payment date = Number of months overdue",
            .balance = "Balance due",
            .late_interest = "Months Late * Late interest = Total late interest",
            .interest = "Months overdue * (0.01 * Balance due) = Interest due",
            .penalty =
                "(Penalty due * Months overdue) + Late interest penalty  + Bad check penalty = Total penalty due",
            .total = "Balance due + Interest due + Total penalty Due = Payment due"};
}

} // namespace

// A parcel payoff is recognised by its code, whatever payment number it belongs to; a contract
// payoff is one fixed number.
bool isPayoff(PaymentNumber pmnt)
{
    return pmnt.code() == PaymentNumber::ParcelPayoff || pmnt == PaymentNumber::contractPayoff();
}

// Clears the paid mark of each parcel named by the lines, in the database and in the working copy
// so that the two agree. Several lines for one parcel just clear it again. The contract's own mark
// is not touched, and no transaction is opened here.
void owingAgain(Database& db, WorkingCopy& copy, const std::vector<PaymentLine>& lines)
{
    for (const PaymentLine& line : lines) {
        db.set(tables::prop_det, {"ctl_no = ? AND parcel_no = ?", {copy.the_contract(), line.parcel_no.trimmed()}},
               {{"paid_in_fu", false}});
        for (Parcel& parcel : copy.temp_prop) {
            if (parcel.parcel_no.trimmed() == line.parcel_no.trimmed())
                parcel.paid_in_fu = false;
        }
    }
}

std::vector<SinglePayRow> singlepay(Database& db, const WorkingCopy& copy)
{
    // Lines and parcels are read in one transaction because each parcel's balance is matched from
    // the lines below.
    Transaction reading(db);
    const auto lines = historyOf(db, copy.the_contract());
    const auto parcels = db.all(tables::prop_det, {"ctl_no = ?", {copy.the_contract()}});
    reading.commit();
    std::vector<SinglePayRow> rows;
    for (const Parcel& parcel : parcels) {
        if (parcel.paid_in_fu)
            continue;
        // The parcel's balance is that after its line written last: a reversal of its payoff is numbered below the
        // payoff, and is the balance it owes again.
        const PaymentLine* last = nullptr;
        // Runs to the end without a break so that the latest match wins, which relies on
        // `historyOf` giving lines in the order they were written.
        for (const PaymentLine& line : lines) {
            if (line.parcel_no.trimmed() == parcel.parcel_no.trimmed())
                last = &line;
        }
        // A parcel without any line has no balance to take and is left out of the list.
        if (!last)
            continue;
        rows.push_back({copy.the_contract(), parcel.parcel_no, last->balance_du, last->pmnt, parcel.tot_del_am});
    }
    // Parcel numbers are compared as text, so "10" comes before "9".
    std::ranges::sort(rows, {}, [](const SinglePayRow& row) { return row.parcel_no; });
    return rows;
}

// `patterns` reads the member `profile_`, so the class has to declare `profile_` ahead of
// `details_`: members are initialised in order of declaration, not in the order of this list.
Payoff::Payoff(Session& session, WorkingCopy& copy, Ledger& ledger, Schedule payoff, PayoffOpening opening)
    : mode(opening.mode), my_payoff_date(opening.the_date_paid), the_card(opening.payer.the_card),
      the_check_number(opening.payer.the_check_number), the_paid_by(opening.payer.the_paid_by),
      address_1(opening.payer.address_1), address_2(opening.payer.address_2), address_3(opening.payer.address_3),
      session_(session), copy_(copy), ledger_(ledger), payoff_(std::move(payoff)), profile_(session.profile()),
      the_pay_num_(opening.the_pay_num), details_(patterns(profile_))
{
    if (mode == PayoffMode::Contract) {
        my_balance_due = ledger_.balance(copy_);
        original_principle = copy_.temp_con.tot_del_am - copy_.temp_con.down_p;
        real_payoff_date = opening.the_date_paid;
        interest_to_pay = starting_interest_to_pay = opening.timely_interest;
    } else {
        // A parcel's original principal is its whole delinquent amount, with no down payment taken
        // off. Without a parcel the amounts and the parcel number keep their initial values.
        if (opening.parcel) {
            my_balance_due = opening.parcel->prin_bal;
            original_principle = opening.parcel->tot_del_am;
            the_parcel_id = opening.parcel->parcel_no;
        }
        real_payoff_date = session.clock.today();
    }
    // For a contract of 1,000.00 with 200.00 down and 500.00 still owed, the original principal is
    // 800.00 and 300.00 has been paid.
    principle_paid = original_principle - my_balance_due;
}

// Each qualifying line overwrites the one before, so the last in history order remains. Reversed
// lines are passed over, and so are other parcels' lines in a single payoff. If no line qualifies
// the default value is returned, which the callers detect by a family of 0 or an invalid date.
Payoff::LastPayment Payoff::lastPayment(const std::vector<PaymentLine>& lines) const
{
    LastPayment last;
    for (const PaymentLine& line : lines) {
        if (line.n_s_f || (mode == PayoffMode::Single && line.parcel_no.trimmed() != the_parcel_id.trimmed()))
            continue;
        last = {line.pmnt.family(), line.rcpt_dt};
    }
    return last;
}

PayoffFigures Payoff::startFigures(const std::vector<PaymentLine>& lines, const LastPayment& last) const
{
    const QDate paidOffOn = my_payoff_date;
    if (!paidOffOn.isValid())
        throw Refusal("Please enter the payoff date.", "Payoff Date", Icon::Warning);
    PayoffFigures figures;
    figures.start = last.received;
    // Takes the first row numbered at or above the last payment, so the schedule has to be in
    // number order. After payment 5, rows 4, 5 and 6 give the due date of row 5. If there is no
    // such row the date stays invalid and the fallback below applies.
    if (last.family != 0 && profile_.is(Fenmark | Carrowdale)) {
        // These offices count from the due date of the instalment last paid.
        const auto due =
            std::ranges::find_if(payoff_, [&](const ScheduleRow& row) { return row.pay_num >= last.family; });
        figures.start = due == payoff_.end() ? QDate() : due->due_date;
    }
    // With no payment to count from, the count starts on the payoff date itself.
    if (!figures.start.isValid())
        figures.start = paidOffOn;
    figures.end = paidOffOn;
    const std::optional<Contract> stored =
        session_.db().first(tables::contract, {"ctl_no = ?", {copy_.the_contract()}});
    // A default date earlier than the payoff date ends the count: default on 1 March and payoff on
    // 1 June count to 1 March. The date comes from the stored contract, not from the working copy.
    if (stored && stored->default_.isValid() && stored->default_ < paidOffOn)
        figures.end = stored->default_;
    figures.months = monthsBetween(figures.start, figures.end);
    // The first row's penalty and late interest stand for every date counted later; an empty
    // schedule leaves both at their initial values.
    if (!payoff_.empty()) {
        figures.penaltyPerDate = payoff_.front().pen_py_int;
        figures.latePerDate = payoff_.front().lat_py_int;
    }
    // The lines are summed with their signs before the absolute value is taken: -20.00 and 5.00
    // give 15.00.
    if (profile_.is(Kestrow))
        figures.badCheck = sum(lines, &PaymentLine::penalty_la).abs();
    return figures;
}

// Everything is gathered in a local value and stored by `finish` at the end. A refusal on the way
// therefore leaves the result of an earlier calculation untouched.
void Payoff::calculate()
{
    if (noBalance())
        throw Refusal("No Balance Due. Contract Can Not Be Paid Off", "Payoff", Icon::Stop);
    const auto lines = historyOf(session_.db(), copy_.the_contract());
    const LastPayment last = lastPayment(lines);
    PayoffFigures figures = startFigures(lines, last);
    const Money balance = my_balance_due;

    if (figures.months > 0) {
        // What the last payment's family already charged: a fee there stands for the missed penalty.
        Money familyPenalty;
        Money familyInterest;
        for (const PaymentLine& line : lines) {
            // Both bounds are exclusive: for family 5 this takes the numbers between 5 and 6, and
            // payment 5 itself is not counted.
            if (line.pmnt > PaymentNumber(last.family) && line.pmnt < PaymentNumber(last.family + 1)) {
                familyPenalty += line.penalty_la;
                familyInterest += line.int_rcvd;
            }
        }
        // Sets, because several rows can share a date: three parcels with the same penalty date
        // count as one missed date.
        std::set<QDate> penaltyDates;
        std::set<QDate> lateDates;
        for (const ScheduleRow& row : payoff_) {
            if (row.pay_num <= last.family)
                continue;
            // Both ends count, so a penalty date falling on the payoff date is charged.
            if (row.pen_date >= figures.start && row.pen_date <= figures.end)
                penaltyDates.insert(row.pen_date);
            // An instalment is late 15 days after it is due: due 1 March, late 16 March. That day
            // has to lie between the last receipt and the end date, or just up to the end date if
            // nothing was received.
            const QDate late = row.due_date.addDays(15);
            if ((!last.received.isValid() || late >= last.received) && late <= figures.end)
                lateDates.insert(row.pen_date);
        }
        // Charged only if the last payment's family carries no net penalty. Three dates at 10.00
        // give 30.00.
        if (familyPenalty.isZero()) {
            figures.missedPenalties = int(penaltyDates.size());
            figures.missedPenalty = figures.penaltyPerDate * figures.missedPenalties;
        }
        if (familyInterest.isZero()) {
            figures.missedLates = int(lateDates.size());
            figures.lateInterest = figures.latePerDate * figures.missedLates;
        }
    } else {
        // A count below zero is raised to zero, so that a payoff date before the start cannot
        // produce negative interest.
        figures.months = 0;
        figures.penaltyPerDate = Money();
    }
    // Has to come before the penalty is added up, which includes the late interest.
    if (profile_.is(Carrowdale))
        figures.latePerDate = figures.lateInterest = Money(); // the dates are counted, and charged nothing

    // Months at the office's own rate, not the contract's: M x rate / 12 / 100 x B, rounded once.
    const qint64 rate = session_.common().rate.hundredths();
    // The divisor joins 12 months, percent and hundredths of a percent. A balance of 1,000.00 over
    // 3 months at 12.00 gives 3 x 1200 / 120000 = 0.03, or 30.00.
    figures.interest = balance.scaled(qint64(figures.months) * rate, 1200 * 100);
    // `badCheck` is filled by `startFigures` for Kestrow alone, so for other profiles it adds
    // nothing.
    figures.penalty = figures.missedPenalty + figures.lateInterest + figures.badCheck;
    // The total is rounded as a whole, not as the sum of its rounded parts.
    figures.total = Money::fromCents((balance + figures.penalty).cents() * 1200 * 100
                                     + balance.cents() * qint64(figures.months) * rate)
                        .scaled(1, 1200 * 100);
    finish(figures);
}

// Takes interest from the schedule rows themselves and not from months and a rate. The late
// interest and the penalty per date play no part in its total.
void Payoff::calculateAshvane()
{
    if (noBalance())
        throw Refusal("No Balance Due. Contract Can Not Be Paid Off", "Payoff", Icon::Stop);
    const auto lines = historyOf(session_.db(), copy_.the_contract());
    const LastPayment last = lastPayment(lines);
    PayoffFigures figures = startFigures(lines, last);
    // Makes `finish` show the interest as a plain amount and word the penalty by its number of
    // dates.
    figures.ashvane = true;

    // `tempCountAmort`: the instalments due through the payoff month; a penalty not yet due is not charged.
    const QDate through = endOfMonth(my_payoff_date, 0);
    Money scheduledPenalty;
    for (const ScheduleRow& row : payoff_) {
        // For a payoff on 10 June after payment 5, row 6 due on 20 June counts and row 7 due on 20
        // July does not.
        if (row.pay_num <= last.family || row.due_date > through)
            continue;
        ++figures.counted;
        figures.interest += row.int_;
        // Interest runs to the end of the month but a penalty needs its date reached. Row 6 above
        // brings its interest, while a penalty date of 5 July adds no penalty.
        if (row.pen_date <= figures.end) {
            scheduledPenalty += row.pen_py_int;
            ++figures.missedPenalties;
        }
    }
    figures.missedPenalty = scheduledPenalty;
    figures.penalty = figures.missedPenalty + figures.badCheck;
    figures.total = my_balance_due + figures.interest + figures.penalty;
    finish(figures);
}

void Payoff::finish(PayoffFigures figures)
{
    // The starting interest is set along with the interest to pay, so each calculation replaces
    // both.
    interest_to_pay = starting_interest_to_pay = figures.interest;
    sum_penalty = figures.penalty;
    payoff_amount = figures.total;
    // The whole amount is put on the check and the other two are cleared, so the tender matches
    // the new total. A split entered earlier has to be entered again.
    the_check = payoff_amount;
    the_cash = the_card = Money();
    payoff_calculated = true;
    postingEnabled_ = reportEnabled_ = true;

    const Money balance = my_balance_due;
    details_.last_payment_date = dateText(figures.start);
    details_.months =
        QString("%1 - %2 = %3 months").arg(dateText(figures.end), dateText(figures.start)).arg(figures.months);
    details_.balance = amountText(balance);
    details_.late_interest = QString("%1 * %2 = %3")
                                 .arg(figures.missedLates)
                                 .arg(amountText(figures.latePerDate), amountText(figures.lateInterest));
    // With no months to multiply, or with interest summed from the schedule, the product would not
    // explain the amount, so the amount stands alone.
    if (figures.ashvane || figures.months < 1) {
        details_.interest = amountText(figures.interest);
    } else {
        // The monthly factor is rounded to hundredths for display: a rate of 12.00 gives 1200 /
        // 1200 = 1 hundredth, shown as 0.01. The interest was calculated from the unrounded rate.
        const Decimal monthly = Decimal::fromHundredths(scaleRounded(session_.common().rate.hundredths(), 1, 1200));
        details_.interest = QString("%1 * %2 * %3 = %4")
                                .arg(figures.months)
                                .arg(monthly.toString(), amountText(balance), amountText(figures.interest));
    }
    if (figures.ashvane) {
        details_.penalty = QString("%1 penalty %2: %3 + %4 + %5 = %6")
                               .arg(figures.missedPenalties)
                               .arg(figures.missedPenalties == 1 ? "date" : "dates")
                               .arg(amountText(figures.missedPenalty), amountText(figures.lateInterest),
                                    amountText(figures.badCheck), amountText(figures.penalty));
    } else {
        details_.penalty = QString("%1 * %2 + %3 + %4 = %5")
                               .arg(figures.missedPenalties)
                               .arg(amountText(figures.penaltyPerDate), amountText(figures.lateInterest),
                                    amountText(figures.badCheck), amountText(figures.penalty));
    }
    details_.total = QString("%1 + %2 + %3 = %4")
                         .arg(amountText(balance), amountText(figures.interest), amountText(figures.penalty),
                              amountText(figures.total));
    // Kept for `statementOf`, which reads the number of counted instalments from it.
    figures_ = figures;
}

// The amounts stay in place but posting is closed until the next calculation. Going back to the
// former date does not open it again, while setting the same date changes nothing.
void Payoff::changePayoffDate(QDate date)
{
    if (date == my_payoff_date)
        return;
    my_payoff_date = date;
    postingEnabled_ = false;
}

void Payoff::leaveAmounts()
{
    // Adds up again from the interest and penalty as they now stand: 1,000.00 + 30.00 + 20.00 puts
    // 1,050.00 on the check and clears cash and card.
    payoff_amount = my_balance_due + interest_to_pay + sum_penalty;
    the_check = payoff_amount;
    the_cash = the_card = Money();
}

void Payoff::requireCalculated() const
{
    // A payoff calculated for another date is not calculated for this one.
    if (!payoff_calculated || !postingEnabled_)
        throw Refusal("The payoff is not calculated. Please click the 'Calculate Payoff' button.",
                      "Payoff Not Calculated", Icon::Stop);
}

// Fills the same values for both layouts, so a key renamed here has to be renamed in each. The
// contract row is the working copy's, unsaved changes included.
Report Payoff::statementOf(const QString& layout) const
{
    const Contract& contract = copy_.temp_con;
    Report report{layout, reportTable(tables::contract, {contract}), {}};
    const bool single = mode == PayoffMode::Single;
    auto& v = report.values;
    v["payoff_title"] = single ? "Single Parcel Payoff" : "Contract Payoff";
    v["what_is_paid"] = single ? "Parcel " + the_parcel_id.trimmed() : QString("All parcels of the contract");
    v["owner_name"] = joinFilled({contract.first_name.trimmed(), contract.last_name.trimmed()}, " ");
    const QString cityLine = joinFilled({contract.city_town, joinFilled({contract.state, contract.zip5}, " ")}, ", ");
    v["owner_address"] = joinFilled({contract.addr_1.trimmed(), contract.addr_2.trimmed(), cityLine}, "\n");
    v["my_balance_due"] = my_balance_due;
    v["original_principle"] = original_principle;
    v["principle_paid"] = principle_paid;
    v["interest_to_pay"] = interest_to_pay;
    v["sum_penalty"] = sum_penalty;
    v["payoff_amount"] = payoff_amount;
    v["the_payoff_amount"] = payoff_amount;
    v["amount_due"] = payoff_amount;
    v["my_payoff_date"] = my_payoff_date;
    v["real_payoff_date"] = real_payoff_date;
    v["the_check"] = the_check;
    v["the_cash"] = the_cash;
    v["the_card"] = the_card;
    v["the_check_number"] = the_check_number;
    v["the_paid_by"] = the_paid_by;
    v["address_1"] = address_1;
    v["address_2"] = address_2;
    v["address_3"] = address_3;
    // The instalments after `last_payment` that fall due by the payoff date the statement names.
    const auto due = std::ranges::count_if(payoff_, [&](const ScheduleRow& row) {
        return row.pay_num > last_payment && row.due_date.isValid() && row.due_date <= my_payoff_date;
    });
    v["installments_due"] = qint64(due);
    // Zero before any calculation and after `calculate`; `calculateAshvane` is what counts
    // instalments.
    v["counted_installments"] = qint64(figures_ ? figures_->counted : 0);
    v["detail_last_payment"] = details_.last_payment_date;
    v["detail_months"] = details_.months;
    v["detail_balance"] = details_.balance;
    v["detail_late"] = details_.late_interest;
    v["detail_interest"] = details_.interest;
    v["detail_penalty"] = details_.penalty;
    v["detail_total"] = details_.total;
    return report;
}

// Can be printed before a calculation; the details then show the general patterns in place of
// worked sums.
Report Payoff::statement() const
{
    return statementOf("payoff");
}

Report Payoff::ashvaneStatement() const
{
    if (!reportEnabled_)
        throw Refusal("Please calculate the payoff first.", "Payoff Not Calculated", Icon::Stop);
    return statementOf("ashvanepayoff");
}

// Built afresh from the members on each call, so it carries the latest edits. A parcel payoff
// takes its number from the one given at opening, while a contract payoff has a fixed number.
PaymentInputs Payoff::payment() const
{
    const bool single = mode == PayoffMode::Single;
    return {.the_pay_num = single ? the_pay_num_.parcelPayoff() : PaymentNumber::contractPayoff(),
            .the_pay_com = single ? "Payoff Parcel" : "Payoff Contract",
            .the_principle = my_balance_due,
            .the_interest = interest_to_pay,
            .the_penalty = sum_penalty,
            .the_date_paid = my_payoff_date,
            .the_cash = the_cash,
            .the_check = the_check,
            .the_card = the_card,
            .the_check_number = the_check_number.trimmed(),
            .the_paid_by = the_paid_by.trimmed(),
            .address_1 = address_1.trimmed(),
            .address_2 = address_2.trimmed(),
            .address_3 = address_3.trimmed()};
}

// The cheap checks on the members come first and the database is read last, in a transaction that
// ends before `post` begins its own work. Any failure throws before anything is posted.
void Payoff::requirePostable()
{
    requireCalculated();
    if (noBalance())
        throw Refusal("No Balance Due. Contract Can Not Be Paid Off", "Payoff", Icon::Stop);
    requireTenderAddsUp(payment());
    Transaction reading(session_.db());
    requireUnchangedHistory(session_, copy_, ledger_);
    reading.commit();
}

void Payoff::post()
{
    requirePostable();
    const bool single = mode == PayoffMode::Single;
    // `this->` is needed because the local variable hides the method of the same name.
    const PaymentInputs payment = this->payment();
    correcting(session_, copy_, ledger_, [&] {
        Database& db = session_.db();
        const Where contract{"ctl_no = ?", {copy_.the_contract()}};
        if (single) {
            singlemakepay(session_, copy_, ledger_, payment,
                          {.the_parcel_id = the_parcel_id,
                           .my_balance_due = my_balance_due,
                           .interest_to_pay = interest_to_pay,
                           .sum_penalty = sum_penalty});
            for (Parcel& parcel : copy_.temp_prop) {
                if (parcel.parcel_no.trimmed() == the_parcel_id.trimmed())
                    parcel.paid_in_fu = true;
            }
            // Asked after the parcel's payment is posted. With one parcel at zero and another
            // owing 250.00 the balance is positive, and the contract stays open.
            if (!ledger_.balance(copy_).isPositive()) {
                db.set(tables::contract, contract, {{"paid_in_fu", true}});
                copy_.temp_con.paid_in_fu = true;
            }
        } else {
            // Paying off the contract closes each parcel as well, in the database and in the
            // working copy.
            newmakepay(session_, copy_, ledger_, payment, true);
            db.set(tables::contract, contract, {{"paid_in_fu", true}});
            db.set(tables::prop_det, contract, {{"paid_in_fu", true}});
            copy_.temp_con.paid_in_fu = true;
            for (Parcel& parcel : copy_.temp_prop)
                parcel.paid_in_fu = true;
        }
    });
    // Reached only if the correction went through, and `receipt` relies on it for every profile
    // except Fenmark.
    paid_off = true;
}

Report Payoff::receipt() const
{
    const Profile profile = profile_;
    if (profile.is(Fenmark))
        return paymentHistory(ledger_.makepay, copy_.temp_con, copy_.temp_prop, profile);
    // The payoff just posted, from its own lines: an earlier payoff of a parcel under the same number is not on it.
    if (!paid_off)
        throw Refusal("There is no payoff to print a receipt for.", "Receipt", Icon::Information);
    SummaryRow row = receiptPayment(session_.db(), copy_, ledger_);
    // Clears the excess in a local copy of the row, so the receipt shows none and the ledger is
    // unchanged.
    row.excess = row.sexc = Money();
    return paymentReceipt({row}, payoff_, copy_.temp_con, copy_.temp_prop, profile, ReceiptPath::Payoff);
}

} // namespace velkor
