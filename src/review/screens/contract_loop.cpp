#include "review/screens/contract_loop.h"

#include "entry/screens/pending_contract_screen.h"
#include "payments/screens/payment_entry_screen.h"
#include "review/screens/detail_review_screen.h"
#include "review/screens/find_contract_screen.h"
#include "review/screens/quick_review_screen.h"

namespace velkor {
namespace {

/// What a pass did, and so what the next one starts from.
struct Pass {
    bool endLoop = false;
    QString contract_num; ///< looked up directly by the next pass; empty for the find dialog
};

/// Hands a loaded contract to what the use opens.
/// Kestrow reviews its contracts on the detail screen; every other office, and every review of paid-in-full
/// contracts, on the quick screen.
template <class ReviewScreen>
Pass review(Desk desk, WorkingCopy& copy, const QString& temp_cnum)
{
    ReviewScreen screen(desk, copy, temp_cnum);
    screen.run();
    const ReviewOutcome& outcome = screen.outcome();
    switch (outcome.next) {
    case ReviewOutcome::Next::FindAgain: return {};
    case ReviewOutcome::Next::Reopen:
    case ReviewOutcome::Next::Other: break;
    }
    return {false, outcome.contract_num};
}

/// The detail screen shows the closing flags, which an office gets from the special update.
bool detailScreenReady(Desk desk)
{
    if (desk.session.db().hasColumn(tables::contract.name, "closed"))
        return true;
    desk.window.message(
        "You must to a special update to use this screen!\n\nRun the Special Update from the Admin screen.",
        "Special Update Needed", Icon::Warning);
    return false;
}

Pass openContract(Desk desk, ContractLoopUse use, WorkingCopy& copy, const QString& temp_cnum)
{
    if (use == ContractLoopUse::Review && !copy.temp_con.execution_.isValid()) {
        // The editor completes the taxes owed that are stored, and totals them with what the clerk adds.
        copy.loadTaxes(desk.session.db(), WorkingCopy::TaxOrder::ByYear);
        PendingContractScreen(desk, copy).run();
        return {};
    }
    if (use == ContractLoopUse::Review && desk.session.profile().is(Kestrow)) {
        if (!detailScreenReady(desk))
            return {true, {}};
        return review<DetailReviewScreen>(desk, copy, temp_cnum);
    }
    if (use != ContractLoopUse::RapidPayment)
        return review<QuickReviewScreen>(desk, copy, temp_cnum);
    if (!copy.temp_con.execution_.isValid()) {
        desk.window.message("The Contract is not\tactive, please lookup the contract and add an execution date");
        return {true, {}};
    }
    // The main menu's payments are the owner's unless the clerk types another payer.
    const PaymentOutcome outcome = enterPayments(desk, copy, {}, "Owner");
    switch (outcome.next) {
    case PaymentOutcome::Next::Reopen:
    case PaymentOutcome::Next::Other: return {false, outcome.contract_num};
    case PaymentOutcome::Next::Leave:
    case PaymentOutcome::Next::Quit: break;
    }
    return {true, {}};
}

Pass pass(Desk desk, ContractLoopUse use, const QString& contract_num)
{
    const ContractSearch search(desk.session.db(), contractsOffered(use));
    FoundContract found;
    if (contract_num.trimmed().isEmpty()) {
        FindContractScreen find(desk, search);
        find.run();
        found = find.found();
    } else {
        found = pickContract(desk, search, search.byNumber(contract_num));
    }
    switch (found.left) {
    case FoundContract::Left::Returned: return {true, {}};
    case FoundContract::Left::QuitList: return {use == ContractLoopUse::RapidPayment, {}};
    case FoundContract::Left::Chosen: break;
    }
    const QString the_contract = found.contract_num.trimmed();
    std::optional<WorkingCopy> copy;
    if (search.find(the_contract))
        copy = WorkingCopy::load(desk.session.db(), the_contract);
    if (!copy) {
        desk.window.message(the_contract + " not found", "Not found");
        return {true, {}};
    }
    return openContract(desk, use, *copy, contract_num.trimmed().isEmpty() ? found.contract_num : contract_num);
}

} // namespace

void runContractLoop(Desk desk, ContractLoopUse use)
{
    Session& session = desk.session;
    if (use != ContractLoopUse::PaidInFull && isOn(session.common().switch04)
        && session.userRecord().mybatch.trimmed().isEmpty()) {
        desk.window.message("You must create a batch first.");
        return;
    }
    QString contract_num;
    for (;;) {
        const Pass done = pass(desk, use, contract_num);
        if (done.endLoop)
            return;
        contract_num = done.contract_num;
    }
}

} // namespace velkor
