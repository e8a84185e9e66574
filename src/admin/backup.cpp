/*
 * Backs the office's data up by writing a snapshot of contract.db into a temporary folder and
 * having an external zip program pack it, for a full backup together with the other files of the
 * data folder. makeBackup drives the work: it finds the archiver first, makes the target folder,
 * names the archive from county and clock, and turns a failed run into a Refusal after removing
 * what was written. backupFolder brings a path to one form, which defaultBackupFolder also uses.
 */
#include "admin/backup.h"

#include "platform/launcher.h"
#include "store/snapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace velkor {
namespace {

/// The files of the data folder that a full backup takes besides the snapshot: not the database being worked in
/// with its journal, and no archive.
QStringList dataFiles(const QString& dataFolder)
{
    static const QRegularExpression left(R"(^contract\.db(-journal|-wal|-shm)?$|\.(zip|rar)$)",
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const QFileInfo& each : QDir(dataFolder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!left.match(each.fileName()).hasMatch())
            files << each.filePath();
    }
    return files;
}

} // namespace

const QStringList& partialBackupTables()
{
    static const QStringList tables{"amtsowed", "ccommon",  "clist",   "contract",
                                    "partlist", "pay_freq", "payhist", "prop_det"};
    return tables;
}

QString backupName(const QString& county, bool full, const QDateTime& moment)
{
    // Blanks go before the cut to eight, path characters after it, so the county part can end up
    // shorter: "St. Lawrence" becomes "St.Lawre" and then "StLawre".
    const QString place = QString(county.trimmed()).remove(' ').left(8);
    QString name = (full ? "bakFULL" : "bak") + place + moment.toString("yyyyMMddHHmmss");
    static const QRegularExpression pathCharacters(R"([.\\/:*?"<>|\x00-\x1f])");
    return name.remove(pathCharacters);
}

QString backupFolder(const QString& typed)
{
    QString folder = typed.trimmed().replace('\\', '/');
    while (folder.endsWith('/'))
        folder.chop(1);
    // Tests the typed text, not the chopped folder: "/" is chopped to nothing and must come back
    // as "/", whereas blank input stays empty.
    return typed.trimmed().isEmpty() ? QString() : folder + '/';
}

QString defaultBackupFolder(Session& session)
{
    return backupFolder(session.folders.absolute(session.workstation().data_dir) + "/backups");
}

QString makeBackup(Session& session, const QString& folder, bool full)
{
    const QString archiver = findArchiver(session.folders.program);
    if (archiver.isEmpty())
        throw Refusal("Cannot back the program up at this time, Zip.exe is missing", "Zip.exe is missing", Icon::None);
    if (!QDir().mkpath(folder))
        throw Refusal(QString("The backup folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder)),
                      "Backup Failed");

    const QString archive =
        QDir(folder).filePath(backupName(session.common().county, full, session.clock.now()) + ".zip");
    // Deletes its folder when it goes out of scope, so it has to live until the archiver has
    // ended.
    QTemporaryDir staging;
    const QString copy = staging.filePath("contract.db");
    snapshot(session.folders.database(), copy, full ? QStringList() : partialBackupTables());

    // -j drops folder paths, so the staged copy is stored plainly as contract.db.
    QStringList arguments{"-q", "-j", archive, copy};
    if (full)
        arguments += dataFiles(session.folders.data);
    arguments += {"-x", "*.zip", "*.rar"};
    const Launched zip = run_program(archiver, arguments, Wait::UntilEnded);
    // An exit code of 0 alone is not enough; the archive has to exist as a file too.
    if (!zip.started || !zip.finished || zip.exitCode != 0 || !QFileInfo(archive).isFile()) {
        QFile::remove(archive);
        throw Refusal(QString("The archiver %1 %2, so no backup was made.")
                          .arg(QDir::toNativeSeparators(archiver),
                               !zip.started    ? QString("could not be started")
                               : !zip.finished ? QString("broke off")
                                               : QString("ended with code %1").arg(zip.exitCode)),
                      "Backup Failed");
    }
    return archive;
}

} // namespace velkor
