#pragma once

#include "corrections/adjustment.h"
#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// "Add Adjustment": an adjustment line of the payment screen, with its date and tender.
class AddAdjustmentScreen : public Screen {
public:
    using Post = std::function<void(const AdjustmentEntry&)>;

    AddAdjustmentScreen(Desk desk, const QString& the_contract, AdjustmentEntry temp_adj, Post post);

private:
    void show();
    void take();

    Desk desk_;
    AdjustmentEntry adjustment_;
    Post post_;
    DateField* date_;
    MoneyField* principal_;
    MoneyField* interest_;
    MoneyField* penalty_;
    MoneyField* check_;
    MoneyField* cash_;
    MoneyField* card_;
};

} // namespace velkor
