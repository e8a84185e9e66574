/*
 * Works out, proposes and posts a contract's next instalment, and runs corrections and payoffs on
 * the same working copy and ledger. compute() fills next_ and next_due, propose() settles a kind
 * by the interest date, and the tender, other amount and buttons are fitted to that kind. post(),
 * postPlan(), adjust() and corrected() write inside a transaction that also settles the
 * paid-in-full flag, and withFreshCopyOnFailure() reloads the memory side when that work throws.
 * After a posting or a corrected() call the proposal is made anew, so steps that clear buttons or
 * the other amount have to follow it.
 */
#include "payments/rapid_payment.h"

#include "corrections/bounced.h"
#include "corrections/change.h"
#include "corrections/deletion.h"
#include "shell/session.h"

namespace velkor {
namespace {

// rest() pairs these by index with its own table of principal and interest fields, so the order
// here and there must stay the same.
constexpr std::array kinds{PaymentKind::Timely, PaymentKind::Late, PaymentKind::Penalty};

} // namespace

// The result is a copy and next stays untouched. For a Fenmark late payment with 50.00 in the
// interest column and a charge of 10.00, interest becomes 40.00 and penalty stays 10.00, so the
// charge is counted once in the total.
InstalmentAmounts postedAmounts(const NextPayment& next, PaymentKind kind, Profile profile)
{
    InstalmentAmounts amounts = amountsOf(next, kind);
    if (kind == PaymentKind::Late && profile.is(Carrowdale)) {
        amounts.penalty = Money();
    } else if (kind != PaymentKind::Timely && profile.is(Fenmark)) {
        // Fenmark's interest column holds the charge as well; the charge is posted as penalty.
        amounts.interest -= amounts.penalty;
    }
    return amounts;
}

bool KindButtons::enabled(PaymentKind kind) const
{
    switch (kind) {
    case PaymentKind::Late: return late;
    case PaymentKind::Penalty: return penalty;
    case PaymentKind::Timely: break;
    }
    return timely;
}

// The payment number is taken from setUp before setUp is moved into setUp_, which holds because
// the_pay_num is declared earlier in the class. rules_ has to be set before open(), which branches
// on it.
RapidPayment::RapidPayment(Session& session, WorkingCopy& copy, PaymentSetUp setUp)
    : the_date_paid(session.date_paid_var), the_pay_num(setUp.the_pay_num), session_(session), copy_(copy),
      setUp_(std::move(setUp)), office_(session.common()), profile_(office_.county)
{
    static constexpr ByProfile<Rules> rules{
        {{Carrowdale, Rules::Carrowdale}, {Kestrow | Wendmere, Rules::KestrowWendmere}, {Fenmark, Rules::Fenmark}},
        otherwise(Rules::Other)};
    rules_ = rules(profile_);
    the_paid_by = setUp_.the_paid_by;
    open();
}

SummaryRow RapidPayment::receiptPayment() const
{
    // The qualifier is needed: inside the class the bare name finds this member, not the free
    // function. The same goes for hasUnsettledNsf() and deletePayment().
    return velkor::receiptPayment(session_.db(), copy_, setUp_.ledger);
}

bool RapidPayment::hasUnsettledNsf() const
{
    return velkor::hasUnsettledNsf(makepay());
}

Money RapidPayment::paymentOf(PaymentKind kind) const
{
    switch (kind) {
    case PaymentKind::Late: return next_.late_payment;
    case PaymentKind::Penalty: return next_.penalty_payment;
    case PaymentKind::Timely: break;
    }
    return next_.timely_payment;
}

// Replaces next_ as a whole, so amounts that rest() worked into it are gone, and a next due date
// that was typed but not stored gives way to the calculated one.
void RapidPayment::compute(int chargeInstalment)
{
    next_ =
        calc_pay_data(setUp_.amort, setUp_.ledger.makepay, copy_.temp_con, office_, the_date_paid, chargeInstalment);
    next_due = next_.next_payment_due_date;
}

// Overwrites all three flags. Callers that offer more kinds, or none, must therefore set buttons_
// after this call.
void RapidPayment::enableOnly(PaymentKind kind)
{
    buttons_ = {kind == PaymentKind::Timely, kind == PaymentKind::Late, kind == PaymentKind::Penalty};
}

// The comment changes with the kind, so text typed by the clerk is replaced here; a caller that
// wants another comment sets it afterwards.
void RapidPayment::propose(PaymentKind kind)
{
    proposed_ = kind;
    the_pay_com = commentOf(kind);
}

void RapidPayment::tenderFollows(Money amount)
{
    // For an amount of 500.00, a split of 300.00 by cheque and 200.00 in cash stands, while 300.00
    // and 100.00 becomes 500.00 by cheque.
    if (the_check + the_cash + the_card == amount)
        return;
    the_check = amount;
    the_cash = the_card = Money();
}

// Runs at construction and again from restart(). The figures come first, then the proposal by the
// office's rule, then the button overrides, since the later steps read what the earlier ones set.
void RapidPayment::open()
{
    the_cash = the_card = Money();
    const ScheduleRow* lastPaid = setUp_.lastPaidRow();
    if (setUp_.the_prin_due.isZero()) {
        notice_ = "Contract is Paid";
    } else if (lastPaid && lastPaid->app_to_p.isPositive()) {
        // Three instalments or fewer left, to one decimal.
        const qint64 tenths = setUp_.the_prin_due.scaled(10, lastPaid->app_to_p.cents()).cents();
        // 30 means 3.0 instalments: 900.00 still due against a last principal part of 300.00 gives
        // 30 and shows the notice. The positive check above also keeps a zero principal out of the
        // division.
        if (tenths <= 30)
            notice_ = "Contract is close to payoff!";
    }
    compute(setUp_.last_pay_num.family());
    the_date_paid = session_.date_paid_var;

    // Besides the display, this flag later withholds the penalty button, and keeps
    // proposeAfterAction() from proposing a penalty.
    penaltyRowShown_ = rules_ != Rules::Carrowdale && rules_ != Rules::KestrowWendmere;
    const QDate due = dueDate();
    // A null QDate sorts before every valid one, so without this test a missing due date would
    // make the payment look late.
    const bool dated = due.isValid();
    switch (rules_) {
    case Rules::Carrowdale:
        the_date_paid = session_.clock.today();
        // With a due date on the 1st, the 16th is still timely and the 17th is late.
        propose(dated && the_date_paid > due.addDays(15) ? PaymentKind::Late : PaymentKind::Timely);
        enableOnly(proposed_);
        // Here the other amount is filled in with the proposal, so amountToBalance() answers it;
        // in the Fenmark and Other branch it is not set, and mycheckamt_ serves while it is zero.
        the_check = the_oth_pay = paymentOf(proposed_);
        break;
    case Rules::KestrowWendmere:
        // A final payment is proposed as timely however late it is, but the late button is opened
        // beside it below.
        propose(!next_.final_payment && dated && the_date_paid > due.addDays(15) ? PaymentKind::Late
                                                                                 : PaymentKind::Timely);
        buttons_ = {true, proposed_ == PaymentKind::Late || next_.final_payment, false};
        the_check = the_oth_pay = paymentOf(proposed_);
        break;
    case Rules::Fenmark:
    case Rules::Other:
        // The penalty date is tested before the due date. A date past both would otherwise stop at
        // late.
        propose(!dated                                            ? PaymentKind::Timely
                : the_date_paid > next_.next_payment_penalty_date ? PaymentKind::Penalty
                : the_date_paid > due                             ? PaymentKind::Late
                                                                  : PaymentKind::Timely);
        enableOnly(proposed_);
        the_check = paymentOf(proposed_);
        break;
    }
    mycheckamt_ = the_check;
    // From here on the overrides only widen what the rule offered, until the last step takes the
    // penalty button away again where its row is hidden. That step must stay last: Kestrow and
    // Wendmere, for instance, get the penalty flag two steps earlier.
    if (isOn(office_.switch02))
        buttons_ = {true, true, true};
    if (hasUnsettledNsf())
        notice_ = "There is an unsettled NSF!";
    if (rules_ != Rules::Fenmark && rules_ != Rules::Carrowdale)
        buttons_.late = buttons_.penalty = true;
    batchPanelShown_ = isOn(office_.switch04) && rules_ != Rules::Carrowdale;
    if (batchPanelShown_)
        buttons_.timely = buttons_.late = true;
    if (!penaltyRowShown_)
        buttons_.penalty = false;
}

// The date is written to the session as well, because proposeAfterAction() takes the interest date
// back from there after a posting or correction.
bool RapidPayment::changeInterestDate(QDate date)
{
    the_date_paid = date;
    session_.date_paid_var = date;
    compute(1);
    const QDate due = dueDate();
    const bool dated = due.isValid();
    switch (rules_) {
    case Rules::Carrowdale:
    case Rules::KestrowWendmere: // a new date is judged alike: late only after fifteen days
        propose(dated && the_date_paid > due.addDays(15) ? PaymentKind::Late : PaymentKind::Timely);
        enableOnly(proposed_);
        // In these offices the new proposal replaces whatever other amount was entered, and the
        // last line then runs that proposal through changeOtherAmount().
        the_check = the_oth_pay = paymentOf(proposed_);
        break;
    case Rules::Fenmark:
    case Rules::Other:
        propose(!dated                                             ? PaymentKind::Timely
                : the_date_paid >= next_.next_payment_penalty_date ? PaymentKind::Penalty
                : the_date_paid > due                              ? PaymentKind::Late
                                                                   : PaymentKind::Timely);
        enableOnly(proposed_);
        break;
    }
    // The tender follows the new proposal as it did at opening; an other amount takes it over below.
    mycheckamt_ = paymentOf(proposed_);
    if (the_oth_pay.isZero())
        tenderFollows(mycheckamt_);
    if (isOn(office_.switch02))
        buttons_ = {true, true, penaltyRowShown_};
    // Comes after the switch02 override, so that a contract paid off on this screen stays without
    // buttons whatever date is entered.
    if (paidOff_)
        buttons_ = {};
    return !the_oth_pay.isZero() && changeOtherAmount(the_oth_pay);
}

// Works on the figures compute() has just made, for the three kinds at once, since the clerk may
// still press any enabled button. With a timely payment of 500.00 and an other amount of 650.00,
// timely principal rises by 150.00 and interest is unchanged.
void RapidPayment::rest(Money otherAmount)
{
    // The extra over each kind's proposal goes to its principal, a shortfall comes out of it.
    next_.principle_timely += otherAmount - next_.timely_payment;
    next_.principle_late += otherAmount - next_.late_payment;
    next_.principle_penalty += otherAmount - next_.penalty_payment;

    // A final payment a little over the principal owed books the excess as interest, within the office's limit.
    const Money owed = setUp_.ledger.balance(copy_);
    Database& db = session_.db();
    const Money over = otherAmount - owed;
    // An excess of exactly the limit still qualifies. Databases whose ccommon table lacks either
    // limit column keep the plain split made above.
    if (over.isPositive() && over <= office_.ovrlimit && db.hasColumn("ccommon", "ovrlimit")
        && db.hasColumn("ccommon", "undlimit")) {
        const std::array<std::pair<Money*, Money*>, 3> parts{
            {{&next_.principle_timely, &next_.timely_interest},
             {&next_.principle_late, &next_.total_late_interest},
             {&next_.principle_penalty, &next_.total_penalty_interest}}};
        for (size_t k = 0; k < kinds.size(); ++k) {
            *parts[k].first = owed;
            // Read after the principal was set to the balance, so the total already holds it. With
            // 1,000.00 owed, 5.00 interest, no penalty and 1,003.00 paid, the total is 1,005.00;
            // interest drops by 2.00 to 3.00 and the parts add up to the payment.
            const InstalmentAmounts posted = postedAmounts(next_, kinds[k], profile_);
            *parts[k].second += otherAmount - posted.total();
        }
    }
    // Must come last, because the differences at the top need the payments as first calculated.
    next_.timely_payment = next_.late_payment = next_.penalty_payment = otherAmount;
}

bool RapidPayment::changeOtherAmount(Money amount)
{
    // The box takes 0 to 9,999,999.99: a negative payment would post as an instalment that raises the balance.
    if (amount.isNegative() || amount > 9999999.99_usd)
        throw Refusal("The payment amount must be between 0.00 and 9,999,999.99.", "Payment Amount", Icon::Stop);
    the_oth_pay = amount;
    if (amount.isZero())
        return false;
    // Starts again from calculated figures. Otherwise interest that rest() booked for an earlier
    // amount as excess would stay in when a smaller amount is entered.
    compute(1);
    rest(amount);
    tenderFollows(amount);

    // Two instalments reached: the last one paid and the one after it, with the interest and penalty of the first.
    const int n = setUp_.last_pay_num.family();
    std::vector<const ScheduleRow*> from;
    for (const ScheduleRow& row : setUp_.amort) {
        if (row.pay_num >= n)
            from.push_back(&row);
    }
    // No schedule row from the last paid number onwards means there is nothing to compare with, so
    // no multiple payment is offered.
    if (from.empty())
        return false;
    const ScheduleRow& first = *from[0];
    const Money secondPrincipal = from.size() > 1 ? from[1]->app_to_p : Money();
    const bool secondPastPenalty = from.size() == 1 || the_date_paid > from[1]->pen_date;
    // With principal parts of 300.00 and 310.00, interest of 50.00 and a penalty of 10.00, the
    // threshold is 710.00, or 730.00 once both penalty dates have passed. If one row is left, the
    // second principal is zero and the second penalty is counted.
    Money threshold = first.app_to_p + first.int_ + secondPrincipal + first.int_;
    if (the_date_paid > first.pen_date)
        threshold += first.pen_py_int;
    if (secondPastPenalty)
        threshold += first.pen_py_int;
    return amount >= threshold;
}

MultiplePayment RapidPayment::multiplePayment() const
{
    // The plan gets the whole other amount as its cheque figure, not the screen's cheque field,
    // while cash and card are passed as they stand.
    return MultiplePayment(setUp_.amort, office_,
                           {.the_oth_pay = the_oth_pay,
                            .the_date_paid = the_date_paid,
                            .last_paid = lastPaymentNumber(makepay()),
                            .balance = setUp_.ledger.balance(copy_),
                            .the_check = the_oth_pay,
                            .the_cash = the_cash,
                            .the_card = the_card});
}

// The work alters copy_ and the ledger in memory before its transaction commits, and a rollback
// does not undo that. The exception is passed on in both branches, so code after the call runs
// only on success.
void RapidPayment::withFreshCopyOnFailure(const std::function<void()>& work)
{
    try {
        work();
    } catch (const HistoryChanged&) {
        restart();
        throw;
    } catch (...) {
        // copy_ is a reference, so the fresh data is assigned into the caller's object. The ledger
        // is loaded after it because it is built from the new copy; if the load yields nothing,
        // both stay as they are.
        if (auto fresh = WorkingCopy::load(session_.db(), copy_.the_contract())) {
            copy_ = std::move(*fresh);
            setUp_.ledger = Ledger::load(session_.db(), copy_);
        }
        throw;
    }
}

void RapidPayment::restart()
{
    // The contract has been loaded again. The screen starts over on the fresh history, so that pressing again posts
    // the next number with its own figures, not those of a payment another workstation has just taken.
    setUp_ = preparePayment(session_, copy_);
    // open() does not touch the number, so it has to be taken over here.
    the_pay_num = setUp_.the_pay_num;
    open();
}

// Sets or clears the flag in the table and in the copy together, and is called inside the caller's
// transaction. A zero balance alone is not enough: without a payment in the history the contract
// is not marked paid.
void RapidPayment::alignPaidInFull()
{
    Database& db = session_.db();
    const Where stored{"ctl_no = ?", {copy_.the_contract()}};
    if (!setUp_.ledger.balance(copy_).isPositive() && !makepay().empty()) {
        db.set(tables::contract, stored, {{"paid_in_fu", true}});
        copy_.temp_con.paid_in_fu = true;
    } else if (copy_.temp_con.paid_in_fu) {
        // The copy is cleared too, so that saving it later cannot mark the contract paid again.
        db.set(tables::contract, stored, {{"paid_in_fu", false}});
        copy_.temp_con.paid_in_fu = false;
    }
}

void RapidPayment::post(PaymentKind kind)
{
    session_.requireRightToChange();
    // A button pressed twice, or pressed as it was being disabled, posts nothing the second time.
    if (!buttons_.enabled(kind))
        throw Refusal(commentOf(kind) + " is not offered now. Change the Interest Date to post the next installment.",
                      "Velkor", Icon::Information);
    // Taken from next_ before anything is posted; proposeAfterAction() replaces those figures with
    // the following instalment's.
    const InstalmentAmounts amounts = postedAmounts(next_, kind, profile_);
    PaymentInputs payment = tendered(the_pay_com.trimmed(), the_date_paid);
    payment.the_pay_num = the_pay_num;
    payment.the_principle = amounts.principal;
    payment.the_interest = amounts.interest;
    payment.the_penalty = amounts.penalty;
    withFreshCopyOnFailure([&] {
        Transaction transaction(session_.db());
        newmakepay(session_, copy_, setUp_.ledger, payment);
        alignPaidInFull();
        transaction.commit();
    });
    // Reached only after the commit, so a failed posting does not advance the number.
    the_pay_num = the_pay_num.nextInstalment();
    proposeAfterAction();
    // Has to follow proposeAfterAction(), whose propose() call has just written its own comment.
    if (kind == PaymentKind::Late)
        the_pay_com = commentOf(PaymentKind::Timely);
    the_oth_pay = Money();
    const bool all = isOn(office_.switch02);
    // Replaces the single button that proposeAfterAction() enabled. Without switch02 nothing is
    // enabled now, which is what makes a second press end in the refusal above.
    buttons_ = {all, all, all && penaltyRowShown_};
}

void RapidPayment::proposeAfterAction()
{
    the_date_paid = session_.date_paid_var;
    compute(1);
    const QDate due = dueDate();
    PaymentKind kind = PaymentKind::Timely;
    // Stricter than open(): for every office one day past due is late. With a due date on the 1st,
    // the 2nd to the 16th are late and from the 17th it is a penalty, or still late where the
    // penalty row is hidden.
    if (due.isValid() && the_date_paid > due)
        kind = the_date_paid > due.addDays(15) && penaltyRowShown_ ? PaymentKind::Penalty : PaymentKind::Late;
    propose(kind);
    enableOnly(kind);
    the_check = mycheckamt_ = paymentOf(kind);
    the_cash = the_card = Money();
}

void RapidPayment::postPlan(const std::vector<PlannedPayment>& plan)
{
    if (plan.empty())
        return;
    session_.requireRightToChange();
    withFreshCopyOnFailure([&] {
        Transaction transaction(session_.db());
        // Counts on a local copy; the_pay_num moves only after the commit, so a plan that fails at
        // any row leaves the screen's number alone.
        PaymentNumber number = the_pay_num;
        for (const PlannedPayment& row : plan) {
            newmakepay(session_, copy_, setUp_.ledger,
                       {.the_pay_num = number,
                        .the_pay_com = row.cash_rcpt,
                        .the_principle = row.sprin,
                        .the_interest = row.sint,
                        .the_penalty = row.spen,
                        .the_date_paid = row.rcpt_dt,
                        .the_cash = row.acash,
                        .the_check = row.acheck,
                        .the_card = row.acard,
                        .the_check_number = the_check_number,
                        .the_paid_by = the_paid_by,
                        .address_1 = address_1,
                        .address_2 = address_2,
                        .address_3 = address_3});
            number = number.nextInstalment();
        }
        alignPaidInFull();
        transaction.commit();
        the_pay_num = number;
    });
    // The tender follows the next instalment's proposal, as after any posting.
    the_oth_pay = Money();
    // Cash and card are emptied before the date is run again, so no part of the old split is added
    // to the new cheque amount.
    the_cash = the_card = Money();
    (void)changeInterestDate(the_date_paid);
}

void RapidPayment::clearPayer()
{
    the_paid_by.clear();
    address_1.clear();
    address_2.clear();
    address_3.clear();
}

bool RapidPayment::nextDueChanged() const
{
    // Right after compute() the two dates are equal, so this answers false until one of them
    // changes.
    return !profile_.is(Fenmark) && next_due != next_.next_payment_due_date;
}

void RapidPayment::storeNextDue()
{
    session_.requireRightToChange();
    copy_.temp_con.next_due_d = next_due;
    copy_.save(session_.db(), {.contract = true});
}

void RapidPayment::unmarkNsf(size_t row)
{
    withFreshCopyOnFailure([&] { unmarkBounced(session_, copy_, setUp_.ledger, row); });
    showUnsettledNsf();
}

void RapidPayment::showUnsettledNsf()
{
    // The notice is cleared only if it is the bounced-payment one, so a payoff notice survives.
    // The text is compared literally and must match the one set in open() and reverse().
    if (hasUnsettledNsf())
        notice_ = "There is an unsettled NSF!";
    else if (notice_ == "There is an unsettled NSF!")
        notice_.clear();
}

// The shared path of reversal, repayment, edit and deletion. The correction and the paid-in-full
// flag are committed together, and the new proposal is made only once that has succeeded.
void RapidPayment::corrected(const std::function<void()>& correction)
{
    session_.requireRightToChange();
    withFreshCopyOnFailure([&] {
        Transaction transaction(session_.db());
        correction();
        alignPaidInFull();
        transaction.commit();
    });
    proposeAfterAction();
}

void RapidPayment::afterDeletionOrEdit()
{
    // The other amount starts afresh, and unless back-dated payments are allowed (or in Fenmark) no kind may be
    // posted until the interest date is changed or the contract is opened again.
    the_oth_pay = Money();
    if (!isOn(office_.switch02) && !profile_.is(Fenmark))
        buttons_ = {};
}

// Leaves the payment number and the three amounts unset; post() fills them in itself.
PaymentInputs RapidPayment::tendered(const QString& comment, QDate date) const
{
    return {.the_pay_com = comment,
            .the_date_paid = date,
            .the_cash = the_cash,
            .the_check = the_check,
            .the_card = the_card,
            .the_check_number = the_check_number,
            .the_paid_by = the_paid_by,
            .address_1 = address_1,
            .address_2 = address_2,
            .address_3 = address_3};
}

void RapidPayment::reverse(size_t row, Money fee, const QString& comment, QDate date)
{
    corrected([&] { reversePayment(session_, copy_, setUp_.ledger, row, fee, tendered(comment, date)); });
    if (hasUnsettledNsf())
        notice_ = "There is an unsettled NSF!";
}

Money RapidPayment::proposedRepayment(const SummaryRow* current) const
{
    return current && current->sbal == the_oth_pay ? Money() : the_oth_pay;
}

void RapidPayment::repay(const SummaryRow& chosen, Money amount, const QString& comment, QDate date)
{
    // The repayment is its own amount: the screen's tender stands only where it adds up to it, else the cheque
    // takes it all, as at opening.
    PaymentInputs payment = tendered(comment, date);
    // With a tender of 500.00 and a repayment of 525.00, the posting carries a cheque of 525.00.
    // Only the local payment is altered, not the screen's fields.
    const Money repaid = repaymentAmounts(chosen, amount).total();
    if (payment.tender() != repaid) {
        payment.the_check = repaid;
        payment.the_cash = payment.the_card = Money();
    }
    corrected([&] { repayReversal(session_, copy_, setUp_.ledger, chosen, amount, payment); });
    the_oth_pay = Money();
    if (!isOn(office_.switch02) && !profile_.is(Fenmark))
        buttons_ = {};
    notice_.clear();
}

int RapidPayment::change(size_t row, const SummaryRow& edited)
{
    int rewritten = 0;
    corrected([&] { rewritten = changePayment(session_, copy_, setUp_.ledger, row, edited); });
    afterDeletionOrEdit();
    // Read from the history again, since the correction may have changed which payment is the
    // last.
    the_pay_num = lastPaymentNumber(makepay()).nextInstalment();
    showUnsettledNsf();
    return rewritten;
}

// Does not go through corrected(), because that would propose anew and overwrite the comment, date
// and tender.
void RapidPayment::adjust(const AdjustmentEntry& adjustment)
{
    session_.requireRightToChange();
    withFreshCopyOnFailure([&] {
        Transaction transaction(session_.db());
        postAdjustment(session_, copy_, setUp_.ledger, adjustment, tendered({}, {}));
        alignPaidInFull();
        transaction.commit();
    });
}

void RapidPayment::deletePayment(size_t row, const QString& reason)
{
    corrected([&] {
        velkor::deletePayment(session_, copy_, setUp_.ledger, row, reason);
        // With a single parcel its paid mark is lifted along with the deletion, in the same
        // transaction. With several parcels the marks are left alone here.
        if (copy_.temp_prop.size() == 1) {
            session_.db().set(tables::prop_det, {"ctl_no = ?", {copy_.the_contract()}}, {{"paid_in_fu", false}});
            copy_.temp_prop.front().paid_in_fu = false;
        }
    });
    afterDeletionOrEdit();
    the_pay_num = lastPaymentNumber(makepay()).nextInstalment();
    showUnsettledNsf();
}

std::vector<SinglePayRow> RapidPayment::parcelsToPayOff() const
{
    return singlepay(session_.db(), copy_);
}

Payoff RapidPayment::payoff(PayoffMode mode, std::optional<SinglePayRow> parcel)
{
    // Kept so that afterPayoff() can tell whether the history moved while the payoff screen was
    // open.
    payoffMark_ = setUp_.ledger.mark;
    return Payoff(session_, copy_, setUp_.ledger, setUp_.amort,
                  {.mode = mode,
                   .the_date_paid = the_date_paid,
                   .timely_interest = next_.timely_interest,
                   .the_pay_num = the_pay_num,
                   .parcel = std::move(parcel),
                   .payer = tendered({}, {})});
}

void RapidPayment::afterPayoff(bool paid_off)
{
    if (!paid_off && setUp_.ledger.mark != payoffMark_) {
        // The payoff was refused because another workstation posted meanwhile.
        restart();
        return;
    }
    // Saved because proposeAfterAction() overwrites the tender. A split of 300.00 and 200.00 is
    // put back if the new proposal is again 500.00; at 480.00 the new cheque amount stands.
    const Money check = the_check;
    const Money cash = the_cash;
    const Money card = the_card;
    proposeAfterAction();
    // The tender stays as the clerk left it where it still adds up, or where nothing more is posted anyway.
    if (paid_off || check + cash + card == the_check) {
        the_check = check;
        the_cash = cash;
        the_card = card;
    }
    // Once set it stays set, so a later payoff screen that is left without posting does not bring
    // the buttons back.
    paidOff_ = paidOff_ || paid_off;
    if (paidOff_)
        buttons_ = {};
    // A payoff that leaves a balance on the contract keeps the next instalment's figures.
    // Otherwise the fields not named below fall back to their defaults.
    if (paidOff_ && !setUp_.ledger.balance(copy_).isPositive()) {
        // A contract paid off owes nothing more: the schedule's next instalment, counted from a payoff date before
        // its due date, would show negative interest months and charges.
        next_ = {.principle_financed = next_.principle_financed,
                 .principle_paid = next_.principle_paid,
                 .interest_paid = next_.interest_paid,
                 .principle_balance = next_.principle_balance,
                 .last_payment_number = next_.last_payment_number};
    }
    Transaction transaction(session_.db());
    alignPaidInFull();
    transaction.commit();
}

} // namespace velkor
