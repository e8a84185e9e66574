/*
 * Backs up an office, changes it, restores the archive with the contract-setup program and checks
 * which changes were undone. The fixture seeds the "before" state, workOn() overwrites it with
 * "after" values, and the tests compare the two for full and partial backups and for archives that
 * must be refused. The backup has to be made before workOn(), or there would be nothing to tell
 * apart. A successful restore also reports a folder with the data it replaced, and the tests open
 * that folder to find the "after" values.
 */
#include "admin/archive_reader.h"
#include "admin/backup.h"
#include "app/start_up.h"
#include "base/files.h"
#include "engine/working_copy.h"
#include "shell/settings.h"
#include "store/contract_tables.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

using ::testing::HasSubstr;

// The output stays a QString here because keptIn() cuts a folder path out of it.
struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

Ran contractSetup(const QStringList& arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/contract-setup", arguments);
    EXPECT_TRUE(process.waitForFinished(120'000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

/// An office with a contract, a batch, a general-ledger code, a setting and a file of its own, backed up and then
/// worked on; restored with contract-setup, it must start and open the contract as it was backed up.
class Restore : public ::testing::Test {
protected:
    // The two amounts become the two parcels that startAndOpen() counts later. The other rows, the
    // setting and the file lie outside the contract tables, so they show the difference between a
    // full and a partial backup.
    Restore()
    {
        office.contractOwing({500_usd, 400_usd});
        db().insert(tables::glcode, {.id = 1, .glcode = "100-200"});
        storeSetting(office.session(), setting::mailRelay, "relay.before.example");
        writeFile(data + "/notes.txt", "before");
    }

    // Writes the archive to a directory outside the office, so that restoring the office cannot
    // touch it, and returns the path that is handed to the restore command.
    QString backUp(bool full) { return makeBackup(office.session(), elsewhere.filePath("backups/"), full); }

    /// What a day's work after the backup changes, inside the backed-up tables and outside them.
    void workOn()
    {
        Transaction transaction(db());
        // The contract and payment changes are undone by both kinds of backup; the batch, the
        // setting and the file below are undone by a full one only.
        db().set(tables::contract, {"ctl_no = ?", {"1001"}}, {{"last_name", "CHANGED"}});
        db().insert(tables::payhist, PaymentLine{.ctl_no = "1001", .pmnt = PaymentNumber(1), .prin_rcvd = 90_usd});
        db().insert(tables::batches, {.batch = "B7", .username = "MASTER"});
        // The restore runs in another process, which sees these rows only once they are committed.
        transaction.commit();
        storeSetting(office.session(), setting::mailRelay, "relay.after.example");
        writeFile(data + "/notes.txt", "after");
    }

    /// The program starts on the office and reaches its main menu, and the contract opens.
    void startAndOpen()
    {
        ScreenDriver driver;
        QTemporaryDir marker;
        const Machine machine{.freeBytes = 80'000'000'000, .debugMarker = marker.filePath("DEBUG.TXT")};
        // The answer for the main menu is registered before run(), because cstart() works through
        // its screens inside that call and the click is what ends it.
        driver.on("cmain").click("Quit to Windows");
        driver.run([&] { cstart(driver.window(), office.folder(), machine); });
        EXPECT_EQ(driver.outside().shown.back().name, "cmain");

        // A fresh session opens the office from its folder, as a new start would, instead of
        // relying on the one the fixture already holds. The name DOE and the empty payment table
        // then show that workOn() was undone.
        Session session(office.folder());
        ASSERT_TRUE(session.openOffice());
        const auto contract = WorkingCopy::load(session.db(), "1001");
        ASSERT_TRUE(contract);
        EXPECT_EQ(contract->temp_con.last_name, "DOE");
        EXPECT_EQ(contract->temp_prop.size(), 2U);
        EXPECT_TRUE(session.db().all(tables::payhist).empty());
    }

    // Cuts the folder out of the restore's message: the 8 characters of "kept in " are skipped and
    // the last character, the closing full stop, is dropped. This relies on the output being
    // trimmed, or a newline would be dropped instead. Without the phrase the result is empty,
    // which is no directory.
    [[nodiscard]] QString keptIn(const QString& told) const
    {
        const qsizetype at = told.indexOf("kept in ");
        return at < 0 ? QString() : told.mid(at + 8).chopped(1);
    }

    Database& db() { return office.db(); }

    TestOffice office;
    // Initialized from office, so it must stay declared after it.
    QString data = office.session().folders.data;
    QTemporaryDir elsewhere;
};

TEST_F(Restore, AFullBackupBringsBackTheWholeDatabaseAndItsFilesAndKeepsWhatItReplaced)
{
    const QString archive = backUp(true);
    workOn();

    const Ran restored = contractSetup({"restore", office.folder(), archive});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_THAT(restored.out.toStdString(), HasSubstr("The full backup was restored"));
    startAndOpen();
    // Read through the session that was open before the restore, so an existing connection must
    // see the restored data as well.
    EXPECT_EQ(readSetting(office.session(), setting::mailRelay), "relay.before.example");
    EXPECT_EQ(db().count(tables::batches), 0);
    EXPECT_EQ(readFile(data + "/notes.txt"), "before");

    const QString kept = keptIn(restored.out);
    ASSERT_TRUE(QFileInfo(kept).isDir()) << restored.out.toStdString();
    EXPECT_EQ(readFile(kept + "/notes.txt"), "after");
    // Queries the kept database file directly, which shows that the replaced data was saved with
    // the day's work in it.
    EXPECT_EQ(sqlite(kept + "/contract.db", "SELECT last_name FROM contract"), "CHANGED");
    EXPECT_EQ(sqlite(kept + "/contract.db", "SELECT batch FROM batches"), "B7");
}

// The contract tables return to their backed-up state, while the setting, the batch, the code and
// the file stay as they were just before the restore.
TEST_F(Restore, APartialBackupBringsBackTheContractTablesAndKeepsEveryOtherTable)
{
    const QString archive = backUp(false);
    workOn();

    const Ran restored = contractSetup({"restore", office.folder(), archive});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_THAT(restored.out.toStdString(), HasSubstr("The partial backup was restored"));
    startAndOpen();
    // What the partial backup does not hold is as the day's work left it.
    EXPECT_EQ(readSetting(office.session(), setting::mailRelay), "relay.after.example");
    EXPECT_EQ(db().all(tables::batches).at(0).batch, "B7");
    EXPECT_EQ(db().all(tables::glcode).at(0).glcode, "100-200");
    EXPECT_EQ(readFile(data + "/notes.txt"), "after");
    EXPECT_EQ(sqlite(keptIn(restored.out) + "/contract.db", "SELECT last_name FROM contract"), "CHANGED");

    // And settings can be stored again, since the office's settings table was kept.
    QProcess set;
    // The new value is passed on standard input and not as an argument, so the channel is closed
    // after it to mark the end.
    set.start(QCoreApplication::applicationDirPath() + "/contract-setup", {"set", office.folder(), "mail_relay"});
    set.write("relay.again.example\n");
    set.closeWriteChannel();
    ASSERT_TRUE(set.waitForFinished(60'000));
    EXPECT_EQ(set.exitCode(), 0) << set.readAllStandardError().toStdString();
}

TEST_F(Restore, AnArchiveThatIsNoOfficesBackupChangesNothing)
{
    backUp(true);
    workOn();
    // A refusal must exit with 1, give its reason, leave the contract as workOn() left it and
    // create no before-restore folder. The last condition shows that the archive is checked before
    // any data is set aside.
    const auto refused = [&](const QString& archive, const char* why) {
        const Ran ran = contractSetup({"restore", office.folder(), archive});
        EXPECT_EQ(ran.exitCode, 1);
        EXPECT_THAT(ran.err.toStdString(), HasSubstr(why));
        EXPECT_EQ(db().all(tables::contract).at(0).last_name, "CHANGED");
        EXPECT_EQ(QDir(data).entryList({"before-restore-*"}, QDir::Dirs), QStringList());
    };
    refused(elsewhere.filePath("none.zip"), "There is no archive");
    writeFile(elsewhere.filePath("garbage.zip"), "not an archive");
    refused(elsewhere.filePath("garbage.zip"), "cannot be unpacked");

    const QString notes = elsewhere.filePath("notes.zip");
    // With -j the file is stored without its directories. The result is a valid archive, so it
    // passes unpacking and is refused for its contents.
    ASSERT_EQ(QProcess::execute("zip", {"-q", "-j", notes, data + "/notes.txt"}), 0);
    refused(notes, "holds no contract.db");

    QTemporaryDir stranger;
    // The file has the expected name but its bytes are not an SQLite database, so looking for
    // contract.db alone would not stop it. The checks below fix the exit code and the unchanged
    // contract, not the wording of the error.
    writeFile(stranger.filePath("contract.db"), QByteArray(4096, 'x'));
    const QString damaged = elsewhere.filePath("damaged.zip");
    ASSERT_EQ(QProcess::execute("zip", {"-q", "-j", damaged, stranger.filePath("contract.db")}), 0);
    const Ran ran = contractSetup({"restore", office.folder(), damaged});
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_EQ(db().all(tables::contract).at(0).last_name, "CHANGED");
}

} // namespace
} // namespace velkor::testing
