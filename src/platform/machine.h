#pragma once

#include <QStringList>

namespace velkor {

/// What start-up asks of the computer it runs on.
struct Machine {
    qint64 freeBytes = 0; ///< on the start folder's disk
    QString debugMarker;  ///< the file whose presence skips the log-in; only an administrator can create it
    QString formerFolder; ///< where earlier installations left a stale batch list; empty when there is none

    [[nodiscard]] static Machine of(const QString& startFolder);
};

// The keyboard's toggles. Only Windows lets a program switch them; elsewhere they stay as the person has them.
void setNumLock(bool on);
void setCapsLock(bool on);
void setInsertMode(bool on);

/// The system's warning sound.
void beep();

/// Starts a program from the folder, or else from the system's search path, and does not wait for it.
[[nodiscard]] bool startProgram(const QString& name, const QString& folder);

/// The program's file in the program folder: "contract.exe" on Windows.
[[nodiscard]] QString programFileName();

/// The folder of the running program's own file. Installed, only an administrator may write there, unlike the
/// program folder that the workstation record names.
[[nodiscard]] QString ownFolder();

/// Where the program's shortcut may go, best first: the desktop that every user of the computer sees, which on
/// Windows only an administrator may write, then the user's own.
[[nodiscard]] QStringList desktops();

/// Puts a shortcut named `name` into the folder that starts the program in the working folder: a Windows shortcut
/// there, a desktop launcher elsewhere. Answers the shortcut's file, or empty when it could not be made.
QString createShortcut(const QString& folder, const QString& name, const QString& program,
                       const QString& workingFolder);

} // namespace velkor
