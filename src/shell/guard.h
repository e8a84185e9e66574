#pragma once

#include "shell/session.h"

namespace velkor {

/// The actions that stand behind a code of the office or of support. Each has its own list of accepted values.
enum class GuardedAction {
    DeleteContract, ///< and removing blank contracts
    FixDueDate,
    MakeAdjustment,
    PayDefaultedContract,
    DeletePaymentInReview,
    DeleteSelectedPayment,
    EditPaymentLine,
};

/// False where the customer has no prompt in front of the action.
[[nodiscard]] bool isGuarded(Session& session, GuardedAction action);

[[nodiscard]] bool guardAccepts(Session& session, GuardedAction action, const QString& the_password);

} // namespace velkor
