#pragma once

#include <QString>

namespace velkor {

/// What start-up asks of the computer it runs on.
struct Machine {
    qint64 freeBytes = 0; ///< on the start folder's disk
    QString debugMarker;  ///< the file whose presence skips the log-in; only an administrator can create it
    QString formerFolder; ///< where earlier installations left a stale batch list; empty when there is none

    [[nodiscard]] static Machine of(const QString& startFolder);
};

/// Switch the keyboard's toggles. Only Windows lets a program do that; elsewhere they stay as the person has them.
void setNumLock(bool on);
void setCapsLock(bool on);

/// Starts a program from the folder, or else from the system's search path, and does not wait for it.
[[nodiscard]] bool startProgram(const QString& name, const QString& folder);

} // namespace velkor
