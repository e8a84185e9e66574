/*
 * Lays out one contract for review and keeps the working copy's two unsaved flags in step with
 * what the clerk does. Edits in the owner panel, the check boxes and the grid go into the copy and
 * clear con_saved; parcel edits clear prop_saved too. The action panel works on the same copy and
 * reaches this screen through the ReviewHost callbacks. Its close callback, the return button and
 * a newly typed number go through leave(), which asks about saving before the screen ends.
 */
#include "review/screens/quick_review_screen.h"

#include "forms/arrange.h"
#include "forms/controls.h"
#include "forms/theme.h"
#include "review/screens/owner_panel.h"

namespace velkor {

QuickReviewScreen::QuickReviewScreen(Desk desk, WorkingCopy& copy, const QString& temp_cnum)
    : Screen(desk.window, "clook", "Quick Lookup"), desk_(desk), copy_(copy), temp_cnum_(temp_cnum),
      number_(new TextField(20, TextField::Plain, temp_cnum)), status_(label({}, "title")),
      parcels_(new Grid<Parcel>({
          GridColumn<Parcel>("Parcel", &Parcel::parcel_no, 150),
          GridColumn<Parcel>("Town", &Parcel::town_name, 110),
          GridColumn<Parcel>("Acct", &Parcel::acct_no, 70),
          GridColumn<Parcel>("Serial", &Parcel::serial_no, 70),
          GridColumn<Parcel>("Total", &Parcel::tot_del_am, 90).totalled(),
          GridColumn<Parcel>("Down", &Parcel::down_payme, 90).totalled(),
          GridColumn<Parcel>("Owed", &Parcel::owed_after, 90).totalled(),
          GridColumn<Parcel>("Payment", &Parcel::payment_am, 84).totalled(),
          GridColumn<Parcel>("Property", &Parcel::property_a, 160),
          GridColumn<Parcel>::editing("PIF", &Parcel::paid_in_fu, 40),
      }))
{
    number_->setObjectName("contract_num");
    number_->onLeft([this] { numberLeft(); });
    status_->setObjectName("status");
    parcels_->setObjectName("temp_prop");
    parcels_->setTotalsCaption("Totals:");
    parcels_->setMinimumHeight(110);
    parcels_->setRows(copy_.temp_prop);
    // The grid hands over the row before and after the edit, and the copy's parcel is found by
    // equality with the old row. Of two identical parcels only the first is replaced, because of
    // the break. Both flags go down here, con_saved through edited().
    parcels_->onEdited([this](const Parcel& before, const Parcel& after) {
        for (Parcel& parcel : copy_.temp_prop)
            if (parcel == before) {
                parcel = after;
                break;
            }
        copy_.prop_saved = false;
        edited();
    });

    ReviewHost host{.askToSave = [this] { askToSave(); },
                    .close = [this](ReviewOutcome next) { leave(std::move(next)); },
                    .selected = [this] { return parcels_->current(); },
                    .refresh = [this] { refresh(); },
                    .statusChanged = [this] { refresh(); }};
    // The callbacks use widgets such as paidInFull_ that are not made yet. This works because the
    // panel's constructor only stores them; refresh() must wait until the check box below exists.
    actions_ = new ReviewActionsPanel(desk, copy, reviewFacts(desk.session, copy, ReviewScreenKind::Quick), host);
    const ReviewFacts& facts = actions_->facts();

    paidInFull_ = checkBox("Paid In Full", copy_.temp_con.paid_in_fu, [this](bool on) {
        copy_.temp_con.paid_in_fu = on;
        edited();
    });
    paidInFull_->setObjectName("Check1");
    paidInFull_->setEnabled(openingState(ReviewAction::PaidInFullBox, facts).enabled);
    auto* adjust = checkBox("Change Payment Amount After Parcel Payoff", copy_.temp_con.adjpmt, [this](bool on) {
        copy_.temp_con.adjpmt = on;
        edited();
    });
    adjust->setObjectName("Check2");

    auto* owner = new OwnerPanel(copy_.temp_con, [this] { edited(); });
    auto* number = new Readout(copy_.temp_con.ctl_no);
    number->setMaximumWidth(140);
    number_->setMaximumWidth(140);
    // The contract's number and status stand in a column before its owner, and the paid-in-full boxes under the
    // parcels they concern, so that the parcels have the height of five rows.
    auto* which = captioned({{"Contract", number}, {"Go to contract", number_}, {"Status", status_}});
    auto* actions =
        column({row({growing(actions_->groupWidget("Payments")), growing(actions_->groupWidget("Contract"))}),
                row({growing(actions_->groupWidget("Documents"), 3), growing(actions_->groupWidget("Notices"), 2)})});
    // The totals of every parcel stand under their columns, in the grid's own foot; the hint keeps close to it.
    QLayout* parcels = column(
        {growing(parcels_), row({label("Highlight a parcel in the grid then choose from the options below", "note"),
                                 spare, paidInFull_, adjust})});
    parcels->setSpacing(theme::tight);
    QLayout* contract = column({row({which, growing(owner)}), growing(parcels)});
    contract->setSpacing(theme::tight);
    setBody(column({growing(group({}, growing(contract))), actions}));
    setWayBack("Return to Main Screen", [this] { leave({}); });
    auto* saveButton = addAction(button(
        "SAVE CHANGES", [this] { save(); }, "primary"));
    saveButton->setObjectName("Command13");
    saveButton->setEnabled(openingState(ReviewAction::Save, facts).enabled);
    refresh();
    startAt(parcels_);
}

void QuickReviewScreen::edited()
{
    copy_.con_saved = false;
}

void QuickReviewScreen::askToSave()
{
    askToSaveReview(desk_, copy_);
}

// Unlike the prompt on leaving, this save names sum as well as both kinds of row. The right to
// change is required before anything is written, and the screen is then redrawn from what the copy
// holds.
void QuickReviewScreen::save()
{
    desk_.session.requireRightToChange();
    copy_.save(desk_.session.db(), {.sum = true, .contract = true, .parcels = true});
    refresh();
}

void QuickReviewScreen::refresh()
{
    parcels_->setRows(copy_.temp_prop);
    status_->setText(labelOf(quickStatus(copy_.temp_con)));
    // Change Status may have set the flag; setting the box is not the clerk's click, so it marks nothing unsaved.
    paidInFull_->setChecked(copy_.temp_con.paid_in_fu);
}

// Compares with the number the screen was opened with, not with ctl_no. Opened by 1042, leaving
// the field at " 1042" does nothing, while 1043 ends the screen with that number. Clearing the
// field ends it too, and the empty number leads to the find dialog.
void QuickReviewScreen::numberLeft()
{
    const QString typed = number_->value();
    if (typed.trimmed() == temp_cnum_.trimmed())
        return;
    leave({ReviewOutcome::Next::Other, typed.trimmed()});
}

// Saving comes first: if it throws, neither the outcome nor finish() is reached. The outcome is
// set before finish() so that it is in place once the screen has ended.
void QuickReviewScreen::leave(ReviewOutcome outcome)
{
    askToSave();
    outcome_ = std::move(outcome);
    finish();
}

} // namespace velkor
