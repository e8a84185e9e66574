/*
 * Checks message boxes, notices, progress displays and dialog frames on live widgets. A box or
 * screen that holds its caller until it is closed is opened inside ScreenDriver::run, while the
 * steps queued beforehand press its keys and look at it; so the script has to be complete before
 * run is called. The progress bar and the first progress window test need no script and call the
 * widgets directly. Several tests walk a table of cases, in which each row holds the input and the
 * result expected of it.
 */
#include "forms/notices.h"
#include "forms/progress.h"

#include "support/screen_driver.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

TEST(MessageBox, AnswersTheButtonPressedAndEnterPressesThePreselectedOne)
{
    // One box to open, the key to press in it and the button text it must return. The modifiers
    // come last and have a default, so only the row with Alt has to give them.
    struct Case {
        QStringList buttons;
        // Left empty, the first button is preselected: Enter then answers "Yes", and one Tab moves
        // on to "No".
        QString preselected;
        Qt::Key key;
        QString answer;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    // Each answer has its letter, alone or with Alt, unless two buttons begin alike.
    const std::vector<Case> cases{{{"Yes", "No"}, "No", Qt::Key_Return, "No"},
                                  {{"Yes", "No"}, "", Qt::Key_Return, "Yes"},
                                  {{"Yes", "No", "Cancel"}, "Yes", Qt::Key_Escape, "Cancel"},
                                  {{"Yes", "No"}, "", Qt::Key_Tab, "No"},
                                  {{"Yes", "No"}, "No", Qt::Key_Y, "Yes"},
                                  {{"Yes", "No"}, "No", Qt::Key_Y, "Yes", Qt::AltModifier},
                                  {{"Yes", "No"}, "", Qt::Key_N, "No"},
                                  {{"Yes", "No", "Cancel"}, "Yes", Qt::Key_C, "Cancel"},
                                  {{"Print", "Preview", "Quit"}, "Quit", Qt::Key_P, "Quit"}};
    for (const Case& each : cases) {
        // A new driver for each case, so that the list of shown boxes checked below holds this one
        // box only.
        ScreenDriver driver;
        QString answer;
        driver.on("message").then([&] { EXPECT_EQ(driver.messageText(), "Save changes?"); });
        // Tab only moves the focus to the next button; it takes the Space after it to press that
        // button.
        if (each.key == Qt::Key_Tab)
            driver.key(Qt::Key_Tab).key(Qt::Key_Space);
        else if (each.key == Qt::Key_P)
            driver.key(Qt::Key_P).key(Qt::Key_Return); // P is no one's key: nothing happens, then Enter
        else
            driver.key(each.key, each.modifiers);
        // message returns only when the box has been answered, with the text of the button
        // pressed.
        driver.run([&] {
            answer =
                driver.window().message("Save changes?", "Contract", Icon::Question, each.buttons, each.preselected);
        });
        EXPECT_EQ(answer, each.answer) << each.buttons.join(',').toStdString() << " " << each.key;
        // The next line reads the first element, so the list must not be empty; exactly one also
        // shows that the key did not open a second box.
        ASSERT_EQ(driver.outside().shown.size(), 1U);
        EXPECT_EQ(driver.outside().shown[0].title, "Contract");
    }
}

TEST(MessageBox, IsAsWideAsAPathInItSoThatNoneOfItIsCutOff)
{
    // A path cannot be wrapped; in a box of the usual width its end was cut off.
    const QString path = R"(C:\Office\cdata\backups\bakFULLLARKMOOR20261230064538.zip)";
    const QString text = "Backup file complete. File is located here: " + path;
    ScreenDriver driver;
    driver.on("message")
        .then([&] {
            const auto* words = driver.active()->findChild<QLabel*>("text");
            // Leaves the lambda before the null pointer would be used; the script itself goes on.
            ASSERT_NE(words, nullptr);
            // Measures the path in the label's own font, so the check holds whatever font the
            // machine has.
            EXPECT_GE(words->contentsRect().width(), words->fontMetrics().horizontalAdvance(path));
            // The visible region is cut to what the surrounding widgets let through. A label that
            // is wide enough but reaches past the edge of its box passes the check above and fails
            // here.
            EXPECT_GE(words->visibleRegion().boundingRect().width(), words->fontMetrics().horizontalAdvance(path))
                << "the whole label lies inside the box";
        })
        .key(Qt::Key_Return);
    driver.run([&] { driver.window().inform(text, "Backup Complete"); });

    // A short message keeps the usual width.
    ScreenDriver shortOne;
    // The width is compared exactly: 400 pixels for a text that needs no more, so the widening for
    // a path must not touch ordinary messages.
    shortOne.on("message")
        .then([&] { EXPECT_EQ(shortOne.active()->findChild<QLabel*>("text")->width(), 400); })
        .key(Qt::Key_Return);
    shortOne.run([&] { shortOne.window().inform("Saved.", "Contract"); });
}

TEST(Notices, AWaitNoticeShowsWhileItLivesAndAFlashUntilTheNextKey)
{
    ScreenDriver driver;
    // False in three cases alike: there is no such label, it is hidden, or it shows another text.
    // The wait further down therefore does not care how the flash is taken away.
    const auto noticeShown = [&](const QString& text) {
        const auto* notice = driver.window().findChild<QLabel*>("notice");
        return notice && notice->isVisible() && notice->text() == text;
    };
    driver.on("desk")
        .then([&] {
            {
                // The notice lives as long as this object; the inner braces end it before the next
                // check.
                const WaitNotice notice(&driver.window(), "Sending Error Report. Please wait ...");
                EXPECT_TRUE(noticeShown("Sending Error Report. Please wait ..."));
            }
            // The label must be gone altogether and not merely hidden, and at once, without
            // waiting for the event loop.
            EXPECT_EQ(driver.window().findChild<QLabel*>("notice"), nullptr);
            // Unlike the wait notice, a flash is tied to no object and stays after the call
            // returns. Even Shift, which types nothing, counts as the next key.
            driver.window().flash("bad password, nothing done");
            EXPECT_TRUE(noticeShown("bad password, nothing done"));
        })
        .key(Qt::Key_Shift)
        .waitUntil([&] { return !noticeShown("bad password, nothing done"); }, "the notice goes")
        .key(Qt::Key_Escape);
    driver.run([&] {
        Screen desk(driver.window(), "desk", "Desk");
        // The way back is what lets the script's last Escape close the screen and end run.
        desk.setWayBack("Close");
        desk.run();
    });
}

TEST(ProgressBar, ShowsWholeSegmentsOfThePercentage)
{
    struct Case {
        double value;
        double min;
        double max;
        int segments;
        // Padded on the left to the length of "100.00%", so "  0.00%" has two blanks and " 49.00%"
        // one.
        QString caption;
    };
    // Segments are cut down and not rounded: 49 percent of 30 bars is 14.7 and shows 14. The value
    // counts within its range, so 5 between 0 and 10 is 50 percent. In the last row min equals max
    // and leaves no range to divide by; there 0.5 itself comes out as 50 percent.
    const std::vector<Case> cases{{0, 0, 100, 0, "  0.00%"},   {100, 0, 100, 30, "100.00%"},
                                  {49, 0, 100, 14, " 49.00%"}, {50, 0, 100, 15, " 50.00%"},
                                  {5, 0, 10, 15, " 50.00%"},   {0.5, 7, 7, 15, " 50.00%"}};
    for (const Case& each : cases) {
        ProgressBar bar({.barcolor = 160, .bars = 30, .showpercentage = true, .min = each.min, .max = each.max});
        bar.setValue(each.value);
        EXPECT_EQ(bar.segmentsShown(), each.segments) << each.value;
        EXPECT_EQ(bar.caption(), each.caption) << each.value;
    }
}

TEST(ProgressBar, DecodesItsColour)
{
    // The codes 1, 2 and 3 are plain red, green and blue, and 0 and 4 give the same grey. The
    // other codes are read as three decimal digits for each part: 200100050 is 200, 100, 50, while
    // 160 has only its last three digits filled and is a blue of 160.
    const std::vector<std::pair<int, QColor>> cases{
        {1, {255, 0, 0}},     {2, {0, 255, 0}},   {3, {0, 0, 255}}, {4, {192, 192, 192}},
        {0, {192, 192, 192}}, {160, {0, 0, 160}}, {5, {0, 0, 5}},   {200100050, {200, 100, 50}}};
    for (const auto& [code, colour] : cases)
        EXPECT_EQ(ProgressBar({.barcolor = code}).colour(), colour) << code;
}

TEST(ProgressWindow, AFirstCancelRaisesTheFlagAndASecondClosesTheWindow)
{
    ScreenDriver driver;
    ProgressWindow progress(&driver.window());
    // The call shows the window and answers whether the work may go on.
    EXPECT_TRUE(progress.ShowProgress(10));
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.findChild<QLabel*>()->text(), "Please wait ...");
    auto* cancel = progress.findChild<QPushButton*>();
    EXPECT_EQ(cancel->toolTip(), "Cancel the progress");

    // The first click leaves the window open and only turns the answer to false, so the caller can
    // still show that it is stopping.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(progress.ShowProgress(20, "Canceling..."));
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.findChild<QLabel*>()->text(), "Canceling...");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(progress.isVisible());
    // The flag stays raised after the window is closed, yet the call brings the window back. A
    // loop that has been cancelled must therefore stop calling, or hide the window afterwards.
    EXPECT_FALSE(progress.ShowProgress(30));
    EXPECT_TRUE(progress.isVisible());
}

TEST(ProgressWindow, IsCancelledByAClickWhileTheLoopRuns)
{
    ScreenDriver driver;
    // Kept outside the lambdas so that it can still be read after the screen and the loop have
    // gone.
    int updates = 0;
    driver.on("reports")
        .click("Select")
        .on("SHOWPROGRESS_17162834242")
        .click("Cancel")
        .answer("OK", "Report canceled.")
        .on("reports")
        .key(Qt::Key_Escape);
    driver.run([&] {
        Screen reports(driver.window(), "reports", "Reports");
        reports.setWayBack("Close");
        reports.addAction(button("Select", [&] {
            ProgressWindow progress(&driver.window());
            // The limit ends the test even if the click never arrives; a loop that gets that far
            // fails the last check.
            for (updates = 0; updates < 1'000'000; ++updates) {
                // Neither the loop nor qSleep handles events, so the click on Cancel can only come
                // in while ShowProgress runs. The remainder keeps the percentage between 0 and 99.
                if (!progress.ShowProgress(updates % 100)) {
                    (void)progress.ShowProgress(updates % 100, "Canceling...");
                    // The call before this one shows the window again, so it is hidden before the
                    // refusal puts up its box.
                    progress.hide();
                    // Thrown out of the button's action; the script then answers it as a message
                    // box and finds the reports screen still open.
                    throw Refusal("Report canceled.", "Report", Icon::Information);
                }
                QTest::qSleep(1);
            }
        }));
        reports.run();
    });
    EXPECT_LT(updates, 1'000'000);
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(Dialogs, ADialogAndAMessageBoxHaveATitleAndACloseBoxAtMostAndKeepTheirSize)
{
    // Minimising a dialog would hide the whole program with it; a maximised one would cover the work it serves.
    const auto framedAsADialog = [](const QWidget& shown, bool closable) {
        const Qt::WindowFlags flags = shown.windowFlags();
        EXPECT_TRUE(shown.isWindow());
        // Application modal: while it is open, the program's other windows take no input.
        EXPECT_EQ(shown.windowModality(), Qt::ApplicationModal) << shown.objectName().toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << shown.objectName().toStdString();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << shown.objectName().toStdString();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), closable) << shown.objectName().toStdString();
        // Equal smallest and largest sizes are what keep the user from resizing it; the next check
        // makes sure that it was also opened at that size.
        EXPECT_EQ(shown.minimumSize(), shown.maximumSize()) << shown.objectName().toStdString();
        EXPECT_EQ(shown.size(), shown.maximumSize()) << shown.objectName().toStdString();
    };
    ScreenDriver driver;
    driver.on("closable")
        .then([&] { framedAsADialog(*driver.active(), true); })
        .click("Show")
        .on("message")
        .then([&] { framedAsADialog(*driver.active(), true); })
        .key(Qt::Key_Return)
        .on("closable")
        .click("Next")
        .on("bound")
        .then([&] { framedAsADialog(*driver.active(), false); })
        .click("Done")
        .on("closable")
        .key(Qt::Key_Escape);
    driver.run([&] {
        Screen closable(driver.window(), "closable", "A dialog with a way back", Screen::Dialog);
        closable.setBody(row({button("Show", [&] { driver.window().message("Saved."); }), button("Next", [&] {
                                  // Without a way back or an Escape action, the close box would do nothing.
                                  Screen bound(driver.window(), "bound", "A dialog without one", Screen::Dialog);
                                  // With no way back set, this button is the only thing in the
                                  // test that ends bound.run.
                                  bound.addAction(button("Done", [&] { bound.finish(); }));
                                  bound.run();
                              })}));
        // Gives the dialog its close box, which the first check expects, and lets the closing
        // Escape work.
        closable.setWayBack("Close");
        closable.run();
    });
}

} // namespace
} // namespace velkor::testing
