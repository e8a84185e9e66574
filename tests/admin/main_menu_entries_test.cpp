/*
 * Plays one scripted walk against cmain: from the main menu into the backup screen and each of the
 * two update screens, and back to the menu after each.
 */
#include "app/main_menu.h"
#include "shell/version.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

TEST(MainMenuEntries, TheBackupAndBothUpdateScreensOpenFromTheMainMenu)
{
    TestOffice office;
    ScreenDriver driver;
    // The script names the screen expected after each click, so a way back that led elsewhere
    // would show. The contractupdate screen is left after its two server messages are answered.
    driver.on("cmain")
        .click("Back Up Data")
        .on("backup")
        .click("Return to main screen")
        .on("cmain")
        .click("Update Program")
        .on("contractupdate")
        .answer("OK", "Error on connected to the update server.")
        .answer("OK", "Unable to connect to update server or there are no updates avaliable")
        .on("contractupdate")
        .click("Return to Previous Screen")
        .on("cmain")
        .click("Version: " + programVersion())
        .on("ftpdload")
        .click("Back to main screen")
        .on("cmain")
        .click("Quit to Windows");
    // The script must be complete before this call, since cmain runs inside it.
    driver.run([&] { cmain({office.session(), driver.window()}); });
}

} // namespace
} // namespace velkor::testing
