/*
 * Drives the ftpdload screen against an FTP server on loopback, from the download in step one to
 * the start of the installer in step two. The fixture stores the server's address and account as
 * settings, puts a signed shell script there as the installer and keeps one OlderUpdate that is
 * handed to each opening of the screen. A test first queues the screens, clicks and answers on the
 * driver, then calls open, which plays them. Whether the installer ran is read from a mark file
 * that it writes beside itself.
 */
#include "admin/screens/older_update_screen.h"
#include "admin/update_settings.h"
#include "base/files.h"
#include "platform/ftp_test_server.h"
#include "platform/signing.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Sets up an office, a server, a signing key and a download folder of its own for each test, so no
// file or setting passes from one test to the next.
class OlderUpdateScreen_ : public ::testing::Test {
protected:
    // Leaves everything in place for a good update. A test that wants a failure spoils one thing
    // afterwards, such as the password or the signature file.
    OlderUpdateScreen_()
    {
        storeSetting(session, setting::ftpserver, server.address());
        storeSetting(session, setting::ftpuser, server.account().user);
        storeSetting(session, setting::ftppass, server.account().password);
        maker.trustIn(session.programFiles);
        // The folder is held with its closing slash, which is also how the destination button
        // shows it.
        update.localdir = downloads.path() + '/';
        server.put("home/contractexe.exe", installer);
        server.put("home/contractexe.exe.sig", maker.sign(installer));
    }

    void open()
    {
        // The same update object goes into each run, so a folder chosen in one opening is still
        // there in the next.
        driver.run([&] { OlderUpdateScreen({session, driver.window()}, update).run(); });
    }

    // Waits for the mark in steps of 50 ms, 20 to the second: ran(5) sleeps at most 100 times and
    // returns as soon as the mark is there. A test that expects no mark waits the full time.
    [[nodiscard]] bool ran(int seconds) const
    {
        for (int waited = 0; waited < seconds * 20 && !QFile::exists(update.update_file() + ".ran"); ++waited)
            QThread::msleep(50);
        return QFile::exists(update.update_file() + ".ran");
    }

    TestOffice office;
    // Refers into office, so it must be declared after it: members are initialised in the order of
    // declaration.
    Session& session = office.session();
    FtpTestServer server;
    Signer maker;
    // In the shell $0 is the path the script was started by, so the mark lands at that path with
    // .ran added, where ran() looks for it.
    QByteArray installer = "#!/bin/sh\necho ran > \"$0.ran\"\n";
    QTemporaryDir downloads;
    OlderUpdate update;
    ScreenDriver driver;
};

TEST_F(OlderUpdateScreen_, StepOneDownloadsOverAnEarlierFileAndStepTwoStartsTheCheckedInstaller)
{
    // Gives the download something to replace. The comparison with installer further down would
    // fail if the old bytes stayed.
    writeFile(update.update_file(), "an earlier download");
    driver.on("ftpdload")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("dfilename")->text(), "contractexe.exe"); })
        .click("Download Update")
        .answer("OK", "The Velkor Program Update was downloaded successfully")
        .on("ftpdload")
        .click("Close the contract program and launch the installer");
    // The script ends on the launch click with no way back queued, because starting the installer
    // also ends the screen.
    open();
    EXPECT_EQ(readFile(update.update_file()), installer);
    EXPECT_TRUE(ran(5));
    const std::string log = readFile(session.folders.local + "/ftpdload.LOG").toStdString();
    EXPECT_THAT(log, HasSubstr("RETR contractexe.exe"));
    // The log records the FTP commands, so the log-on must be kept out of it as far as the
    // password goes.
    EXPECT_THAT(log, Not(HasSubstr(server.account().password.toStdString())));
}

TEST_F(OlderUpdateScreen_, TheProgramFolderIsRefusedAndAChosenFolderStaysForTheRun)
{
    // The three folder answers are used up in order, one for each click on destination: the
    // program folder is refused, the empty answer leaves the folder as it was, and the third is
    // taken.
    driver.outside().willChooseFolder(session.folders.program);
    driver.outside().willChooseFolder("");
    const QString chosen = downloads.filePath("elsewhere");
    QDir().mkpath(chosen);
    driver.outside().willChooseFolder(chosen);
    driver.on("ftpdload")
        .click("destination")
        .answer("OK", "You may not download to the program directory")
        .on("ftpdload")
        .click("destination")
        .then([&] { EXPECT_EQ(driver.find<QPushButton>("destination")->text(), downloads.path() + '/'); })
        .click("destination")
        .click("Back to main screen");
    open();
    EXPECT_EQ(update.update_file(), chosen + "/contractexe.exe");
    driver.on("ftpdload")
        .then([&] { EXPECT_EQ(driver.find<QPushButton>("destination")->text(), chosen + '/'); })
        .click("Back to main screen");
    // This second opening shows that the choice lives in update and not in the screen.
    open();
}

TEST_F(OlderUpdateScreen_, ARefusedOrUnreachableServerIsToldAndStepTwoFindsNothing)
{
    // Overwrites the good password of the fixture before the screen opens. The failed download
    // leaves no file, so step two has nothing to start and sends the user back to step one.
    storeSetting(session, setting::ftppass, "wrong");
    driver.on("ftpdload")
        .click("Download Update")
        .answer("OK", "Error -67")
        .answer("OK", "UPDATE HAS NOT BEEN DOWNLOADED! Please confirm that you are connected to the internet.  Also "
                      "check your user name and password.")
        .on("ftpdload")
        .click("Close the contract program and launch the installer")
        .answer("OK", "I cannot find the update file, please do step 1 first")
        .on("ftpdload")
        .click("Back to main screen");
    open();

    // Now nothing should answer at the address. The code in the message differs from that of the
    // refused log-on, -7 against -67, and so does the text around it.
    storeSetting(session, setting::ftpserver, QString("127.0.0.1:%1").arg(FtpTestServer::freePort()));
    driver.on("ftpdload")
        .click("Download Update")
        .answer("OK", "Please confirm that you are connected to the internet.\n\nError -7 ")
        .answer("OK", "UPDATE HAS NOT BEEN DOWNLOADED!")
        .on("ftpdload")
        .click("Back to main screen");
    open();
}

TEST_F(OlderUpdateScreen_, AnUnsignedInstallerIsNotStarted)
{
    // The installer itself stays on the server, so the download succeeds without its signature and
    // the refusal comes in step two.
    QFile::remove(server.root() + "/home/contractexe.exe.sig");
    driver.on("ftpdload")
        .click("Download Update")
        .answer("OK", "downloaded successfully")
        .on("ftpdload")
        .click("Close the contract program and launch the installer")
        .answer("OK", "does not carry the maker's signature")
        .on("ftpdload")
        .click("Back to main screen");
    open();
    EXPECT_FALSE(ran(1));
}

TEST_F(OlderUpdateScreen_, TheAlternateOptionLinksToTheInstallerOnTheManualUpdateSite)
{
    // The site is missing at the first click and is stored while the screen is open. The second
    // click finds it, so the setting has to be read at each click and not once at opening.
    driver.on("ftpdload")
        .click("Alternate Program Update Option")
        .answer("OK", "The address of the manual update site is not set up")
        .on("ftpdload")
        .then([&] { storeSetting(session, setting::manualUpdateSite, "https://updates.maker.example/"); })
        .click("Alternate Program Update Option")
        .on("caltstp2")
        .then([&] {
            // The button shows the address of the page, while the address opened by the click is
            // that of the installer in the same folder.
            EXPECT_EQ(driver.find<QPushButton>("link")->text(), "https://updates.maker.example/home/updates.html");
        })
        .click("link")
        .click("Close")
        .on("ftpdload")
        .click("Back to main screen");
    open();
    EXPECT_THAT(driver.outside().opened, ElementsAre("https://updates.maker.example/home/contractexe.exe"));
}

} // namespace
} // namespace velkor::testing
