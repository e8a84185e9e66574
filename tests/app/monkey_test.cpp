#include "store/independent.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace velkor {
namespace {

QString program(const QString& name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

/// The monkey of the gallery (`contract-gallery --monkey SEED`) presses and types at random through every screen of
/// a sample office. It tells, itself, of a lock held while a screen waits, of damage and of a contract whose payments
/// stopped agreeing with its payment history; here the run must also end by itself, without a crash.
TEST(Monkey, PressesAndTypesThroughEveryScreenWithoutACrashAHangOrAHalfWrittenPosting)
{
    QTemporaryDir folder;
    const QString start = folder.filePath("start");
    ASSERT_EQ(QProcess::execute(program("contract-sample"),
                                {start, "--contracts", "20", "--seed", "3", "--today", "2026-06-29"}),
              0);
    QProcess monkey;
    monkey.setProcessChannelMode(QProcess::SeparateChannels);
    monkey.start(program("contract-gallery"), {"--monkey", "11", start});
    const bool ended = monkey.waitForFinished(240'000);
    const QStringList said = QString::fromUtf8(monkey.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList screens = said.filter(QRegularExpression("^round "));
    const QString lastScreen = screens.isEmpty() ? QString("its start") : screens.last();
    if (!ended)
        monkey.kill();
    ASSERT_TRUE(ended) << "it hung at " << lastScreen.toStdString();
    ASSERT_EQ(monkey.exitStatus(), QProcess::NormalExit) << "it crashed at " << lastScreen.toStdString();
    EXPECT_EQ(monkey.exitCode(), 0) << monkey.readAllStandardError().toStdString();
    EXPECT_GT(screens.size(), 80) << "every screen was visited";
    EXPECT_EQ(test::sqlite3(start + "/cdata/contract.db", "PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace velkor
