/*
 * Shows one older contract as a form in which each field is tied to a member of row_. Leaving a
 * field compares it with row_, stores the row if the value differs, and then brings row_ up to
 * date, so row_ holds the row as last stored and the next edit starts from there.
 */
#include "reports/older/screens/old_contract_screen.h"

#include "admin/row_edits.h"
#include "forms/fields.h"

#include <QScrollArea>

namespace velkor {

OldContractScreen::OldContractScreen(Desk desk, const OldContract& contract)
    : Screen(desk.window, "fast_old_data", "Old Contract Data"), desk_(desk), row_(contract)
{
    // Stores the field's value in the row's column when the field is left.
    const auto bind = [this](auto* field, auto member, const char* column) {
        field->setValue(row_.*member);
        // Captures by value, since the handler runs long after bind and its arguments are gone.
        field->onLeft([this, field, member] {
            if (row_.*member == field->value())
                return;
            // The edit goes into a copy because storeEditedRow needs the row both before and after
            // it.
            OldContract changed = row_;
            changed.*member = field->value();
            storeEditedRow(desk_.session, tables::contract_old, row_, changed);
            // Only after the store has returned, so an exception thrown there leaves row_ at the
            // old values and the field still counts as changed.
            row_ = changed;
        });
        field->setObjectName(column);
        return field;
    };
    auto* form = captioned({
        {"Tax Year", bind(new Field<int>, &OldContract::entry_yr, "entry_yr")},
        {"Contract #", bind(new TextField(10, TextField::Digits), &OldContract::ctl_no, "ctl_no")},
        {"Last_name:", bind(new TextField(50), &OldContract::last_name, "last_name")},
        {"First_name:", bind(new TextField(50), &OldContract::first_name, "first_name")},
        {"Addr_1:", bind(new TextField(20), &OldContract::addr_1, "addr_1")},
        {"Addr_2:", bind(new TextField(20), &OldContract::addr_2, "addr_2")},
        {"City_town:", bind(new TextField(20), &OldContract::city_town, "city_town")},
        {"State:", bind(new TextField(2), &OldContract::state, "state")},
        {"Zip5:", bind(new TextField(5), &OldContract::zip5, "zip5")},
        {"Phone:", bind(new TextField(12), &OldContract::phone, "phone")},
        {"Execution_:", bind(new DateField, &OldContract::execution_, "execution_")},
        {"P_start_da:", bind(new DateField, &OldContract::p_start_da, "p_start_da")},
        {"Pay_freq:", bind(new TextField(20), &OldContract::pay_freq, "pay_freq")},
        {"Orgtot:", bind(new MoneyField, &OldContract::orgtot, "orgtot")},
        {"Orgowd:", bind(new MoneyField, &OldContract::orgowd, "orgowd")},
    });
    auto* card = group("Contract", row({form, spare}));
    auto* scrolled = new QScrollArea;
    scrolled->setWidget(card);
    scrolled->setWidgetResizable(true);
    scrolled->setFrameShape(QFrame::NoFrame);
    setBody(growing(scrolled));
    setWayBack("Return to Previous Screen");
}

} // namespace velkor
