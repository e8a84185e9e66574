#include "platform/machine.h"

#include "platform/folders.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velkor {
namespace {

constexpr unsigned char numLockKey = 0x90;
constexpr unsigned char capsLockKey = 0x14;

void setToggle([[maybe_unused]] unsigned char key, [[maybe_unused]] bool on)
{
#ifdef Q_OS_WIN
    if (((GetKeyState(key) & 1) != 0) != on) {
        keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY, 0);
        keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }
#endif
}

} // namespace

Machine Machine::of(const QString& startFolder)
{
    const qint64 freeBytes = QStorageInfo(startFolder).bytesAvailable();
#ifdef Q_OS_WIN
    return {freeBytes, "C:/DEBUG/DEBUG.TXT", "c:/contract"};
#else
    return {freeBytes, "/etc/velkor/DEBUG.TXT"};
#endif
}

void setNumLock(bool on)
{
    setToggle(numLockKey, on);
}

void setCapsLock(bool on)
{
    setToggle(capsLockKey, on);
}

bool startProgram(const QString& name, const QString& folder)
{
    const QString beside = fileIn(folder, name);
    const QString program = QFileInfo(beside).isFile() ? beside : QStandardPaths::findExecutable(name);
    return !program.isEmpty() && QProcess::startDetached(program, {}, folder);
}

} // namespace velkor
