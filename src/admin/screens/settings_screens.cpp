/*
 * Opens the settings screens of the office and the workstation, each built on the stack and run
 * until it is closed. They save in different ways: boxes for the common settings record store
 * their column when they are left, ledger codes wait for a save button, and data paths are saved
 * on the way out after a question. A new field has to follow the way of the screen that it joins.
 */
#include "admin/screens/settings_screens.h"

#include "admin/office_settings.h"
#include "forms/fields.h"
#include "forms/screen.h"

#include <QCompleter>

namespace velkor {
namespace {

/// A box bound to a text column of the common settings record, written when it is left.
TextField* bound(Desk desk, const QString& column, int limit)
{
    // The box starts with the stored value. The closure below copies column, because callers pass
    // temporary strings.
    auto* box = new TextField(limit, TextField::Plain, commonValue(desk.session, column).toString());
    box->setObjectName(column);
    box->onLeft([desk, box, column] { storeCommon(desk.session, column, box->value()); });
    return box;
}

/// The ten letter names and titles.
struct LetterNames {
    // names[0] is bound to let_name1 and names[5] to let_name6; titles run from let_title1 to
    // let_title4 in the same way.
    std::array<TextField*, 6> names;
    std::array<TextField*, 4> titles;

    explicit LetterNames(Desk desk)
    {
        // The ten boxes are made at once and without a parent, so a screen that creates a
        // LetterNames should place every one of them, as both screens below do.
        for (int i = 0; i < 6; ++i)
            names[i] = bound(desk, QString("let_name%1").arg(i + 1), 30);
        for (int i = 0; i < 4; ++i)
            titles[i] = bound(desk, QString("let_title%1").arg(i + 1), 40);
    }

    // Places the first two names and titles; the others are left to the screen. A widget can sit
    // in one layout only, so call this once per object.
    [[nodiscard]] QWidget* onLetters() const
    {
        return group(
            "The below names are used on letters",
            column({label("Name to appear on final default", "note"),
                    captioned({{"Name", names[0]}, {"Title", titles[0]}}), label("Name to appear on notices", "note"),
                    captioned({{"Name", names[1]}, {"Title", titles[1]}})}));
    }
};

} // namespace

void openInformation(Desk desk)
{
    Session& session = desk.session;
    Screen screen(desk.window, "cinfo", "Information", Screen::Dialog);
    auto* county = new QComboBox;
    county->setObjectName("county");
    county->setEditable(true);
    county->addItems(countynames());
    // What is typed is kept as typed, in its own letter case, and does not join the list.
    county->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo's default completer ignores case and could replace a typed adams with a
    // listed Adams.
    county->completer()->setCaseSensitivity(Qt::CaseSensitive);
    const QString stored = session.common().county;
    // findText() gives -1 for a county that is not in the list; the stored text is then put in the
    // edit line, so the screen still shows it.
    const int listed = county->findText(stored, Qt::MatchExactly);
    if (listed >= 0)
        county->setCurrentIndex(listed);
    else
        county->setEditText(stored);
    // The combo writes what it shows when it is left, and when an entry is picked from its list.
    const auto storeCounty = [desk, county] {
        // Both signals can fire for one change, so the text is compared with the settings as they
        // are now and an equal one is not written again. The guard is needed here because Qt calls
        // this directly.
        MainWindow::of(county).guard([&] {
            if (county->currentText() != desk.session.common().county)
                storeCommon(desk.session, "county", county->currentText());
        });
    };
    // These signals are emitted when the user acts, not when the code above sets the combo, so
    // filling it stores nothing.
    QObject::connect(county->lineEdit(), &QLineEdit::editingFinished, county, storeCounty);
    QObject::connect(county, &QComboBox::textActivated, county, storeCounty);
    const LetterNames letters(desk);
    std::vector<std::pair<QString, Item>> mailLines;
    for (int i = 1; i <= 7; ++i) {
        // The first line, mailto1, takes 60 characters, the other six 40.
        TextField* line = bound(desk, QString("mailto%1").arg(i), i == 1 ? 60 : 40);
        line->setMinimumWidth(280);
        mailLines.emplace_back(QString("Mail To %1").arg(i), line);
    }
    auto* content = new QWidget;
    content->setLayout(
        column({label("This information will be on reports", "note"),
                row({column({group("Organization", captioned({{"Organization", bound(desk, "countyname", 60)},
                                                              {"Address 1", bound(desk, "address_1", 60)},
                                                              {"Address 2", bound(desk, "address_2", 60)},
                                                              {"Address 3", bound(desk, "address_3", 60)},
                                                              {"Phone", bound(desk, "countyphon", 20)},
                                                              {"Fax/Phone 2", bound(desk, "phoneline2", 20)},
                                                              {"County", county}})),
                             spare}),
                     column({letters.onLetters(), group("Further names", captioned({{"Name 3", letters.names[2]},
                                                                                    {"Title 3", letters.titles[2]},
                                                                                    {"Title 4", letters.titles[3]},
                                                                                    {"Name 4", letters.names[3]},
                                                                                    {"Name 5", letters.names[4]},
                                                                                    {"Name 6", letters.names[5]}}))}),
                     column({group("Mail To", captioned(mailLines)), spare})})}));
    screen.setBody(content);
    // Gets no save handler, since the boxes store themselves.
    screen.setWayBack("Save and Close Screen");
    screen.run();
}

void openLetterhead(Desk desk)
{
    Screen screen(desk.window, "cfenletr", "Additional Names for Fenmark County Letterhead", Screen::Dialog);
    // Binds the same columns as the information screen, so a name changed here shows there when it
    // is next opened.
    const LetterNames letters(desk);
    auto* content = new QWidget;
    content->setLayout(
        row({column({group("Name and title of executive",
                           captioned({{"Name", letters.names[2]}, {"Title", letters.titles[2]}})),
                     group("Title and names of unit supervisors", captioned({{"Title", letters.titles[3]},
                                                                             {"Name", letters.names[3]},
                                                                             {"Name ", letters.names[4]},
                                                                             {"Name  ", letters.names[5]}})),
                     spare}),
             column({letters.onLetters(), spare})}));
    screen.setBody(content);
    screen.setWayBack("Exit");
    screen.run();
}

void openSpecialFeatures(Desk desk)
{
    Screen screen(desk.window, "cspecial", "Special Features are turned on/off on this screen");
    // A copy taken at opening, used for the first contents of the boxes.
    const CommonSettings common = desk.session.common();
    const std::array<std::pair<const char*, QString>, 4> switches{{
        {"Allow Manual Entry of Contract Numbers", common.switch01},
        {"Allow Entry of  back dated payments from the payment screen", common.switch02},
        {"Validate Parcel on Contract Entry", common.switch03},
        {"Enable Batch Processing", common.switch04},
    }};
    std::vector<std::pair<QString, Item>> lines;
    for (size_t i = 0; i < switches.size(); ++i) {
        // The column follows the position in the list: the third entry, i = 2, gives switch03 and
        // is captioned with 3. An entry moved within the list would write to a different column.
        const QString column = QString("switch0%1").arg(i + 1);
        auto* box = new TextField(1, TextField::Capitals, switches[i].second);
        box->setObjectName(column);
        box->onLeft([desk, box, column] {
            try {
                storeSwitch(desk.session, column, box->value());
            } catch (...) {
                // When the office was busy, what was typed stays in the box and can be tried
                // again. After another error the box goes back to the stored value. In both cases
                // the error is passed on.
                if (!officeWasBusy(std::current_exception()))
                    box->setValue(commonValue(desk.session, column).toString());
                throw;
            }
        });
        lines.emplace_back(QString("%1   %2").arg(i + 1).arg(switches[i].first), box);
    }
    auto* content = new QWidget;
    content->setLayout(column({label("Enter Y or N to turn feature On/Off", "note"), group({}, captioned(lines))}));
    screen.setBody(column({centred(content, 760), spare}));
    screen.setWayBack("Return to previous screen");
    screen.run();
}

void openLedgerCodes(Desk desk)
{
    const LedgerCodes codes = ledgerCodes(desk.session);
    Screen screen(desk.window, "glcodes", "Enter the G/L code information");
    std::array<TextField*, 4> boxes{};
    const std::array<const char*, 4> captions{"Contract Principal:", "Interest:", "Refund:", "Penalty:"};
    std::vector<std::pair<QString, Item>> lines;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A code that has no value shows as an empty box.
        boxes[i] = new TextField(120, TextField::Plain, codes[i].value_or(QString()));
        lines.emplace_back(captions[i], boxes[i]);
    }
    auto* content = new QWidget;
    content->setLayout(column({group("General-ledger codes", captioned(lines))}));
    screen.setBody(column({centred(content, 760), spare}));
    screen.setWayBack("Quit");
    screen.addAction(button(
        "Save and Quit",
        [&] {
            // The order principal, interest, refund, penalty is shared by the captions, the codes
            // read above and this call, and must stay the same in all three. If storing throws,
            // finish() is not reached and what was typed stays on the screen.
            storeLedgerCodes(desk.session,
                             {boxes[0]->value(), boxes[1]->value(), boxes[2]->value(), boxes[3]->value()});
            screen.finish();
        },
        "primary"));
    screen.run();
}

void openDataPaths(Desk desk)
{
    Session& session = desk.session;
    // Tells whether the workstation's settings table has the unpaid_dir column. Without it the box
    // shows a notice and is locked.
    const bool upgraded = findColumn(session.workstationDb().columnsOf(tables::cetupfil.name), "unpaid_dir");
    const DataPaths stored = dataPaths(session);
    // Opening this screen switches debugging off, to match the box that starts unticked.
    session.debugging = false;

    Screen screen(desk.window, "cord_set", "Change Data Paths", Screen::Dialog);
    const auto box = [](const QString& value) { return new TextField(120, TextField::Plain, value); };
    TextField* name = box(stored.town_name);
    TextField* program = box(stored.prog_dir);
    TextField* data = box(stored.data_dir);
    TextField* local = box(stored.local_dir);
    TextField* county = box(stored.county_dir);
    TextField* unpaid = box(upgraded ? stored.unpaid_dir : "Special update needed!");
    unpaid->setObjectName("unpaid_dir");
    unpaid->setAccessibleName("Unpaid Dir");
    QPushButton* browse = button("...", [&] {
        unpaid->setValue(
            desk.window.outside().chooseFolder(&screen, "Browse to your Unpaid Data Directory.", "c:\\").trimmed());
    });
    browse->setObjectName("browseUnpaid");
    unpaid->setEnabled(upgraded);
    browse->setEnabled(upgraded);
    desk.window.setStatus({}); // debugging is off from here on, unless ticked again
    // The handler uses debug by reference, which gets its value when checkBox() returns, so it
    // must not run earlier. Unlike the paths, the switch takes effect at once and does not depend
    // on saving.
    QCheckBox* debug = checkBox("Debug Off", false, [&](bool on) {
        session.debugging = on;
        debug->setText(on ? "Debug On" : "Debug Off");
        desk.window.setStatus(on ? "Debugging is on: scratch tables kept." : QString());
    });
    auto* content = new QWidget;
    content->setLayout(column({label("Note: Any changes require a program restart.", "note"),
                               group({}, captioned({{"Name", name},
                                                    {"Program Dir", program},
                                                    {"Data Dir", data},
                                                    {"Local Dir", local},
                                                    {"County Dir", county},
                                                    {"Unpaid Dir", row({growing(unpaid), browse})}})),
                               debug}));
    content->setMinimumWidth(640);
    screen.setBody(content);
    // The way out saves, as the screen has no other.
    screen.setWayBack("Save Changes and Exit", [&] {
        // Without the column the stored value is used in place of the box's text, so the notice
        // shown there does not pass as a path.
        const DataPaths typed{name->value(),  program->value(), data->value(),
                              local->value(), county->value(),  upgraded ? unpaid->value() : stored.unpaid_dir};
        // Closes without a question when nothing differs, and also when the column is missing, in
        // which case no path is stored.
        if (!upgraded || !differs(typed, stored))
            return screen.finish();
        const QString answer = desk.window.message(
            "Changes have been made. A program restart is needed to activate this changes. \r \rDo you want to "
            "update the data paths and exit the program?",
            "Update and Restart", Icon::Question, {"Yes", "No"}, "No");
        // Anything but Yes drops the typed paths and closes the screen.
        if (answer != "Yes") {
            desk.window.inform("No changes have been made to the data paths.", "No Changes Made");
            return screen.finish();
        }
        // Stored first, so that the program is not ended if this throws.
        storeDataPaths(session, typed);
        desk.window.endProgram();
    });
    screen.run();
}

} // namespace velkor
