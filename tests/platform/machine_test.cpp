#include "base/files.h"
#include "platform/machine.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

namespace velkor {
namespace {

TEST(Machine, TheDebugMarkerLiesWhereOnlyAnAdministratorCanCreateIt)
{
    const QTemporaryDir start;
    const Machine machine = Machine::of(start.path());
    EXPECT_GT(machine.freeBytes, 0);
    // The nearest folder that exists decides who may create the rest of the path.
    QFileInfo folder(QFileInfo(machine.debugMarker).absolutePath());
    while (!folder.exists())
        folder.setFile(folder.absolutePath());
    EXPECT_EQ(folder.ownerId(), 0U) << folder.filePath().toStdString();
    EXPECT_FALSE(folder.permission(QFile::WriteGroup) || folder.permission(QFile::WriteOther));
}

TEST(Machine, StartsAProgramFromTheFolderWithoutWaitingAndSaysWhenItCannot)
{
    const QTemporaryDir folder;
    const QString program = folder.filePath("support.sh");
    writeFile(program, "#!/bin/sh\ntouch started\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(startProgram("SUPPORT.SH", folder.path())); // any letter case, as on Windows
    for (int wait = 0; wait < 100 && !QFile::exists(folder.filePath("started")); ++wait)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(folder.filePath("started")));
    EXPECT_FALSE(startProgram("teamviewerqs.exe", folder.path()));
}

TEST(Machine, AShortcutStartsTheProgramInTheStartFolder)
{
    const QTemporaryDir folder;
    const QString shortcut = createShortcut(folder.filePath("Desktop"), "Velkor Installment Contract System",
                                            "/opt/velkor/contract", "/srv/velkor/desk1");
    ASSERT_EQ(shortcut, folder.filePath("Desktop/Velkor Installment Contract System.desktop"));
    const QString entry = QString::fromUtf8(readFile(shortcut));
    EXPECT_THAT(entry.toStdString(), ::testing::HasSubstr("\nExec=\"/opt/velkor/contract\"\nPath=/srv/velkor/desk1\n"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(QFileInfo(shortcut).isExecutable());
    EXPECT_TRUE(createShortcut("/proc/no-such-desktop", "x", "/opt/velkor/contract", "/srv/velkor/desk1").isEmpty());
}

} // namespace
} // namespace velkor
