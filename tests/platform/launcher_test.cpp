/*
 * Uses real processes and files in temporary folders to check that programs are started with their
 * arguments untouched, that the archiver is found in the right place, and that a signature is
 * accepted only for the right file and key.
 */
#include "base/files.h"
#include "platform/launcher.h"
#include "platform/signature.h"
#include "platform/signing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

TEST(Launcher, ArgumentsReachTheProgramAsTheyStandAndTheExitCodeComesBack)
{
    QTemporaryDir folder;
    const QString told = folder.filePath("told");
    // A shell that parsed this text would close the quote and create two files, one by a separate
    // command and one by substitution.
    const QString trick = "x\"; touch " + folder.filePath("pwned") + "; $(touch " + folder.filePath("pwned2") + ")";
    // Here sh becomes $0, trick $1 and told $2, and exit code 3 cannot be confused with success.
    // The blanks around /bin/sh must not matter.
    const Launched ran =
        run_program("  /bin/sh ", {"-c", "printf '%s' \"$1\" > \"$2\"; exit 3", "sh", trick, told}, Wait::UntilEnded);
    EXPECT_TRUE(ran.started);
    EXPECT_TRUE(ran.finished);
    EXPECT_EQ(ran.exitCode, 3);
    EXPECT_EQ(QString::fromUtf8(readFile(told)), trick);
    EXPECT_FALSE(QFile::exists(folder.filePath("pwned")));
    EXPECT_FALSE(QFile::exists(folder.filePath("pwned2")));

    EXPECT_FALSE(run_program(folder.filePath("no such program"), {}, Wait::UntilEnded).started);
    EXPECT_FALSE(run_program(folder.filePath("no such program"), {}, Wait::No).started);
}

TEST(Launcher, TheArchiverBesideTheProgramComesBeforeTheSearchPath)
{
    QTemporaryDir program;
    EXPECT_EQ(findArchiver(program.path()), "/usr/bin/zip");
    writeFile(program.filePath("zip"), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(findArchiver(program.path()), "/usr/bin/zip") << "a file that cannot run is no archiver";
    ASSERT_TRUE(makeRunnable(program.filePath("zip")));
    EXPECT_EQ(findArchiver(program.path()), program.filePath("zip"));

    const QByteArray path = qgetenv("PATH");
    // The folder named empty is never made, so the search path offers nothing. PATH belongs to the
    // whole process and is put back afterwards for later tests.
    qputenv("PATH", program.filePath("empty").toUtf8());
    QFile::remove(program.filePath("zip"));
    EXPECT_EQ(findArchiver(program.path()), QString());
    qputenv("PATH", path);
}

class Signatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(installer, content);
        writeFile(installer + ".sig", maker.sign(content));
    }

    Signer maker;
    QTemporaryDir folder;
    QString installer = folder.filePath("contractupdate2.1.15.exe");
    QByteArray content = "#!/bin/sh\necho installing\n";
};

TEST_F(Signatures, OnlyTheMakersSignatureOfTheUnalteredFileIsAccepted)
{
    const QString key = maker.publicKey();
    EXPECT_TRUE(isSignedBy(installer, installer + ".sig", key));

    writeFile(installer, content + " ");
    EXPECT_FALSE(isSignedBy(installer, installer + ".sig", key)) << "altered";
    // Restored so that the refusals below come from the key or a missing file and not from the
    // change.
    writeFile(installer, content);

    EXPECT_FALSE(isSignedBy(installer, installer + ".sig", Signer().publicKey())) << "another maker";

    // A key that is empty, not base64 or cut short must give false like any other mismatch.
    for (const QString& badKey : {QString(), QString("not base64 at all!"), key.left(20)})
        EXPECT_FALSE(isSignedBy(installer, installer + ".sig", badKey)) << badKey.toStdString();
    EXPECT_FALSE(isSignedBy(installer, folder.filePath("none.sig"), key)) << "unsigned";
    EXPECT_FALSE(isSignedBy(folder.filePath("none.exe"), installer + ".sig", key)) << "no installer";
}

} // namespace
} // namespace velkor::testing
