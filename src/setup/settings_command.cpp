/*
 * Stores one setting by its name, following the rules of the group it belongs to.
 * storeNamedSetting looks through the installation's settings, the columns of the common record
 * and those of the workstation record, in that order, and the first match chooses the helper that
 * checks the value, stores it and answers with a sentence for the person. settingsHelp lists the
 * same three groups, so a name added to one of them is both accepted and shown.
 */
#include "setup/settings_command.h"

#include "admin/office_settings.h"
#include "admin/update_settings.h"
#include "shell/settings.h"
#include "shell/users.h"

#include <QDir>

namespace velkor {
namespace {

/// Every setting and secret of the installation: the shell's, then those of the maker's servers.
std::vector<SettingName> installationSettings()
{
    std::vector<SettingName> settings(setting::all.begin(), setting::all.end());
    settings.insert(settings.end(), setting::updates.begin(), setting::updates.end());
    return settings;
}

/// A column of the common settings record, as the settings screens of the program change it.
struct CommonColumn {
    // Must be a column of the table that the list serves: the helpers use what findColumn returns
    // without testing it for null, so a misspelt name here would crash them.
    const char* name;
    // Shown in the help only; no check is made from it.
    const char* meaning;
};

// Also the limit of what can be set: a column of ccommon that is not listed here is answered as an
// unknown setting. Names beginning with "switch", and "contract", are stored by functions of their
// own; the others are parsed by the kind of their column.
constexpr std::array commonColumns{
    CommonColumn{"county", "the customer, which chooses the county profile (Town Information)"},
    CommonColumn{"countyname", "the office's name as it is printed"},
    CommonColumn{"address_1", "the office's address, first line"},
    CommonColumn{"address_2", "second line"},
    CommonColumn{"address_3", "third line"},
    CommonColumn{"countyphon", "the office's phone"},
    CommonColumn{"phoneline2", "its fax or second phone"},
    CommonColumn{"let_name1", "the first name on letters, the default signer"},
    CommonColumn{"let_title1", "that name's title"},
    CommonColumn{"let_name2", "the second name on letters"},
    CommonColumn{"let_title2", "its title"},
    CommonColumn{"let_name3", "the third name on letters"},
    CommonColumn{"let_title3", "its title"},
    CommonColumn{"let_name4", "the fourth name on letters"},
    CommonColumn{"let_title4", "its title"},
    CommonColumn{"let_name5", "the fifth name on letters"},
    CommonColumn{"let_name6", "the sixth name on letters"},
    CommonColumn{"mailto1", "the first mail-to line of reports"},
    CommonColumn{"mailto2", "the second mail-to line"},
    CommonColumn{"mailto3", "the third mail-to line"},
    CommonColumn{"mailto4", "the fourth mail-to line"},
    CommonColumn{"mailto5", "the fifth mail-to line"},
    CommonColumn{"mailto6", "the sixth mail-to line"},
    CommonColumn{"mailto7", "the seventh mail-to line"},
    CommonColumn{"contract", "the last contract number issued (Office Numbers)"},
    CommonColumn{"rate", "the default interest rate, percent a year: 12.00"},
    CommonColumn{"penalty", "the penalty rate as a fraction, at most .99: 0.50, not 1.50"},
    CommonColumn{"penaltyday", "the day penalty starts"},
    CommonColumn{"downpamt", "the down payment, percent: 25.00"},
    CommonColumn{"undlimit", "the largest shortfall that interest absorbs"},
    CommonColumn{"ovrlimit", "the largest excess that interest absorbs"},
    CommonColumn{"bad_check", "the fee for a bounced cheque"},
    CommonColumn{"switch01", "Y or N: contract numbers are typed, not allocated (Special Features 1)"},
    CommonColumn{"switch02", "Y or N: back-dated payments from the payment screen (Special Features 2)"},
    CommonColumn{"switch03", "Y or N: validate parcel on contract entry; tested by nothing (Special Features 3)"},
    CommonColumn{"switch04", "Y or N: payment batches (Special Features 4)"},
    CommonColumn{"switch20", "Y or N: users log in; Y only once a system administrator has a password"},
};

/// A column of this workstation's record, as "Data Path Setup" changes it. The data and program folders are not
/// among them: `install` sets those, and a workstation joins another office by being installed again.
constexpr std::array workstationColumns{
    CommonColumn{"unpaid_dir", "this workstation's folder of the unpaid-tax program's files"},
    CommonColumn{"county_dir", "this workstation's county folder, the last of the search path"},
    CommonColumn{"local_dir", "this workstation's local folder"},
    CommonColumn{"town_name", "this workstation's site name"},
    CommonColumn{"station", "this workstation's name"},
    CommonColumn{"ws_type", "PUBACCESS for a public-access workstation, else empty"},
};

// Takes the value as text and checks nothing but its length, so a folder is stored even if it does
// not exist.
QString storeWorkstationColumn(Session& session, const QString& column, const QString& value)
{
    const Column* stored = findColumn(tables::cetupfil.columns, column);
    // A value of exactly the column's width still fits: with a width of 10, 10 characters are
    // stored and 11 are refused. The size counts UTF-16 units, so a character outside the basic
    // plane counts as two.
    if (value.size() > stored->type.width)
        throw Refusal(
            QString("%1 holds at most %2 characters. Nothing was changed.").arg(column).arg(stored->type.width));
    // The condition is empty because the record is the single row that install() inserted.
    session.workstationDb().set(tables::cetupfil, {}, {{column, value}});
    return QString("%1 is now \"%2\" for this workstation.").arg(column, value);
}

/// A port as the mail client dials it.
bool isPort(const QString& value)
{
    bool whole = false;
    // toInt clears the flag for text such as "25x" or an empty string. The range must be tested as
    // well, since 0, -1 and 65536 are whole numbers too: 65535 is the last one to pass.
    const int port = value.toInt(&whole);
    return whole && port >= 1 && port <= 65535;
}

// Stores a setting of the installation and words the answer by how it is kept. An empty value
// unsets the setting, whatever its kind.
QString storeInstallationSetting(Session& session, const SettingName& setting, const QString& value)
{
    // An empty port is let through, because that is how it is unset; sendErrorReport then keeps
    // the mail relay's default port.
    if (setting.name == setting::mailPort.name && !value.isEmpty() && !isPort(value))
        throw Refusal(
            QString("mail_port must be a port number from 1 to 65535, not \"%1\". Nothing was changed.").arg(value));
    storeSetting(session, setting, value);
    const QString name = setting.name;
    if (value.isEmpty())
        return name + " is unset.";
    // The way of keeping is used here for the wording only; storeSetting has already been given
    // the whole setting. The value itself is not repeated in any of these answers.
    if (setting.keeping == SettingName::Hashed)
        return name + " was stored, as a hash only.";
    if (setting.keeping == SettingName::Secret)
        return QString("%1 was stored in %2, which only its owner can read; give it to each workstation.")
            .arg(name, QDir::toNativeSeparators(session.folders.secrets()));
    return name + " was stored for every workstation of the office.";
}

// Sends a column of the common record to the function that stores it: the switches and the
// contract number each have their own, the rest are parsed and stored directly.
QString storeCommonColumn(Session& session, const QString& column, const QString& value)
{
    const Column* stored = findColumn(tables::ccommon.columns, column);
    if (column.startsWith("switch")) {
        // switch20 turns log-in on or off, so it goes through setLogInEnabled and not through
        // storeSwitch like the other switches.
        if (column == "switch20") {
            // A small letter is accepted: "y" is taken as "Y", while "yes" is refused.
            const QString letter = value.toUpper();
            if (letter != "Y" && letter != "N")
                throw Refusal("switch20 takes Y or N. Nothing was changed.");
            setLogInEnabled(session, letter == "Y");
        } else {
            storeSwitch(session, column, value);
        }
    } else if (column == "contract") {
        storeLastContractNumber(session, value);
    } else {
        // The column's kind decides what is accepted. Text that does not parse is refused before
        // anything is stored, and describe() tells the person what form was expected.
        const std::optional<Value> parsed = Value::parse(stored->type.kind, value);
        if (!parsed)
            throw Refusal(QString("%1 takes %2, not \"%3\". Nothing was changed.")
                              .arg(column, describe(stored->type.kind), value));
        // Only text is measured against the width, and a width of 0 is taken as no limit.
        if (stored->type.kind == Value::Kind::Text && stored->type.width > 0 && value.size() > stored->type.width)
            throw Refusal(
                QString("%1 holds at most %2 characters. Nothing was changed.").arg(column).arg(stored->type.width));
        storeCommon(session, column, *parsed);
    }
    // The value is read back from the record, so the answer shows what is stored now and not what
    // was typed.
    return QString("%1 is now %2 for every workstation of the office.")
        .arg(column, commonValue(session, column).toString());
}

} // namespace

QStringList settingsHelp()
{
    QStringList lines;
    // A field width of -24 pads the name on the right to 24 characters, so "rate" is followed by
    // 20 blanks and the one of the pattern, and the meanings line up. A longer name is not cut; it
    // only pushes its meaning to the right.
    for (const SettingName& each : installationSettings())
        lines << QString("%1 %2").arg(each.name, -24).arg(each.meaning);
    for (const CommonColumn& each : commonColumns)
        lines << QString("%1 %2").arg(each.name, -24).arg(each.meaning);
    for (const CommonColumn& each : workstationColumns)
        lines << QString("%1 %2").arg(each.name, -24).arg(each.meaning);
    return lines;
}

QString storeNamedSetting(Session& session, const QString& name, const QString& value)
{
    // Kept in a variable because installationSettings builds a new list at each call, and found
    // points into this one until the value is stored.
    const std::vector<SettingName> settings = installationSettings();
    if (const auto found = std::ranges::find_if(settings, [&](const SettingName& each) { return name == each.name; });
        found != settings.end())
        return storeInstallationSetting(session, *found, value);
    const auto named = [&](const CommonColumn& each) { return name == each.name; };
    // A name that stood in two groups would be stored only in the earlier one, so names must
    // differ across all three.
    if (std::ranges::any_of(commonColumns, named))
        return storeCommonColumn(session, name, value);
    if (std::ranges::any_of(workstationColumns, named))
        return storeWorkstationColumn(session, name, value);
    throw Refusal(QString("There is no setting %1; --help lists them.").arg(name));
}

} // namespace velkor
