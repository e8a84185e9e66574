/*
 * Lets the user fill in the amounts, tender and date of one adjustment and hands it to a callback
 * for posting. The screen keeps a working entry beside its fields: leaving an amount or tender
 * field copies the fields into the entry, runs the entry's own rule and writes the results back.
 */
#include "corrections/screens/add_adjustment_screen.h"

namespace velkor {

// date_ reads adjustment_ because temp_adj has already been moved from, so adjustment_ must be
// declared before date_ in the class.
AddAdjustmentScreen::AddAdjustmentScreen(Desk desk, const QString& the_contract, AdjustmentEntry temp_adj, Post post)
    : Screen(desk.window, "add_adjustment", "Make a Payment Adjustment"), desk_(desk), adjustment_(std::move(temp_adj)),
      post_(std::move(post)), date_(new DateField(adjustment_.rcpt_dt)), principal_(new MoneyField),
      interest_(new MoneyField), penalty_(new MoneyField), check_(new MoneyField), cash_(new MoneyField),
      card_(new MoneyField)
{
    setWindowTitle("Add Adjustment");
    for (auto [field, name] : std::initializer_list<std::pair<QWidget*, const char*>>{{date_, "rcpt_dt"},
                                                                                      {principal_, "sprin"},
                                                                                      {interest_, "sint"},
                                                                                      {penalty_, "spen"},
                                                                                      {check_, "check"},
                                                                                      {cash_, "cash"},
                                                                                      {card_, "the_card"}})
        field->setObjectName(name);
    for (MoneyField* amount : {principal_, interest_, penalty_}) {
        // take() must come first, or the rule would work on old amounts and show() would overwrite
        // what was just typed.
        amount->onLeft([this] {
            take();
            adjustment_.leaveAmounts();
            show();
        });
    }
    // Same cycle for the tender, but each field has its own rule, passed as a member pointer and
    // captured by value because the handler outlives this call.
    const auto tender = [this](MoneyField* field, void (AdjustmentEntry::*leave)()) {
        field->onLeft([this, leave] {
            take();
            (adjustment_.*leave)();
            show();
        });
    };
    tender(check_, &AdjustmentEntry::leaveCheck);
    tender(cash_, &AdjustmentEntry::leaveCash);
    tender(card_, &AdjustmentEntry::leaveCard);
    // The readouts are filled once here; show() does not refresh them.
    auto* what = captioned({{"Contract #", new Readout(the_contract)},
                            {"Payment ", new Readout(adjustment_.pmnt)},
                            {"Description", new Readout(adjustment_.cash_rcpt_)},
                            {"Interest Date", date_},
                            {"Entry Date", new Readout(adjustment_.entry_date)}});
    auto* amounts = captioned({{"Principle", principal_}, {"Interest", interest_}, {"Penalty", penalty_}});
    auto* paid = captioned({{"Check", check_}, {"Cash", cash_}, {"Credit Card", card_}});
    setBody(column({row({group("Adjustment", what), group("Amounts", amounts), group("Tender", paid)}), spare}));
    setWayBack("Return to Previous Screen");
    addAction(button(
        "Add this Adjustment",
        [this] {
            // The date has no handler of its own, so a date changed last reaches the entry only
            // through this call.
            take();
            // If posting throws, neither the message nor finish() is reached.
            post_(adjustment_);
            desk_.window.message("An adjustment line has been added.", "Adjustment Added", Icon::Information);
            finish();
        },
        "primary"));
    startAt(principal_);
    // Fills the fields from the entry for the first time.
    show();
}

// Reads all the editable fields at once; the number, description and entry date stay as they were
// handed in.
void AddAdjustmentScreen::take()
{
    adjustment_.rcpt_dt = date_->value();
    adjustment_.sprin = principal_->value();
    adjustment_.sint = interest_->value();
    adjustment_.spen = penalty_->value();
    adjustment_.check = check_->value();
    adjustment_.cash = cash_->value();
    adjustment_.card = card_->value();
}

// Writes back the amounts and tender but not the date, which only the user changes.
void AddAdjustmentScreen::show()
{
    principal_->setValue(adjustment_.sprin);
    interest_->setValue(adjustment_.sint);
    penalty_->setValue(adjustment_.spen);
    check_->setValue(adjustment_.check);
    cash_->setValue(adjustment_.cash);
    card_->setValue(adjustment_.card);
}

} // namespace velkor
