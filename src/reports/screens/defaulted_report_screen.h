#pragma once

#include "shell/screens/desk.h"
#include "store/contract_tables.h"

namespace velkor {

/// `defaulted_report`: what the defaulted report works out for the contract, and the report itself on request.
void showDefaultedReport(Desk desk, const Contract& temp_con);

} // namespace velkor
