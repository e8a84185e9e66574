#include "base/files.h"
#include "shell/settings.h"
#include "support/test_office.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

TEST(Secrets, StayReadableByTheirOwnerAloneWhenTheFileIsRewritten)
{
    TestOffice office;
    Session& session = office.session();
    const QString file = session.folders.secrets();
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

    storeSetting(session, setting::ftppass, "a much longer first word");
    EXPECT_EQ(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
    // Someone opened it up meanwhile; the next secret closes it again.
    ASSERT_TRUE(QFile::setPermissions(file, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    storeSetting(session, setting::ftpuser, "plain");
    storeSetting(session, setting::ftppass, "second word");
    EXPECT_EQ(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
    EXPECT_EQ(readSetting(session, setting::ftppass), "second word");
    EXPECT_FALSE(readFile(file).contains("longer")) << "rewritten in place, nothing of the longer value left";
}

} // namespace
} // namespace velkor::testing
