#pragma once

#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `enter_contract`: the number a contract is to be given, typed or proposed. Nothing when cancelled.
[[nodiscard]] std::optional<QString> askContractNumber(Desk desk, const QString& proposal);

} // namespace velkor
