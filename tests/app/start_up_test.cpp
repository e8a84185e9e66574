/*
 * Runs the start-up from cstart to the quit button against a test office, with a scripted person
 * at the screens. A test first prepares the office, the workstation record or the machine, then
 * queues on the driver what the person will meet and do, and then starts the program. The run
 * returns when the program has ended, so the checks after it look at the files, settings and
 * tables that were left. Screens and message boxes are recorded in one list, whose order shows the
 * path the start took.
 */
#include "app/start_up.h"
#include "base/files.h"
#include "platform/held_file.h"
#include "platform/ini_file.h"
#include "shell/users.h"
#include "shell/version.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QStatusBar>
#include <QSysInfo>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using ::testing::ElementsAre;
using testing::ScreenDriver;
using testing::TestOffice;

class StartUp : public ::testing::Test {
protected:
    // Queue the script before calling this: cstart runs inside the driver, and the call comes back
    // after the program has ended. The machine is passed as it stands, so a test changes freeBytes
    // or formerFolder beforehand.
    void start()
    {
        driver.run([&] { cstart(driver.window(), office.folder(), machine); });
    }

    /// The screens and message boxes that waited for the person, in order.
    std::vector<QString> shown()
    {
        std::vector<QString> names;
        // The record lasts as long as the fixture: a second start adds its screens behind those of
        // the first.
        for (const auto& each : driver.outside().shown)
            names.push_back(each.name);
        return names;
    }

    void setWorkstation(const Assignments& assignments)
    {
        // No condition is given, so the update is not narrowed to one workstation's row.
        office.session().workstationDb().set(tables::cetupfil, {}, assignments);
    }

    /// The words that the active screen shows.
    QStringList labels()
    {
        QStringList words;
        // Hidden labels are children too. Without the visibility test, a caption that the screen
        // holds but does not show would count as shown.
        for (const QLabel* each : driver.active()->findChildren<QLabel*>()) {
            if (each->isVisible() && !each->text().isEmpty())
                words << each->text();
        }
        return words;
    }

    QString readout(const QString& caption) { return driver.find<QLineEdit>(caption)->text(); }

    TestOffice office;
    // Declared before machine, whose default debugMarker is built from this folder: members are
    // initialised in the order of their declaration.
    QTemporaryDir elsewhere;
    // 80 GB is far above the 250 MB that the disk check asks for, and the DEBUG folder does not
    // exist until a test makes it. By default a start therefore meets neither the disk warning nor
    // debugging mode.
    Machine machine{.freeBytes = 80'000'000'000, .debugMarker = elsewhere.filePath("DEBUG/DEBUG.TXT")};
    ScreenDriver driver;
};

TEST_F(StartUp, ReachesTheMainMenuAndQuitsInOrder)
{
    const QString folder = office.folder();
    // Scratch tables are told by a single letter after "temp", in either case: tempa, TEMPH and
    // tempb must go. tempi has a letter outside the range and tempab has two letters, so both must
    // stay.
    for (const char* name : {"tempa.dbf", "TEMPH.CDX", "tempb.fpt", "tempi.dbf", "tempab.dbf"})
        writeFile(fileIn(folder, name), "x");

    // These checks need the menu open, so they are queued between its appearance and the click
    // that ends the run.
    driver.on("cmain")
        .then([&] {
            EXPECT_EQ(driver.window().windowTitle(),
                      "Velkor Installment Contract System - Version " + programVersion());
            EXPECT_EQ(driver.active()->windowTitle(), "LARKMOOR COUNTY Installment Contract System");
            EXPECT_EQ(readout("Logged on as"), "MASTER");
            EXPECT_EQ(driver.find<QPushButton>("Version: " + programVersion())->isVisible(), true);
            EXPECT_FALSE(driver.window().statusBar()->isVisible());
        })
        .click("Quit to Windows");
    start();

    EXPECT_THAT(shown(), ElementsAre("cmain"));
    EXPECT_EQ(programVersion(), "1.0.0"); // the build's own, from the project
    EXPECT_EQ(ReadIni(office.session().folders.publicIni(), "[Updates]", "AdjustPayment"), "true");
    EXPECT_TRUE(office.db().hasColumn("contract", "adjpmt"));
    EXPECT_TRUE(office.db().hasTable("clist"));
    // The file with which the start probes the data folder for write access must be gone again.
    EXPECT_THAT(QDir(office.session().folders.data).entryList({"test*"}), ::testing::IsEmpty());
    const auto saved = office.session().workstationDb().first(tables::screen);
    ASSERT_TRUE(saved);
    EXPECT_GT(saved->width, 0);
    const QStringList left = QDir(folder).entryList(QDir::Files);
    EXPECT_FALSE(left.contains("tempa.dbf") || left.contains("TEMPH.CDX") || left.contains("tempb.fpt"));
    EXPECT_TRUE(left.contains("tempi.dbf") && left.contains("tempab.dbf"));
}

TEST_F(StartUp, WithLogInOnTheUserLogsInBeforeTheMenu)
{
    // The name is saved as "Adams", typed as "adams" and shown as "ADAMS", so letter case must not
    // matter in finding the user.
    saveUser(office.session(), {}, {.username = "Adams", .reports = true}, "Ledger 7");
    office.setCommon({{"switch20", "Y"}});
    driver.on("userlogin")
        .type("User Name", "adams")
        .type("Password", "Ledger 7")
        .click("Login")
        .on("cmain")
        .then([&] {
            EXPECT_EQ(readout("Logged on as"), "ADAMS");
            EXPECT_FALSE(labels().contains("Debugging Mode"));
            // find throws when the screen has no such widget, so the exception is the proof that
            // this user, saved with the reports right alone, is not offered the button.
            EXPECT_THROW((void)driver.find("Rapid Payment Entry"), std::exception);
        })
        .click("Quit to Windows");
    start();
    EXPECT_THAT(shown(), ElementsAre("userlogin", "cmain"));
}

TEST_F(StartUp, WarnsOfLittleDiskSpaceInWholeMegabytesAndGoesOn)
{
    // 120,400,000 bytes count as 120 MB of a million bytes, with the rest cut off, and 250 - 120
    // gives the 130 MB still needed.
    machine.freeBytes = 120'400'000;
    driver.on("diskwarn")
        .then([&] {
            EXPECT_THAT(labels(), ::testing::IsSupersetOf({"Available disk space is", "120 mb",
                                                           "Minimum free space required on this workstation is",
                                                           "250 mb.", "Additional disk space needed", "130 mb"}));
        })
        .click("Continue")
        .on("cmain")
        .click("Quit to Windows");
    start();
    EXPECT_THAT(shown(), ElementsAre("diskwarn", "cmain"));

    machine.freeBytes = 250'000'000; // exactly enough
    driver.on("cmain").click("Quit to Windows");
    start();
    EXPECT_THAT(shown(), ElementsAre("diskwarn", "cmain", "cmain"));
}

TEST_F(StartUp, WithoutAnOfficeOffersTheFolderEditorAndEnds)
{
    const QString empty = elsewhere.filePath("empty");
    // The folder has to exist: the case is a data folder that can be reached but holds no office.
    QDir().mkpath(empty);
    setWorkstation({{"data_dir", empty}});
    driver.on("vnonet")
        .click("Click Here to Modify  Directory Paths")
        .on("fix_path")
        .type("Local_dir", "D:\\VELKOR\\LOCAL")
        .click("Exit Screen");
    // Leaving the folder editor ends the run. No menu follows, although a folder was changed.
    start();
    EXPECT_THAT(shown(), ElementsAre("vnonet", "fix_path"));
    EXPECT_EQ(office.session().workstation().local_dir, "D:\\VELKOR\\LOCAL");

    // Local_dir was the one path changed, so data_dir still names the empty folder and the next
    // start meets the same screen.
    driver.on("vnonet").click("Quit to Windows");
    start();
    EXPECT_THAT(shown(), ElementsAre("vnonet", "fix_path", "vnonet"));
}

TEST_F(StartUp, EndsWhenTheDataFolderCannotBeWritten)
{
    // On Linux, /proc takes no new folders, not even from root, so the probe fails whoever runs
    // the test.
    setWorkstation({{"data_dir", "/proc/velkor"}});
    driver.answer("OK", "does not have write access to the data folder.  Please contract your IT department to get "
                        "write access to /proc/velkor in order to use this program.");
    start();
    ASSERT_EQ(driver.outside().shown.size(), 1U);
    EXPECT_EQ(driver.outside().shown[0].title, "Write Access Denied");
}

// A folder with the probe's name makes opening test.txt for writing fail, as a probe held by
// another workstation would. The start has to tell this from a data folder that refuses writing,
// and go on to the menu.
TEST_F(StartUp, AnotherWorkstationsWriteProbeDoesNotStopTheStart)
{
    // Another workstation starting at the same moment holds its probe open, where no other may open it.
    ASSERT_TRUE(QDir(office.session().folders.data).mkdir("test.txt"));
    driver.on("cmain").click("Quit to Windows");
    start();
    EXPECT_THAT(shown(), ElementsAre("cmain"));
}

TEST_F(StartUp, ASecondCopyInTheSameStartFolderEnds)
{
    // The test plays the first copy by taking the lock at the path where the program looks for it.
    QLockFile first(fileIn(office.folder(), "clocal/running.lock"));
    ASSERT_TRUE(first.tryLock());
    driver.answer("Exit to Windows", "A copy of the program is already running.");
    start();
    EXPECT_THAT(shown(), ElementsAre("message"));

    // Nothing else changes between the two starts, so the menu now shows that the lock alone
    // stopped the first.
    first.unlock();
    driver.on("cmain").click("Quit to Windows");
    start();
}

TEST_F(StartUp, ACopyThatHoldsTheLockEndsTheNextAndOneThatEndedLeavesNoneBehind)
{
    const QString lock = fileIn(office.folder(), "clocal/running.lock");
    {
        // The inner block ends the holder's life, and its lock with it, before the file is
        // overwritten below.
        const auto first = HeldFile::take(lock, "another copy");
        ASSERT_TRUE(first);
        driver.answer("Exit to Windows", "A copy of the program is already running.");
        start();
        EXPECT_THAT(shown(), ElementsAre("message"));
    }
    // What a copy that crashed left in the file stops nothing.
    writeFile(lock, "4194303\ncontract\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    driver.on("cmain")
        .then([&] {
            // While the menu is open, a QLockFile on the same path must fail too. A stale time of
            // 0 means that a lock never expires by age, so the age of the file cannot let this one
            // through.
            QLockFile earlierVersion(lock);
            earlierVersion.setStaleLockTime(0);
            EXPECT_FALSE(earlierVersion.tryLock()) << "a copy of an earlier version sees this one running";
        })
        .click("Quit to Windows");
    start();
    EXPECT_THAT(shown(), ElementsAre("message", "cmain"));
    const auto next = HeldFile::take(lock, "next");
    EXPECT_TRUE(next) << "the copy that ended let go of the lock";
    EXPECT_EQ(HeldFile::holderOf(lock), "next") << "a shorter name leaves nothing of the longer one before it";
}

TEST_F(StartUp, AFolderThatIsNoStartFolderSaysSoAndEnds)
{
    driver.answer("OK");
    // cstart is called directly because start() passes the office's folder, and this case needs a
    // folder without an installation.
    driver.run([&] { cstart(driver.window(), elsewhere.path(), machine); });
    ASSERT_EQ(driver.outside().shown.size(), 1U);
    EXPECT_EQ(driver.outside().shown[0].title, "Not Installed");
    EXPECT_THAT(driver.outside().shown[0].text.toStdString(), ::testing::HasSubstr("contract-setup install"));
    // The refusal has to come before anything is created, even the local folder in which the lock
    // would lie.
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("clocal")));
}

TEST_F(StartUp, APublicAccessWorkstationShowsItsNoticeAndEnds)
{
    setWorkstation({{"ws_type", "PubAccess"}});
    // Log-in is switched on as well, and the single box shown proves that the notice comes without
    // a log-in before it.
    office.setCommon({{"switch20", "Y"}});
    driver.answer("OK", "This system does not have a public access module at this time");
    start();
    ASSERT_EQ(driver.outside().shown.size(), 1U);
    EXPECT_EQ(driver.outside().shown[0].title, "Velkor");
}

TEST_F(StartUp, SaysOnceThatTheDataNeedsItsUpdate)
{
    office.db().drop("payhist"); // lacks both probed columns
    driver.on("mustup").click("Continue").on("cmain").click("Quit to Windows");
    start();
    EXPECT_THAT(shown(), ElementsAre("mustup", "cmain"));
}

TEST_F(StartUp, MarksTheContractUpgradeDoneOnlyWhenItSucceeded)
{
    office.db().drop("contract");
    // The failed upgrade does not end the program: once the error is dismissed, the menu still
    // opens. The setting must not become "true", or the next start would take the upgrade as done.
    driver.on("contractError").key(Qt::Key_Escape).on("cmain").click("Quit to Windows");
    start();
    const QString ini = office.session().folders.publicIni();
    EXPECT_EQ(ReadIni(ini, "[Updates]", "AdjustPayment"), "-1");

    office.db().ensure(tables::contract);
    WriteIni(ini, "Updates", "AdjustPayment", "True"); // not "true": tried again
    driver.on("cmain").click("Quit to Windows");
    start();
    EXPECT_EQ(ReadIni(ini, "[Updates]", "AdjustPayment"), "true");
    EXPECT_TRUE(office.db().hasColumn("contract", "adjpmt"));
}

TEST_F(StartUp, RemovesAStaleBatchListButNeverFromTheDataFolder)
{
    const QString data = office.session().folders.data;
    // The same two files are put into an unrelated folder and then into the data folder, and each
    // folder in turn is named as the former one. Just the first pair may disappear.
    for (const QString& folder : {elsewhere.path(), data}) {
        writeFile(fileIn(folder, "batches.dbf"), "x");
        writeFile(fileIn(folder, "batches.cdx"), "x");
        machine.formerFolder = folder;
        driver.on("cmain").click("Quit to Windows");
        start();
    }
    EXPECT_FALSE(QFile::exists(fileIn(elsewhere.path(), "batches.dbf")));
    EXPECT_FALSE(QFile::exists(fileIn(elsewhere.path(), "batches.cdx")));
    EXPECT_TRUE(QFile::exists(fileIn(data, "batches.dbf")));
    EXPECT_TRUE(QFile::exists(fileIn(data, "batches.cdx")));
}

TEST_F(StartUp, TheDebugMarkerSkipsTheLogInAndKeepsTheScratchTables)
{
    // writeFile does not create folders, so the marker's folder has to be there first.
    QDir().mkpath(QFileInfo(machine.debugMarker).path());
    writeFile(machine.debugMarker, "");
    // Log-in is on, yet the script goes straight to the menu, where nobody is named as logged on.
    office.setCommon({{"switch20", "Y"}});
    writeFile(fileIn(office.folder(), "tempc.dbf"), "x");
    driver.on("cmain")
        .then([&] {
            EXPECT_EQ(readout("Logged on as"), "");
            EXPECT_TRUE(labels().contains("Debugging Mode"));
            EXPECT_TRUE(driver.window().statusBar()->isVisible());
        })
        .click("Quit to Windows");
    start();
    EXPECT_TRUE(QFile::exists(fileIn(office.folder(), "tempc.dbf")));
}

TEST_F(StartUp, ClearsTheBatchOfAWorkstationWhoseBatchTableIsGone)
{
    // The workstation names a batch that has no table behind it. The start must blank the name and
    // still reach the menu.
    setWorkstation({{"mybatch", "FRIDAY"}});
    driver.on("cmain").click("Quit to Windows");
    start();
    EXPECT_EQ(office.session().workstation().mybatch, "");
}

} // namespace
} // namespace velkor
