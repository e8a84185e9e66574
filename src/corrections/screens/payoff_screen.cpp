/*
 * Drives a payoff from date to receipt, with the caller's Payoff object holding all figures and
 * the widgets only mirroring it. Leaving a field writes its value into payoff_, lets the object
 * react where figures are involved, and show() then copies the whole state back to the widgets.
 * calculate() and tenderLeft() follow the same pattern. post() checks the state, asks the clerk,
 * previews the statement, posts, previews the receipt and closes.
 */
#include "corrections/screens/payoff_screen.h"

#include "base/text.h"
#include "forms/theme.h"

#include <QTabWidget>

namespace velkor {
namespace {

// Each number is trimmed before joining, so padding around a stored parcel number does not show up
// between the commas.
QString parcelNumbers(std::span<const Parcel> parcels)
{
    QStringList numbers;
    for (const Parcel& parcel : parcels)
        numbers << parcel.parcel_no.trimmed();
    return joinFilled(numbers, ", ");
}

bool isSingle(const Payoff& payoff)
{
    return payoff.mode == PayoffMode::Single;
}

} // namespace

// payoff_ is kept as a reference, so the caller's object must outlive the screen, and everything
// done here stays in it after closing. The order of the body matters too: the buttons are created
// before the panels that place them, and detailsPage() fills details_ before show() uses it.
PayoffScreen::PayoffScreen(Desk desk, Payoff& payoff)
    : Screen(desk.window, "payoff_this_contract", isSingle(payoff) ? "Single Parcel Payoff" : "Contract Payoff"),
      desk_(desk), payoff_(payoff), payoffDate_(new DateField(payoff.my_payoff_date)), payoffAmount_(new Readout),
      balanceDue_(new Readout), interest_(new MoneyField), penalty_(new MoneyField), amountDue_(new Readout),
      check_(new MoneyField), cash_(new MoneyField), card_(new MoneyField), checkNumber_(new TextField(10)),
      paidBy_(new TextField(40)), address_{new TextField(40), new TextField(40), new TextField(40)},
      noBalance_(label("No Balance Due. Contract Can Not Be Paid Off", "warning")), pages_(new QTabWidget)
{
    payoffDate_->setObjectName("my_payoff_date");
    payoffAmount_->setObjectName("the_payoff_amount");
    balanceDue_->setObjectName("my_balance_due");
    interest_->setObjectName("interest_to_pay");
    penalty_->setObjectName("sum_penalty");
    amountDue_->setObjectName("payoff_amount");
    check_->setObjectName("the_check");
    cash_->setObjectName("the_cash");
    card_->setObjectName("the_card");
    checkNumber_->setObjectName("the_check_number");
    paidBy_->setObjectName("the_paid_by");
    noBalance_->setObjectName("no_balance");
    for (size_t i = 0; i < address_.size(); ++i)
        address_[i]->setObjectName(QString("address_%1").arg(i + 1));

    // A new date can alter the other figures as well, so the whole screen is shown again and not
    // just this field.
    payoffDate_->onLeft([this] {
        payoff_.changePayoffDate(payoffDate_->value());
        show();
    });
    for (MoneyField* amount : {interest_, penalty_}) {
        // Both amounts are stored whichever one was left, so that leaveAmounts() sees the pair as
        // it stands on screen.
        amount->onLeft([this] {
            payoff_.interest_to_pay = interest_->value();
            payoff_.sum_penalty = penalty_->value();
            payoff_.leaveAmounts();
            show();
        });
    }
    for (MoneyField* part : {check_, cash_, card_})
        part->onLeft([this, part] { tenderLeft(part); });
    // These text entries change no figures, so they need no show(). They still have to be stored
    // on leaving, because the next show() writes every text field from payoff_ and would otherwise
    // wipe what was typed.
    checkNumber_->onLeft([this] { payoff_.the_check_number = checkNumber_->value(); });
    paidBy_->onLeft([this] { payoff_.the_paid_by = paidBy_->value(); });
    address_[0]->onLeft([this] { payoff_.address_1 = address_[0]->value(); });
    address_[1]->onLeft([this] { payoff_.address_2 = address_[1]->value(); });
    address_[2]->onLeft([this] { payoff_.address_3 = address_[2]->value(); });

    calculate_ = button(
        "Calculate Payoff", [this] { calculate(false); }, "primary");
    ashvane_ = button(
        "Ashvane Payoff", [this] { calculate(true); }, "primary");
    ashvaneReport_ = button("Ashvane Payoff Report", [this] { desk_.preview(payoff_.ashvaneStatement()); });
    post_ = button(
        isSingle(payoff) ? "Payoff This Parcel" : "Payoff This Contract", [this] { post(); }, "primary");
    // The two calculate buttons share one place and isAshvane() decides which is visible. That is
    // settled once here, while show() only enables or disables them.
    calculate_->setVisible(!payoff_.isAshvane());
    ashvane_->setVisible(payoff_.isAshvane());

    pages_->addTab(paymentPage(), "Make Payment");
    pages_->addTab(detailsPage(), "Payoff Details");
    auto* parcels = new Readout(parcelNumbers(payoff_.copy().temp_prop));
    setBody(column({row({growing(identityPanel(), 2), growing(ownerPanel(), 3)}),
                    row({label("Parcels in this contract:"), growing(parcels), label("payoff_this_contract", "note")}),
                    growing(pages_)}));
    setWayBack("Return to Previous Screen");
    // Needs every widget above to exist, the seven detail readouts and post_ included, since it
    // sets them all.
    show();
    startAt(payoffDate_);
}

// A single-parcel payoff is identified by its parcel id under "Tax Map", a whole contract by its
// ctl_no under "Contract".
QWidget* PayoffScreen::identityPanel()
{
    const bool single = isSingle(payoff_);
    auto* identity = new Readout(single ? payoff_.the_parcel_id : payoff_.copy().temp_con.ctl_no);
    identity->setObjectName("identity");
    return group(single ? "Parcel" : "Contract",
                 column({captioned({{single ? "Tax Map" : "Contract", identity}, {"Payoff Date:", payoffDate_}}),
                         paragraph("Enter the payoff date here. The calculations can be seen below in the Payoff "
                                   "Details tab.",
                                   "note"),
                         spare, row({calculate_, ashvane_, ashvaneReport_, spare}), noBalance_}));
}

QWidget* PayoffScreen::ownerPanel()
{
    const Contract& owner = payoff_.copy().temp_con;
    // The dash appears only when zip4 has something in it: "12345" with "6789" shows "12345-6789",
    // and with a blank zip4 just "12345".
    const QString zip = owner.zip4.trimmed().isEmpty() ? owner.zip5 : owner.zip5.trimmed() + '-' + owner.zip4.trimmed();
    auto* left = captioned({{"First", new Readout(owner.first_name)},
                            {"Last", new Readout(owner.last_name)},
                            {"Mail 1", new Readout(owner.addr_1)},
                            {"Mail 2", new Readout(owner.addr_2)},
                            {"City", new Readout(owner.city_town)}});
    auto* right = captioned({{"State", new Readout(owner.state)},
                             {"Zip", new Readout(zip)},
                             {"Phone", new Readout(owner.phone)},
                             {"Residence", new Readout(owner.resi_addr)},
                             {"2nd Contact", new Readout(owner.contact)}});
    return group("Owner", row({growing(left), growing(right)}));
}

QWidget* PayoffScreen::paymentPage()
{
    auto* amounts = captioned({{"Payoff Amount", payoffAmount_},
                               {"Principal Balance Due", balanceDue_},
                               {"Interest", interest_},
                               {"Penalty", penalty_},
                               {"Amount Due", amountDue_}});
    auto* tender = captioned({{"Check", check_}, {"Cash", cash_}, {"Credit Card", card_}, {"Chk/Auth", checkNumber_}});
    auto* payer =
        captioned({{"Paid By:", paidBy_}, {"adr 1", address_[0]}, {"adr 2", address_[1]}, {"adr 3", address_[2]}});
    return tabPage(column({row({group("Amounts", amounts), group("Tender", tender),
                                growing(group("Payer", column({payer, spare, row({spare, post_})})))}),
                           spare}));
}

// The position in details_ ties together three lists: the object names, the captions here and the
// array of values in show(). Index 3, for example, is "detail_late", "Late Interest:" and
// shown.late_interest. A new or moved line has to change in all three, along with the array sizes.
QWidget* PayoffScreen::detailsPage()
{
    static constexpr std::array<const char*, 7> names{"detail_last_payment", "detail_months",   "detail_balance",
                                                      "detail_late",         "detail_interest", "detail_penalty",
                                                      "detail_total"};
    for (size_t i = 0; i < details_.size(); ++i) {
        details_[i] = new Readout;
        details_[i]->setObjectName(names[i]);
    }
    auto* lines = captioned({{"Last Payment Date:", details_[0]},
                             {"Months Overdue:", details_[1]},
                             {"Balance Due:", details_[2]},
                             {"Late Interest:", details_[3]},
                             {"Total Interest Due:", details_[4]},
                             {"Penalty Due:", details_[5]},
                             {"Payment Due:", details_[6]}});
    return tabPage(column({lines, spare}));
}

// Overwrites every field from payoff_. Any handler that calls it must first store what the clerk
// typed, or the entry is lost.
void PayoffScreen::show()
{
    payoffDate_->setValue(payoff_.my_payoff_date);
    payoffAmount_->setValue(payoff_.payoff_amount);
    balanceDue_->setValue(payoff_.my_balance_due);
    interest_->setValue(payoff_.interest_to_pay);
    penalty_->setValue(payoff_.sum_penalty);
    amountDue_->setValue(payoff_.payoff_amount);
    check_->setValue(payoff_.the_check);
    cash_->setValue(payoff_.the_cash);
    card_->setValue(payoff_.the_card);
    checkNumber_->setValue(payoff_.the_check_number);
    paidBy_->setValue(payoff_.the_paid_by);
    address_[0]->setValue(payoff_.address_1);
    address_[1]->setValue(payoff_.address_2);
    address_[2]->setValue(payoff_.address_3);
    const PayoffDetails& shown = payoff_.details();
    // Holds pointers to the strings inside the details, in the index order of details_, so that
    // one loop can set all seven readouts.
    const std::array<const QString*, 7> lines{
        &shown.last_payment_date, &shown.months,  &shown.balance, &shown.late_interest,
        &shown.interest,          &shown.penalty, &shown.total};
    for (size_t i = 0; i < details_.size(); ++i)
        details_[i]->setValue(*lines[i]);
    // Without a balance due, calculating and posting are both disabled and the warning appears.
    // With one, posting still waits for postingEnabled(). The report button follows its own
    // condition and does not depend on the balance.
    const bool due = !payoff_.noBalance();
    calculate_->setEnabled(due);
    ashvane_->setEnabled(due);
    post_->setEnabled(due && payoff_.postingEnabled());
    ashvaneReport_->setEnabled(payoff_.reportEnabled());
    noBalance_->setVisible(!due);
}

void PayoffScreen::calculate(bool ashvane)
{
    // The date is read from the field again so that the calculation uses the one on screen,
    // whether or not the field's leave handler has run.
    payoff_.changePayoffDate(payoffDate_->value());
    if (ashvane)
        payoff_.calculateAshvane();
    else
        payoff_.calculate();
    show();
}

// Stores all three tender parts before reacting to the one that was left, so the reaction sees the
// other two as they stand on screen. With 60.00 in check and 40.00 just typed in cash, both are in
// payoff_ when leaveCash() runs. The last branch can only be the card, because the constructor
// connects just these three fields.
void PayoffScreen::tenderLeft(MoneyField* field)
{
    payoff_.the_check = check_->value();
    payoff_.the_cash = cash_->value();
    payoff_.the_card = card_->value();
    if (field == check_)
        payoff_.leaveCheck();
    else if (field == cash_)
        payoff_.leaveCash();
    else
        payoff_.leaveCard();
    show();
}

void PayoffScreen::post()
{
    // Comes before the question, so the clerk is not asked to confirm a payoff that has not been
    // calculated. No result is tested, so only an exception stops the posting here.
    payoff_.requireCalculated();
    const bool single = isSingle(payoff_);
    // Any answer other than "Yes" returns with nothing previewed or posted, and the screen stays
    // open with its entries.
    if (desk_.window.message(single ? "This will payoff the current parcel. Are you sure this is what you want to do?"
                                    : "This will payoff and close the contract. Are you sure this is what you want "
                                      "to do?",
                             single ? "Payoff Parcel" : "Payoff Contract", Icon::Question, {"Yes", "No"}, "No")
        != "Yes")
        return;
    try {
        // Refused before the statement prints when the figures are stale or the tender does not add up.
        payoff_.requirePostable();
        // The statement is produced from the state before posting, so it has to stay ahead of
        // post(). Exceptions other than HistoryChanged pass through this block without closing the
        // screen, and the clerk's entries remain.
        desk_.preview(payoff_.statement());
        payoff_.post();
    } catch (const HistoryChanged&) {
        // The contract has been loaded again: the payoff starts afresh from the payment screen.
        finish();
        // The same exception goes on to the caller, which still learns why the screen closed.
        throw;
    }
    // Reached only when post() returned normally, so no receipt is shown for a payoff that failed.
    desk_.preview(payoff_.receipt());
    finish();
}

} // namespace velkor
