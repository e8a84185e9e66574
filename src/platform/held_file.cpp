#include "platform/held_file.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/file.h>
#endif

namespace velkor {

#ifdef Q_OS_WIN
// A handle of our own, opened so that others may still read the holder's name. The lock covers a range far beyond
// that name, since Windows would otherwise refuse the others' reads of the locked bytes.
struct HeldFile::Hold {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

void HeldFile::Release::operator()(Hold* hold) const
{
    CloseHandle(hold->handle);
    delete hold;
}

std::optional<HeldFile> HeldFile::take(const QString& path, const QString& holder)
{
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::unique_ptr<Hold, Release> hold(new Hold{handle});
    OVERLAPPED beyond{};
    beyond.Offset = 0x7FFFFFF0;
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyond) == 0)
        return std::nullopt;
    const QByteArray name = holder.toUtf8();
    DWORD written = 0;
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(handle);
    WriteFile(handle, name.constData(), DWORD(name.size()), &written, nullptr);
    FlushFileBuffers(handle);
    return HeldFile(std::move(hold));
}
#else
struct HeldFile::Hold {
    QFile file;
};

void HeldFile::Release::operator()(Hold* hold) const
{
    delete hold;
}

std::optional<HeldFile> HeldFile::take(const QString& path, const QString& holder)
{
    std::unique_ptr<Hold, Release> hold(new Hold{QFile(path)});
    QFile& file = hold->file;
    if (!file.open(QIODevice::ReadWrite) || flock(file.handle(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    // Written over the last holder's name, and cut only where that was longer: cutting a file costs the file system
    // more than writing a few bytes.
    const QByteArray name = holder.toUtf8();
    file.write(name);
    file.flush();
    if (file.size() > name.size())
        file.resize(name.size());
    return HeldFile(std::move(hold));
}
#endif

QString HeldFile::holderOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace velkor
