/*
 * Asks for a contract number on a small dialog, typed or fetched by a button, and gives it back
 * only once OK has found it unused.
 */
#include "entry/screens/contract_number_dialog.h"

#include "entry/contract_numbers.h"
#include "forms/fields.h"

namespace velkor {

std::optional<QString> askContractNumber(Desk desk, const QString& proposal)
{
    Screen dialog(desk.window, "enter_contract", "Contact Number", Screen::Dialog);
    auto* number = new TextField(10, TextField::Digits, proposal);
    number->setObjectName("my_contract");
    // Stays empty unless OK accepts a number, so every other way out returns nothing. The button
    // handlers capture it by reference, which holds because they run while this function is still
    // in run().
    std::optional<QString> chosen;
    dialog.setBody(captioned({{"Contract Number to Use", number}}));
    dialog.setWayBack("Cancel");
    dialog.addAction(button("Get Contract #", [&] { number->setValue(GetNewContractNumber(desk.session.db())); }));
    dialog.addAction(button(
        "OK",
        [&] {
            const QString typed = typedContractNumber(number->value());
            // A taken number leaves the dialog open for another try.
            if (contractNumberTaken(desk.session.db(), typed)) {
                desk.window.message("Contract number already entered. Please pick a different number.");
                return;
            }
            chosen = typed;
            dialog.finish();
        },
        "primary"));
    dialog.startAt(number);
    dialog.run();
    return chosen;
}

} // namespace velkor
