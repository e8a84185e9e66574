#pragma once

#include "forms/screen.h"
#include "shell/screens/desk.h"
#include "store/contract_tables.h"

namespace velkor {

/// `fast_old_data`: the data-entry screen of one row of the older contract table. Each field is stored as it is left;
/// there is nothing to save and nothing is checked.
class OldContractScreen : public Screen {
public:
    OldContractScreen(Desk desk, const OldContract& contract);

private:
    Desk desk_;
    OldContract row_;
};

} // namespace velkor
