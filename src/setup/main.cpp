#include "admin/one_off_repairs.h"
#include "admin/restore.h"
#include "admin/update_settings.h"
#include "setup/install.h"
#include "shell/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <iostream>

using namespace velkor;

namespace {

/// Every setting that `set` knows: the shell's, then those of the maker's servers.
std::vector<SettingName> allSettings()
{
    std::vector<SettingName> settings(setting::all.begin(), setting::all.end());
    settings.insert(settings.end(), setting::updates.begin(), setting::updates.end());
    return settings;
}

QString usage()
{
    QString text = "install DIR [--data FOLDER] [--county TEXT]\n    makes DIR a start folder\n"
                   "set DIR NAME\n    stores a setting, read from standard input:";
    for (const SettingName& each : allSettings())
        text += QString("\n    %1 %2").arg(each.name, -24).arg(each.meaning);
    text +=
        "\nrestore DIR ARCHIVE\n    restores a full or partial backup archive into the office, keeping aside what it "
        "replaces";
    text += "\nrepair DIR NAME VALUE...\n    runs a one-off repair with the values given; dates as YYYY-MM-DD:";
    for (const OneOffRepair& each : oneOffRepairs())
        text += QString("\n    %1 %2\n        %3").arg(each.name, each.arguments.join(' '), each.meaning);
    return text;
}

const char* told(Installed outcome)
{
    if (outcome == Installed::TakenOver)
        return "The office's DBF tables were taken over.";
    return outcome == Installed::Joined ? "The workstation has joined the office." : "A new office was installed.";
}

std::unique_ptr<Session> officeOf(const QString& startFolder)
{
    if (!QFile::exists(Folders{.start = startFolder}.workstationDatabase()))
        throw Refusal(QString("%1 is not installed; run install first.").arg(startFolder));
    auto session = std::make_unique<Session>(startFolder);
    if (!session->openOffice())
        throw Refusal("The workstation's data folder holds no office.");
    return session;
}

void set(const QString& startFolder, const QString& name)
{
    const std::vector<SettingName> settings = allSettings();
    const auto found = std::ranges::find_if(settings, [&](const SettingName& each) { return name == each.name; });
    if (found == settings.end())
        throw Refusal(QString("There is no setting %1; --help lists them.").arg(name));
    const auto office = officeOf(startFolder);
    Session& session = *office;
    std::string value;
    if (!std::getline(std::cin, value))
        throw Refusal("No value was given on standard input.");
    storeSetting(session, *found, QString::fromStdString(value).trimmed());
}

void restore(const QString& startFolder, const QString& archive)
{
    if (!QFile::exists(Folders{.start = startFolder}.workstationDatabase()))
        throw Refusal(QString("%1 is not installed; run install first.").arg(startFolder));
    const Session workstation(startFolder);
    const Restored restored = restoreBackup(workstation.folders, archive, QDateTime::currentDateTime());
    if (restored.full)
        std::cout << "The full backup was restored: the whole database";
    else
        std::cout << "The partial backup was restored: the tables " << restored.tables.join(", ").toStdString()
                  << "; every other table is as it was";
    if (!restored.files.isEmpty())
        std::cout << " and the files " << restored.files.join(", ").toStdString();
    std::cout << ".\nWhat it replaced is kept in " << QDir::toNativeSeparators(restored.kept).toStdString() << ".\n";
}

void repair(const QString& startFolder, const QString& name, const QStringList& values)
{
    const auto office = officeOf(startFolder);
    const auto& repairs = oneOffRepairs();
    const auto found = std::ranges::find(repairs, name, &OneOffRepair::name);
    if (found != repairs.end() && !found->question.isEmpty()) {
        if (!found->questionTitle.isEmpty())
            std::cout << found->questionTitle.toStdString() << '\n';
        std::cout << found->question.toStdString() << " (yes/no) " << std::flush;
        std::string answer;
        if (!std::getline(std::cin, answer) || QString::fromStdString(answer).trimmed().toLower() != "yes") {
            std::cout << "Nothing was changed.\n";
            return;
        }
    }
    if (found != repairs.end() && !found->busy.isEmpty())
        std::cout << found->busy.toStdString() << '\n' << std::flush;
    const int changed = runOneOffRepair(*office, name, values);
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
                       {"county", "The customer of a new office.", "TEXT", "OTHER COUNTY"}});
    parser.process(application);

    const QStringList words = parser.positionalArguments();
    try {
        if (words.size() == 2 && words[0] == "install")
            std::cout << told(install({words[1], parser.value("data"), parser.value("county")})) << '\n';
        else if (words.size() == 3 && words[0] == "set")
            set(words[1], words[2]);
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
    return 0;
}
