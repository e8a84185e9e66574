/*
 * Runs FtpClient against a real server on loopback and checks transfers in both modes and several
 * ways they can fail. A client connects before it lists or fetches; an upload is begun with
 * startPut and then driven by step(). Faults come from the options of FtpTestServer or from
 * changes to the account it hands out. A failed transfer is expected to give a negative code, and
 * a failed download to leave no file.
 */
#include "base/files.h"
#include "platform/ftp_client.h"
#include "platform/ftp_test_server.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// Drives an upload to its end, as the upload window does.
int finish(FtpClient& client)
{
    // step() answers a positive number while there is more to send, 0 when the upload is complete
    // and a negative one when it has failed. Starting at 1 makes the loop take the first step.
    int result = 1;
    while (result > 0)
        result = client.step();
    return result;
}

QStringList filesIn(const QString& folder)
{
    // Hidden files count too, so that a partial download under a dotted name does not go
    // unnoticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

class Transfers : public ::testing::TestWithParam<bool> {};

TEST_P(Transfers, ListDownloadAndUploadInEitherMode)
{
    const bool passive = GetParam();
    FtpTestServer server;
    const QByteArray installer = patterned(300'000);
    server.put("contract/contractupdate2.1.15.exe", installer);
    FtpServer account = server.account();
    account.passive = passive;
    FtpClient client(account);
    ASSERT_TRUE(client.connect()) << client.error().text.toStdString();

    // The folder is named with slashes around it here and with a leading backslash in the download
    // below; both must lead to contract.
    const std::optional<QString> listing = client.list("/contract/");
    ASSERT_TRUE(listing);
    EXPECT_THAT(listing->toStdString(), HasSubstr(" 300000 "));
    EXPECT_THAT(listing->toStdString(), HasSubstr("contractupdate2.1.15.exe"));

    QTemporaryDir local;
    ASSERT_TRUE(client.get("\\contract", "contractupdate2.1.15.exe", local.path()));
    EXPECT_EQ(readFile(local.filePath("contractupdate2.1.15.exe")), installer);

    // Dropping the first 7 bytes leaves 499,993 that do not line up with the installer's, so the
    // two files cannot be mistaken for each other.
    const QByteArray archive = patterned(500'000).mid(7);
    writeFile(local.filePath("bakFULLOTHERCOU20240131140509.zip"), archive);
    ASSERT_TRUE(client.startPut(local.filePath("bakFULLOTHERCOU20240131140509.zip")));
    EXPECT_EQ(finish(client), 0) << client.error().text.toStdString();
    EXPECT_EQ(client.bytesMoved(), archive.size());
    EXPECT_EQ(server.file("bakFULLOTHERCOU20240131140509.zip"), archive) << "into the account's own folder";
}

INSTANTIATE_TEST_SUITE_P(PassiveAndActive, Transfers, ::testing::Bool(),
                         [](const auto& mode) { return mode.param ? "Passive" : "Active"; });

TEST(FtpClient, ARefusedLogOnAnUnreachableServerAndASilentOneEachFailWithAReason)
{
    FtpTestServer server;
    FtpServer wrong = server.account();
    wrong.password = "guessed";
    FtpClient refused(wrong);
    EXPECT_FALSE(refused.connect());
    EXPECT_LT(refused.error().code, 0);
    EXPECT_FALSE(refused.error().text.isEmpty());

    FtpServer nobody = server.account();
    // freePort() has let go of the port it found, so nobody answers there.
    nobody.address = QString("127.0.0.1:%1").arg(FtpTestServer::freePort());
    FtpClient unreachable(nobody);
    EXPECT_FALSE(unreachable.connect());
    EXPECT_LT(unreachable.error().code, 0);

    // It takes the connection but never greets: the client gives up after its patience.
    QTcpServer silent;
    // The system completes the connection for a listening socket even though this test never
    // accepts it, so the client gets through and then waits for a greeting.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    FtpServer mute = server.account();
    mute.address = QString("127.0.0.1:%1").arg(silent.serverPort());
    mute.patience = std::chrono::seconds(1);
    FtpClient stalled(mute);
    EXPECT_FALSE(stalled.connect());
    EXPECT_LT(stalled.error().code, 0);
}

TEST(FtpClient, AServerThatRefusesActiveModeStillServesPassiveTransfers)
{
    FtpTestServer server({.refuseActive = true});
    server.put("contract/readme.exe", "x");
    FtpServer account = server.account();
    account.passive = false;
    FtpClient client(account);
    ASSERT_TRUE(client.connect());
    EXPECT_FALSE(client.list("contract"));
    EXPECT_LT(client.error().code, 0);
    // The same client goes on without connecting again, so the refused listing must leave its
    // control connection usable.
    client.setPassive(true);
    EXPECT_TRUE(client.list("contract"));
}

TEST(FtpClient, AConnectionDroppedMidTransferLeavesNoFileAndFailsTheUpload)
{
    // Both files are far larger than 100,000 bytes, so the connection breaks when part of the data
    // has already moved.
    FtpTestServer server({.dropAfter = 100'000});
    server.put("contract/contractupdate2.1.15.exe", patterned(2'000'000));
    FtpClient client(server.account());
    ASSERT_TRUE(client.connect());
    QTemporaryDir local;
    EXPECT_FALSE(client.get("contract", "contractupdate2.1.15.exe", local.path()));
    EXPECT_LT(client.error().code, 0);
    EXPECT_TRUE(filesIn(local.path()).isEmpty()) << filesIn(local.path()).join(' ').toStdString();

    // The server closed the control connection along with the transfer, so the upload needs a new
    // client.
    FtpClient uploader(server.account());
    ASSERT_TRUE(uploader.connect());
    writeFile(local.filePath("big.zip"), patterned(4'000'000));
    ASSERT_TRUE(uploader.startPut(local.filePath("big.zip")));
    EXPECT_LT(finish(uploader), 0);
}

TEST(FtpClient, AStalledDownloadIsGivenUpAfterThePatienceAndLeavesNoFile)
{
    FtpTestServer server({.stall = true});
    server.put("contract/contractupdate2.1.15.exe", patterned(50'000));
    FtpServer account = server.account();
    account.patience = std::chrono::seconds(2);
    FtpClient client(account);
    ASSERT_TRUE(client.connect());
    QTemporaryDir local;
    EXPECT_FALSE(client.get("contract", "contractupdate2.1.15.exe", local.path()));
    EXPECT_LT(client.error().code, 0);
    EXPECT_TRUE(filesIn(local.path()).isEmpty());
}

TEST(FtpClient, ANameThatLeadsOutOfTheFolderIsNotFetched)
{
    FtpTestServer server;
    server.put("secret.exe", "not for you");
    QTemporaryDir local;
    const QString inside = local.filePath("inside");
    QDir().mkpath(inside);
    FtpClient client(server.account());
    ASSERT_TRUE(client.connect());
    for (const QString name : {"../secret.exe", "..", "sub/secret.exe", "..\\secret.exe", "C:secret.exe", ""}) {
        EXPECT_FALSE(client.get("contract", name, inside)) << name.toStdString();
        EXPECT_FALSE(isPlainFileName(name)) << name.toStdString();
    }
    EXPECT_TRUE(filesIn(inside).isEmpty());
    // Only files are listed, so the folder named inside does not show; a file written one level
    // too high would.
    EXPECT_EQ(filesIn(local.path()), QStringList());
    EXPECT_TRUE(isPlainFileName("contractupdate2.1.15.exe"));
}

TEST(FtpClient, TheLogShowsTheConversationButNeverThePassword)
{
    FtpTestServer server;
    server.put("contract/a.exe", "a");
    QTemporaryDir local;
    FtpServer account = server.account();
    account.log = local.filePath("ftpdload.LOG");
    {
        // The client is destroyed at the end of this block, before the log is read.
        FtpClient client(account);
        ASSERT_TRUE(client.connect());
        ASSERT_TRUE(client.get("contract", "a.exe", local.path()));
    }
    const std::string log = readFile(account.log).toStdString();
    EXPECT_THAT(log, HasSubstr("USER county"));
    EXPECT_THAT(log, HasSubstr("PASS ****"));
    EXPECT_THAT(log, HasSubstr("RETR a.exe"));
    EXPECT_THAT(log, Not(HasSubstr(account.password.toStdString())));
}

} // namespace
} // namespace velkor::testing
