/*
 * Takes a down payment in two ways: on a screen whose amounts can be divided and tendered freely,
 * and on an older one where only the date can change. In the first, the DownPayment object holds
 * the figures and the fields only mirror them: take copies the typed amounts in, a rule may adjust
 * them, and show writes everything back. Posting goes through collect, which sets the flag that
 * the caller reads after the screen closes. The second is one function that runs its own screen
 * and then previews the payment history.
 */
#include "payments/screens/down_payment_screen.h"

#include "documents/receipt.h"

namespace velkor {

DownPaymentScreen::DownPaymentScreen(Desk desk, WorkingCopy& copy, Ledger& ledger)
    : Screen(desk.window, "cdwnrap", "Down Payment"), desk_(desk), down_(desk.session, copy, ledger),
      amount_(new Readout), total_(new Readout), date_(new DateField), other_(new MoneyField),
      interest_(new MoneyField), principal_(new MoneyField), check_(new MoneyField), cash_(new MoneyField),
      card_(new MoneyField), checkNumber_(new TextField(10))
{
    setWindowTitle("form cdwnrap");
    date_->setObjectName("the_dwn_dat");
    other_->setObjectName("the_penalty");
    interest_->setObjectName("back_interest");
    principal_->setObjectName("the_dif_amt");
    check_->setObjectName("the_check");
    cash_->setObjectName("the_cash");
    card_->setObjectName("the_card");
    checkNumber_->setObjectName("fix_check_num");
    total_->setObjectName("total");
    amount_->setObjectName("the_dwn_amt");
    // These three have no rule of their own when left: storing them and showing again is enough to
    // bring the total up to date.
    for (MoneyField* part : {other_, interest_, principal_}) {
        part->onLeft([this] {
            take();
            show();
        });
    }
    // The date and the check number are stored only here and in the check number's own handler;
    // take does not read them.
    date_->onLeft([this] { down_.the_dwn_dat = date_->value(); });
    // The order matters in the three tender handlers: take first, so that the rule works on what
    // was just typed, and show last, so that the fields display whatever the rule changed.
    check_->onLeft([this] {
        take();
        down_.leaveCheck();
        show();
    });
    cash_->onLeft([this] {
        take();
        down_.leaveCash();
        show();
    });
    card_->onLeft([this] {
        take();
        down_.leaveCard();
        show();
    });
    checkNumber_->onLeft([this] { down_.check_num = checkNumber_->value(); });

    const Contract& contract = copy.temp_con;
    auto* who = captioned({{"Name", new Readout(contract.owner)},
                           {"Contract", new Readout(contract.ctl_no)},
                           {"City", new Readout(contract.city_town)},
                           {"Phone", new Readout(contract.phone)}});
    auto* fee = label("Other Amount includes $50 processing fee", "warning");
    // The fee note and the shortfall are settled once, while the screen is built; show does not
    // look at them again.
    fee->setVisible(down_.feeNoted());
    auto* shortfall = paragraph(down_.shortfall(), "warning");
    shortfall->setVisible(!down_.shortfall().isEmpty());
    auto* amounts = captioned({{"Total Delinquent Amount", new Readout(down_.the_ttl_dwn())},
                               {{}, label(down_.percentage() + "   IS", "note")},
                               {"Down Payment Amount", amount_},
                               {"Down Payment Date", date_}});
    auto* parts = captioned({{"Other Amount", other_},
                             {"Interest Amount", interest_},
                             {"Principal Amount", principal_},
                             {"Total", total_}});
    auto* tender = captioned({{"Check", check_}, {"Cash", cash_}, {"Credit Card", card_}, {"Chk/Auth", checkNumber_}});
    setBody(
        column({row({group("Contract", who), group("Down Payment", amounts), spare}),
                label("Enter in the correct amounts if needed.", "note"),
                label("All amounts entered must equal the down payment amount.", "note"), fee,
                row({group("Division", column({parts, spare})), group("Tender", tender), spare}), shortfall, spare}));
    setWayBack("Quit - Don't Make Down Payment");
    addAction(button(
        "Collect Down Payment", [this] { collect(); }, "primary"));
    startAt(date_);
    // Runs after the handlers and the layout are in place, and gives the fields, created empty,
    // their first values.
    show();
}

// Copies all six amounts, not just the one being left, so that a rule which weighs one amount
// against another sees the whole screen.
void DownPaymentScreen::take()
{
    down_.the_penalty = other_->value();
    down_.back_interest = interest_->value();
    down_.the_dif_amt = principal_->value();
    down_.the_check = check_->value();
    down_.the_cash = cash_->value();
    down_.the_card = card_->value();
}

// The down payment amount and the total come from calls, so they are worked out afresh each time;
// the rest are stored values. Anything typed but not yet stored is overwritten here.
void DownPaymentScreen::show()
{
    amount_->setValue(down_.the_dwn_amt());
    total_->setValue(down_.total());
    date_->setValue(down_.the_dwn_dat);
    other_->setValue(down_.the_penalty);
    interest_->setValue(down_.back_interest);
    principal_->setValue(down_.the_dif_amt);
    check_->setValue(down_.the_check);
    cash_->setValue(down_.the_cash);
    card_->setValue(down_.the_card);
    checkNumber_->setValue(down_.check_num);
}

void DownPaymentScreen::collect()
{
    // Read again before posting, so that the check and the zero test judge the amounts now on the
    // screen.
    take();
    // It returns nothing, so only an exception from it can stop the posting; the screen then stays
    // unposted.
    down_.check();
    // The question is asked only for a zero down payment, and any answer but Yes returns with the
    // screen still open.
    if (down_.isZero()
        && desk_.window.message("The Down payment should be greater than 0.00.  Are you sure you want to make a zero "
                                "downpayment?",
                                "Down Payment", Icon::Question, {"Yes", "No"}, "No")
               != "Yes")
        return;
    down_.collect();
    // Set after the posting call, so that an exception there leaves it false and the caller prints
    // no receipt.
    posted_ = true;
    finish();
}

// The handlers below capture these locals by reference. That holds because the screen is declared
// after the ledger, the down payment and the flag, and so is destroyed before them.
bool payOlderDownPayment(Desk desk, WorkingCopy& copy)
{
    Ledger ledger = Ledger::load(desk.session.db(), copy);
    OlderDownPayment down(desk.session, copy, ledger);
    bool posted = false;
    Screen screen(desk.window, "cpaydwn", "c-paydwn");
    const Contract& contract = copy.temp_con;
    auto* date = new DateField(down.the_dwn_dat);
    date->setObjectName("the_dwn_dat");
    date->onLeft([&] { down.the_dwn_dat = date->value(); });
    screen.setBody(
        column({row({group("Contract", captioned({{"Name", new Readout(contract.owner)},
                                                  {"Contract", new Readout(contract.ctl_no)},
                                                  {"Mail 1", new Readout(contract.addr_1)},
                                                  {"City", new Readout(contract.city_town)},
                                                  {"State", new Readout(contract.state)},
                                                  {"Residence", new Readout(contract.resi_addr)},
                                                  {"Phone", new Readout(contract.phone)},
                                                  {"Paid in Full", new Readout(contract.paid_in_fu)}})),
                     group("Down Payment", captioned({{"Down Payment Amount", new Readout(down.the_dwn_amt())},
                                                      {"Interest", new Readout(down.back_interest())},
                                                      {"Principal", new Readout(down.the_dif_amt())},
                                                      {"Down Payment Date", date}})),
                     spare}),
                group("Comment", paragraph(contract.contact_no)), spare}));
    screen.setWayBack("Return to            Contract Screen");
    screen.addAction(button(
        "Collect Down Payment",
        [&] {
            down.collect();
            posted = true;
            screen.finish();
        },
        "primary"));
    screen.startAt(date);
    screen.run();
    // The history is built only after the screen has closed, from the same ledger object that the
    // down payment was given.
    if (posted) {
        Report history = paymentHistory(ledger.makepay, copy.temp_con, copy.temp_prop, desk.session.profile());
        // Set after the report is built, so this title replaces one that paymentHistory may have
        // put there.
        history.values["rpt_title"] = "Monthly Installment Transmittal Status Report";
        desk.preview(std::move(history));
    }
    return posted;
}

} // namespace velkor
