/*
 * Decides which actions a review screen shows and which it enables, from plain facts and without
 * touching any widget. Opening a screen goes through layers: whether the screen offers the action,
 * then status, payments or parcels, then the privileges when log-in is on. A later layer
 * overwrites an earlier one, so their order is part of the rule. A status change afterwards starts
 * from the states already reached, not from the facts.
 */
#include "review/review_actions.h"

#include <algorithm>

namespace velkor {
namespace {

using enum ReviewAction;

/// Work on payments and terms that a bankrupt, defaulted or paid-in-full contract does not take.
constexpr std::array barredByStatus{TaxesOwed,      PaymentCalculations, DeletePayment,  MakePayment,
                                    FixNextDueDate, FinalDefaultNotice,  PayoffContract, PayoffParcel};
/// With log-in on, these follow the payments privilege alone.
constexpr std::array paymentsGroup{MakePayment,    PayoffContract, PayoffParcel,  DeletePayment,       Save,
                                   FixNextDueDate, ChangeStatus,   PaidInFullBox, PaymentCalculations, MakeAdjustment};
/// With log-in on, these follow the reports privilege alone.
constexpr std::array reportsGroup{ScheduleReport,  Agreement,       Coupons,
                                  DefaultedReport, AgreementReport, FinalDefaultNotice};

template <size_t N>
bool among(ReviewAction action, const std::array<ReviewAction, N>& actions)
{
    return std::ranges::find(actions, action) != actions.end();
}

/// Which screen offers an action at all.
bool offered(ReviewAction action, const ReviewFacts& facts)
{
    // The cases name only the actions that differ between the screens; one that isn't named is
    // offered on both. A new action for a single screen therefore needs a case here.
    const bool quick = facts.screen == ReviewScreenKind::Quick;
    switch (action) {
    case DeletePayment:
    case Worksheet:
    case MakeAdjustment: return !quick;
    case PaymentsMade:
    case EditPaymentData:
    case AddTaxesOwed:
    case ChangeStatus:
    case PaidInFullBox: return quick;
    // The detail screen always offers this notice, the quick screen only under these two profiles.
    case DlqtNotice: return !quick || facts.profile.is(Orvale | Kestrow);
    default: return true;
    }
}

// The quick screen's rules before privileges. The status test comes last and overwrites the
// earlier results.
ActionState quickOpening(ReviewAction action, const ReviewFacts& facts)
{
    ActionState state;
    if (action == AddTaxesOwed)
        state.enabled = false;
    // Both payoffs stay disabled until the contract has a payment line.
    if ((action == PayoffContract || action == PayoffParcel) && !facts.hasPayments)
        state.enabled = false;
    // One exception stays open: on a contract paid in full, Make Payment remains enabled unless
    // the profile is Carrowdale. On a bankrupt or defaulted contract it is disabled like the rest
    // of the list.
    if (barsPaymentWork(facts.status) && among(action, barredByStatus)) {
        const bool paymentStaysOpen =
            action == MakePayment && facts.status == QuickStatus::Closed && !facts.profile.is(Carrowdale);
        state.enabled = paymentStaysOpen;
    }
    return state;
}

} // namespace

ActionState openingState(ReviewAction action, const ReviewFacts& facts)
{
    // An action that isn't offered returns here, before the privileges, so no privilege can enable
    // a hidden button.
    if (!offered(action, facts))
        return {false, false};
    ActionState state;
    // The status counts only on the quick screen. The detail screen starts with everything it
    // offers enabled, except that paying off a single parcel needs at least two parcels. That
    // condition also survives the payments privilege below: with one parcel the button stays
    // disabled on the detail screen, but not on the quick one.
    if (facts.screen == ReviewScreenKind::Quick)
        state = quickOpening(action, facts);
    else if (action == PayoffParcel)
        state.enabled = facts.parcels >= 2;
    // With log-in on the privilege alone decides, on both screens: it replaces what status and payments set.
    if (facts.logInOn && among(action, paymentsGroup))
        state.enabled =
            facts.payments && (action != PayoffParcel || facts.screen == ReviewScreenKind::Quick || facts.parcels >= 2);
    // No action is in both privilege groups, so this can't undo the step before it. An action in
    // neither group keeps the state it already had.
    if (facts.logInOn && among(action, reportsGroup))
        state.enabled = facts.reports;
    return state;
}

// The status can only switch actions off: going back to an active status doesn't enable them
// again. The two payoffs are set last, so for them the payments' total decides whatever the
// status.
ActionState afterStatusChange(ReviewAction action, ActionState before, QuickStatus status, bool paymentsTotalSomething)
{
    if (barsPaymentWork(status) && among(action, barredByStatus))
        before.enabled = false;
    if (action == PayoffContract || action == PayoffParcel)
        before.enabled = paymentsTotalSomething;
    return before;
}

// On the detail screen the caption is fixed; only the quick screen distinguishes a first payment
// from later ones.
QString paymentCaption(ReviewScreenKind screen, bool hasPayments)
{
    if (screen == ReviewScreenKind::Detail)
        return "Make a Payment";
    return hasPayments ? "Make Payment" : "Make a Down Payment";
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Save and PaidInFullBox have no row in it, so a lookup by action must allow for
// finding nothing.
const std::vector<ActionLabel>& reviewActionLabels()
{
    static const std::vector<ActionLabel> labels{
        {MakePayment, "Make Payment", "Payments", "make_payment"},
        {PayoffContract, "Payoff entire Contract", "Payments", "payoff_button"},
        {PayoffParcel, "Payoff a single Parcel", "Payments", "pay_single"},
        {PaymentsMade, "Contract payments Made", "Payments", "payments_made"},
        {EditPaymentData, "Edit Payment Data", "Payments", "edit_payment_data"},
        {DeletePayment, "Delete a Payment", "Payments", "delete_payment"},
        {MakeAdjustment, "Make Adjustment", "Payments", "cmdAdjustment"},
        {Receipt, "Print Receipt", "Payments", "cmdReceipt"},
        {TaxesOwed, "Taxes Owed for Selected Parcel", "Contract", "taxes_owed"},
        {AddTaxesOwed, "Add Taxes Owed", "Contract", "add_taxes_owed"},
        {PaymentCalculations, "Payment Calculations", "Contract", "payment_calculations"},
        {FixNextDueDate, "Fix Next Due Date", "Contract", "fix_next"},
        {ChangeStatus, "Change Status", "Contract", "change_status"},
        {Agreement, "Tax Install Agreement ", "Documents", "agr_rpt"},
        {AgreementReport, "Installment Agreement Report", "Documents", "agreement_report"},
        {ScheduleReport, "Payment Schedule Report", "Documents", "schedule_report"},
        {Coupons, "Payment Coupons", "Documents", "pay_coup"},
        {Worksheet, "Payment Worksheet", "Documents", "cmdPaymentWorksheet"},
        {DefaultedReport, "Defaulted Report", "Notices", "cmdDefaulted"},
        {FinalDefaultNotice, "Final Default Notice", "Notices", "final_default"},
        {DlqtNotice, "DLQT Notice", "Notices", "cmdDLQTNotice"},
    };
    return labels;
}

} // namespace velkor
