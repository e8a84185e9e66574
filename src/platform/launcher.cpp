/*
 * Starts other programs and finds the outside tools that handle zip archives. unpackArchive runs
 * its tool through run_program and judges it by the exit code, while launchInstaller does not wait
 * for what it starts. No state is kept, so a tool added or removed meanwhile is noticed at the
 * next call.
 */
#include "platform/launcher.h"

#include "platform/folders.h"
#include "platform/machine.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#endif

namespace velkor {

Launched run_program(const QString& program, const QStringList& arguments, Wait wait)
{
    const QString path = program.trimmed();
    // A detached program outlives this one. Only its start is known, so finished stays false and
    // exitCode -1.
    if (wait == Wait::No)
        return {.started = QProcess::startDetached(path, arguments)};

    QProcess process;
    // The program's output goes straight to our own output channels instead of being collected in
    // this object.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(path, arguments);
    if (!process.waitForStarted(-1))
        return {};
    process.waitForFinished(-1);
    // After a crash the exit code means nothing, so -1 is answered in its place.
    const bool finished = process.exitStatus() == QProcess::NormalExit;
    return {.started = true, .finished = finished, .exitCode = finished ? process.exitCode() : -1};
}

QString findArchiver(const QString& programFolder)
{
#ifdef Q_OS_WIN
    // The installer ships it beside the program; an older workstation record may name another program folder.
    for (const QString& folder : {ownFolder(), programFolder}) {
        if (const QString beside = fileIn(folder, "zip.exe"); QFileInfo(beside).isFile())
            return beside;
    }
    return {};
#else
    // A file without permission to run is passed over in favour of the search path.
    if (const QFileInfo beside(fileIn(programFolder, "zip")); beside.isFile() && beside.isExecutable())
        return beside.filePath();
    return QStandardPaths::findExecutable("zip");
#endif
}

bool unpackArchive(const QString& programFolder, const QString& archive, const QString& folder)
{
#ifdef Q_OS_WIN
    const QString unzip = fileIn(programFolder, "unzip.exe");
    const bool beside = QFileInfo(unzip).isFile();
#else
    const QString unzip = fileIn(programFolder, "unzip");
    const bool beside = QFileInfo(unzip).isFile() && QFileInfo(unzip).isExecutable();
#endif
    QString program = beside ? unzip : QStandardPaths::findExecutable("unzip");
    // With -o unzip overwrites existing files without asking. A question would hang the program,
    // as the wait below has no time-out.
    QStringList arguments{"-qq", "-o", archive, "-d", folder};
#ifdef Q_OS_WIN
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable("tar");
        arguments = {"-xf", archive, "-C", folder};
    }
#endif
    if (program.isEmpty())
        return false;
    const Launched unpacked = run_program(program, arguments, Wait::UntilEnded);
    return unpacked.finished && unpacked.exitCode == 0;
}

QString documentsFolder()
{
#ifdef Q_OS_WIN
    // Both answers end in a slash, so a file name can be appended directly.
    if (const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        !documents.isEmpty())
        return documents + '/';
#endif
    return QDir::homePath() + '/';
}

bool makeRunnable(const QString& file)
{
    QFile installer(file);
    // The rights to run are added to those the file already has; setting them alone would take
    // away reading and writing.
    return installer.setPermissions(installer.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

bool launchInstaller(const QString& file)
{
#ifdef Q_OS_WIN
    // Kept in a variable because lpFile points into its buffer until the call returns.
    const QString native = QDir::toNativeSeparators(QFileInfo(file.trimmed()).absoluteFilePath());
    SHELLEXECUTEINFOW shell{};
    shell.cbSize = sizeof shell;
    // The first flag suppresses the system's error box, so a failure shows only in the answer; the
    // second has the call finish its work before it returns, whatever the calling thread does
    // next.
    shell.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    shell.lpVerb = L"open";
    shell.lpFile = reinterpret_cast<const wchar_t*>(native.utf16());
    shell.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&shell) != FALSE;
#else
    makeRunnable(file);
    return run_program(file, {}, Wait::No).started;
#endif
}

} // namespace velkor
