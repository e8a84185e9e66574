/*
 * Shows a contract's owner fields and writes what is typed back into that same Contract object,
 * held by reference, so it must outlive the panel. Two moments matter: the `edited` handler runs
 * on each change, while a text field's value reaches the contract only when the field is left. The
 * notes are the exception and are copied over at every change.
 */
#include "review/screens/owner_panel.h"

#include "forms/arrange.h"

namespace velkor {

OwnerPanel::OwnerPanel(Contract& temp_con, Handler edited, const QString& notesCaption)
    : temp_con_(temp_con), edited_(std::move(edited))
{
    auto* first = bind(&Contract::first_name, new TextField(20, TextField::Capitals), "first_name");
    auto* last = bind(&Contract::last_name, new TextField(20, TextField::Capitals), "last_name");
    auto* mail1 = bind(&Contract::addr_1, new TextField(20, TextField::Capitals), "addr_1");
    auto* mail2 = bind(&Contract::addr_2, new TextField(20, TextField::Capitals), "addr_2");
    auto* city = bind(&Contract::city_town, new TextField(20, TextField::Capitals), "city_town");
    auto* state = bind(&Contract::state, new TextField(2, TextField::Capitals), "state");
    auto* zip5 = bind(&Contract::zip5, new TextField(5, TextField::Digits), "zip5");
    auto* zip4 = bind(&Contract::zip4, new TextField(4, TextField::Digits), "zip4");
    auto* phone = bind(&Contract::phone, new TextField(12), "phone");
    auto* residence = bind(&Contract::resi_addr, new TextField(50, TextField::Capitals), "resi_addr");
    auto* contact = bind(&Contract::contact, new TextField(30, TextField::Capitals), "contact");
    state->setFixedWidth(52);
    zip5->setFixedWidth(76);
    zip4->setFixedWidth(62);

    // The stored text goes in through the constructor, before textChanged is connected, so filling
    // the box does not count as an edit. A later change is written to the contract first and
    // reported after.
    auto* notes = new QPlainTextEdit(temp_con_.contact_no);
    notes->setObjectName("contact_no");
    notes->setTabChangesFocus(true);
    notes->setMinimumHeight(60);
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] {
        temp_con_.contact_no = notes->toPlainText();
        edited_();
    });

    city->setMinimumWidth(120);
    auto* where = row({growing(city), state, zip5, label("-"), zip4});
    notes->setMaximumHeight(96);
    auto* names = captioned({{"First", first}, {"Last", last}, {"Phone", phone}});
    auto* mail = captioned({{"Mail 1", mail1}, {"Mail 2", mail2}, {"City", where}});
    auto* others = captioned({{"Residence", residence}, {"2nd Contact", contact}});
    auto* layout =
        row({growing(names, 2), growing(mail, 4), growing(others, 2), growing(captioned({{notesCaption, notes}}), 2)});
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
}

// The value is set before the handlers are attached, so loading it cannot reach them. The leaving
// handler keeps `field` and the member pointer by value, since both parameters are gone when it
// runs.
TextField* OwnerPanel::bind(QString Contract::*member, TextField* field, const char* name)
{
    field->setObjectName(name);
    field->setValue(temp_con_.*member);
    field->onEdited([this] { edited_(); });
    field->onLeft([this, field, member] { temp_con_.*member = field->value(); });
    return field;
}

} // namespace velkor
