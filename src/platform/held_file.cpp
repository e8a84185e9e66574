#include "platform/held_file.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#endif

namespace velkor {
namespace {

// Windows locks a range far beyond the holder's name, so that the others can still read it.
bool lockExclusively(QFile& file)
{
#ifdef Q_OS_WIN
    OVERLAPPED at{};
    at.Offset = 0x7FFFFFF0;
    auto* handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
#else
    return flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
#endif
}

} // namespace

std::optional<HeldFile> HeldFile::take(const QString& path, const QString& holder)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite) || !lockExclusively(*file))
        return std::nullopt;
    file->resize(0);
    file->write(holder.toUtf8());
    file->flush();
    return HeldFile(std::move(file));
}

QString HeldFile::holderOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

HeldFile::~HeldFile()
{
    if (file_)
        file_->close(); // closing lets go of the lock
}

} // namespace velkor
