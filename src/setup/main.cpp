/*
 * Runs the commands of contract-setup. main picks the command by its first word and the number of
 * words, and each command prints its own result or has main print it. All but install need a start
 * folder that is installed: set, towns and repair open its office through officeOf, while restore
 * opens the workstation alone. Trouble travels as an exception up to main, which prints it and
 * ends with code 1.
 */
#include "admin/one_off_repairs.h"
#include "admin/restore.h"
#include "platform/console.h"
#include "setup/install.h"
#include "setup/settings_command.h"
#include "shell/towns.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <iostream>

using namespace velkor;

namespace {

// The names of settings and repairs come from the same lists that the commands search, so an entry
// added there appears in the help without a change here.
QString usage()
{
    QString text =
        "install DIR [--data FOLDER] [--new] [--county TEXT] [--county-folder FOLDER]\n    makes DIR a start "
        "folder that joins the data folder's office, takes over its DBF tables, or with --new makes a new "
        "office\n"
        "set DIR NAME\n    stores a setting, read from standard input:";
    for (const QString& line : settingsHelp())
        text += "\n    " + line;
    text +=
        "\nrestore DIR ARCHIVE\n    restores a full or partial backup archive into the office, keeping aside what it "
        "replaces";
    text += "\nrepair DIR NAME VALUE...\n    runs a one-off repair with the values given; dates as YYYY-MM-DD:";
    for (const OneOffRepair& each : oneOffRepairs())
        text += QString("\n    %1 %2\n        %3").arg(each.name, each.arguments.join(' '), each.meaning);
    return text;
}

QString told(const Installed& outcome)
{
    // An Installed compares directly with a kind through its own operator==. Only a takeover has
    // lines to list; what is neither that nor a join is a new office.
    if (outcome == Installed::TakenOver)
        return "The office's DBF tables were taken over:\n" + outcome.takenOver.join('\n');
    return outcome == Installed::Joined ? "The workstation has joined the office." : "A new office was installed.";
}

// The caller owns the session and may use its office at once, as every way in which it would not
// be open ends in a Refusal.
std::unique_ptr<Session> officeOf(const QString& startFolder)
{
    // Only the start folder is needed to find the workstation database, so the test comes before a
    // session is made.
    if (!QFile::exists(Folders{.start = startFolder}.workstationDatabase()))
        throw Refusal(QString("%1 is not installed; run install first.").arg(startFolder));
    auto session = std::make_unique<Session>(startFolder);
    if (!session->openOffice())
        throw Refusal("The workstation's data folder holds no office.");
    return session;
}

void set(const QString& startFolder, const QString& name)
{
    // The office is opened before the value is read, so a wrong folder is told before anything has
    // to be typed.
    const auto office = officeOf(startFolder);
    const std::optional<QString> value = readInputLine();
    // No line at all is refused, but an empty line goes on as an empty value, which unsets an
    // installation setting.
    if (!value)
        throw Refusal("No value was given on standard input.");
    std::cout << storeNamedSetting(*office, name, value->trimmed()).toStdString() << '\n';
}

void restore(const QString& startFolder, const QString& archive)
{
    if (!QFile::exists(Folders{.start = startFolder}.workstationDatabase()))
        throw Refusal(QString("%1 is not installed; run install first.").arg(startFolder));
    // openOffice is not called here, so a restore does not depend on an office database that can
    // still be opened.
    const Session workstation(startFolder);
    const Restored restored = restoreBackup(workstation.folders, archive, QDateTime::currentDateTime());
    if (restored.full)
        std::cout << "The full backup was restored: the whole database";
    else
        std::cout << "The partial backup was restored: the tables " << restored.tables.join(", ").toStdString()
                  << "; every other table is as it was";
    // Files can come with a full or a partial backup, so they are added to either sentence before
    // the full stop that follows.
    if (!restored.files.isEmpty())
        std::cout << " and the files " << restored.files.join(", ").toStdString();
    std::cout << ".\nWhat it replaced is kept in " << QDir::toNativeSeparators(restored.kept).toStdString() << ".\n";
}

/// Loads the town list from the customer's DBF file, by default the first swis.dbf along the search path.
void towns(const QString& startFolder, const QString& typed)
{
    const auto office = officeOf(startFolder);
    Session& session = *office;
    // An empty name means that the third word was left out, since words.value(2) in main answers
    // an empty string then.
    const QString file = typed.isEmpty() ? session.folders.find("swis.dbf") : typed;
    if (file.isEmpty())
        throw Refusal("No folder of the search path holds swis.dbf; name the file.");
    const int rows = loadTowns(session.db(), file);
    // The two numbers can differ: rows counts what was loaded into the table, while listed is the
    // town list made for this office's county profile.
    const auto listed = townsOf(session.profile(), session.db());
    std::cout << rows << (rows == 1 ? " row" : " rows") << " of " << QDir::toNativeSeparators(file).toStdString()
              << " were loaded into swis; the town list of " << session.common().county.toStdString() << " holds "
              << listed.size() << (listed.size() == 1 ? " town" : " towns") << ".\n";
}

void repair(const QString& startFolder, const QString& name, const QStringList& values)
{
    const auto office = officeOf(startFolder);
    // Kept as a reference, because found points into this list and is used to the end of the
    // method.
    const auto& repairs = oneOffRepairs();
    const auto found = std::ranges::find(repairs, name, &OneOffRepair::name);
    // An unknown name is not refused here. It skips the question and the busy text and reaches
    // runOneOffRepair, so found must be tested against the end before each use.
    if (found != repairs.end() && !found->question.isEmpty()) {
        if (!found->questionTitle.isEmpty())
            std::cout << found->questionTitle.toStdString() << '\n';
        std::cout << found->question.toStdString() << " (yes/no) " << std::flush;
        // Only the whole word counts, in capitals or not: "YES" goes on, while "y", an empty line
        // or the end of the input changes nothing.
        if (readInputLine().value_or("").trimmed().toLower() != "yes") {
            std::cout << "Nothing was changed.\n";
            return;
        }
    }
    // Flushed so that the text shows before the repair starts, not after it.
    if (found != repairs.end() && !found->busy.isEmpty())
        std::cout << found->busy.toStdString() << '\n' << std::flush;
    const int changed = runOneOffRepair(*office, name, values);
    // A repair may come without a text of its own; the plain count then reads "1 row changed." or
    // "0 rows changed."
    if (found != repairs.end() && found->told)
        std::cout << found->told(changed).toStdString() << '\n';
    else
        std::cout << name.toStdString() << ": " << changed << (changed == 1 ? " row" : " rows") << " changed.\n";
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(usage());
    parser.addHelpOption();
    parser.addOptions({{"data", "The shared data folder; DIR/cdata unless given.", "FOLDER"},
                       {"county", "The customer of a new office.", "TEXT", "OTHER COUNTY"},
                       {"new", "Makes a new office in an empty data folder, instead of joining one."},
                       {"county-folder", "The workstation's county folder; the data folder unless given.", "FOLDER"}});
    // Ends the process by itself on --help and on an unknown option, so the code below sees only
    // options that were understood.
    parser.process(application);

    const QStringList words = parser.positionalArguments();
    try {
        // The number of words is tested first, since words[0] must not be read from an empty list.
        // programFolder is left empty, so install() records this program's own folder.
        if (words.size() == 2 && words[0] == "install")
            std::cout << told(install({.startFolder = words[1],
                                       .dataFolder = parser.value("data"),
                                       .county = parser.value("county"),
                                       .countyFolder = parser.value("county-folder"),
                                       .newOffice = parser.isSet("new")}))
                             .toStdString()
                      << '\n';
        else if (words.size() == 3 && words[0] == "set")
            set(words[1], words[2]);
        else if ((words.size() == 2 || words.size() == 3) && words[0] == "towns")
            towns(words[1], words.value(2));
        else if (words.size() == 3 && words[0] == "restore")
            restore(words[1], words[2]);
        else if (words.size() >= 3 && words[0] == "repair")
            repair(words[1], words[2], words.mid(3));
        else
            parser.showHelp(2);
    } catch (const std::exception& failure) {
        std::cerr << "contract-setup: " << failure.what() << '\n';
        return 1;
    }
    // Also the end of a repair that was answered with no. A command that fits none of the forms
    // has left through showHelp with code 2.
    return 0;
}
