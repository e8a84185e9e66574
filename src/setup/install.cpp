#include "setup/install.h"

#include "platform/machine.h"
#include "platform/password_hash.h"
#include "shell/users.h"
#include "store/dbf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QSysInfo>

namespace velkor {
namespace {

/// Fills a database under another name, so that it appears whole or not at all.
void createDatabase(const QString& path, const Database::Catalog& catalog, const std::function<void(Database&)>& fill)
{
    // Two installers at once each fill their own draft; the second to finish finds the office made and stops.
    const QString draft = QString("%1.%2.new").arg(path).arg(QCoreApplication::applicationPid());
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(draft);
    const auto cleanUp = qScopeGuard([&] { QFile::remove(draft); });
    {
        Database db(draft, catalog, Database::Open::Create);
        Transaction transaction(db);
        fill(db);
        transaction.commit();
    }
    if (QFile::rename(draft, path))
        return;
    if (QFile::exists(path))
        throw Refusal(QString("Another installer has just made %1. Nothing was changed; install again to join it.")
                          .arg(QDir::toNativeSeparators(path)));
    throw Error(ErrorCode::File, QString("The file %1 cannot be created.").arg(QDir::toNativeSeparators(path)));
}

void takeOver(Database& db, const QFileInfo& file, const QString& table)
{
    DbfReader reader(file.filePath());
    Columns columns = reader.columns();
    const int password = table == tables::partlist.name ? reader.place("a_password") : -1;
    if (password >= 0)
        columns[password] = *findColumn(tables::partlist.columns, "a_password"); // wide enough for a hash

    db.create(table, columns);
    while (reader.next()) {
        Values values;
        for (int place = 0; place < std::ssize(columns); ++place)
            values.push_back(reader.value(place));
        if (password >= 0 && !isPasswordHash(values[password].toString()))
            values[password] = hashPassword(values[password].toString().trimmed());
        db.insertValues(table, columns, values, reader.isDeleted());
    }
}

void fillOffice(Database& db, const QFileInfoList& olderTables, const QString& county)
{
    for (const QFileInfo& file : olderTables)
        takeOver(db, file, file.completeBaseName().toLower());
    const bool hasUsers = db.hasTable(tables::partlist.name);
    for (const TableDefinition* table : officeCatalog()) {
        if (db.hasTable(table->name))
            db.rebuildTags(*table);
        else
            db.ensure(*table);
    }
    if (olderTables.isEmpty()) {
        db.insert(tables::ccommon, {.county = county,
                                    .countyname = county,
                                    .contract = "0",
                                    .switch01 = "N",
                                    .switch02 = "N",
                                    .switch03 = "N",
                                    .switch04 = "N",
                                    .switch20 = "N",
                                    .rate = 12_dec,
                                    .downpamt = 25_dec});
    }
    if (!hasUsers) {
        db.insert(tables::partlist, {.username = "MASTER",
                                     .a_password = noUsablePassword,
                                     .sysadmin = true,
                                     .payments = true,
                                     .reports = true,
                                     .modpass = true,
                                     .setup = true,
                                     .p20 = true,
                                     .loaddata = true});
    }
}

} // namespace

Installed install(const Installation& installation)
{
    Folders folders{.start = QDir(installation.startFolder).absolutePath()};
    const QString storedData =
        installation.dataFolder.isEmpty() ? "cdata" : QDir(installation.dataFolder).absolutePath();
    folders.data = folders.absolute(storedData);
    if (QFile::exists(folders.workstationDatabase()))
        throw Refusal(QString("%1 is installed already. Nothing was changed.").arg(folders.start));
    if (storedData.size() > findColumn(tables::cetupfil.columns, "data_dir")->type.width)
        throw Refusal("The data folder's path is too long for the workstation record.");
    const QString program =
        installation.programFolder.isEmpty() ? ownFolder() : QDir(installation.programFolder).absolutePath();
    if (program.size() > findColumn(tables::cetupfil.columns, "prog_dir")->type.width)
        throw Refusal("The program folder's path is too long for the workstation record.");

    Installed outcome = Installed::Joined;
    if (QFile::exists(folders.database())) {
        // Joining only reads the office, so a damaged or foreign file is told now and not at the first start.
        Database office(folders.database(), officeCatalog());
        if (!office.hasTable(tables::ccommon.name))
            throw Refusal(QString("%1 holds no office's settings. Nothing was changed.")
                              .arg(QDir::toNativeSeparators(folders.database())));
    } else {
        const bool older = QFile::exists(fileIn(folders.data, "ccommon.dbf"));
        const auto olderTables = older ? QDir(folders.data).entryInfoList({"*.dbf"}, QDir::Files) : QFileInfoList();
        createDatabase(folders.database(), officeCatalog(),
                       [&](Database& db) { fillOffice(db, olderTables, installation.county); });
        outcome = older ? Installed::TakenOver : Installed::NewOffice;
    }
    createDatabase(folders.workstationDatabase(), workstationCatalog(), [&](Database& db) {
        db.ensure(tables::cetupfil);
        db.insert(tables::cetupfil, {.data_dir = storedData,
                                     .prog_dir = program, // apart from the start folder, which users may write
                                     .local_dir = "clocal",
                                     .county_dir = storedData,
                                     .town_name = installation.county,
                                     .station = QSysInfo::machineHostName()});
    });
    return outcome;
}

} // namespace velkor
