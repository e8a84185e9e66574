/*
 * Shows one contract from the shared working copy and lets the clerk edit it in place. The
 * constructor first brings the last payment and the balance up to date from the payment history,
 * then builds the widgets, because the figures are read once while the panels are made. Edits go
 * into the working copy and clear its saved flags; Save writes them, while a confirmed next due
 * date is written at once. The ways out that this code sets up pass through leave(), which asks
 * about saving, records the outcome and closes the screen, so the caller reads outcome() after
 * run() returns.
 */
#include "review/screens/detail_review_screen.h"

#include "documents/contract_documents.h"
#include "engine/posting.h"
#include "forms/arrange.h"
#include "forms/controls.h"
#include "payments/screens/contract_picker.h"
#include "review/screens/change_status_screen.h"
#include "review/screens/owner_panel.h"
#include "store/database.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace velkor {
namespace {

// Gives month, day and year with leading zeros, so 1 May 2024 reads 05/01/2024. An invalid date
// gives an empty text, which leaves a gap in the question that nextDueLeft() puts.
QString dateText(QDate date)
{
    return date.toString("MM/dd/yyyy");
}

QWidget* page(const std::vector<Item>& items)
{
    return tabPage(column(items));
}

} // namespace

DetailReviewScreen::DetailReviewScreen(Desk desk, WorkingCopy& copy, const QString& temp_cnum)
    : Screen(desk.window, "detaillookup", "Installment Agreement Review"), desk_(desk), copy_(copy),
      temp_cnum_(temp_cnum), number_(new TextField(20, TextField::Plain, temp_cnum)),
      execution_(new DateField(copy.temp_con.execution_)), nextDue_(new DateField(copy.temp_con.next_due_d)),
      status_(new QComboBox), banner_(label({}, "warning"))
{
    const auto lines = historyOf(desk.session.db(), copy_.the_contract());
    // Has to run before figuresPanel(), which shows last_p_dat, last_p_no and balance_du from the
    // working copy and adds up paydetail_. The rows come newest first, so front() is the latest
    // activity. The assignments below do not clear con_saved, so refreshing these values does not
    // by itself mark the contract as edited.
    paydetail_ = summarise(lines, SummaryShape::activity, copy_.temp_con.tot_del_am);
    // The newest activity gives the last payment; a contract without any keeps what it has stored.
    if (!paydetail_.empty()) {
        copy_.temp_con.last_p_dat = paydetail_.front().rcpt_dt;
        copy_.temp_con.last_p_no = paydetail_.front().pmnt;
        // The balance is the running balance, as every screen shows it, not the newest activity's parcel balances.
        copy_.temp_con.balance_du = Ledger::load(desk.session.db(), copy_).balance(copy_);
    }

    number_->setObjectName("contract_num");
    // Both sides are trimmed, so leaving the box unchanged or with extra blanks keeps the screen
    // open. With the screen opened by 1042, typing 1043 leaves with Other and 1043, and the
    // contract loop looks that number up directly in its next pass.
    number_->onLeft([this] {
        if (number_->value().trimmed() != temp_cnum_.trimmed())
            leave({ReviewOutcome::Next::Other, number_->value().trimmed()});
    });
    // Every contract, by owner: a choice other than the number the screen was opened by opens that contract.
    auto* rapidDetail = new ContractListBox(desk.session.db(), {});
    rapidDetail->setObjectName("rapidDetail");
    rapidDetail->setPlaceholderText("All contracts");
    rapidDetail->setMinimumContentsLength(18);
    // Qt emits activated only when the user picks an entry, not when code sets the index. The
    // number comes from the entry's data rather than its text, and the inner handler holds its own
    // copy of it.
    connect(rapidDetail, &QComboBox::activated, this, [this, rapidDetail](int index) {
        const QString chosen = rapidDetail->itemData(index).toString();
        desk_.window.guard([this, chosen] {
            if (chosen != temp_cnum_.trimmed())
                leave({ReviewOutcome::Next::Other, chosen});
        });
    });
    execution_->setObjectName("execution_");
    // The flag drops as soon as the box is edited, but the date reaches the working copy only when
    // the box is left. Code that reads temp_con.execution_ in between still sees the earlier date.
    execution_->onEdited([this] { copy_.con_saved = false; });
    execution_->onLeft([this] { copy_.temp_con.execution_ = execution_->value(); });
    nextDue_->setObjectName("next_due_d");
    nextDue_->onLeft([this] { nextDueLeft(); });
    status_->setObjectName("status");
    status_->setEditable(false);
    status_->addItems(statusChoices());
    // textActivated answers a choice by the user only, so updatestatus() can set the index without
    // running statusChosen() and applying the status again.
    connect(status_, &QComboBox::textActivated, this,
            [this](const QString& text) { desk_.window.guard([this, text] { statusChosen(text); }); });
    banner_->setObjectName("banner");

    // The action panel reaches this screen only through these callbacks. They capture this, so
    // they must not be called once the screen is gone. selected gives the first parcel of the
    // working copy, whatever row the parcel grid stands on, and null when the contract has no
    // parcels; refresh puts the stored next due date back into its box.
    ReviewHost host{
        .askToSave = [this] { askToSave(); },
        .close = [this](ReviewOutcome next) { leave(std::move(next)); },
        .selected = [this]() -> const Parcel* { return copy_.temp_prop.empty() ? nullptr : &copy_.temp_prop.front(); },
        .refresh = [this] { nextDue_->setValue(copy_.temp_con.next_due_d); },
        .statusChanged = [this] { updatestatus(); }};
    // Must exist before the pages are built, as they take their button groups from it, and before
    // Save asks it for the facts.
    actions_ = new ReviewActionsPanel(desk, copy, reviewFacts(desk.session, copy, ReviewScreenKind::Detail), host);

    using Column = GridColumn<SummaryRow>;
    auto* activity = new Grid<SummaryRow>(
        {Column("Pmnt", &SummaryRow::pmnt, 54), Column("Type", &SummaryRow::cash_rcpt_, 150),
         Column("Date", &SummaryRow::rcpt_dt, 92), Column("Principle", &SummaryRow::sprin, 90).totalled(),
         Column("Interest", &SummaryRow::sint, 80).totalled(), Column("Penalty", &SummaryRow::spen, 80).totalled(),
         Column("Total", &SummaryRow::stot, 90).totalled()});
    activity->setObjectName("paydetail");
    activity->setTotalsCaption("Totals:");
    activity->setRows(paydetail_);
    // The totals stand under their columns, in the grid's own foot.
    auto* pages = new QTabWidget;
    pages->setObjectName("pages");
    pages->addTab(page({growing(activity), actions_->groupWidget("Payments")}), "Installment Agreement Activity");
    pages->addTab(page({actions_->groupWidget("Documents"), actions_->groupWidget("Notices"), spare}),
                  "Installment Reports");
    pages->addTab(page({actions_->groupWidget("Contract"), spare}), "Operations");

    auto* parcels = new Grid<Parcel>({GridColumn<Parcel>("Taxmap#", &Parcel::parcel_no, 150),
                                      GridColumn<Parcel>::editing("PIF", &Parcel::paid_in_fu, 40)});
    parcels->setObjectName("temp_prop");
    parcels->setRows(copy_.temp_prop);
    parcels->setMinimumHeight(90);
    // The edited row is found in the working copy by comparing it with its state before the edit,
    // and the first equal parcel is replaced. Both flags are cleared, so the contract counts as
    // unsaved together with its parcels.
    parcels->onEdited([this](const Parcel& before, const Parcel& after) {
        for (Parcel& parcel : copy_.temp_prop)
            if (parcel == before) {
                parcel = after;
                break;
            }
        copy_.prop_saved = false;
        copy_.con_saved = false;
    });

    auto* owner = new OwnerPanel(
        copy_.temp_con, [this] { copy_.con_saved = false; }, "Notes:");
    auto* statusRow = row({label("Contract:"), number_, rapidDetail, spare, banner_, label("Status:"), status_,
                           button("Change Status Details", [this] {
                               // run() returns when the clerk closes that screen. It works on the
                               // same working copy, so the status box and the banner are then
                               // worked out afresh.
                               ChangeStatusScreen(desk_, copy_).run();
                               updatestatus();
                           })});
    setBody(column({group({}, column({statusRow, owner})), growing(row({figuresPanel(parcels), growing(pages)}))}));
    setWayBack("Return", [this] { leave({}); });
    auto* saving = addAction(button(
        "Save", [this] { save(); }, "primary"));
    // The state is settled once, from the facts at opening; later edits on this screen do not
    // switch the button.
    saving->setEnabled(openingState(ReviewAction::Save, actions_->facts()).enabled);
    updatestatus();
    startAt(activity);
}

// Lays out dates, amounts and parcels. It places execution_ and nextDue_, which the constructor
// has already made, among read-only figures that are taken now and do not follow later edits.
QWidget* DetailReviewScreen::figuresPanel(QWidget* parcels)
{
    const Contract& c = copy_.temp_con;
    const ContractPapers papers = contractPapers(desk_.session.common(), copy_, desk_.session.clock.today());
    const Schedule rows = contractRows(papers.amort);
    // Last Due, Pay Amt and Late Fee come from the final instalment. A contract without a schedule
    // gets a default row, since back() on an empty list is not allowed.
    const ScheduleRow last = rows.empty() ? ScheduleRow() : rows.back();
    // The sum of the activity totals appears in one of two places. If 1,200.00 was received, an
    // open contract shows it as Bank Balance and leaves Disbursed at an empty amount; a closed
    // contract shows the reverse.
    const Money received = sum(paydetail_, &SummaryRow::stot);
    auto* when = captioned({{"First Due:", new Readout(c.p_start_da)},
                            {"Last Due:", new Readout(last.due_date)},
                            {"Execution Date:", execution_},
                            {"Next Due Date:", nextDue_}});
    auto* amounts = captioned({{"Unpaid:", new Readout(c.tot_del_am)},
                               {"Down:", new Readout(c.down_p)},
                               {"Owed:", new Readout(c.owed_aft_d)},
                               {"Pay Amt:", new Readout(last.payment)},
                               {"Late Fee:", new Readout(last.lat_py_int)},
                               {"Balance Due:", new Readout(c.balance_du)},
                               {"Bank Balance:", new Readout(c.closed ? Money() : received)},
                               {"Disbursed:", new Readout(c.closed ? received : Money())},
                               {"Last Payment:", new Readout(c.last_p_dat)},
                               {"No:", new Readout(c.last_p_no)}});
    // The parcels stand under the dates, which are fewer than the amounts and the last payment, and take the room that
    // is left: five rows at 1280 by 720.
    parcels->setAccessibleName("Parcel(s):");
    return group(
        {}, growing(row({column({when, label("Parcel(s):", "note"), growing(parcels)}), column({amounts, spare})})));
}

// Works the status out from the contract and today's date, so it is called at opening and again
// after anything that may have changed the contract's state.
void DetailReviewScreen::updatestatus()
{
    const DetailStatus status = detailStatus(copy_.temp_con, desk_.session.clock.today());
    const QSignalBlocker quiet(status_);
    const int at = int(statusChoices().indexOf(labelOf(status)));
    if (at >= 0) {
        status_->setCurrentIndex(at);
    } else {
        // A status that the clerk cannot choose is missing from the list. Index -1 selects
        // nothing, and Qt then shows the placeholder, so the status can still be read.
        status_->setCurrentIndex(-1);
        status_->setPlaceholderText(labelOf(status));
    }
    banner_->setText(bannerOf(status));
    banner_->setVisible(!bannerOf(status).isEmpty());
}

// Applies the choice to the working copy only; nothing is written until a save. The banner follows
// the chosen status directly instead of being worked out again from the contract.
void DetailReviewScreen::statusChosen(const QString& text)
{
    if (const auto chosen = statusChoice(text)) {
        applyStatus(copy_.temp_con, *chosen);
        banner_->setText(bannerOf(*chosen));
        banner_->setVisible(!bannerOf(*chosen).isEmpty());
        if (*chosen == DetailStatus::Pending) {
            // Empties the box to match the pending state, so that the screen does not go on
            // showing a removed date.
            execution_->setValue({});
            desk_.window.inform("The execution date has been removed.", "Notice");
        }
    }
    copy_.con_saved = false;
    // Any status but pending needs an execution date. The choice stands without one, but the clerk
    // is told and the cursor moves to the box.
    if (text != labelOf(DetailStatus::Pending) && !copy_.temp_con.execution_.isValid()) {
        desk_.window.inform("Please enter an execution date.", "Notice");
        execution_->setToolTip("Please enter an execution date");
        execution_->setFocus();
    }
}

void DetailReviewScreen::nextDueLeft()
{
    const QDate typed = nextDue_->value();
    // Leaving the box with the stored date unchanged asks nothing, so the clerk can tab through
    // it.
    if (typed == copy_.temp_con.next_due_d)
        return;
    if (desk_.window.message("Do you want the next due date from: " + dateText(copy_.temp_con.next_due_d)
                                 + " to: " + dateText(typed),
                             "Velkor", Icon::None, {"Yes", "No"})
        != "Yes")
        return;
    // The right to change is required before the working copy is touched. The save then covers the
    // contract part alone, so parcel edits still wait for Save.
    desk_.session.requireRightToChange();
    copy_.temp_con.next_due_d = typed;
    copy_.save(desk_.session.db(), {.contract = true});
}

void DetailReviewScreen::askToSave()
{
    askToSaveReview(desk_, copy_);
}

void DetailReviewScreen::save()
{
    desk_.session.requireRightToChange();
    copy_.save(desk_.session.db(), {.sum = true, .contract = true, .parcels = true});
}

void DetailReviewScreen::leave(ReviewOutcome outcome)
{
    // Moving to another contract asks too, so that no edit is lost unasked.
    askToSave();
    // Set after the question about saving and before finish(), because the caller reads it as soon
    // as run() returns.
    outcome_ = std::move(outcome);
    finish();
}

} // namespace velkor
