#include "admin/restore.h"

#include "admin/backup.h"
#include "base/error.h"
#include "platform/launcher.h"
#include "store/office_tables.h"
#include "store/snapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace velkor {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// The archive's own files: only those at its top, as the backup writes them, and never a journal of the database.
QFileInfoList topFiles(const QString& folder)
{
    QFileInfoList files;
    for (const QFileInfo& each : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!each.fileName().startsWith("contract.db", Qt::CaseInsensitive))
            files << each;
    }
    return files;
}

/// Puts the archive's other files into the data folder, each one it replaces moved into the kept folder first.
/// Answers an undo that puts everything back as it was.
std::function<void()> placeFiles(const QFileInfoList& files, const QString& data, const QString& kept,
                                 QStringList& placed)
{
    struct Step {
        QString target;
        QString aside; ///< empty when nothing was there
    };
    auto done = std::make_shared<std::vector<Step>>();
    auto undo = [done] {
        for (auto step = done->rbegin(); step != done->rend(); ++step) {
            QFile::remove(step->target);
            if (!step->aside.isEmpty())
                (void)QFile::rename(step->aside, step->target);
        }
    };
    for (const QFileInfo& file : files) {
        const QString target = fileIn(data, file.fileName());
        Step step{target, {}};
        if (QFileInfo::exists(target)) {
            step.aside = QDir(kept).filePath(QFileInfo(target).fileName());
            if (!QFile::rename(target, step.aside)) {
                undo();
                throw Refusal(QString("The file %1 cannot be put aside. Nothing was changed.").arg(shown(target)));
            }
        }
        done->push_back(step);
        if (!QFile::copy(file.filePath(), target)) {
            undo();
            throw Refusal(QString("The file %1 cannot be written. Nothing was changed.").arg(shown(target)));
        }
        placed << file.fileName();
    }
    return undo;
}

} // namespace

Restored restoreBackup(const Folders& folders, const QString& archive, const QDateTime& now)
{
    if (!QFileInfo(archive).isFile())
        throw Refusal(QString("There is no archive %1.").arg(shown(archive)));
    QTemporaryDir staging;
    if (!staging.isValid() || !unpackArchive(folders.program, QFileInfo(archive).absoluteFilePath(), staging.path()))
        throw Refusal(
            QString("The archive %1 cannot be unpacked (is unzip at hand?). Nothing was changed.").arg(shown(archive)));
    const QString restored = fileIn(staging.path(), "contract.db");
    if (!QFileInfo(restored).isFile())
        throw Refusal(QString("The archive %1 holds no contract.db. Nothing was changed.").arg(shown(archive)));
    if (const QString faults = faultsOf(restored); !faults.isEmpty())
        throw Refusal(QString("The contract.db of the archive is damaged (%1). Nothing was changed.").arg(faults));
    const QStringList archived = tablesOf(restored);
    if (!archived.contains(tables::ccommon.name))
        throw Refusal("The contract.db of the archive holds no office's settings. Nothing was changed.");

    // A partial backup holds only contract tables; anything else it holds would say it is a full one.
    Restored outcome;
    outcome.full = std::ranges::any_of(
        archived, [](const QString& table) { return !partialBackupTables().contains(table, Qt::CaseInsensitive); });
    const QString database = folders.database();
    const bool existed = QFileInfo(database).isFile();
    if (!outcome.full && !existed)
        throw Refusal(QString("A partial backup holds only the contract tables, and %1 is missing. Restore a full "
                              "backup. Nothing was changed.")
                          .arg(shown(database)));

    outcome.kept = QDir(folders.data).filePath("before-restore-" + now.toString("yyyyMMddHHmmss"));
    if (QFileInfo::exists(outcome.kept) || !QDir().mkpath(outcome.kept))
        throw Refusal(QString("The folder %1 for what is replaced cannot be made. Nothing was changed.")
                          .arg(shown(outcome.kept)));
    // On a failure only the copy of the database is thrown away: a file put aside stays, should putting it back fail.
    auto keptFolder = qScopeGuard([&] {
        QFile::remove(QDir(outcome.kept).filePath("contract.db"));
        (void)QDir().rmdir(outcome.kept);
    });

    const auto undoFiles = placeFiles(outcome.full ? topFiles(staging.path()) : QFileInfoList(), folders.data,
                                      outcome.kept, outcome.files);
    try {
        if (!existed)
            (void)Database(database, officeCatalog(), Database::Open::Create);
        outcome.tables = archived;
        if (outcome.full) {
            for (const QString& table : tablesOf(database)) {
                if (!outcome.tables.contains(table, Qt::CaseInsensitive))
                    outcome.tables << table;
            }
        }
        replaceTables(database, restored, outcome.tables, QDir(outcome.kept).filePath("contract.db"));
    } catch (...) {
        undoFiles();
        if (!existed)
            QFile::remove(database);
        throw;
    }
    keptFolder.dismiss();

    // A backup older than the program may lack a table that came later; the office gets it empty.
    Database office(database, officeCatalog());
    Transaction transaction(office);
    for (const TableDefinition* table : officeCatalog()) {
        if (!office.hasTable(table->name))
            office.ensure(*table);
    }
    transaction.commit();
    return outcome;
}

} // namespace velkor
