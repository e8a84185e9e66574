/*
 * Runs payment entry for one contract: it displays the proposed timely, late and penalty amounts,
 * posts the one chosen, and opens the corrections and payoffs. The RapidPayment entry holds the
 * state and the rules, while the fields are a view of it. A handler passes the typed value to the
 * entry, and show then redraws everything from there. Posting, correcting and paying off leave the
 * screen open; a jump, a new due date or the way back goes through close, which stores the outcome
 * for the caller before finishing.
 */
#include "payments/screens/rapid_payment_screen.h"

#include "corrections/bounced.h"
#include "corrections/screens/add_adjustment_screen.h"
#include "corrections/screens/change_payment_screen.h"
#include "corrections/screens/delete_payment_screen.h"
#include "corrections/screens/payoff_screen.h"
#include "corrections/screens/pick_parcel_dialog.h"
#include "corrections/screens/repay_nsf_dialog.h"
#include "corrections/screens/reverse_payment_screen.h"
#include "corrections/screens/summary_grid.h"
#include "documents/receipt.h"
#include "engine/schedule_report.h"
#include "forms/theme.h"
#include "payments/screens/contract_picker.h"
#include "payments/screens/multiple_payments_screen.h"
#include "shell/screens/guarded_prompt.h"

#include <QGridLayout>
#include <QStyle>
#include <QTimer>

namespace velkor {
namespace {

// A PaymentKind is also used as an index, into kinds_ and the payments in show, so its values must
// run in this order from zero.
constexpr std::array kinds{PaymentKind::Timely, PaymentKind::Late, PaymentKind::Penalty};

constexpr int amountWidth = 104;

Readout* amount()
{
    auto* shown = new Readout(Money());
    shown->setFixedWidth(amountWidth);
    return shown;
}

/// Shows an amount of the kind table, which is narrower than a typed amount so that the table fits beside the payer.
void showAmount(Readout* readout, Money value)
{
    // The width is fixed again after each value, so the table's columns stay 104 pixels wide
    // whatever the amount.
    readout->setValue(value);
    readout->setFixedWidth(amountWidth);
}

// Qt matches a style sheet's property selectors when a widget is polished. Without the unpolish
// and polish, the button would keep its old look after the property changes.
void markProposed(QPushButton* button, bool proposed)
{
    button->setProperty("proposed", proposed);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QString dateText(QDate date)
{
    return date.toString("MM/dd/yyyy");
}

} // namespace

RapidPaymentScreen::RapidPaymentScreen(Desk desk, WorkingCopy& copy, PaymentSetUp setUp)
    : Screen(desk.window, "cpayrap", "Rapid Payment Entry"), desk_(desk), entry_(desk.session, copy, std::move(setUp)),
      proposal_(label({}, "proposal")), notice_(label({}, "warning")), payNum_(new Readout), months_(new Readout),
      monthlyPenalty_(new Readout), interestDate_(new DateField), nextDue_(new DateField), comments_(new TextField(30)),
      other_(new MoneyField),
      paidBy_(new TextField(40)), address_{new TextField(40), new TextField(40), new TextField(40)},
      check_(new MoneyField), cash_(new MoneyField), card_(new MoneyField), checkNumber_(new TextField(10)),
      payments_(paymentSummaryGrid(true))
{
    interestDate_->setObjectName("the_date_paid");
    nextDue_->setObjectName("next_payment_due_date");
    comments_->setObjectName("the_pay_com");
    other_->setObjectName("the_oth_pay");
    paidBy_->setObjectName("the_paid_by");
    check_->setObjectName("the_check");
    cash_->setObjectName("the_cash");
    card_->setObjectName("the_card");
    checkNumber_->setObjectName("the_check_number");
    payments_->setObjectName("makepay");
    proposal_->setObjectName("proposal");
    notice_->setObjectName("notice");

    interestDate_->onLeft([this] { interestDateLeft(); });
    nextDue_->onLeft([this] { nextDueLeft(); });
    comments_->onLeft([this] { entry_.the_pay_com = comments_->value(); });
    other_->onLeft([this] { otherAmountLeft(); });
    paidBy_->onLeft([this] { entry_.the_paid_by = paidBy_->value(); });
    address_[0]->onLeft([this] { entry_.address_1 = address_[0]->value(); });
    address_[1]->onLeft([this] { entry_.address_2 = address_[1]->value(); });
    address_[2]->onLeft([this] { entry_.address_3 = address_[2]->value(); });
    checkNumber_->onLeft([this] { entry_.the_check_number = checkNumber_->value(); });
    // The three fields share one handler, which needs to know the field being left: each has a
    // different rule.
    for (MoneyField* field : {check_, cash_, card_})
        field->onLeft([this, field] { tenderLeft(field); });
    // The other amount is reached by F2 or a click, not by Tab: most payments are the instalment proposed.
    other_->setFocusPolicy(Qt::ClickFocus);
    // The row as it was before the edit is passed on, because the question depends on whether it
    // was marked NSF then.
    payments_->onEdited([this](const SummaryRow& before, const SummaryRow&) { askToUnmark(before); });

    // The panels create the picker, the kind rows and the correction buttons. They have to be
    // built before show runs and before F2 or F3 can be used.
    setBody(column({contractPanel(), row({growing(amountPanel(), 3), growing(payerPanel(), 2)}),
                    growing(row({growing(group("Payments Made", payments_)), correctionsPanel()}))}));
    setWayBack("Return to Previous Screen", [this] { close(PaymentOutcome::Next::Leave); });
    addHint("F5 Timely · F6 Late · F7 Penalty · F9 Receipt");
    auto* receipt = addAction(button("Print Receipt", [this] {
        // The receipt takes a list of payments; here it gets a list of one, chosen by the entry at
        // the moment of the click.
        desk_.preview(paymentReceipt({entry_.receiptPayment()}, entry_.amort(), entry_.copy().temp_con,
                                     entry_.copy().temp_prop, desk_.session.profile(), ReceiptPath::PaymentScreen));
    }));
    receipt->setShortcut(QKeySequence(Qt::Key_F9));
    auto* history = addAction(button(entry_.isFenmark() ? "Transmittal Report" : "Print Payment History", [this] {
        desk_.preview(
            paymentHistory(entry_.makepay(), entry_.copy().temp_con, entry_.copy().temp_prop, desk_.session.profile()));
    }));
    if (entry_.isFenmark()) {
        QFont small = history->font();
        small.setPointSize(8);
        history->setFont(small);
    }
    addAction(button("Display Payment Schedule", [this] {
        // The profile picks the layout: camort for Fenmark, camort2kestrow for Kestrow and
        // camort2a for any other.
        static constexpr ByProfile<const char*> layouts{{{Fenmark, "camort"}, {Kestrow, "camort2kestrow"}},
                                                        otherwise("camort2a")};
        const Contract& contract = entry_.copy().temp_con;
        const Profile profile = desk_.session.profile();
        desk_.preview(scheduleReport(layouts(profile), entry_.amort(), contract,
                                     {.p_start = contract.p_start_da, .the_pay = contract.payment_am}, profile));
    }));
    auto* focusOther = new QAction(this);
    focusOther->setShortcut(QKeySequence(Qt::Key_F2));
    // The field's focus policy only keeps Tab out; setFocus still reaches it.
    connect(focusOther, &QAction::triggered, this, [this] { other_->setFocus(Qt::ShortcutFocusReason); });
    // Screen's own addAction takes a button and hides QWidget's, hence the full name. The shortcut
    // works only once the action belongs to a widget.
    QWidget::addAction(focusOther);
    auto* focusPicker = new QAction(this);
    focusPicker->setShortcut(QKeySequence(Qt::Key_F3));
    connect(focusPicker, &QAction::triggered, this, [this] { picker_->number()->setFocus(Qt::ShortcutFocusReason); });
    QWidget::addAction(focusPicker);
    show();
    // show has just enabled or disabled the kind buttons. A disabled button can't take the focus,
    // so the check field gets it when the proposed kind may not be posted.
    startAt(kinds_[size_t(entry_.proposed())].post->isEnabled()
                ? static_cast<QWidget*>(kinds_[size_t(entry_.proposed())].post)
                : check_);
    // show has already gone to the last payment, but inside the constructor. This repeats it once
    // the event loop runs; with payments_ as the context, the call is dropped if the grid is
    // destroyed first.
    QTimer::singleShot(0, payments_, [this] { payments_->goTo(payments_->model()->rowCount() - 1); });
}

QWidget* RapidPaymentScreen::contractPanel()
{
    const Contract& contract = entry_.copy().temp_con;
    picker_ = new ContractPicker(desk_.session.db(), contract.ctl_no);
    picker_->onJump([this](const QString& number) { jump(number); });
    auto* who = captioned({{"Name", new Readout(contract.owner)},
                           {"Contract", new Readout(contract.ctl_no)},
                           {"Parcels", new Readout(entry_.parcelName())}});
    auto* when = captioned(
        {{"Go to (F3)", picker_}, {"Interest Date", interestDate_}, {"Last Date for Timely Payment", nextDue_}});
    auto* figures =
        captioned({{"Payment #", payNum_}, {"Interest Months", months_}, {"Monthly penalty", monthlyPenalty_}});
    // Under Fenmark the date is for display only, so the question about changing it is not reached
    // by typing.
    nextDue_->setReadOnly(entry_.isFenmark());
    // The batch stands beside the contract, where it costs no height when batches are in use.
    batchPanel_ = new QWidget;
    auto* batch = captioned({{"Current Batch", new Readout(desk_.session.userRecord().mybatch)},
                             {"User Name", new Readout(desk_.session.the_user)}});
    batch->setContentsMargins(0, 0, 0, 0);
    // The two batch captions sit in one widget so that show can hide or reveal them with a single
    // call.
    batchPanel_->setLayout(column({batch, spare}));
    return group({}, row({growing(who, 3), growing(when, 3), growing(figures, 2), growing(batchPanel_, 2)}));
}

// Builds one grid row for each payment kind under a row of headings. The cells are kept in kinds_,
// where show fills them; here they start as zero amounts.
QWidget* RapidPaymentScreen::amountPanel()
{
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(theme::gap);
    table->setVerticalSpacing(4);
    interestHeading_ = label(entry_.isFenmark() ? "Int + Pen" : "Interest", "title");
    penaltyHeading_ = label("Penalty", "title");
    const std::array<QLabel*, 5> headings{label("Payment", "title"), label("Principle", "title"), interestHeading_,
                                          penaltyHeading_, label("Options", "title")};
    // Column 0 belongs to the ordinals, so heading c goes in column c + 1. The first four are
    // aligned right over their amounts and Options left over the buttons.
    for (int c = 0; c < 5; ++c)
        table->addWidget(headings[c], 0, c + 1, c < 4 ? Qt::AlignRight : Qt::AlignLeft);
    const std::array<const char*, 3> ordinals{"1st", "2nd", "3rd"};
    const std::array<Qt::Key, 3> keys{Qt::Key_F5, Qt::Key_F6, Qt::Key_F7};
    for (size_t k = 0; k < 3; ++k) {
        const PaymentKind kind = kinds[k];
        KindRow& shown = kinds_[k];
        // Fills the row in the order payment, principal, interest, penalty, button, ordinal. The
        // button captures its kind by value, as the loop variable ends with each pass.
        shown = {amount(),
                 amount(),
                 amount(),
                 amount(),
                 button(commentOf(kind), [this, kind] { post(kind); }),
                 label(ordinals[k], "note")};
        // One line for each kind, in the order of kinds. In the late and penalty lines the
        // interest cell bears the name that starts with total_, and the penalty cell the plain
        // interest name; show fills them from the fields of the same names.
        static constexpr std::array<std::array<const char*, 4>, 3> names{
            {{"timely_payment", "principle_timely", "timely_interest", "timely_penalty"},
             {"late_payment", "principle_late", "total_late_interest", "late_interest"},
             {"penalty_payment", "principle_penalty", "total_penalty_interest", "penalty_interest"}}};
        shown.payment->setObjectName(names[k][0]);
        shown.principal->setObjectName(names[k][1]);
        shown.interest->setObjectName(names[k][2]);
        shown.penalty->setObjectName(names[k][3]);
        shown.post->setShortcut(QKeySequence(keys[k]));
        shown.post->setToolTip(QKeySequence(keys[k]).toString());
        shown.post->setMinimumWidth(150);
        const int r = int(k) + 1;
        table->addWidget(shown.label, r, 0);
        table->addWidget(shown.payment, r, 1);
        table->addWidget(shown.principal, r, 2);
        table->addWidget(shown.interest, r, 3);
        table->addWidget(shown.penalty, r, 4);
        table->addWidget(shown.post, r, 5);
    }
    // Column 6 holds nothing and takes the spare width, which keeps the amounts and buttons
    // together at the left.
    table->setColumnStretch(6, 1);
    auto* kindsTable = new QWidget;
    kindsTable->setLayout(table);
    // A different amount stands beside the one proposed, so that the kinds cost one line of height more than they
    // need; the notice and the repayment of a bounced payment stand with the corrections.
    auto* other = captioned({{"ENTER Payment amount if Different  (F2)", other_}});
    return group({}, column({row({proposal_, spare, other}), kindsTable}));
}

QWidget* RapidPaymentScreen::payerPanel()
{
    auto* clear = button("Clear Paidby", [this] {
        // The entry decides what clearing means; show then brings the payer fields into line with
        // it.
        entry_.clearPayer();
        show();
    });
    auto* payer = captioned({{"&Paid By:", paidBy_},
                             {"adr 1", address_[0]},
                             {"adr 2", address_[1]},
                             {"adr 3", address_[2]},
                             {{}, row({clear, spare})}});
    // The underlined letters differ because Check, Cash and Credit Card all begin with C: Alt with
    // H, A or R reaches them.
    auto* tender = captioned({{"Comments", comments_},
                              {"C&heck", check_},
                              {"C&ash", cash_},
                              {"C&redit Card", card_},
                              {"Chk#/ CC auth", checkNumber_}});
    return group({}, row({column({payer, spare}), column({tender, spare})}));
}

QWidget* RapidPaymentScreen::correctionsPanel()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(theme::tight);
    nsfButton_ = button("NSF or Reverse a Payment", [this] { reverse(); });
    auto* remove = button("Delete Selected Payment", [this] { deleteSelected(); });
    auto* adjustment = button("Adjustment Payment", [this] { adjust(); });
    auto* edit = button("Edit Selected Payment", [this] { changeSelected(); });
    // Fenmark lets only an administrator delete a payment.
    remove->setVisible(!entry_.isFenmark() || desk_.session.privileges.lsystemadmin);
    auto* payoff = button("Payoff entire Contract", [this] { payoffContract(); });
    auto* parcel = button("Payoff a single Parcel", [this] { payoffParcel(); });
    payoff->setObjectName("payoff_button");
    parcel->setObjectName("pay_single");
    // Both payoff buttons are set once, as the panel is built; show does not change them.
    payoff->setEnabled(entry_.payoffOffered());
    parcel->setEnabled(entry_.parcelPayoffOffered());
    int place = 0;
    for (QPushButton* action :
         std::initializer_list<QPushButton*>{nsfButton_, payoff, parcel, remove, adjustment, edit}) {
        action->setStyleSheet("padding: 6px 8px;");
        // Two buttons to a row: place 3 goes to row 1, column 1, and place 4 to row 2, column 0. A
        // hidden delete button keeps its place in the count, so the others don't move.
        grid->addWidget(action, place / 2, place % 2);
        ++place;
    }
    grid->setContentsMargins(0, 0, 0, 0);
    auto* corrections = new QWidget;
    corrections->setLayout(grid);
    // The repayment of a bounced payment stands beside the notice that tells of it, over the payments it concerns.
    nsfPayment_ = button("NSF Payment", [this] { repay(); });
    // show does not touch this button. A method that may settle or create an NSF has to set its
    // visibility itself.
    nsfPayment_->setVisible(entry_.hasUnsettledNsf());
    return group("Corrections", column({row({notice_, spare, nsfPayment_}), corrections, spare}));
}

// Redraws the whole screen from the entry, overwriting typed text that was not stored. Handlers
// therefore store first and call this afterwards, also when a change was refused, so that the
// fields return to the entry's values.
void RapidPaymentScreen::show()
{
    const NextPayment& next = entry_.next();
    // Each line gives principal, interest and penalty for one kind, in the order of kinds. The
    // late and penalty kinds take their interest from a total_ field and their penalty from the
    // plain interest one.
    const std::array<InstalmentAmounts, 3> posted{
        InstalmentAmounts{next.principle_timely, next.timely_interest, next.timely_penalty},
        InstalmentAmounts{next.principle_late, next.total_late_interest, next.late_interest},
        InstalmentAmounts{next.principle_penalty, next.total_penalty_interest, next.penalty_interest}};
    const std::array<Money, 3> payments{next.timely_payment, next.late_payment, next.penalty_payment};
    for (size_t k = 0; k < 3; ++k) {
        KindRow& shown = kinds_[k];
        showAmount(shown.payment, payments[k]);
        showAmount(shown.principal, posted[k].principal);
        showAmount(shown.interest, posted[k].interest);
        showAmount(shown.penalty, posted[k].penalty);
        // Fenmark has no separate penalty column; its interest heading reads "Int + Pen" instead.
        shown.penalty->setVisible(!entry_.isFenmark());
        shown.post->setEnabled(entry_.buttons().enabled(kinds[k]));
        markProposed(shown.post, kinds[k] == entry_.proposed());
    }
    penaltyHeading_->setVisible(!entry_.isFenmark());
    // This runs after the loop above and would bring the third row's penalty cell back, so Fenmark
    // has to be excluded here a second time.
    for (QWidget* part : std::initializer_list<QWidget*>{kinds_[2].payment, kinds_[2].principal, kinds_[2].interest,
                                                         kinds_[2].penalty, kinds_[2].post, kinds_[2].label})
        part->setVisible(entry_.penaltyRowShown() && (part != kinds_[2].penalty || !entry_.isFenmark()));
    // A different amount, when entered, takes the place of the proposed kind's payment. With a
    // late payment of 110.00 proposed, the line shows 110.00 while the other amount is zero, and
    // 150.00 once 150.00 is entered.
    const Money proposed = entry_.the_oth_pay.isZero() ? payments[size_t(entry_.proposed())] : entry_.the_oth_pay;
    proposal_->setText(QString("%1   $%2").arg(commentOf(entry_.proposed()), proposed.toString()));
    notice_->setText(entry_.notice());
    notice_->setVisible(!entry_.notice().isEmpty());
    payNum_->setValue(entry_.the_pay_num);
    months_->setValue(qint64(next.interest_months));
    monthlyPenalty_->setValue(next.penalty_interest_amount);
    interestDate_->setValue(entry_.the_date_paid);
    nextDue_->setValue(entry_.next_due);
    comments_->setValue(entry_.the_pay_com);
    other_->setValue(entry_.the_oth_pay);
    paidBy_->setValue(entry_.the_paid_by);
    address_[0]->setValue(entry_.address_1);
    address_[1]->setValue(entry_.address_2);
    address_[2]->setValue(entry_.address_3);
    check_->setValue(entry_.the_check);
    cash_->setValue(entry_.the_cash);
    card_->setValue(entry_.the_card);
    checkNumber_->setValue(entry_.the_check_number);
    batchPanel_->setVisible(entry_.batchPanelShown());
    // A contract that is paid off can take no reversal, and the button follows that after every
    // action.
    nsfButton_->setEnabled(!entry_.paidOff());
    payments_->setRows(entry_.makepay());
    // The newest row is the last one, at size minus one: five payments give row 4, and an empty
    // summary gives -1.
    payments_->goTo(int(entry_.makepay().size()) - 1);
}

// Posts one instalment of the given kind. While an NSF is unsettled the user must confirm first,
// and any answer but Yes leaves everything as it was.
void RapidPaymentScreen::post(PaymentKind kind)
{
    if (entry_.hasUnsettledNsf()
        && desk_.window.message(
               "There is an NSF that has not been paid. Are you sure you want to make a payment and not "
               "pay the NSF?",
               "NSF Payment Found", Icon::Question, {"Yes", "No"}, "No")
               != "Yes")
        return;
    try {
        // A failed posting may already have changed the entry. The screen is therefore redrawn
        // before the exception goes on to whoever reports it.
        entry_.post(kind);
    } catch (...) {
        show();
        throw;
    }
    show();
    // The next instalment waits for a new interest date: the focus goes there.
    interestDate_->setFocus(Qt::OtherFocusReason);
}

// Stores the different amount and, where it could pay more than one instalment, offers to spread
// it. Declining the question or the plan keeps the amount for a single payment.
void RapidPaymentScreen::otherAmountLeft()
{
    if (!entry_.changeOtherAmount(other_->value())) {
        show();
        return;
    }
    show();
    if (desk_.window.message("This payment is eligible for a multiple payment. Do you want to make more than one "
                             "payment with this payment?",
                             "Make Multiple Payment", Icon::Question, {"Yes", "No"}, "No")
        != "Yes")
        return;
    // The plan screen works on its own MultiplePayment, so nothing done there reaches the entry
    // unless the plan is accepted.
    MultiplePaymentsScreen plan(desk_, entry_.multiplePayment());
    plan.run();
    if (plan.accepted()) {
        // The rows of the plan carry the amounts, but the check number was typed on the other
        // screen and has to be handed over before posting.
        entry_.the_check_number = plan.payment().the_check_number;
        try {
            entry_.postPlan(plan.payment().plan());
        } catch (...) {
            show();
            throw;
        }
        show();
        // The user hears of money left over only if there is some and the accepted plan had at
        // least one payment.
        if (const QString leftOver = leftOverNotice(plan.payment());
            !leftOver.isEmpty() && !plan.payment().plan().empty())
            desk_.window.message(leftOver, "Multiple Payments", Icon::Information);
        return;
    }
    show();
}

void RapidPaymentScreen::interestDateLeft()
{
    const bool multiple = entry_.changeInterestDate(interestDate_->value());
    show();
    // A new interest date can make the amount already entered eligible for several payments. show
    // has just put that stored amount back in its field, which is where otherAmountLeft reads it.
    if (multiple)
        otherAmountLeft();
}

// Changes the contract's due date only after a question, because the amounts depend on it. The
// typed date goes into the entry first, so that the entry can compare it with the stored one.
void RapidPaymentScreen::nextDueLeft()
{
    entry_.next_due = nextDue_->value();
    if (!entry_.nextDueChanged()) {
        show();
        return;
    }
    const QString question = "Do you want the next due date from: " + dateText(entry_.copy().temp_con.next_due_d)
                             + " to: " + dateText(entry_.next_due);
    if (desk_.window.message(question, "Velkor", Icon::Question, {"Yes", "No"}) != "Yes") {
        show();
        nextDue_->setValue(entry_.next_due); // the typed date stays until the figures are next computed
        return;
    }
    // The date is stored before closing. The screen is not refreshed in place: the outcome asks
    // the caller to open the contract again.
    entry_.storeNextDue();
    close(PaymentOutcome::Next::Reopen);
}

void RapidPaymentScreen::tenderLeft(QWidget* field)
{
    // All three amounts are stored before a rule runs, since checking the sum needs the other two
    // as well.
    entry_.the_check = check_->value();
    entry_.the_cash = cash_->value();
    entry_.the_card = card_->value();
    // Check and cash each have a rule that may adjust the entry. The card, the last of the three,
    // is only tested: if the amounts don't add up the user is told, and they stay as typed.
    if (field == check_) {
        entry_.leaveCheck();
    } else if (field == cash_) {
        entry_.leaveCash();
    } else if (!entry_.tenderAddsUp()) {
        desk_.window.message("The amounts do not add up, please try again", "Does not add up", Icon::Stop);
    }
    show();
}

// Nothing is loaded here: the number travels in the outcome, and opening that contract is left to
// the caller.
void RapidPaymentScreen::jump(const QString& ctl_no)
{
    close(PaymentOutcome::Next::Other, ctl_no);
}

void RapidPaymentScreen::askToUnmark(SummaryRow row)
{
    // A copy: the grid shows the summary again while the question is open.
    // The grid keeps its own change only until the screen is shown again: the summary decides what it shows.
    QTimer::singleShot(0, this, [this] { show(); });
    // Only a row that was marked before the edit can be unmarked. Ticking an unmarked row does
    // nothing more, and the queued show takes the tick away again.
    if (!row.n_s_f)
        return;
    if (desk_.window.message("Are you sure you want unmark this NSF payment?", "Unmark NSF", Icon::Question,
                             {"Yes", "No"}, "No")
        != "Yes")
        return;
    const auto& summary = entry_.makepay();
    // A summary row is one payment number with one comment.
    const auto at = std::ranges::find_if(
        summary, [&](const SummaryRow& each) { return each.pmnt == row.pmnt && each.cash_rcpt_ == row.cash_rcpt_; });
    // If no row matches, nothing is unmarked and the screen is simply redrawn.
    if (at != summary.end())
        entry_.unmarkNsf(size_t(at - summary.begin()));
    nsfPayment_->setVisible(entry_.hasUnsettledNsf());
    show(); // the notice and the grid's tick follow the summary
}

// Hands the summary to the reversal screen along with a callback into the entry, so that screen
// needs no knowledge of RapidPayment. The temporary screen lives to the end of the statement,
// which covers its whole run.
void RapidPaymentScreen::reverse()
{
    RapidPayment& entry = entry_;
    ReversePaymentScreen(
        desk_, entry_.makepay(), "NSF ", entry_.the_date_paid,
        [&entry](size_t row, Money fee, const QString& comment, QDate date) { entry.reverse(row, fee, comment, date); })
        .run();
    // This only reveals the repayment button and never hides it.
    if (entry_.hasUnsettledNsf())
        nsfPayment_->setVisible(true);
    show();
}

void RapidPaymentScreen::repay()
{
    const PaymentSummary list = repayable(entry_.makepay());
    // With nothing to repay, no dialog opens.
    if (list.empty())
        return;
    RepayNsfDialog dialog(desk_, list, entry_.proposedRepayment(payments_->current()), "NSF ", entry_.the_date_paid);
    dialog.run();
    // The dialog can close without a choice, and then nothing is posted.
    if (!dialog.choice())
        return;
    // A reference into the dialog, which stays alive until the end of the method.
    const RepayNsfDialog::Choice& choice = *dialog.choice();
    entry_.repay(choice.chosen, choice.gnPaymentAmount, choice.the_pay_com, choice.the_date_paid);
    // Other bounced payments may remain after this one, so the button goes only when the entry has
    // none unsettled.
    nsfPayment_->setVisible(entry_.hasUnsettledNsf());
    show();
    desk_.window.message("NFS payment reversal made.", "Payment Made", Icon::Information);
}

void RapidPaymentScreen::adjust()
{
    RapidPayment& entry = entry_;
    entry_.the_card = Money();
    // The proposal is worked out before the screen opens, from the payments so far, the interest
    // date and today's date. The posting itself comes back through the callback.
    AddAdjustmentScreen(desk_, entry_.copy().the_contract(),
                        proposeAdjustment(entry_.makepay(), entry_.the_date_paid, desk_.session.clock.today()),
                        [&entry](const AdjustmentEntry& adjustment) { entry.adjust(adjustment); })
        .run();
    show();
}

void RapidPaymentScreen::changeSelected()
{
    // The grid row serves directly as an index into the summary. This holds because show fills the
    // grid from makepay in the same order; with three payments, rows 0 to 2 pass and no selection,
    // below zero, is turned away.
    const int selected = payments_->currentRow();
    if (selected < 0 || size_t(selected) >= entry_.makepay().size())
        return;
    RapidPayment& entry = entry_;
    ChangePaymentScreen(desk_, entry_.makepay()[size_t(selected)], [&entry, selected](const SummaryRow& edited) {
        // Unlike the other corrections, this callback returns the entry's result to the screen
        // that called it.
        return entry.change(size_t(selected), edited);
    }).run();
    // An edit can change whether an NSF is still open, so the button is set again.
    nsfPayment_->setVisible(entry_.hasUnsettledNsf());
    show();
}

void RapidPaymentScreen::deleteSelected()
{
    const int selected = payments_->currentRow();
    if (selected < 0 || size_t(selected) >= entry_.makepay().size())
        return;
    // Asked only once a valid row is selected, so nobody is prompted for nothing. A refusal ends
    // here, before the delete screen opens.
    if (!passGuard(desk_, GuardedAction::DeleteSelectedPayment))
        return;
    RapidPayment& entry = entry_;
    // The selected index is captured by value and used when the reason arrives, so the summary
    // must not be reordered while this screen is open.
    DeletePaymentScreen(desk_, entry_.copy().the_contract(), entry_.makepay()[size_t(selected)],
                        [&entry, selected](const QString& reason) { entry.deletePayment(size_t(selected), reason); })
        .run();
    nsfPayment_->setVisible(entry_.hasUnsettledNsf());
    show();
}

// Called by the button and also by enterPayments, which never runs this screen. It must therefore
// not rely on the screen being visible.
void RapidPaymentScreen::payoffContract()
{
    Payoff payoff = entry_.payoff(PayoffMode::Contract);
    // The Payoff is a local of this method and not of the screen, so that paid_off can still be
    // read after the screen has gone.
    PayoffScreen(desk_, payoff).run();
    afterPayoff(payoff.paid_off);
}

void RapidPaymentScreen::payoffParcel()
{
    // The parcel has to be picked first, because the payoff is worked out for that parcel alone.
    PickParcelDialog parcels(desk_, entry_.parcelsToPayOff());
    parcels.run();
    Payoff payoff = entry_.payoff(PayoffMode::Single, parcels.chosen());
    PayoffScreen(desk_, payoff).run();
    afterPayoff(payoff.paid_off);
}

void RapidPaymentScreen::afterPayoff(bool paid_off)
{
    // The entry is told of the end of a payoff that was not completed as well, with false, and the
    // screen is redrawn in both cases.
    entry_.afterPayoff(paid_off);
    show();
}

void RapidPaymentScreen::close(PaymentOutcome::Next next, const QString& number)
{
    // An empty number stands for the contract now open; a jump passes its own. The outcome has to
    // be set before finish, because the caller reads it as soon as the run returns.
    outcome_ = {next, number.isEmpty() ? entry_.copy().the_contract() : number};
    finish();
}

} // namespace velkor
