/*
 * Builds the review buttons that the rules show and carries out each click on the shared working
 * copy. The constructor makes and groups the buttons from a ReviewFacts snapshot, and run() sends
 * each click to its report, dialog or screen. Asking to save, redrawing and ending the review go
 * through the ReviewHost callbacks, so the panel need not know which screen holds it. Payment
 * history is read from the database when needed, while terms and parcels come from the copy, which
 * may hold unsaved edits. Payment entry and adjustments end by closing the review.
 */
#include "review/screens/review_actions_panel.h"

#include "admin/screens/table_browser.h"
#include "corrections/screens/make_adjustment_window.h"
#include "corrections/screens/review_deletion_screen.h"
#include "documents/contract_documents.h"
#include "documents/receipt.h"
#include "documents/screens/agreement_documents.h"
#include "engine/posting.h"
#include "engine/screens/payment_calculation_screen.h"
#include "entry/screens/taxes_owed_screens.h"
#include "forms/arrange.h"
#include "forms/controls.h"
#include "forms/notices.h"
#include "payments/screens/payment_entry_screen.h"
#include "print/screens/parameter_dialog.h"
#include "review/contract_notices.h"
#include "review/payment_worksheet.h"
#include "review/screens/change_status_screen.h"
#include "review/screens/next_due_date_screen.h"
#include "review/screens/payments_made_screen.h"
#include "shell/screens/guarded_prompt.h"
#include "store/database.h"

#include <QGridLayout>

namespace velkor {
namespace {

using enum ReviewAction;

std::vector<PaymentLine> linesOf(Database& db, const WorkingCopy& copy)
{
    return historyOf(db, copy.the_contract());
}

} // namespace

// A snapshot: the panel later updates only its status, in statusChanged(), while hasPayments and
// the user's rights keep their opening values. A system administrator gets the payment and report
// rights even where the single ones are off.
ReviewFacts reviewFacts(Session& session, const WorkingCopy& copy, ReviewScreenKind screen)
{
    const CommonSettings office = session.common();
    const Privileges& may = session.privileges;
    return {.screen = screen,
            .status = quickStatus(copy.temp_con),
            .hasPayments = hasHistory(session.db(), copy.the_contract()),
            .parcels = int(copy.temp_prop.size()),
            .profile = Profile(office.county),
            .logInOn = isOn(office.switch20),
            .payments = may.lpayments || may.lsystemadmin,
            .reports = may.lreports || may.lsystemadmin};
}

ReviewActionsPanel::ReviewActionsPanel(Desk desk, WorkingCopy& copy, ReviewFacts facts, ReviewHost host)
    : desk_(desk), copy_(copy), facts_(facts), host_(std::move(host))
{
    std::map<QString, QGridLayout*> grids;
    for (const ActionLabel& shown : reviewActionLabels()) {
        const ActionState state = openingState(shown.action, facts_);
        if (!state.shown)
            continue;
        const ReviewAction action = shown.action;
        QString caption = shown.caption;
        if (action == MakePayment)
            caption = paymentCaption(facts_.screen, facts_.hasPayments);
        // Qualified because the member button(ReviewAction) hides the free function of the same
        // name. The action is captured by value, as the loop variable is gone when the button is
        // clicked.
        QPushButton* made = velkor::button(caption, [this, action] { run(action); });
        made->setObjectName(shown.objectName);
        made->setEnabled(state.enabled);
        // Compact, as the payment screen's corrections: a customer with the DLQT notice has seven papers in one row.
        made->setStyleSheet("padding: 6px 8px;");
        buttons_[action] = made;
        // The reference is to the map's own slot, which operator[] creates as null for a new
        // group, so assigning the new grid also stores it.
        QGridLayout*& grid = grids[shown.group];
        if (!grid) {
            grid = new QGridLayout;
            grid->setContentsMargins(0, 0, 0, 0);
        }
        // Payments and the contract's terms in rows of three; the papers and notices each in one row.
        const bool wide = QString(shown.group) == "Documents" || QString(shown.group) == "Notices";
        const int across = wide && facts_.screen == ReviewScreenKind::Quick ? 5 : 3;
        // The count before adding is the new button's index, so hidden actions leave no gaps. With
        // three across, index 4 lands in row 1, column 1; with five across, index 5 starts row 1.
        const int at = grid->count();
        grid->addWidget(made, at / across, at % across);
    }
    // A group whose actions are all hidden gets no entry, and groupWidget() reads with at(), so
    // asking for it throws std::out_of_range. The quick screen asks for all four.
    for (const char* name : {"Payments", "Contract", "Documents", "Notices"}) {
        if (!grids.contains(name))
            continue;
        groups_[name] = group(name, grids[name]);
    }
}

void ReviewActionsPanel::statusChanged()
{
    copy_.temp_amt.clear();
    const QuickStatus status = quickStatus(copy_.temp_con);
    Money received;
    for (const PaymentLine& line : linesOf(desk_.session.db(), copy_))
        received += line.tot_rcvd;
    // Tested by sum, not by the number of lines: receipts of 50.00 and -50.00 come to zero and
    // count as unpaid.
    const bool paid = received != Money();
    for (auto& [action, shown] : buttons_) {
        // Starts from the button's present state, not its opening one, so successive status
        // changes build on each other. Shown is passed as true because hidden actions have no
        // button.
        const ActionState after = afterStatusChange(action, {true, shown->isEnabled()}, status, paid);
        shown->setEnabled(after.enabled);
    }
    if (auto found = buttons_.find(MakePayment); found != buttons_.end())
        found->second->setText(paymentCaption(facts_.screen, paid));
    facts_.status = status;
}

void ReviewActionsPanel::run(ReviewAction action)
{
    switch (action) {
    case MakePayment: makePayment(); return;
    case PaymentsMade: paymentsMade(); return;
    case EditPaymentData: browsePayments(desk_, copy_.temp_con.ctl_no); return;
    case PaymentCalculations: paymentCalculations(); return;
    case Receipt: receipt(); return;
    case PayoffContract: makePayment(PayoffMode::Contract); return;
    case PayoffParcel: makePayment(PayoffMode::Single); return;
    case TaxesOwed: taxesOwed(); return;
    case AddTaxesOwed: return;
    case Agreement: agreement(); return;
    case AgreementReport: agreementReport(); return;
    case ScheduleReport:
        for (Report& report :
             paymentScheduleReports(papers(), facts_.screen == ReviewScreenKind::Quick ? SchedulePrinter::QuickReview
                                                                                       : SchedulePrinter::DetailReview))
            desk_.preview(std::move(report));
        return;
    case Coupons: desk_.preview(paymentCoupons(papers())); return;
    case Worksheet:
        desk_.preview(worksheetReport(desk_.session.db(), copy_.the_contract(), desk_.session.clock.today()));
        return;
    case DefaultedReport:
        desk_.preview(
            defaultedReport(desk_.session.db(), desk_.session.common(), copy_.temp_con, desk_.session.clock.today())
                .report);
        return;
    case FinalDefaultNotice:
        if (const auto the_date = noticeDate())
            desk_.preview(finalDefaultNotice(desk_.session, copy_, *the_date, facts_.screen));
        return;
    case DlqtNotice:
        if (const auto the_date = noticeDate())
            desk_.preview(dlqtNotice(desk_.session.common(), copy_.temp_con, *the_date));
        return;
    case FixNextDueDate:
        fixNextDueDate(desk_, copy_, host_.askToSave);
        host_.refresh();
        return;
    case ChangeStatus:
        ChangeStatusScreen(desk_, copy_).run();
        // The panel goes first, so its status and buttons are current when the screen redraws.
        statusChanged();
        host_.statusChanged();
        return;
    case DeletePayment:
        host_.askToSave();
        deletePaymentsInReview(desk_, copy_);
        return;
    case MakeAdjustment:
        // Checked before the save prompt, so a refusal comes before anything is stored.
        if (!copy_.temp_con.execution_.isValid())
            throw Refusal("You must enter an execution date to execute this contract before continuing");
        host_.askToSave();
        makeAdjustmentInReview(desk_, copy_);
        host_.close({ReviewOutcome::Next::Reopen, copy_.the_contract()});
        return;
    // On the quick screen these are the screen's own widgets with their own handlers, so the panel
    // has nothing to run.
    case Save:
    case PaidInFullBox: return;
    }
}

// Without a payoff mode this is ordinary payment entry. The checks up front return with the review
// still open; once enterPayments() has returned, each path closes it.
void ReviewActionsPanel::makePayment(std::optional<PayoffMode> payoff)
{
    // A payoff asks for no password, whatever the contract's state.
    if (!payoff && facts_.screen == ReviewScreenKind::Quick && copy_.temp_con.default_.isValid()
        && !passGuard(desk_, GuardedAction::PayDefaultedContract))
        return;
    if (!copy_.temp_con.execution_.isValid()) {
        // The screen stays open with its working copy, so the clerk can give the date and try again.
        desk_.window.message("The Contract is not\tactive, please lookup the contract and add an execution date");
        return;
    }
    {
        // Until the payment screen opens: over it, the notice would stand while the clerk works.
        const WaitNotice cover(&desk_.window, payoff ? QString() : QString("Please wait..."));
        host_.refresh();
    }
    const PaymentOutcome outcome = enterPayments(desk_, copy_, payoff);
    // Leave and Reopen share the last line, which opens the contract again with fresh figures.
    // Other passes on the chosen number, and Quit returns to the find dialog.
    switch (outcome.next) {
    case PaymentOutcome::Next::Other: host_.close({ReviewOutcome::Next::Other, outcome.contract_num}); return;
    case PaymentOutcome::Next::Quit: host_.close({ReviewOutcome::Next::FindAgain, {}}); return;
    case PaymentOutcome::Next::Leave:
    case PaymentOutcome::Next::Reopen: break;
    }
    host_.close({ReviewOutcome::Next::Reopen, copy_.the_contract()});
}

void ReviewActionsPanel::paymentsMade()
{
    const auto lines = linesOf(desk_.session.db(), copy_);
    PaymentsMadeScreen(desk_, summarise(lines, SummaryShape::paymentsView, copy_.temp_con.tot_del_am), copy_.temp_con)
        .run();
}

void ReviewActionsPanel::paymentCalculations()
{
    host_.askToSave();
    // Lines marked n_s_f do not count, so a history made up of them alone is passed on as no
    // payments.
    bool found_payments = false;
    for (const PaymentLine& line : linesOf(desk_.session.db(), copy_))
        found_payments = found_payments || !line.n_s_f;
    // The calculation screen works on the copy itself, so only snapshots from before can show what
    // changed. The flags below are only lowered, so an edit that was already unsaved stays marked.
    const Contract contractBefore = copy_.temp_con;
    const std::vector<Parcel> parcelsBefore = copy_.temp_prop;
    PaymentCalculationScreen(desk_, copy_, {.found_payments = found_payments}).run();
    // New terms are stored only together with their parcel shares, so a recalculation counts as an edit.
    if (copy_.temp_con != contractBefore)
        copy_.con_saved = false;
    if (copy_.temp_prop != parcelsBefore) {
        copy_.con_saved = false;
        copy_.prop_saved = false;
    }
    host_.refresh();
}

ContractPapers ReviewActionsPanel::papers() const
{
    return storedContractPapers(desk_.session.db(), desk_.session.common(), copy_, desk_.session.clock.today());
}

// Falls back to the first parcel when none is highlighted or the highlighted one has a blank
// number. With no parcels and no highlight the quick screen passes no parcel, as the detail screen
// does, and the lookup goes by contract alone.
void ReviewActionsPanel::taxesOwed()
{
    const Parcel* chosen = host_.selected();
    if ((!chosen || chosen->parcel_no.trimmed().isEmpty()) && !copy_.temp_prop.empty())
        chosen = &copy_.temp_prop.front();
    // The quick screen shows the highlighted parcel's years; the detail screen every parcel's.
    const bool quick = facts_.screen == ReviewScreenKind::Quick;
    showTaxesOwed(desk_, taxesOf(desk_.session.db(), copy_.the_contract(),
                                 quick && chosen ? std::optional(chosen->parcel_no) : std::nullopt,
                                 quick ? "yr_owed" : "recno"));
}

void ReviewActionsPanel::agreement()
{
    ContractPapers made = papers();
    const Profile profile = desk_.session.profile();
    // This profile has its own routine and returns early. The others get previews, and one of them
    // keeps resi_addr as the papers hold it.
    if (profile.is(Kestrow)) {
        made.temp_con.resi_addr = residenceForAgreement(made.temp_con);
        kestrowInstallAgreement(desk_, made);
        return;
    }
    if (!profile.is(Carrowdale))
        made.temp_con.resi_addr = residenceForAgreement(made.temp_con);
    for (Report& report : agreementReports(made))
        desk_.preview(std::move(report));
}

void ReviewActionsPanel::agreementReport()
{
    const ContractPapers made = papers();
    // An empty result brings a notice in place of a preview.
    if (auto report = taxInstallmentAgreement(made))
        desk_.preview(std::move(*report));
    else
        desk_.window.inform("No taxes owed were found for this contract.", "Notice");
}

void ReviewActionsPanel::receipt()
{
    // Prepared before the profile is tested, because both printouts read setUp.ledger.makepay.
    const PaymentSetUp setUp = preparePayment(desk_.session, copy_);
    const Profile profile = desk_.session.profile();
    // From the review screens Fenmark prints its transmittal report of the contract's payments.
    if (profile.is(Fenmark)) {
        desk_.preview(paymentHistory(setUp.ledger.makepay, copy_.temp_con, copy_.temp_prop, profile));
        return;
    }
    desk_.preview(paymentReceipt(setUp.ledger.makepay, setUp.amort, copy_.temp_con, copy_.temp_prop, profile,
                                 ReceiptPath::PaymentScreen));
}

std::optional<QDate> ReviewActionsPanel::noticeDate() const
{
    // Today is filled in beforehand and the dialog works on `asked` in place, so accepting it
    // untouched gives today.
    Parameters asked{.the_date = desk_.session.clock.today()};
    if (!askParameters(desk_.window, Dialog::cparam, asked))
        return std::nullopt;
    return asked.the_date;
}

// One lowered flag is enough to ask, and both kinds of row are then written. Any answer but "Yes"
// leaves the flags as they are, so a later call asks again.
void askToSaveReview(Desk desk, WorkingCopy& copy)
{
    if (copy.con_saved && copy.prop_saved)
        return;
    if (desk.window.message("Would you like to save your changes?", "Save changes?", Icon::Question, {"Yes", "No"})
        != "Yes")
        return;
    // Required only after "Yes", so a user without the right can still decline and leave.
    desk.session.requireRightToChange();
    copy.save(desk.session.db(), {.contract = true, .parcels = true});
}

} // namespace velkor
