#include "base/files.h"
#include "shell/settings.h"
#include "support/test_office.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

TEST(Secrets, AreRewrittenInPlaceSoTheFileStaysReadableByItsOwnerAlone)
{
    TestOffice office;
    Session& session = office.session();
    const QString file = session.folders.secrets();
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto permissions = [&] { return QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser); };

    storeSetting(session, setting::ftppass, "a much longer first word");
    EXPECT_EQ(permissions(), ownerOnly);
    // Someone opened it up meanwhile; the next secret closes it again.
    ASSERT_TRUE(QFile::setPermissions(file, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    // A file put in its place would take the folder's permissions on Windows: this reader would still see the old one.
    QFile reading(file);
    ASSERT_TRUE(reading.open(QIODevice::ReadOnly));
    const QString awkward = QString::fromUtf16(u" \"quoted\" back\\slash; comma, a=b café ");
    storeSetting(session, setting::ftppass, awkward);
    EXPECT_EQ(permissions(), ownerOnly);
    EXPECT_TRUE(reading.readAll().contains("café")) << "the same file, rewritten";
    EXPECT_FALSE(readFile(file).contains("longer"));
    EXPECT_EQ(readSetting(session, setting::ftppass), awkward);
}

} // namespace
} // namespace velkor::testing
