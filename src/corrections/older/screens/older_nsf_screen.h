#pragma once

#include "corrections/older/older_reversal.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cpentrynsf`: the older screen for bounced cheques. It lists the contract's payments and reverses the
/// highlighted one without a fee; the working copy it changes is saved by its opener.
class OlderNsfScreen : public Screen {
public:
    OlderNsfScreen(Desk desk, WorkingCopy& copy, Ledger& ledger, const OlderReversalInputs& inputs, bool& kill_it);

private:
    void reverseHighlighted();

    Desk desk_;
    WorkingCopy& copy_;
    Ledger& ledger_;
    OlderReversalInputs inputs_;
    Grid<SummaryRow>* grid_;
    DateField* entered_;
    TextField* comment_;
};

} // namespace velkor
