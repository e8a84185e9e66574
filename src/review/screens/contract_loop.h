#pragma once

#include "review/contract_search.h"
#include "shell/screens/desk.h"

namespace velkor {

/// The main menu's three contract loops in one: `old_clookup` for "Review Contracts", the review of paid-in-full
/// contracts, and "Rapid Payment Entry". Each pass finds a contract, loads it into the working copy and hands it on,
/// until the clerk leaves the find dialog or a contract cannot be opened. The caller has checked the user's batch.
void runContractLoop(Desk desk, ContractLoopUse use);

} // namespace velkor
