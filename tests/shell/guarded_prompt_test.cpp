/*
 * Works the password prompt that passGuard() puts before a guarded action, and checks both its
 * answer and the notice left on the window. The steps are queued first, and ask() then runs the
 * prompt and hands back whether the action may go on.
 */
#include "shell/screens/guarded_prompt.h"
#include "shell/settings.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace velkor {
namespace {

using testing::ScreenDriver;
using testing::TestOffice;

class GuardedPrompt : public ::testing::Test {
protected:
    GuardedPrompt() { storeSetting(office.session(), setting::servicePassword, "SERVICE"); }

    // The result is carried out of the run through a local variable, which stays false if
    // passGuard() does not return.
    bool ask(GuardedAction action)
    {
        bool passed = false;
        driver.run([&] { passed = passGuard({office.session(), driver.window()}, action); });
        return passed;
    }

    // Gives an empty text both when there is no notice and when it is hidden, so comparing with ""
    // means that nothing is shown.
    QString notice()
    {
        const auto* shown = driver.window().findChild<QLabel*>("notice");
        return shown && shown->isVisible() ? shown->text() : QString();
    }

    TestOffice office;
    ScreenDriver driver;
};

// Return and Tab both leave the box, and leaving it is what answers. The accepted entry comes
// first, because the refusal after it leaves a notice on the window.
TEST_F(GuardedPrompt, LeavingTheMaskedBoxAnswersAndARefusalSaysBadPassword)
{
    driver.on("pword")
        .then([&] {
            EXPECT_EQ(driver.active()->windowTitle(), "Screen Name - pword");
            EXPECT_EQ(driver.find<QLineEdit>("Password")->echoMode(), QLineEdit::Password);
        })
        .type("Password", "SERVICE")
        .key(Qt::Key_Return);
    EXPECT_TRUE(ask(GuardedAction::FixDueDate));
    EXPECT_EQ(notice(), "");

    driver.on("pword").type("Password", "service").key(Qt::Key_Tab);
    EXPECT_FALSE(ask(GuardedAction::FixDueDate));
    EXPECT_EQ(notice(), " \n     YOU HAVE ENTERED A   \n\n   *** BAD PASSWORD ***   \n ");
}

// Leaving the box empty is a refusal as well. The wording depends on the action: DeleteContract
// gets this short line, FixDueDate the larger notice.
TEST_F(GuardedPrompt, TheAdministrativeMenuHasItsShorterNotice)
{
    driver.on("pword").key(Qt::Key_Return); // nothing typed
    EXPECT_FALSE(ask(GuardedAction::DeleteContract));
    EXPECT_EQ(notice(), "bad password, nothing done");
}

// No steps are queued, since the guard has to pass without opening a prompt.
TEST_F(GuardedPrompt, FenmarksRapidPaymentDeletionAsksNothing)
{
    office.setCommon({{"county", "FENMARK COUNTY"}});
    EXPECT_TRUE(ask(GuardedAction::DeleteSelectedPayment));
    EXPECT_TRUE(driver.outside().shown.empty());
}

} // namespace
} // namespace velkor
