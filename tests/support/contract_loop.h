#pragma once

#include "review/screens/contract_loop.h"
#include "shell/session.h"
#include "support/screen_driver.h"

namespace velkor::testing {

/// Runs the contract loop of that use on the driver's window while the driver works its script.
inline void driveContractLoop(ScreenDriver& driver, Session& session, ContractLoopUse use = ContractLoopUse::Review)
{
    driver.run([&] { runContractLoop({session, driver.window()}, use); });
}

} // namespace velkor::testing
