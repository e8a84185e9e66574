#pragma once

#include "shell/session.h"

namespace velkor {

/// Which of the main menu's optional buttons show.
struct MenuAccess {
    bool reports = true;
    bool rapidPayment = true;
    bool backup = true;
    bool administration = true;
    bool addContract = false;
    bool batches = false;

    bool operator==(const MenuAccess&) const = default;
};

/// Decides the buttons. With log-in off, and for Tiverane, it also grants every privilege for the rest of the run.
[[nodiscard]] MenuAccess openMenu(Session& session);

/// With payment batches on, refuses a user who has no current batch. Review, payment entry and Add Contract ask it.
void requireCurrentBatch(Session& session);

} // namespace velkor
