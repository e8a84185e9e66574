/*
 * Pins down how a contract's flags and dates become a status, and how status, payments, parcels
 * and privileges decide which review actions are shown and enabled. The status tests build a
 * contract from a few flags and compare labels for the quick and the detail screen, whose rules
 * differ. The enabling tests start from a set of facts, change one or two of them and compare the
 * full list of disabled actions. The last test covers what happens to an action already on screen
 * when the status is changed there.
 */
#include "review/contract_status.h"
#include "review/review_actions.h"

#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

const QDate executed(2026, 1, 15);
const QDate defaulted(2026, 5, 1);

// The defaults describe an executed contract with no flag set and no next due date, so a case
// names just the fields that differ from that.
struct Fields {
    bool bankrupt = false;
    bool pending = false;
    bool paid = false;
    bool inDefault = false;
    bool closed = false;
    bool ready = false;
    QDate next_due_d;
};

// Pending and default are not flags in the contract but dates: a pending contract has an invalid
// execution_ date, and a contract in default has a valid default_ date.
Contract contractWith(const Fields& f)
{
    Contract contract;
    contract.bankrupt = f.bankrupt;
    contract.execution_ = f.pending ? QDate() : executed;
    contract.paid_in_fu = f.paid;
    contract.default_ = f.inDefault ? defaulted : QDate();
    contract.closed = f.closed;
    contract.rdyclose = f.ready;
    contract.next_due_d = f.next_due_d;
    return contract;
}

// The cases set two flags at once to fix the order of the rules: bankrupt, then pending, then paid
// (labelled "Closed"), then defaulted, and active when none holds.
TEST(ContractStatus, QuickScreenTakesTheFirstRuleThatHolds)
{
    const struct {
        Fields fields;
        const char* label;
    } cases[] = {
        {{.bankrupt = true, .paid = true}, "Bankrupt"},
        {{.bankrupt = true, .inDefault = true}, "Bankrupt"},
        {{.bankrupt = true, .pending = true}, "Bankrupt"},
        {{.pending = true, .paid = true}, "Pending"},
        {{.paid = true, .inDefault = true}, "Closed"},
        {{.inDefault = true}, "Defaulted"},
        {{.closed = true, .ready = true}, "Active"}, // the ready-to-close flags are not the quick screen's
        {{}, "Active"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelOf(quickStatus(contractWith(c.fields))), c.label) << c.label;
}

// The order here is not the quick screen's: closed beats paid, ready to close beats pending,
// pending beats paid, and paid beats a due date long gone. With a due date of 1 June the grace
// runs through 16 June, which is 1 + 15, and 17 June is the first day past due.
TEST(ContractStatus, DetailScreenTakesTheFirstRuleThatHoldsAndCountsFifteenDaysOfGrace)
{
    const QDate june1(2026, 6, 1);
    const struct {
        Fields fields;
        QDate today;
        const char* status;
        const char* banner;
    } cases[] = {
        {{.paid = true, .closed = true}, june1, "Closed", " Closed "},
        {{.pending = true, .ready = true}, june1, "Ready to Close", ""},
        {{.pending = true, .paid = true}, june1, "Pending", ""},
        {{.paid = true, .next_due_d = june1}, QDate(2026, 9, 1), "Paid in Full", " Paid in Full "},
        {{.next_due_d = june1}, QDate(2026, 6, 16), "Open", ""},
        {{.next_due_d = june1}, QDate(2026, 6, 17), "Past Due", ""},
        {{.bankrupt = true, .inDefault = true}, june1, "Open", ""}, // bankruptcy and default do not enter it
        {{}, june1, "Open", ""},                                    // no next due date is never past due
    };
    for (const auto& c : cases) {
        const DetailStatus status = detailStatus(contractWith(c.fields), c.today);
        EXPECT_EQ(labelOf(status), c.status) << c.status << " on " << c.today.toString().toStdString();
        EXPECT_EQ(bannerOf(status), c.banner) << c.status;
    }
}

TEST(ContractStatus, EachChoiceSetsOnlyItsOwnFields)
{
    // Both starting contracts are executed, so an invalid execution_ afterwards can come only from
    // the choice applied.
    const Contract all = contractWith({.bankrupt = true, .paid = true, .closed = true, .ready = true});
    const Contract none = contractWith({});
    struct Expected {
        bool executed, paid, closed, ready;
    };
    // Running each choice from everything set and from nothing set shows which fields it leaves
    // alone. "Pending" clears the execution date, closed and ready but keeps paid, so paid is true
    // from the first start and false from the second. "Closed" sets closed and leaves ready as it
    // was, while "Ready to Close" sets ready and clears closed.
    const struct {
        const char* choice;
        Expected fromAll;
        Expected fromNone;
    } cases[] = {
        {"Open", {true, false, false, false}, {true, false, false, false}},
        {"Paid in Full", {true, true, true, true}, {true, true, false, false}},
        {"Pending", {false, true, false, false}, {false, false, false, false}},
        {"Ready to Close", {true, true, false, true}, {true, false, false, true}},
        {"Closed", {true, true, true, true}, {true, false, true, false}},
    };
    for (const auto& c : cases) {
        for (const auto& [start, expected] : {std::pair{all, c.fromAll}, std::pair{none, c.fromNone}}) {
            // A fresh copy for each choice keeps one choice from affecting the next, and leaves
            // start untouched for the bankrupt comparison.
            Contract changed = start;
            applyStatus(changed, *statusChoice(c.choice));
            EXPECT_EQ(changed.execution_.isValid(), expected.executed) << c.choice;
            EXPECT_EQ(changed.paid_in_fu, expected.paid) << c.choice;
            EXPECT_EQ(changed.closed, expected.closed) << c.choice;
            EXPECT_EQ(changed.rdyclose, expected.ready) << c.choice;
            EXPECT_EQ(changed.bankrupt, start.bankrupt) << c.choice;
        }
    }
    EXPECT_FALSE(statusChoice("Past Due")) << "shown, but not a choice";
}

using enum ReviewAction;

struct Enabling {
    ReviewFacts facts;
    std::vector<ReviewAction> disabled; ///< of the actions checked, those disabled
};

// The order matters: disabledOf reports in this order and the vectors are compared element by
// element, so the expected lists below must follow it too.
const std::vector<ReviewAction> checked{
    MakePayment,        PayoffContract, PayoffParcel, TaxesOwed, PaymentCalculations, FixNextDueDate,
    FinalDefaultNotice, ChangeStatus,   Save,         Agreement, DefaultedReport,     Receipt,
    PaymentsMade};

std::vector<ReviewAction> disabledOf(const ReviewFacts& facts)
{
    std::vector<ReviewAction> off;
    for (ReviewAction action : checked) {
        const ActionState state = openingState(action, facts);
        // A hidden action is left out, so an expected list speaks only of buttons that the user
        // can see but not press.
        if (state.shown && !state.enabled)
            off.push_back(action);
    }
    return off;
}

TEST(ReviewEnabling, QuickScreenByStatusPaymentsAndPrivilege)
{
    const ReviewFacts active{.status = QuickStatus::Active, .hasPayments = true};
    // Each case gets its own copy of the active facts with one change made to it, so the cases do
    // not depend on their order.
    auto with = [&](auto change) {
        ReviewFacts facts = active;
        change(facts);
        return facts;
    };
    const std::vector<ReviewAction> barred{MakePayment,         PayoffContract, PayoffParcel,      TaxesOwed,
                                           PaymentCalculations, FixNextDueDate, FinalDefaultNotice};
    // Paid in full still leaves MakePayment enabled when the screen opens, except under the
    // Carrowdale profile, which uses the full barred list.
    const std::vector<ReviewAction> barredButPayment{PayoffContract,      PayoffParcel,   TaxesOwed,
                                                     PaymentCalculations, FixNextDueDate, FinalDefaultNotice};
    // TaxesOwed, Receipt and PaymentsMade are absent because they need neither privilege.
    const std::vector<ReviewAction> noPrivileges{MakePayment,    PayoffContract,     PayoffParcel, PaymentCalculations,
                                                 FixNextDueDate, FinalDefaultNotice, ChangeStatus, Save,
                                                 Agreement,      DefaultedReport};
    const struct {
        const char* what;
        ReviewFacts facts;
        std::vector<ReviewAction> disabled;
    } cases[] = {
        {"active", active, {}},
        {"pending", with([](ReviewFacts& f) { f.status = QuickStatus::Pending; }), {}},
        {"no payments", with([](ReviewFacts& f) { f.hasPayments = false; }), {PayoffContract, PayoffParcel}},
        {"bankrupt", with([](ReviewFacts& f) { f.status = QuickStatus::Bankrupt; }), barred},
        {"defaulted", with([](ReviewFacts& f) { f.status = QuickStatus::Defaulted; }), barred},
        {"paid in full", with([](ReviewFacts& f) { f.status = QuickStatus::Closed; }), barredButPayment},
        {"paid in full, Carrowdale", with([](ReviewFacts& f) {
             f.status = QuickStatus::Closed;
             f.profile = Profile("CARROWDALE");
         }),
         barred},
        {"log-in on, no privileges", with([](ReviewFacts& f) { f.logInOn = true; }), noPrivileges},
        {"log-in on, both privileges: they replace status and payments",
         with([](ReviewFacts& f) {
             // Bankruptcy and the lack of payments would each disable actions without log-in. With
             // both privileges held they no longer count, apart from TaxesOwed, which still
             // follows the status and stays disabled.
             f.logInOn = f.payments = f.reports = true;
             f.status = QuickStatus::Bankrupt;
             f.hasPayments = false;
         }),
         {TaxesOwed}},
        {"privileges without log-in are not consulted", with([](ReviewFacts& f) { f.status = QuickStatus::Defaulted; }),
         barred},
    };
    for (const auto& c : cases)
        EXPECT_EQ(disabledOf(c.facts), c.disabled) << c.what;
}

TEST(ReviewEnabling, DetailScreenByParcelsAndPrivilegeOnly)
{
    // The status is bankrupt and hasPayments is left unset on purpose: on the quick screen these
    // would disable actions, but here they disable none.
    const ReviewFacts detail{.screen = ReviewScreenKind::Detail, .status = QuickStatus::Bankrupt, .parcels = 2};
    EXPECT_EQ(disabledOf(detail), std::vector<ReviewAction>{});
    ReviewFacts one = detail;
    one.parcels = 1;
    EXPECT_EQ(disabledOf(one), std::vector<ReviewAction>{PayoffParcel});
    ReviewFacts loggedIn = detail;
    // The reports privilege alone does not cover payments or saving. PayoffParcel is disabled
    // although there are two parcels, so the privilege is needed as well as the parcel count.
    loggedIn.logInOn = true;
    loggedIn.reports = true;
    EXPECT_EQ(disabledOf(loggedIn), (std::vector<ReviewAction>{MakePayment, PayoffContract, PayoffParcel,
                                                               PaymentCalculations, FixNextDueDate, Save}));
    for (ReviewAction onlyQuick : {PaymentsMade, ChangeStatus, EditPaymentData, AddTaxesOwed, PaidInFullBox})
        EXPECT_FALSE(openingState(onlyQuick, detail).shown);
    for (ReviewAction onlyDetail : {DeletePayment, MakeAdjustment, Worksheet}) {
        EXPECT_TRUE(openingState(onlyDetail, detail).shown);
        // ReviewFacts as constructed describes the quick screen, where these three are hidden.
        EXPECT_FALSE(openingState(onlyDetail, ReviewFacts{}).shown);
    }
}

TEST(ReviewEnabling, DlqtNoticeOnlyForOrvaleAndKestrowOnTheQuickScreen)
{
    // The first pair is spelt out so that the braced ones after it take its type.
    for (const auto& [county, shown] : {std::pair{"ORVALE", true}, {"KESTROW", true}, {"FENMARK", false}})
        EXPECT_EQ(openingState(DlqtNotice, {.profile = Profile(county)}).shown, shown) << county;
}

TEST(ReviewEnabling, ChangeStatusOnlyDisablesAndThenFollowsThePaymentsTotal)
{
    const ActionState off{true, false};
    const ActionState on{true, true};
    EXPECT_EQ(afterStatusChange(TaxesOwed, off, QuickStatus::Active, true), off) << "stays disabled";
    // This is stricter than on opening, where a closed contract leaves MakePayment enabled for
    // most profiles tested here.
    EXPECT_EQ(afterStatusChange(MakePayment, on, QuickStatus::Closed, true), off) << "for every profile";
    // The payoff actions follow the payments total alone: they are enabled again even for a
    // defaulted contract, which would have them disabled on opening.
    EXPECT_EQ(afterStatusChange(PayoffContract, off, QuickStatus::Defaulted, true), on);
    EXPECT_EQ(afterStatusChange(PayoffParcel, on, QuickStatus::Active, false), off);
    EXPECT_EQ(paymentCaption(ReviewScreenKind::Quick, false), "Make a Down Payment");
    EXPECT_EQ(paymentCaption(ReviewScreenKind::Quick, true), "Make Payment");
}

} // namespace
} // namespace velkor::testing
