/*
 * Gathers what the program asks of the computer: disk space, keyboard toggles, sound, folders,
 * starting programs and making shortcuts. Windows and the other systems differ inside the
 * functions, so callers use the same calls on both. Nothing is remembered between calls. The
 * application object must exist before ownFolder is called, and on Windows therefore before
 * Machine::of.
 */
#include "platform/machine.h"

#include "base/files.h"
#include "platform/folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>
#endif

namespace velkor {
namespace {

// Windows virtual-key codes. They are spelled out because the setters below pass them on in every
// build, while windows.h is there only on Windows.
constexpr unsigned char numLockKey = 0x90;
constexpr unsigned char capsLockKey = 0x14;
constexpr unsigned char insertKey = 0x2D;

void setToggle([[maybe_unused]] unsigned char key, [[maybe_unused]] bool on)
{
#ifdef Q_OS_WIN
    // The low bit of the key state tells whether the toggle is on. A key press can only flip it,
    // so one is sent just when the state differs: asked for on with the bit at 1, nothing happens.
    if (((GetKeyState(key) & 1) != 0) != on) {
        keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY, 0);
        // Without the release the system would take the key as still held down.
        keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }
#endif
}

#ifdef Q_OS_WIN
// The pointer leads into the text's own buffer, so the text must outlive its use and stay
// unchanged. The cast fits only Windows, where wchar_t has 16 bits.
const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

/// A Windows shortcut through the shell's own object, the one kind that can name a working folder.
bool writeShellLink(const QString& shortcut, const QString& program, const QString& workingFolder)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); // Qt's window thread has it already
    bool written = false;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        const QString target = QDir::toNativeSeparators(program);
        const QString working = QDir::toNativeSeparators(workingFolder);
        const QString file = QDir::toNativeSeparators(shortcut);
        IPersistFile* persist = nullptr;
        // Each step runs only if the one before succeeded, so persist is used only once it has
        // been filled.
        if (SUCCEEDED(link->SetPath(wide(target))) && SUCCEEDED(link->SetWorkingDirectory(wide(working)))
            && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
            written = SUCCEEDED(persist->Save(wide(file), TRUE));
            persist->Release();
        }
        // Both interfaces must be released before CoUninitialize, which may unload the library
        // behind them.
        link->Release();
    }
    // COM that was already running in this mode answers S_FALSE, which counts as success and needs
    // its own CoUninitialize. A failed start must not be balanced, or it would undo somebody
    // else's.
    if (SUCCEEDED(com))
        CoUninitialize();
    return written;
}
#else
/// A desktop entry's value, on one line whatever the path holds.
QString desktopValue(const QString& text)
{
    // A line break would end the value and begin another key of the entry, so it becomes a space;
    // a backslash is doubled because it starts an escape there.
    return QString(text).replace('\\', "\\\\").replace('\n', ' ').replace('\r', ' ');
}
#endif

} // namespace

Machine Machine::of(const QString& startFolder)
{
    // Counts what this user may still write, which can be less than all free space; -1 when the
    // folder's storage cannot be determined.
    const qint64 freeBytes = QStorageInfo(startFolder).bytesAvailable();
#ifdef Q_OS_WIN
    // Any user may create C:\DEBUG, but only an administrator may write beside the installed program.
    return {freeBytes, ownFolder() + "/DEBUG.TXT", "c:/contract"};
#else
    // /etc is the nearest place that only an administrator can write to. No fixed folder holds a stale batch list.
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

void setInsertMode(bool on)
{
    setToggle(insertKey, on);
}

void beep()
{
#ifdef Q_OS_WIN
    MessageBeep(MB_ICONEXCLAMATION);
#else
    QApplication::beep();
#endif
}

bool startProgram(const QString& name, const QString& folder)
{
    const QString beside = fileIn(folder, name);
    const QString program = QFileInfo(beside).isFile() ? beside : QStandardPaths::findExecutable(name);
    // The folder is also the started program's working folder, even when the program itself came
    // from the search path.
    return !program.isEmpty() && QProcess::startDetached(program, {}, folder);
}

QString programFileName()
{
#ifdef Q_OS_WIN
    return "contract.exe";
#else
    return "contract";
#endif
}

QString ownFolder()
{
    return QCoreApplication::applicationDirPath();
}

QStringList desktops()
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
#ifdef Q_OS_WIN
    // The variable holds backslashes: "C:\Users\Public" becomes "C:/Users/Public/Desktop".
    return {QDir::fromNativeSeparators(qEnvironmentVariable("PUBLIC", "C:/Users/Public")) + "/Desktop", own};
#else
    return {own};
#endif
}

QString createShortcut(const QString& folder, const QString& name, const QString& program, const QString& workingFolder)
{
    // The paths are made absolute below, since a relative one would be resolved from wherever the
    // shortcut is opened.
    const QFileInfo target(program);
#ifdef Q_OS_WIN
    const QString shortcut = folder + '/' + name + ".lnk";
    const bool written = QDir().mkpath(folder)
                         && writeShellLink(shortcut, target.absoluteFilePath(), QDir(workingFolder).absolutePath());
    return written ? shortcut : QString();
#else
    const QString shortcut = folder + '/' + name + ".desktop";
    // All three values go in with one arg call, so a "%2" inside a name or path is not taken for a
    // placeholder.
    const QString entry = QString("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nPath=%3\nTerminal=false\n")
                              .arg(desktopValue(name), desktopValue(target.absoluteFilePath()),
                                   desktopValue(QDir(workingFolder).absolutePath()));
    try {
        QDir().mkpath(folder);
        writeFile(shortcut, entry.toUtf8());
    } catch (const std::exception&) {
        return {};
    }
    // Many desktops start a launcher only when it is marked as executable.
    QFile::setPermissions(shortcut, QFile::permissions(shortcut) | QFile::ExeOwner | QFile::ExeUser);
    return shortcut;
#endif
}

} // namespace velkor
