/*
 * Tries three calls on the real file system: Machine::of for the free space and the marker's path,
 * startProgram with a small shell script, and createShortcut with an empty file as the program.
 * The tests share nothing, and what they write goes into a QTemporaryDir of their own, which
 * deletes it at the end. Where a shortcut differs by system, the checks go by its suffix or accept
 * either form.
 */
#include "base/files.h"
#include "platform/machine.h"

#include <QDir>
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
    // Climbs one parent at a time and ends at the root at the latest, since that exists.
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
    // startProgram may return before the script has run, so its file is polled for: 100 waits of
    // 50 ms, five seconds at most. The script touches a bare name, so finding it in folder also
    // shows where the program ran.
    for (int wait = 0; wait < 100 && !QFile::exists(folder.filePath("started")); ++wait)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(folder.filePath("started")));
    EXPECT_FALSE(startProgram("teamviewerqs.exe", folder.path()));
}

TEST(Machine, AShortcutStartsTheProgramInTheStartFolder)
{
    const QTemporaryDir folder;
    const QString program = folder.filePath("program/contract");
    const QString start = folder.filePath("desk 1");
    QDir().mkpath(start);
    QDir().mkpath(folder.filePath("program"));
    writeFile(program, "");
    const QString shortcut =
        createShortcut(folder.filePath("Desktop"), "Velkor Installment Contract System", program, start);
    ASSERT_FALSE(shortcut.isEmpty());
    EXPECT_EQ(QFileInfo(shortcut).dir(), QDir(folder.filePath("Desktop")));
    EXPECT_EQ(QFileInfo(shortcut).completeBaseName(), "Velkor Installment Contract System");
    // A desktop launcher holds its working folder as text, a Windows shortcut in UTF-16 with Windows' separators.
    const QByteArray bytes = readFile(shortcut);
    const QString native = QDir::toNativeSeparators(start);
    // size() counts 16-bit units and the bytes are twice that: "desk 1" alone takes 12.
    const QByteArray wide(reinterpret_cast<const char*>(native.utf16()), native.size() * 2);
    EXPECT_TRUE(bytes.contains("\nPath=" + start.toUtf8() + "\n") || bytes.contains(wide));
    if (QFileInfo(shortcut).suffix() == "desktop") {
        EXPECT_TRUE(bytes.startsWith("[Desktop Entry]\n"));
        EXPECT_TRUE(bytes.contains("\nExec=\"" + program.toUtf8() + "\"\n"));
        EXPECT_TRUE(QFileInfo(shortcut).isExecutable());
    }
    // A desktop that cannot be made, below a file.
    EXPECT_TRUE(createShortcut(program + "/Desktop", "x", program, start).isEmpty());
}

} // namespace
} // namespace velkor
