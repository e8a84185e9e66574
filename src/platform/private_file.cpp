#include "platform/private_file.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <vector>
#include <windows.h>
// after windows.h, which it needs
#include <aclapi.h>
#endif

namespace velkor {
namespace {

#ifdef Q_OS_WIN
/// The security identifier of the user this program runs as, in a buffer that holds it.
std::vector<char> currentUser()
{
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == 0)
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    const bool known = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) != 0;
    CloseHandle(token);
    return known ? user : std::vector<char>();
}

bool ownerAlone(const QString& path)
{
    std::vector<char> user = currentUser();
    if (user.empty())
        return false;
    EXPLICIT_ACCESSW access{};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    access.Trustee.ptstrName = static_cast<LPWSTR>(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
    PACL list = nullptr;
    if (SetEntriesInAclW(1, &access, nullptr, &list) != ERROR_SUCCESS)
        return false;
    // Protected: the entries that the folder passes on to its files no longer apply to this one.
    std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD set = SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT,
                                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                            nullptr, list, nullptr);
    LocalFree(list);
    return set == ERROR_SUCCESS;
}
#else
bool ownerAlone(const QString& path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
#endif

} // namespace

bool closeToOthers(const QString& path)
{
    QFile file(path);
    const bool exists = file.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner);
    file.close();
    return exists && ownerAlone(path);
}

} // namespace velkor
