#pragma once

#include <QStringList>

namespace velkor {

/// How a program that was started went.
struct Launched {
    bool started = false;
    bool finished = false; ///< it ran to its end while we waited, and said how it went
    int exitCode = -1;
};

enum class Wait { No, UntilEnded };

/// Starts a program with a list of arguments, never through a shell, so no argument can change what runs.
/// Waiting has no time-out and the program does not answer meanwhile.
[[nodiscard]] Launched run_program(const QString& program, const QStringList& arguments, Wait wait);

/// The zip archiver: on Windows zip.exe beside the running program or in the program folder; elsewhere zip of the
/// program folder, or else the one on the search path. Empty when there is none.
[[nodiscard]] QString findArchiver(const QString& programFolder);

/// Unpacks a zip archive into a folder, with unzip of the program folder or else the one on the search path (on
/// Windows, lacking both, with the system's tar). False when there is no unpacker or it fails.
[[nodiscard]] bool unpackArchive(const QString& programFolder, const QString& archive, const QString& folder);

/// Where a download, an export or the transaction file goes until the person picks a folder: a folder the user may
/// write, the Documents folder on Windows, else the home folder.
[[nodiscard]] QString documentsFolder();

/// Makes a downloaded installer startable where the file system says who may run what.
bool makeRunnable(const QString& file);

/// Starts a downloaded installer and does not wait. On Windows it goes through the shell, which asks for an
/// administrator's consent when the installer needs one: started directly, such an installer is refused (error 740).
[[nodiscard]] bool launchInstaller(const QString& file);

} // namespace velkor
