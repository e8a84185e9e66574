/*
 * Checks the naming of archives and folders, the choice of upload account, and whole backups taken
 * through the screen. The fixture lays out a small office and a backup folder apart from it. A
 * test first scripts its clicks and answers on the driver, then calls run(), which opens the
 * screen and plays them. What comes out is judged from outside the program: archives are listed,
 * tested and unpacked by unzip, restored databases are queried by the sqlite3 shell, and uploads
 * are looked up on a local FTP server. The last test leaves the screen out and backs up a database
 * that another process is still writing.
 */
#include "admin/archive_reader.h"
#include "admin/backup.h"
#include "admin/screens/backup_screen.h"
#include "admin/update_settings.h"
#include "admin/upload.h"
#include "base/files.h"
#include "platform/ftp_test_server.h"
#include "platform/launcher.h"
#include "setup/install.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The expected names show the order of the steps: spaces go first, then the county is cut to eight
// characters, then punctuation is dropped. "ST. LARK. CO." becomes "ST.LARK.CO.", is cut to
// "ST.LARK." and ends as "STLARK". Dropping the dots before the cut would give "STLARKCO" instead.
TEST(BackupName, CountyMomentAndKindMakeTheName)
{
    const QDateTime moment(QDate(2024, 1, 31), QTime(14, 5, 9));
    const struct {
        QString county;
        bool full;
        QString name;
    } cases[] = {
        {"OTHER COUNTY", true, "bakFULLOTHERCOU20240131140509"},
        {"  OTHER COUNTY  ", false, "bakOTHERCOU20240131140509"},
        {"ST. LARK. CO.", true, "bakFULLSTLARK20240131140509"}, // the dots go after the cut
        {"..\\..\\TOWN", true, "bakFULLTO20240131140509"},      // nothing that leads into another folder
        {"A/B:C*D?", true, "bakFULLABCD20240131140509"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(backupName(each.county, each.full, moment), each.name) << each.county.toStdString();
}

TEST(BackupName, AFolderTypedWithOrWithoutItsEndingSeparatorIsTheSame)
{
    // Outer spaces go, backslashes turn into slashes, and exactly one slash ends the result,
    // however many were typed. Callers can therefore append a file name directly.
    EXPECT_EQ(backupFolder("  C:\\office\\backups "), "C:/office/backups/");
    EXPECT_EQ(backupFolder("C:\\office\\backups\\\\"), "C:/office/backups/");
    EXPECT_EQ(backupFolder("/srv/backups/"), "/srv/backups/");
    // A blank entry must stay empty. With the ending slash added it would become "/", the root
    // folder.
    EXPECT_EQ(backupFolder("   "), "");
}

TEST(UploadAccount, TheCustomersAccountIsChosenByTheFirstWordOfTheCountyThatMatches)
{
    TestOffice office;
    Session& session = office.session();
    // Each account has a user of its own, so the name that comes back tells which one was picked.
    // Only two passwords are stored, enough to show below that the password comes from the same
    // account as the user.
    const std::pair<SettingName, QString> stored[] = {{setting::updateServer, "127.0.0.1:2121"},
                                                      {setting::uploadUserFenmark, "fen"},
                                                      {setting::uploadUserKestrow, "kes"},
                                                      {setting::uploadUserCarrowdale, "car"},
                                                      {setting::uploadUserTiverane, "tiv"},
                                                      {setting::uploadUserWendmere, "wen"},
                                                      {setting::ftpuser, "older"},
                                                      {setting::uploadUser, "everyone"},
                                                      {setting::uploadPassKestrow, "kes-pass"},
                                                      {setting::ftppass, "older-pass"}};
    for (const auto& [name, value] : stored)
        storeSetting(session, name, value);
    // "kestrow and fenmark" gives "fen": the accounts are tried in a fixed order, Fenmark before
    // Kestrow, and the order of the words in the county does not matter. Case does not matter
    // either. A county that matches nothing gets the general account.
    const std::pair<QString, QString> cases[] = {{"FENMARK COUNTY", "fen"},   {"kestrow and fenmark", "fen"},
                                                 {"KESTROW COUNTY", "kes"},   {"CARROWDALE COUNTY", "car"},
                                                 {"TIVERANE COUNTY", "tiv"},  {"WENDMERE COUNTY", "wen"},
                                                 {"ASHVANE COUNTY", "older"}, {"VILLAGE OF ORVALE", "everyone"}};
    for (const auto& [county, user] : cases) {
        office.setCommon({{"county", county}});
        const FtpServer account = uploadAccount(session);
        EXPECT_EQ(account.user, user) << county.toStdString();
        EXPECT_EQ(account.address, "127.0.0.1:2121");
    }
    office.setCommon({{"county", "KESTROW COUNTY"}});
    EXPECT_EQ(uploadAccount(session).password, "kes-pass");
    office.setCommon({{"county", "ASHVANE COUNTY"}});
    EXPECT_EQ(uploadAccount(session).password, "older-pass");
}

/// An office with a contract, a few more files in its data folder, and an upload account on a real server.
class Backup : public ::testing::Test {
protected:
    // One contract with two amounts owed. The tests find them again in the restored database as
    // two prop_det rows and a total of 35000, which is 350.00 in cents.
    Backup() { office.contractOwing({100_usd, 250_usd}); }

    void SetUp() override
    {
        // The archive's name holds the time, so a fixed clock is what lets the tests know the name
        // beforehand.
        office.session().clock.set(QDate(2024, 1, 31), QTime(14, 5, 9));
        office.setCommon({{"county", "OTHER COUNTY"}});
        // Of these three files only notes.txt belongs in a full backup. The other two are there to
        // be left out: an archive would make each backup carry the earlier ones, and the journal
        // belongs to the live database, not to the snapshot.
        writeFile(data.filePath("notes.txt"), "kept");
        writeFile(data.filePath("old.zip"), "an earlier archive");
        writeFile(data.filePath("contract.db-journal"), "left by a crash");
    }

    // An empty password stands for the server's own, so that a test can pass a wrong one to have
    // the log-on refused. The general account is enough here, since OTHER COUNTY has none of its
    // own.
    void useServer(const FtpTestServer& server, const QString& password = {})
    {
        storeSetting(office.session(), setting::updateServer, server.address());
        storeSetting(office.session(), setting::uploadUser, server.account().user);
        storeSetting(office.session(), setting::uploadPass, password.isEmpty() ? server.account().password : password);
    }

    /// Makes the archive too big to upload in a moment, and impossible to compress.
    void addBulk(qsizetype bytes)
    {
        // The loop overwrites every byte, so nothing uninitialized is written. The fixed seed
        // gives the same file on each run, and random bytes keep the archive about as large as the
        // count asked for.
        QByteArray noise(bytes, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& each : noise)
            each = char(random.bounded(256));
        writeFile(data.filePath("scans.bin"), noise);
    }

    /// Runs the backup screen with its boxes ticked so, and answers the confirmation.
    ScreenDriver& backUp(bool full, bool internet, bool passive = false)
    {
        // Only scripts the steps; nothing happens before run(). A click toggles a box, and a fresh
        // screen has Full and Internet ticked and Passive not, so a box is clicked only where the
        // wanted state differs from that.
        driver.on("backup").type("backupLocation", folder);
        if (!full)
            driver.click("Full Backup");
        if (!internet)
            driver.click("Internet Backup");
        if (passive)
            driver.click("Passive FTP Mode");
        return driver.click("Perform Backup").answer("Yes", "This will perform a file backup.");
    }

    void run()
    {
        driver.run([&] { BackupScreen({office.session(), driver.window()}).run(); });
    }

    // Also empty when the folder was never made, as after a backup that failed early.
    [[nodiscard]] QStringList archives() const { return QDir(folder).entryList({"*.zip"}, QDir::Files); }

    // The order of these members matters: data is initialized from office, folder from elsewhere,
    // and archive from folder.
    TestOffice office;
    QDir data{office.session().folders.data};
    QTemporaryDir elsewhere;
    // Not created here. The backup has to make it, and a test that declines the backup checks that
    // it is still missing.
    QString folder = elsewhere.filePath("backups");
    QString archive = folder + "/bakFULLOTHERCOU20240131140509.zip";
    ScreenDriver driver{std::chrono::seconds(30)}; // a slow line shows its speed only after some seconds
};

TEST_F(Backup, AFullBackupHoldsACheckedSnapshotAndTheDataFolderButNoArchives)
{
    backUp(true, false)
        .answer("OK", "Backup file complete. File is located here: " + QDir::toNativeSeparators(archive));
    // The screen stays open after its message, so each script has to leave it or run() would not
    // come back.
    driver.on("backup").click("Return to main screen");
    run();

    const ArchiveReader zip{archive};
    ASSERT_TRUE(zip.sound());
    EXPECT_THAT(zip.names(), UnorderedElementsAre("contract.db", "notes.txt"));
    QTemporaryDir restored;
    zip.extractTo(restored.path());
    const QString db = restored.filePath("contract.db");
    EXPECT_EQ(sqlite(db, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(sqlite(db, "SELECT ctl_no, tot_del_am FROM contract"), "1001|35000");
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM prop_det"), "2");
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM sqlite_master WHERE name = 'errorlog'"), "1");
}

TEST_F(Backup, APartialBackupHoldsOnlyTheListedTables)
{
    // A morning hour shows that the time keeps its leading zero: nine o'clock appears in the name
    // as 090000.
    office.session().clock.set(QDate(2024, 1, 31), QTime(9, 0, 0));
    backUp(false, false).answer("OK", "bakOTHERCOU20240131090000.zip");
    driver.on("backup").click("Return to main screen");
    run();

    const ArchiveReader zip{folder + "/bakOTHERCOU20240131090000.zip"};
    ASSERT_TRUE(zip.sound());
    // ElementsAre with a single name also proves that notes.txt was left out, although it lies in
    // the data folder.
    EXPECT_THAT(zip.names(), ElementsAre("contract.db"));
    QTemporaryDir restored;
    zip.extractTo(restored.path());
    const QString db = restored.filePath("contract.db");
    EXPECT_EQ(sqlite(db, "PRAGMA integrity_check"), "ok");
    // The inner query sorts the names so that the joined text is predictable, and skips SQLite's
    // internal tables. The errorlog table, which a full backup keeps, must not appear.
    EXPECT_EQ(sqlite(db, "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
                         "AND name NOT LIKE 'sqlite_%' ORDER BY name)"),
              "amtsowed ccommon clist contract partlist payhist prop_det");
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM prop_det"), "2");
}

TEST_F(Backup, WithoutAnArchiverOrWhenItFailsThereIsNoArchiveAndNoUpload)
{
    FtpTestServer server;
    useServer(server);
    const QByteArray path = qgetenv("PATH");
    // The folder does not exist, so no archiver can be found through PATH. The old value has to be
    // put back before the test goes on, because PATH belongs to the whole process and later tests
    // find unzip and sqlite3 through it.
    qputenv("PATH", elsewhere.filePath("nothing").toUtf8());
    backUp(true, true).answer("OK", "Cannot back the program up at this time, Zip.exe is missing");
    driver.on("backup").click("Return to main screen");
    run();
    qputenv("PATH", path);

    // An archiver beside the program comes first; this one fails.
    const QString broken = fileIn(office.session().folders.program, "zip");
    writeFile(broken, "#!/bin/sh\necho 'zip I/O error' >&2\nexit 15\n");
    ASSERT_TRUE(makeRunnable(broken));
    backUp(true, true).answer("OK", "ended with code 15, so no backup was made.");
    driver.on("backup").click("Return to main screen");
    run();
    EXPECT_TRUE(archives().isEmpty());
    // Both runs had the internet box ticked, so an empty server shows that a failed archive stops
    // the upload too.
    EXPECT_TRUE(QDir(server.root()).isEmpty());
}

TEST_F(Backup, AFailedActiveUploadIsTriedAgainPassiveWhileTheWindowShowsItsProgress)
{
    // About 2,000,000 bytes at 400,000 a second take some five seconds, long enough to look at the
    // window during the second attempt.
    addBulk(2'000'000);
    FtpTestServer server({.refuseActive = true, .bytesPerSecond = 400'000});
    useServer(server);
    backUp(true, true)
        .on("showupload")
        .waitUntil([&] { return driver.find<QLabel>("first")->text().contains("(2 of 3 Attempts)"); },
                   "the second attempt")
        .then([&] {
            EXPECT_EQ(driver.find<QLabel>("first")->text(),
                      "Uploading 'bakFULLOTHERCOU20240131140509.zip'  (2 of 3 Attempts)");
            EXPECT_TRUE(driver.describe().contains("Using PASSIVE Mode"));
            EXPECT_TRUE(driver.describe().contains(" MBytes"));
        })
        .answer("OK", "Backup file complete. File is located here: " + QDir::toNativeSeparators(archive));
    driver.on("backup").click("Return to main screen");
    run();
    EXPECT_EQ(server.file("bakFULLOTHERCOU20240131140509.zip"), readFile(archive));
    // Comparing the whole listing also shows that no partial file is left beside the finished one.
    EXPECT_EQ(QDir(server.root()).entryList(QDir::Files), QStringList{"bakFULLOTHERCOU20240131140509.zip"});
}

TEST_F(Backup, ACancelledUploadKeepsTheArchiveAndSaysWhereItLies)
{
    // 1,500,000 bytes at 8,000 a second would need over three minutes, so the cancel is sure to
    // come in the middle of the transfer.
    addBulk(1'500'000);
    FtpTestServer server({.bytesPerSecond = 8'000});
    useServer(server);
    // The network takes a few hundred kilobytes at once at the start; the speed must still be the line's.
    const auto speed = [&] {
        // Until the window shows a figure nothing is captured and the result is 0, which is what
        // the wait for a speed relies on.
        static const QRegularExpression figure("Approximate speed of ([0-9.]+) Kbs");
        return figure.match(driver.describe()).captured(1).toDouble();
    };
    // Answering No must let the upload go on, so the window is found again and cancelled a second
    // time. Only the Yes ends it.
    backUp(true, true, true)
        .on("showupload")
        .then([&] { EXPECT_TRUE(driver.describe().contains("Using PASSIVE Mode")); })
        .waitUntil([&] { return speed() > 0; }, "a speed")
        .then([&] {
            // The line carries about 8 Kbs. Half and double that leave room for timing, yet would
            // catch a figure inflated by the first burst.
            EXPECT_GT(speed(), 4.0) << driver.describe().toStdString();
            EXPECT_LT(speed(), 16.0) << driver.describe().toStdString();
        })
        .click("Cancel")
        .answer("No", "Are you sure you want to cancel this upload?")
        .on("showupload")
        .click("Cancel")
        .answer("Yes", "Are you sure you want to cancel this upload?")
        .answer("OK",
                "The upload was cancelled.\n\nThe backup file is located here: " + QDir::toNativeSeparators(archive));
    driver.on("backup").click("Return to main screen");
    run();
    EXPECT_TRUE(ArchiveReader{archive}.sound());
    // What went up before the cancel lies under a name of its own, never as a truncated archive of the real name.
    EXPECT_FALSE(QFile::exists(server.root() + "/bakFULLOTHERCOU20240131140509.zip"));
    EXPECT_LT(server.file("bakFULLOTHERCOU20240131140509.zip.part").size(), QFileInfo(archive).size());
}

TEST_F(Backup, ARefusedLogOnOrAnAccountNotSetUpIsToldAndTheArchiveStays)
{
    FtpTestServer server;
    useServer(server, "wrong");
    backUp(true, true)
        .answer("OK", "FILES HAVE NOT BEEN UPLOADED! Please confirm that you are connected to the internet.  Also "
                      "check your user name and password.")
        .answer("OK", "The backup file is located here: " + QDir::toNativeSeparators(archive));
    driver.on("backup").click("Return to main screen");
    run();

    storeSetting(office.session(), setting::updateServer, "");
    // A minute later the second archive gets a name of its own, ending in 140600, so that both can
    // be counted below.
    office.session().clock.set(QDate(2024, 1, 31), QTime(14, 6, 0));
    backUp(true, true)
        .answer("OK", "The upload server or account is not set up")
        .answer("OK", "The backup file is located here:");
    driver.on("backup").click("Return to main screen");
    run();
    EXPECT_EQ(archives().size(), 2);
    EXPECT_TRUE(QDir(server.root()).isEmpty());
}

TEST_F(Backup, AnEmptyFolderAsksForOneAndNoToTheQuestionDoesNothing)
{
    // An empty choice stands for a folder dialog that was dismissed. The location then stays
    // empty, so the second click on Perform Backup has to ask again, which makes the two prompts
    // counted at the end.
    driver.outside().willChooseFolder("");
    driver.on("backup").type("backupLocation", "").click("Perform Backup");
    driver.outside().willChooseFolder(folder);
    driver.on("backup")
        .click("Perform Backup")
        .answer("No", "The file will be created in " + QDir::toNativeSeparators(folder + "/"))
        .on("backup")
        .then([&] {
            EXPECT_EQ(driver.find<QLineEdit>("backupLocation")->text(), QDir::toNativeSeparators(folder + "/"));
        })
        .click("Return to main screen");
    run();
    EXPECT_EQ(driver.outside().folderPrompts.size(), 2U);
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(BackupWhilePosting, AFullBackupTakenWhileAnotherProgramPostsRestoresToAnOfficeThatOpens)
{
    QTemporaryDir folder;
    const QString busy = folder.filePath("busy");
    // Declared after the folder so that it is destroyed first: if an assertion ends the test
    // early, the process is killed before its files are removed.
    QProcess poster;
    poster.start(QCoreApplication::applicationDirPath() + "/contract-sample",
                 {busy, "--contracts", "3000", "--today", "2026-03-10"});
    ASSERT_TRUE(poster.waitForStarted());
    // Once the first contracts are in, the backup is taken while the rest are being entered and paid.
    const QString db = busy + "/cdata/contract.db";
    // Waits about 15 seconds plus the time of the queries. While the database or its table does
    // not exist yet, the shell prints no number, which toInt() turns into 0, and the loop goes on.
    for (int waited = 0; waited < 300 && sqlite(db, "SELECT count(*) FROM contract").toInt() < 250; ++waited)
        QThread::msleep(50);
    ASSERT_GE(sqlite(db, "SELECT count(*) FROM contract").toInt(), 250);

    QString archive;
    {
        Session session(busy);
        ASSERT_TRUE(session.openOffice());
        archive = makeBackup(session, folder.filePath("backups/"), true);
    }
    EXPECT_EQ(poster.state(), QProcess::Running) << "the backup was taken while the posting went on";
    poster.waitForFinished(120'000);

    const QString restored = folder.filePath("restored");
    ArchiveReader{archive}.extractTo(restored);
    // Joined, because the restored folder already holds an office's data and the new start folder
    // is only connected to it.
    EXPECT_EQ(install({.startFolder = folder.filePath("start"), .dataFolder = restored}), Installed::Joined);
    Session session(folder.filePath("start"));
    ASSERT_TRUE(session.openOffice());
    Database& copy = session.db();
    const qint64 contracts = copy.count(tables::contract);
    EXPECT_GT(contracts, 0);
    // A snapshot that caught a transaction halfway could hold, say, 1130 contracts, which leaves a
    // remainder of 130.
    EXPECT_EQ(contracts % 250, 0) << "the sample enters 250 contracts in each transaction";
    // Fewer than the full 3000 shows that the snapshot was taken before the posting had finished.
    EXPECT_LT(contracts, 3000);
    // Starts at -1 so that the check fails if the query never delivers a row.
    qint64 orphans = -1;
    // A payment without its contract would mean that the tables were copied at different moments.
    copy.query("SELECT count(*) FROM payhist WHERE ctl_no NOT IN (SELECT ctl_no FROM contract)", {},
               [&](const Cursor& row) { orphans = row.get<qint64>(0); });
    EXPECT_EQ(orphans, 0);
    EXPECT_EQ(sqlite(restored + "/contract.db", "PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace velkor::testing
