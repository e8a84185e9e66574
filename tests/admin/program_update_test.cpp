/*
 * Tests the program update from the text of an FTP listing to a started installer. The
 * UpdateListing tests call the parsing and the choice of the newest installer directly. The
 * ProgramUpdate tests run the screens against a loopback server: each puts files under contract/,
 * queues a script on the driver and then opens the screen with the version said to be running. As
 * the check ends some time after the screen appears, scripts wait for the file name to change
 * before they go on. An installer proves that it ran by writing a mark file.
 */
#include "admin/program_update.h"
#include "admin/screens/program_update_screen.h"
#include "admin/update_settings.h"
#include "base/files.h"
#include "platform/ftp_test_server.h"
#include "platform/signing.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

TEST(UpdateListing, ALongListingLineGivesNameDateAndSize)
{
    // The columns are separated by runs of blanks of varying length, as servers pad them, so the
    // fields cannot be taken by splitting at single blanks.
    const auto row =
        parseListingLine("-rw-r--r--   1 maker    maker     1572864 Mar  4 10:15 contractupdate2.1.15.exe");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, "contractupdate2.1.15.exe");
    EXPECT_EQ(row->date, "Mar 04  10:15"); // the day of one digit gets its "0"
    // A megabyte is 1024 * 1024 bytes here: 1572864 / 1048576 = 1.5. The number is padded on the
    // left to six characters, so that sizes line up under each other.
    EXPECT_EQ(row->size, "  1.50 MB");

    // Listings give the year in place of the time for older files, and it is kept as it stands. An
    // extension in capitals is accepted too.
    const auto old = parseListingLine("-rw-r--r--   1 maker maker 52428800 Dec 31  2025 CONTRACTUPDATE1.9.0.EXE");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->date, "Dec 31  2025");
    EXPECT_EQ(old->size, " 50.00 MB");

    // Lines that are not installers give no row: another extension, a folder and an empty line.
    EXPECT_FALSE(parseListingLine("-rw-r--r--   1 maker maker 1234 Mar  4 10:15 readme.txt"));
    EXPECT_FALSE(parseListingLine("drwxr-xr-x   2 maker maker 4096 Mar  4 10:15 old"));
    EXPECT_FALSE(parseListingLine(""));

    // Only the last 80 characters are read: fields that lie before them stay empty.
    const QString longName = "contractupdate2.1.15" + QString(70, 'x') + ".exe";
    // The name has 20 + 70 + 4 = 94 characters, so the last 80 lie wholly inside it. The line
    // still ends in .exe and gives a row, but with no name, a date holding just the padded day and
    // a size of zero.
    const auto cut = parseListingLine("-rw-r--r-- 1 maker maker 1234 Mar 4 10:15 " + longName);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->name, "");
    EXPECT_EQ(cut->date, " 00  ");
    EXPECT_EQ(cut->size, "  0.00 MB");
}

TEST(UpdateListing, TheNewestInstallerIsChosenByItsNumbers)
{
    // Gives all rows the same date and size, so that nothing but the name can decide.
    const auto newestOf = [](const QStringList& names) {
        std::vector<ListingRow> rows;
        for (const QString& name : names)
            rows.push_back({name, "Mar 04  10:15", "  1.00 MB"});
        return newestInstaller(rows);
    };
    // The parts are compared as numbers: 15 is above 9, though as text "15" sorts before "9".
    EXPECT_EQ(newestOf({"contractupdate2.1.9.exe", "contractupdate2.1.15.exe"}).version, "2.1.15");
    EXPECT_EQ(newestOf({"contractupdate10.0.0.exe", "contractupdate9.9.9.exe"}).version, "10.0.0");
    // The parts count from the left: 10 against 9 in the second place decides, and the 99 in the
    // third place no longer matters.
    EXPECT_EQ(newestOf({"contractupdate1.2.0.exe", "contractupdate1.10.0.exe", "contractupdate1.9.99.exe"}).version,
              "1.10.0");
    // The two versions are equal, and the row listed first is kept.
    EXPECT_EQ(newestOf({"ContractUpdate2.1.0.EXE", "contractupdate2.1.0.exe"}).name, "ContractUpdate2.1.0.EXE");
    // Names without a version are still eligible. The first of them is taken with an empty
    // version, but a numbered installer beats it even at 0.0.1 and from a later place in the list.
    const UpdateEntry other = newestOf({"setup.exe", "tool.exe"});
    EXPECT_EQ(other.name, "setup.exe");
    EXPECT_EQ(other.version, "");
    EXPECT_EQ(newestOf({"setup.exe", "contractupdate0.0.1.exe"}).name, "contractupdate0.0.1.exe");

    // A listing without an installer gives one placeholder row and not an empty list, so the
    // choice of the newest still has a row to return. Folder lines, the total line and unreadable
    // bytes are all passed over.
    const std::vector<ListingRow> none =
        listingRows("total 0\r\ndrwxr-xr-x 2 a a 4096 Mar 4 10:15 old\n\x01\x02garbage");
    ASSERT_EQ(none.size(), 1U);
    EXPECT_EQ(none[0].name, "No Files Found");
}

/// An office whose update server is a real one on loopback, with installers signed by the maker's test key.
class ProgramUpdate : public ::testing::Test {
protected:
    // The settings must be stored before a screen opens, as the check starts without a click. The
    // maker's public key goes into the program folder and not into the database.
    ProgramUpdate()
    {
        storeSetting(session, setting::updateServer, server.address());
        storeSetting(session, setting::updateUser, server.account().user);
        storeSetting(session, setting::updatePass, server.account().password);
        maker.trustIn(session.programFiles);
    }

    /// An installer that leaves a mark beside itself when it runs.
    void offer(const QString& name, bool signed_ = true, FtpTestServer* on = nullptr)
    {
        // The signature is made over exactly these bytes and stored under the installer's name
        // with .sig added. A null server means the fixture's own. Without signed_ nothing is put
        // for the signature, and one from an earlier call stays on the server.
        const QByteArray installer = "#!/bin/sh\necho ran > \"$0.ran\"\n";
        (on ? on : &server)->put("contract/" + name, installer);
        if (signed_)
            (on ? on : &server)->put("contract/" + name + ".sig", maker.sign(installer));
    }

    // The default 2.1.9 is older than the 2.1.15 that most tests offer, so an update is due unless
    // a test says otherwise.
    void open(const QString& running = "2.1.9")
    {
        driver.run([&] { ProgramUpdateScreen({session, driver.window()}, running).run(); });
    }

    [[nodiscard]] QString shown(const QString& control) { return driver.find<QLineEdit>(control)->text(); }
    [[nodiscard]] bool enabled(const QString& control) { return driver.find(control)->isEnabled(); }

    /// Whether the installer left its mark within that many seconds.
    [[nodiscard]] static bool ran(const QString& installer, int seconds = 5)
    {
        // The installer is a process of its own and may still be at work when the screen has
        // closed, so its mark is polled for every 50 ms. The check after the loop counts a mark
        // made during the last sleep.
        for (int waited = 0; waited < seconds * 20 && !QFile::exists(installer + ".ran"); ++waited)
            QThread::msleep(50);
        return QFile::exists(installer + ".ran");
    }

    TestOffice office;
    Session& session = office.session();
    FtpTestServer server;
    Signer maker;
    QTemporaryDir downloads;
    // Built from downloads, so it must be declared after it. The folder does not exist yet:
    // QTemporaryDir makes just its own, and the download has to create this one.
    QString destination = downloads.filePath("updates");
    ScreenDriver driver;
};

TEST_F(ProgramUpdate, FindsTheNewestDownloadsChecksAndStartsItAndTheProgramEnds)
{
    // The older installer and the text file are there to be passed over.
    offer("contractupdate2.1.9.exe");
    offer("contractupdate2.1.15.exe");
    server.put("contract/readme.txt", "notes");
    driver.on("contractupdate")
        .then([&] {
            // "File Name" is what the field holds until the check is done. The scripts use its
            // disappearance as the sign that the listing has arrived.
            EXPECT_EQ(shown("updateFile"), "File Name");
            EXPECT_FALSE(enabled("Download & Install Latest Version"));
            EXPECT_TRUE(enabled("Return to Previous Screen"));
        })
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .then([&] {
            EXPECT_EQ(shown("updateFile"), "contractupdate2.1.15.exe");
            EXPECT_EQ(shown("updateVersion"), "2.1.15");
            EXPECT_EQ(shown("currentVersion"), "2.1.9");
            // The installer is a script of a few dozen bytes, which rounds to 0.00 MB.
            EXPECT_TRUE(driver.describe().contains("0.00 MB"));
            EXPECT_TRUE(enabled("Download & Install Latest Version"));
            EXPECT_FALSE(driver.describe().contains("You have the latest version of the program."));
        })
        .type("destination", QDir::toNativeSeparators(destination))
        .click("Download & Install Latest Version");
    // No way back is queued after the download click: with the installer started, the screen
    // closes by itself.
    open();
    EXPECT_TRUE(ran(destination + "/contractupdate2.1.15.exe"));
}

TEST_F(ProgramUpdate, TheSameVersionIsUpToDateAndAnOlderOneIsOffered)
{
    offer("contractupdate2.1.15.exe");
    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .then([&] {
            EXPECT_TRUE(driver.describe().contains("You have the latest version of the program."));
            // With the running version equal to the newest there is nothing to install, yet the
            // destination controls stay usable.
            EXPECT_FALSE(enabled("Download & Install Latest Version"));
            EXPECT_TRUE(enabled("destination"));
            EXPECT_TRUE(enabled("..."));
        })
        .click("Return to Previous Screen");
    open("2.1.15");

    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .then([&] { EXPECT_TRUE(enabled("Download & Install Latest Version")); })
        .click("Return to Previous Screen");
    // A running version above the one on the server still gets the download, so it is equality
    // that makes a program up to date, not being newer.
    open("3.0.0");
}

TEST_F(ProgramUpdate, AnAlteredOrUnsignedInstallerOrAMissingKeyStartsNothing)
{
    offer("contractupdate2.1.15.exe");
    // Replaces the installer after offer() signed it, so the signature on the server belongs to
    // the earlier bytes.
    server.put("contract/contractupdate2.1.15.exe", "#!/bin/sh\necho ran > \"$0.ran\"\necho evil\n");
    // Plays one full attempt that must end in the given message and back on the same screen. The
    // waiting text is still shown then, as the refusal comes after the download. The second spent
    // in ran() gives a wrongly started installer time to leave its mark.
    const auto refused = [&](const QString& why) {
        driver.on("contractupdate")
            .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
            .type("destination", destination)
            .click("Download & Install Latest Version")
            .answer("OK", why)
            .on("contractupdate")
            .then([&] { EXPECT_TRUE(driver.describe().contains("Please wait while I download the new program.")); })
            .click("Return to Previous Screen");
        open();
        EXPECT_FALSE(ran(destination + "/contractupdate2.1.15.exe", 1));
    };
    refused("does not carry the maker's signature, or it was changed after signing");

    // Must go before the next offer(), which puts no signature and would leave the old one. That
    // one fits the original bytes now put back, so the installer would pass.
    QFile::remove(server.root() + "/contract/contractupdate2.1.15.exe.sig");
    offer("contractupdate2.1.15.exe", false);
    refused("does not carry the maker's signature");

    // Whoever can write the shared data folder cannot make a stranger's installer trusted: a key stored beside the
    // update server's address is no key at all.
    const Signer stranger;
    // This installer carries a correct signature, but from another key. It must be refused
    // although that key is stored among the settings.
    const QByteArray strangers = "#!/bin/sh\necho ran > \"$0.ran\"\necho stranger\n";
    server.put("contract/contractupdate2.1.15.exe", strangers);
    server.put("contract/contractupdate2.1.15.exe.sig", stranger.sign(strangers));
    office.db().insert(tables::settings, {.name = "maker_public_key", .value = stranger.publicKey()});
    refused("does not carry the maker's signature");

    // Comes last because no installer can be checked without the key file. The message differs, so
    // that a missing key is not mistaken for a bad signature.
    ASSERT_TRUE(QFile::remove(session.programFiles + "/maker_keys.txt"));
    refused("without the maker's public key it cannot be checked");
}

TEST_F(ProgramUpdate, TheHiddenInstallUpdateChecksAndStartsAnInstallerAlreadyInTheDestination)
{
    offer("contractupdate2.1.15.exe");
    const QString installer = destination + "/contractupdate2.1.15.exe";
    // Clicks a button the user cannot see, found by its object name. The click is queued and runs
    // once this step has returned to the event loop; a direct click would open its message while
    // the step was still running, before the script could answer it.
    const auto install = [&] {
        auto* hidden = driver.window().findChild<QPushButton*>("installUpdate");
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible());
        QMetaObject::invokeMethod(hidden, &QPushButton::click, Qt::QueuedConnection);
    };
    // The server does offer the installer, but this path does not fetch it: the message names the
    // full local path and the file is still absent afterwards.
    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .type("destination", destination)
        .then(install)
        .answer("OK", "Can not find the update file (" + QDir::toNativeSeparators(installer)
                          + ") Please download the update.")
        .on("contractupdate")
        .then([&] { EXPECT_FALSE(QFile::exists(installer)); })
        .click("Return to Previous Screen");
    open();

    // Brought by hand, unsigned: refused. Signed: started, and nothing is fetched from the server.
    QDir().mkpath(destination);
    // Writes another word than the installer on the server, so that the mark tells which of the
    // two ran.
    const QByteArray brought = "#!/bin/sh\necho brought > \"$0.ran\"\n";
    writeFile(installer, brought);
    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .type("destination", destination)
        .then(install)
        .answer("OK", "does not carry the maker's signature")
        .on("contractupdate")
        .click("Return to Previous Screen");
    open();
    EXPECT_FALSE(ran(installer, 1));

    // The installer is still there from the refused attempt, and the signature beside it is all
    // that changes.
    writeFile(installer + ".sig", maker.sign(brought));
    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .type("destination", destination)
        .then(install);
    open();
    ASSERT_TRUE(ran(installer));
    EXPECT_EQ(readFile(installer + ".ran").trimmed(), "brought");
}

TEST_F(ProgramUpdate, TheTestScreenTellsTheNewestInstallerOrThatThereIsNoneAndCloses)
{
    offer("contractupdate2.1.15.exe");
    // The screen tells its findings in four messages, in this order: name, version, date and size.
    // The script has no click, as the screen closes after the last answer.
    driver.on("cupdate")
        .answer("OK", "contractupdate2.1.15.exe")
        .answer("OK", "2.1.15")
        .answer("OK", ":") // the date, with the time of day
        .answer("OK", "0.00 MB");
    driver.run([&] { cupdate({session, driver.window()}); });

    storeSetting(session, setting::updatePass, "wrong");
    driver.on("cupdate")
        .answer("OK", "Error on connected to the update server. Please try again later.")
        .answer("OK", "Unable to connect to update server or there is no updates avaliable");
    driver.run([&] { cupdate({session, driver.window()}); });
}

TEST_F(ProgramUpdate, ARefusedLogOnIsToldAndOnlyTheWayBackStaysEnabled)
{
    // A good installer is on offer, so the refused log-on alone keeps it from being found.
    offer("contractupdate2.1.15.exe");
    storeSetting(session, setting::updatePass, "wrong");
    driver.on("contractupdate")
        .answer("OK", "Error on connected to the update server. Please try again later.")
        .answer("OK", "Unable to connect to update server or there are no updates avaliable")
        .on("contractupdate")
        .then([&] {
            // The field keeps its first text because no listing arrived, so waiting for it to
            // change would not end here.
            EXPECT_EQ(shown("updateFile"), "File Name");
            EXPECT_FALSE(enabled("Download & Install Latest Version"));
            EXPECT_FALSE(enabled("destination"));
        })
        .click("Return to Previous Screen");
    open();

    // An empty address gets its own first message, while the second is the same as for a refused
    // log-on.
    storeSetting(session, setting::updateServer, "");
    driver.on("contractupdate")
        .answer("OK", "The update server is not set up")
        .answer("OK", "Unable to connect to update server")
        .on("contractupdate")
        .click("Return to Previous Screen");
    open();
}

TEST_F(ProgramUpdate, ABrokenDownloadLeavesNoFileAndIsToldAsAFailure)
{
    // The server breaks off after 50,000 bytes. The listing is short enough to come through, but
    // the installer of 1,000,000 bytes is not.
    FtpTestServer dropping({.dropAfter = 50'000});
    storeSetting(session, setting::updateServer, dropping.address());
    dropping.put("contract/contractupdate2.1.15.exe", patterned(1'000'000));
    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .type("destination", destination)
        .click("Download & Install Latest Version")
        .answer("OK", "Error -")
        .answer("OK",
                "File: contractupdate2.1.15.exe did not download correctly. Please check your internet connection.")
        .on("contractupdate")
        .click("Return to Previous Screen");
    open();
    // Neither a part of the installer nor a temporary file may stay behind, since the hidden
    // install would find a file left under the installer's name.
    EXPECT_TRUE(QDir(destination).isEmpty()) << QDir(destination).entryList().join(' ').toStdString();
}

TEST_F(ProgramUpdate, AListingWithoutInstallersOffersNoFilesFoundWhichCannotBeDownloaded)
{
    server.put("contract/readme.txt", "notes");
    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .then([&] {
            EXPECT_EQ(shown("updateFile"), "No Files Found");
            EXPECT_EQ(shown("updateVersion"), "");
            // The placeholder has an empty version, which differs from the running 2.1.9, so the
            // button is enabled. The server has no file of that name, and the download ends in the
            // usual failure messages.
            EXPECT_TRUE(enabled("Download & Install Latest Version"));
        })
        .type("destination", destination)
        .click("Download & Install Latest Version")
        .answer("OK", "Error -")
        .answer("OK", "File: No Files Found did not download correctly.")
        .on("contractupdate")
        .click("Return to Previous Screen");
    open();

    // The empty answer is a folder dialog closed without a choice. With no destination the
    // download click brings up the waiting text but no message, and the way back still works.
    driver.outside().willChooseFolder("");
    driver.on("contractupdate")
        .waitUntil([&] { return shown("updateFile") != "File Name"; }, "the check")
        .click("...")
        .then([&] { EXPECT_EQ(shown("destination"), ""); })
        .click("Download & Install Latest Version")
        .then([&] { EXPECT_TRUE(driver.describe().contains("Please wait while I download the new program.")); })
        .click("Return to Previous Screen");
    open();
}

} // namespace
} // namespace velkor::testing
