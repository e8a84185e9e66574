/*
 * Sets up a start folder and the databases behind it. install() settles the folders and makes its
 * checks, then joins the office database or has it made by fillOffice, from older DBF tables or
 * from nothing, and writes the workstation database last. Both new databases pass through
 * createDatabase, which fills a draft and renames it into place. loadTowns stands apart: it
 * replaces the town table of an office database that is already open.
 */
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
    // The folder may not exist yet, and opening a database in it would not make it.
    QDir().mkpath(QFileInfo(path).path());
    // A draft of the same name can be left from a process that was killed and had the same id.
    QFile::remove(draft);
    // Covers every way out. After a successful rename nothing bears the draft's name any more, so
    // the removal does nothing; the finished database is never its target.
    const auto cleanUp = qScopeGuard([&] { QFile::remove(draft); });
    {
        // The inner block ends the transaction and closes the database before the rename, so that
        // the file is moved while this process no longer has it open.
        Database db(draft, catalog, Database::Open::Create);
        Transaction transaction(db);
        fill(db);
        transaction.commit();
    }
    // QFile::rename does not overwrite: it answers false when the path exists. That is how the
    // slower of two installers is stopped without harm to the other's database.
    if (QFile::rename(draft, path))
        return;
    if (QFile::exists(path))
        throw Refusal(QString("Another installer has just made %1. Nothing was changed; install again to join it.")
                          .arg(QDir::toNativeSeparators(path)));
    throw Error(ErrorCode::File, QString("The file %1 cannot be created.").arg(QDir::toNativeSeparators(path)));
}

/// The columns of the current layout that an older table lacks. Amounts among them read as 0.00, which makes a
/// contract that owes money look paid, so the administrator is told of them before anyone relies on the office.
QString missingColumns(const QString& table, const Columns& columns)
{
    const Database::Catalog catalog = officeCatalog();
    const auto defined = std::ranges::find(catalog, table, &TableDefinition::name);
    // A DBF file whose name is not in the catalog has no current layout to be compared with, so
    // there is nothing to warn of.
    if (defined == catalog.end())
        return {};
    QStringList missing;
    bool amounts = false;
    for (const Column& column : (*defined)->columns) {
        if (!findColumn(columns, column.name)) {
            missing << column.name;
            // Once one missing column is an amount, the flag stays set for the whole table.
            amounts = amounts || column.type.kind == Value::Kind::Money;
        }
    }
    if (missing.isEmpty())
        return {};
    // With only text columns missing the sentence ends "they read as empty."; with a Money column
    // among them it ends "they read as empty, and its amounts as 0.00."
    return QString("Warning: %1 lacks the columns %2; they read as empty%3.")
        .arg(table, missing.join(", "), amounts ? ", and its amounts as 0.00" : "");
}

// Copies one DBF file into a new table that has the file's own columns, not those of the catalog.
// Rows marked deleted are copied too, with their mark passed on, unlike in loadTowns. The table
// must not exist yet.
void takeOver(Database& db, const QFileInfo& file, const QString& table, QStringList& told)
{
    DbfReader reader(file.filePath());
    Columns columns = reader.columns();
    const QString missing = missingColumns(table, columns);
    // Stays below 0 for every table but partlist, and for a partlist without the column; the
    // password steps below are then skipped.
    const int password = table == tables::partlist.name ? reader.place("a_password") : -1;
    if (password >= 0)
        columns[password] = *findColumn(tables::partlist.columns, "a_password"); // wide enough for a hash

    // The password column must have been widened by now, since the table is made from these
    // columns.
    db.create(table, columns);
    int rows = 0;
    while (reader.next()) {
        Values values;
        // A column and its value share the same place, so both lists must keep the file's order.
        for (int place = 0; place < std::ssize(columns); ++place)
            values.push_back(reader.value(place));
        // A value that is a hash already is kept, as hashing it again would make the user's
        // password stop working. Plain text is trimmed first, because DBF fields are padded with
        // blanks that nobody types at log-in.
        if (password >= 0 && !isPasswordHash(values[password].toString()))
            values[password] = hashPassword(values[password].toString().trimmed());
        db.insertValues(table, columns, values, reader.isDeleted());
        ++rows;
    }
    told << QString("%1: %2 %3 from %4")
                .arg(table)
                .arg(rows)
                .arg(rows == 1 ? "row" : "rows")
                .arg(QDir::toNativeSeparators(file.filePath()));
    if (!missing.isEmpty())
        told << missing;
}

// Fills the draft of an office. An empty list of older tables means a new office, which needs its
// first settings row; otherwise the rows come from the DBF files.
void fillOffice(Database& db, const QFileInfoList& olderTables, const QString& county, QStringList& told)
{
    for (const QFileInfo& file : olderTables)
        takeOver(db, file, file.completeBaseName().toLower(), told);
    // Must be asked before the loop below, which makes every table of the catalog that is still
    // absent, partlist included.
    const bool hasUsers = db.hasTable(tables::partlist.name);
    for (const TableDefinition* table : officeCatalog()) {
        // A table taken over has its rows but not yet its tags; the others are made from the
        // catalog's definition.
        if (db.hasTable(table->name))
            db.rebuildTags(*table);
        else
            db.ensure(*table);
    }
    // A takeover brings its own settings row, since install() chooses it only when ccommon.dbf
    // exists. In a new office the last contract number issued starts at "0", and log-in is off
    // through switch20.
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
    // Older users are kept as they are. MASTER is added for a new office, and also for a takeover
    // without a partlist.dbf.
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

/// The older office's tables: every DBF file of the data folder, and the town table from the first folder of the
/// search path that has it, since offices kept it in the county folder too.
QFileInfoList olderTablesOf(const Folders& folders)
{
    QFileInfoList tables = QDir(folders.data).entryInfoList({"*.dbf"}, QDir::Files);
    // Compares the name without its ending and in lower case, so SWIS.DBF counts as well. Without
    // this test a second swis file could join the list, and takeOver would create the same table
    // twice.
    const auto isTowns = [](const QFileInfo& file) { return file.completeBaseName().toLower() == "swis"; };
    if (std::ranges::none_of(tables, isTowns)) {
        if (const QString towns = folders.find("swis.dbf"); !towns.isEmpty())
            tables << QFileInfo(towns);
    }
    return tables;
}

} // namespace

// Everything that can be refused about the file is checked before the transaction begins.
int loadTowns(Database& db, const QString& dbfFile)
{
    if (!QFileInfo(dbfFile).isFile())
        throw Refusal(QString("There is no file %1.").arg(QDir::toNativeSeparators(dbfFile)));
    DbfReader reader(dbfFile);
    std::vector<int> places;
    for (const Column& column : tables::swis.columns) {
        // The places follow the order of the columns in tables::swis. The indexes 0 to 3 below
        // rely on that order being county_nm, swis_code, cty_twn_nm, town.
        places.push_back(reader.place(column.name));
        if (places.back() < 0)
            throw Refusal(QString("%1 has no column %2, so it holds no town list. Nothing was changed.")
                              .arg(QDir::toNativeSeparators(dbfFile), column.name));
    }
    Transaction transaction(db);
    db.ensure(tables::swis);
    (void)db.remove(tables::swis, {"1 = 1", {}});
    int rows = 0;
    while (reader.next()) {
        // Deleted rows are neither stored nor counted: of 10 records with 2 marked deleted, the
        // answer is 8.
        if (reader.isDeleted())
            continue;
        db.insert(tables::swis, Municipality{.county_nm = reader.value(places[0]).as<QString>().trimmed(),
                                             .swis_code = reader.value(places[1]).as<int>(),
                                             .cty_twn_nm = reader.value(places[2]).as<QString>().trimmed(),
                                             .town = reader.value(places[3]).as<QString>().trimmed()});
        ++rows;
    }
    transaction.commit();
    return rows;
}

Installed install(const Installation& installation)
{
    Folders folders{.start = QDir(installation.startFolder).absolutePath()};
    // The default stays relative in the workstation record, and only folders.data gets the full
    // path: with the start folder /srv/office the record holds "cdata" and the data lies in
    // /srv/office/cdata. A folder that was given is made absolute against the current directory.
    const QString storedData =
        installation.dataFolder.isEmpty() ? "cdata" : QDir(installation.dataFolder).absolutePath();
    folders.data = folders.absolute(storedData);
    const QString storedCounty =
        installation.countyFolder.isEmpty() ? storedData : QDir(installation.countyFolder).absolutePath();
    folders.local = folders.absolute("clocal");
    folders.county = folders.absolute(storedCounty);
    if (QFile::exists(folders.workstationDatabase()))
        throw Refusal(QString("%1 is installed already. Nothing was changed.").arg(folders.start));
    // Tested before any database is made; otherwise the office could exist already when the
    // workstation record turns out not to hold the path.
    if (storedData.size() > findColumn(tables::cetupfil.columns, "data_dir")->type.width)
        throw Refusal("The data folder's path is too long for the workstation record.");
    const QString program =
        installation.programFolder.isEmpty() ? ownFolder() : QDir(installation.programFolder).absolutePath();
    if (program.size() > findColumn(tables::cetupfil.columns, "prog_dir")->type.width)
        throw Refusal("The program folder's path is too long for the workstation record.");
    folders.program = program;

    Installed outcome;
    const bool hasOffice = QFile::exists(folders.database());
    // An office database goes before DBF files. A takeover leaves those files where they are, so
    // without this order a second workstation would take them over again instead of joining.
    const bool older = !hasOffice && QFile::exists(fileIn(folders.data, "ccommon.dbf"));
    if (installation.newOffice && hasOffice)
        throw Refusal(QString("%1 holds an office already. Nothing was changed; leave out --new to join it.")
                          .arg(QDir::toNativeSeparators(folders.data)));
    if (!installation.newOffice && !hasOffice && !older)
        throw Refusal(QString("%1 holds no office to join. Nothing was changed; to make a new office there, install "
                              "with --new.")
                          .arg(QDir::toNativeSeparators(folders.data)));
    if (hasOffice) {
        // Joining only reads the office, so a damaged or foreign file is told now and not at the first start.
        Database office(folders.database(), officeCatalog());
        if (!office.hasTable(tables::ccommon.name))
            throw Refusal(QString("%1 holds no office's settings. Nothing was changed.")
                              .arg(QDir::toNativeSeparators(folders.database())));
    } else {
        // A folder with ccommon.dbf is taken over even when a new office was asked for. The empty
        // list is what tells fillOffice to make a new one.
        const auto olderTables = older ? olderTablesOf(folders) : QFileInfoList();
        createDatabase(folders.database(), officeCatalog(),
                       [&](Database& db) { fillOffice(db, olderTables, installation.county, outcome.takenOver); });
        outcome.kind = older ? Installed::TakenOver : Installed::NewOffice;
    }
    // This database comes last because its presence makes the next install refuse the folder. If
    // the run fails before this point, the folder can be installed again, and an office already
    // made is then joined.
    createDatabase(folders.workstationDatabase(), workstationCatalog(), [&](Database& db) {
        db.ensure(tables::cetupfil);
        db.insert(tables::cetupfil, {.data_dir = storedData,
                                     .prog_dir = program, // apart from the start folder, which users may write
                                     .local_dir = "clocal",
                                     .county_dir = storedCounty,
                                     .town_name = installation.county,
                                     .station = QSysInfo::machineHostName()});
    });
    return outcome;
}

} // namespace velkor
