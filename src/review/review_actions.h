#pragma once

#include "review/contract_status.h"
#include "shell/profile.h"

namespace velkor {

/// Every action of the two review screens. Both screens carry the same set; each shows the ones it offers.
enum class ReviewAction {
    // Payments
    MakePayment,
    PayoffContract,
    PayoffParcel,
    PaymentsMade,
    EditPaymentData,
    DeletePayment,
    MakeAdjustment,
    Receipt,
    // The contract's terms and status
    TaxesOwed,
    AddTaxesOwed,
    PaymentCalculations,
    FixNextDueDate,
    ChangeStatus,
    // Documents
    Agreement,
    AgreementReport,
    ScheduleReport,
    Coupons,
    Worksheet,
    // Notices
    DefaultedReport,
    FinalDefaultNotice,
    DlqtNotice,
    // The screen's own
    Save,
    PaidInFullBox,
};

enum class ReviewScreenKind { Quick, Detail };

/// What decides which actions a review screen offers and enables.
struct ReviewFacts {
    ReviewScreenKind screen = ReviewScreenKind::Quick;
    QuickStatus status = QuickStatus::Active;
    bool hasPayments = false; ///< any payment line, reversed ones included
    int parcels = 1;
    Profile profile{QString()};
    bool logInOn = false;  ///< `switch20`: privileges are enforced
    bool payments = false; ///< `lpayments` or `lsystemadmin`
    bool reports = false;  ///< `lreports` or `lsystemadmin`
};

struct ActionState {
    bool shown = true;
    bool enabled = true;
    bool operator==(const ActionState&) const = default;
};

/// How the screen opens with an action.
[[nodiscard]] ActionState openingState(ReviewAction action, const ReviewFacts& facts);

/// The quick screen after Change Status: a status that bars payment work disables the payment work, whatever the
/// profile; another status leaves the states as they were. Then the payment buttons follow the payments' total.
[[nodiscard]] ActionState afterStatusChange(ReviewAction action, ActionState before, QuickStatus status,
                                            bool paymentsTotalSomething);

/// The payment button's caption.
[[nodiscard]] QString paymentCaption(ReviewScreenKind screen, bool hasPayments);

/// Every action in the order the screens group them, with its caption and the group it stands in.
struct ActionLabel {
    ReviewAction action;
    const char* caption;
    const char* group;
    const char* objectName;
};
[[nodiscard]] const std::vector<ActionLabel>& reviewActionLabels();

} // namespace velkor
