/*
 * Asks for the parameters of a report in a dialog whose fields depend on the Dialog value. The
 * helpers build fields from a working copy of the parameters, and each adds a handler that writes
 * what its fields show back into that copy. OK runs the handlers and closes the screen, after
 * which the copy replaces the caller's parameters. Leaving in another way drops the copy.
 */
#include "print/screens/parameter_dialog.h"

#include "forms/fields.h"
#include "forms/screen.h"

#include <QRadioButton>

namespace velkor {
namespace {

/// Two fields of a range, with "to" between them.
template <class T>
QLayout* range(const QString& first, T& from, const QString& second, T& to, const QStringList& names,
               std::vector<Handler>& keep)
{
    // `names` must hold two entries, the object name of the first field and that of the second.
    auto* begin = new Field<T>(from);
    auto* end = new Field<T>(to);
    begin->setObjectName(names[0]);
    end->setObjectName(names[1]);
    // The handler keeps references to both values, so they must outlive it. askParameters() passes
    // members of its working copy, which is declared before the handler list.
    keep.push_back([begin, end, &from, &to] {
        from = begin->value();
        to = end->value();
    });
    return row({captioned({{first, begin}}), label("to"), captioned({{second, end}}), spare});
}

// The same arrangement as range(), for one value.
template <class T>
QLayout* single(const QString& caption, T& value, const QString& name, std::vector<Handler>& keep)
{
    auto* entry = new Field<T>(value);
    entry->setObjectName(name);
    keep.push_back([entry, &value] { value = entry->value(); });
    return captioned({{caption, entry}});
}

// Gives the screen its name, spelled like the enumerator. The empty string is not reached from
// askParameters(), which returns early for None.
const char* nameOf(Dialog dialog)
{
    switch (dialog) {
    case Dialog::cparam: return "cparam";
    case Dialog::c1param: return "c1param";
    case Dialog::c2param: return "c2param";
    case Dialog::c3param: return "c3param";
    case Dialog::c6param: return "c6param";
    case Dialog::creminderenter: return "creminderenter";
    case Dialog::cdefaultdate: return "cdefaultdate";
    case Dialog::None: break;
    }
    return "";
}

// Dialogs without a case of their own, cparam and c1param among them, take the general title.
QString titleOf(Dialog dialog)
{
    switch (dialog) {
    case Dialog::c2param: return "Enter Transaction Date";
    case Dialog::c3param:
    case Dialog::c6param: return "Enter Parameter Values";
    case Dialog::creminderenter: return "Notice Parameters";
    case Dialog::cdefaultdate: return "Enter Default Date";
    default: return "Enter Parameter Value";
    }
}

// Two radio buttons and a line that explains the current choice. The answer is stored as a number:
// 1 for 30 Day, 0 for 15 Day.
QLayout* noticeType(Parameters& values, std::vector<Handler>& keep)
{
    auto* fifteen = new QRadioButton("15 Day");
    auto* thirty = new QRadioButton("30 Day");
    fifteen->setChecked(true);
    auto* line = label("Notices will print for contracts 15 days late of the date entered.", "note");
    // Watching one button is enough: choosing either of the two toggles this one, on or off. With
    // the label as context, the connection ends when the label is destroyed.
    QObject::connect(thirty, &QRadioButton::toggled, line, [line](bool on) {
        line->setText(on ? "Notices will print for contracts over 30 days late of the date entered."
                         : "Notices will print for contracts 15 days late of the date entered.");
    });
    keep.push_back([thirty, &values] { values.the_type = thirty->isChecked() ? 1 : 0; });
    return column({group("Notice Type", row({fifteen, thirty, spare})), line});
}

} // namespace

bool askParameters(MainWindow& window, Dialog dialog, Parameters& parameters)
{
    // A report without a dialog has nothing to ask, which counts as confirmed.
    if (dialog == Dialog::None)
        return true;
    // The fields work on this copy, so a cancelled dialog leaves the caller's parameters
    // untouched.
    Parameters values = parameters;
    std::vector<Handler> keep; // each puts what a field shows into the values
    std::vector<Item> lines;
    switch (dialog) {
    case Dialog::cparam: lines.emplace_back(single("Enter Date?", values.the_date, "the_date", keep)); break;
    case Dialog::c1param: lines.emplace_back(single("Enter Ending Date", values.b_date, "b_date", keep)); break;
    case Dialog::c2param:
        lines.emplace_back(range("Enter Beginning Date", values.a_date, "Enter Ending Date", values.b_date,
                                 {"a_date", "b_date"}, keep));
        break;
    case Dialog::c3param:
    // Both dialogs ask for the range of entry years; c6param adds the execution and payment start
    // dates below it.
    case Dialog::c6param:
        lines.emplace_back(label("Enter report filtering dates", "title"));
        lines.emplace_back(group("Entry Year", range("Enter Beginning Year", values.a_year, "Enter Ending Year",
                                                     values.b_year, {"a_date", "b_date"}, keep)));
        if (dialog == Dialog::c6param) {
            lines.emplace_back(group("Execution Date", range("Enter Beginning Date", values.c_date, "Enter Ending Date",
                                                             values.d_date, {"c_date", "d_date"}, keep)));
            lines.emplace_back(
                group("Payment Start Date", range("Enter Beginning Date", values.e_date, "Enter Ending Date",
                                                  values.f_date, {"e_date", "f_date"}, keep)));
        }
        break;
    case Dialog::creminderenter:
        lines.emplace_back(single("Cut-Off Date", values.the_date, "the_date", keep));
        lines.emplace_back(noticeType(values, keep));
        break;
    case Dialog::cdefaultdate:
        lines.emplace_back(single("Date:", values.the_date, "the_date", keep));
        lines.emplace_back(single("Months Late:", values.iMonthSkip, "iMonthSkip", keep));
        break;
    case Dialog::None: break;
    }
    Screen screen(window, nameOf(dialog), titleOf(dialog), Screen::Dialog);
    screen.setBody(column(lines));
    // Stays true unless OK is pressed, so closing the dialog in some other way counts as
    // cancelling.
    bool quitme = true;
    screen.setWayBack("Cancel");
    screen.addAction(button(
        "OK",
        [&] {
            // The fields are read before finish() is called, while the dialog is still open.
            for (const Handler& each : keep)
                each();
            quitme = false;
            screen.finish();
        },
        "primary"));
    screen.run();
    if (quitme)
        return false;
    // Takes over the whole copy at once, with the values this dialog did not ask for unchanged
    // from the preset.
    parameters = values;
    return true;
}

} // namespace velkor
