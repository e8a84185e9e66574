#pragma once

#include "engine/posting.h"

namespace velkor {

/// `delete_a_payment`, "Delete this Payment": removes the lines of the summary row's payment (its number and comment)
/// from the history, keeps a copy of the row with its amounts and the reason in the deletion archive, repairs the
/// bounced marks of its family by its code, clears the stored contract's paid-in-full flag and builds the summary
/// again from what remains. One transaction, refused when another workstation changed the history.
void deletePayment(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row, const QString& reason);

} // namespace velkor
