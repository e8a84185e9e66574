/*
 * Runs FtpUpload against a test FTP server and checks both its result and what it told the watcher
 * on the way. The fixture writes a random archive into a temporary folder, the server is told how
 * fast to take it or when to drop it, and the Recorder keeps what was shown and can call a halt.
 * The result tells the outcomes apart: 1 is a finished upload, a negative number is the last
 * error's code, and 0 is an upload that was not made, with cancelled set if the watcher stopped
 * it.
 */
#include "admin/upload.h"
#include "base/files.h"
#include "platform/ftp_test_server.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

/// Notes what the upload window would have shown, and cancels when told to.
struct Recorder : UploadWatcher {
    bool show(const UploadShown& shown) override
    {
        seen.push_back(shown);
        // The entry is stored before the count is compared, so with cancelAt at 3 the third call
        // still records what it was shown and then returns false. The default is too large to be
        // reached.
        return seen.size() < cancelAt;
    }
    bool stillWanted() override { return true; }

    std::vector<UploadShown> seen;
    size_t cancelAt = std::numeric_limits<size_t>::max();
};

class Uploading : public ::testing::Test {
protected:
    Uploading() { archive(400'000); }

    /// An archive that cannot be compressed any further.
    void archive(qsizetype size)
    {
        QByteArray noise(size, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run.
        QRandomGenerator random(3);
        for (char& each : noise)
            each = char(random.bounded(256));
        writeFile(local.filePath(name), noise);
    }

    QTemporaryDir local;
    QString name = "bakFULLOTHERCOU20240131140509.zip";
    Recorder window;
};

TEST_F(Uploading, TheWindowShowsTheFileTheModeTheSpeedAndTheMegabytes)
{
    FtpTestServer server({.bytesPerSecond = 300'000});
    const Uploaded uploaded = FtpUpload(server.account(), name, local.path() + '/', true, window);
    EXPECT_EQ(uploaded.result, 1);
    EXPECT_EQ(server.file(name), readFile(local.filePath(name)));
    ASSERT_GE(window.seen.size(), 2U);
    const UploadShown& first = window.seen.front();
    EXPECT_EQ(first.first, "Uploading '" + name + "'  (1 of 3 Attempts)");
    EXPECT_EQ(first.mode, "Using PASSIVE Mode");
    EXPECT_EQ(first.speed, "Approximate speed of 0.00 Kbs"); // nothing to measure a speed by yet
    // 400,000 / 1,048,576 = 0.381, so a megabyte here is 1024 * 1024 bytes.
    EXPECT_EQ(first.amount, "0.00 of 0.38 MBytes");
    EXPECT_EQ(first.percent, 0);
    for (size_t at = 1; at < window.seen.size(); ++at)
        EXPECT_GE(window.seen[at].percent, window.seen[at - 1].percent);
    EXPECT_NE(window.seen.back().speed, "Approximate speed of 0.00 Kbs");
}

TEST_F(Uploading, ThreeFailedAttemptsEndWithTheLastErrorAndNoFourth)
{
    // The drop comes after 100,000 of 400,000 bytes, so no attempt can finish.
    FtpTestServer server({.dropAfter = 100'000});
    bool passive = false;
    const Uploaded uploaded = FtpUpload(server.account(), name, local.path() + '/', passive, window);
    EXPECT_LT(uploaded.result, 0);
    EXPECT_EQ(uploaded.error.code, uploaded.result);
    EXPECT_FALSE(uploaded.cancelled);
    QStringList attempts;
    for (const UploadShown& each : window.seen) {
        // One attempt may be shown several times as it progresses; only a change of caption or
        // mode adds an entry.
        if (attempts.isEmpty() || attempts.back() != each.first + " / " + each.mode)
            attempts << each.first + " / " + each.mode;
    }
    const QString file = "Uploading '" + name + "'  (";
    EXPECT_EQ(attempts, QStringList({file + "1 of 3 Attempts) / Using ACTIVE Mode",
                                     file + "2 of 3 Attempts) / Using PASSIVE Mode",
                                     file + "3 of 3 Attempts) / Using PASSIVE Mode"}));
}

TEST_F(Uploading, ACancelAbandonsTheTransferAndCountsAsNotMade)
{
    // Replaces the fixture's archive under the same name. At 100,000 bytes per second it would
    // take about 20 seconds, which leaves ample time for the third call to cancel.
    archive(2'000'000);
    FtpTestServer server({.bytesPerSecond = 100'000});
    window.cancelAt = 3;
    const Uploaded uploaded = FtpUpload(server.account(), name, local.path() + '/', true, window);
    EXPECT_EQ(uploaded.result, 0);
    EXPECT_TRUE(uploaded.cancelled);
    EXPECT_EQ(window.seen.size(), 3U);
    EXPECT_LT(server.file(name).size(), 2'000'000);
}

TEST_F(Uploading, AMissingLocalFolderIsRefusedBeforeAnyConnection)
{
    FtpTestServer server;
    const Uploaded uploaded = FtpUpload(server.account(), name, local.filePath("gone/"), true, window);
    EXPECT_EQ(uploaded.result, 0);
    EXPECT_EQ(uploaded.text, "FILES HAVE NOT BEEN UPLOADED! Cannot set local directory");
    EXPECT_EQ(uploaded.title, "FTP Error");
    EXPECT_TRUE(window.seen.empty());
}

} // namespace
} // namespace velkor::testing
