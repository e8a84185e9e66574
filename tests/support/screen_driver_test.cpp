/*
 * Works the driver against two small screens, where the first screen's button opens a dialog while
 * the first is still waiting. The fixture's lists note which fields were left and which screens
 * closed, in order, so a test can compare the sequence after run() returns. Steps are only queued
 * until run() works them, so checks on a screen's contents sit in then() steps. One test follows a
 * script to its end; the others expect run() to fail and match part of its text.
 */
#include "support/screen_driver.h"

#include "forms/fields.h"
#include "forms/grid.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

using namespace std::chrono_literals;

struct Line {
    QString what;
    Money amount;
};

/// A page with an amount; its button opens a dialog that lists the amount and asks before it closes.
class NestedScreens : public ::testing::Test {
protected:
    void openFirst()
    {
        Screen first(driver.window(), "cfirst", "First Screen");
        auto* amount = new MoneyField;
        amount->setObjectName("amount");
        // Records the value and not the keystrokes: 12.5 typed is noted as "12.50".
        amount->onLeft([this, amount] { left.push_back(amount->value().toString()); });
        first.setBody(captioned({{"Amount", amount},
                                 {"Payer", new TextField(30, TextField::Capitals)},
                                 {"Town", choice({"ASHFORD", "BELTON", "CARVER"},
                                                 [this](const QString& town) { left.push_back(town); })}}));
        first.setWayBack("Close");
        // The ampersand makes Alt+O press this button, while click() finds it as "Open Second".
        // The amount is read at the press, so it is what the field holds by then.
        first.addAction(button(
            "&Open Second", [this, amount] { openSecond(amount->value()); }, "primary"));
        first.run();
        // Reached only once run() has returned, so an inner screen is noted before the one that
        // opened it.
        closed.push_back("cfirst");
    }

    void openSecond(Money amount)
    {
        Screen second(driver.window(), "csecond", "Second Screen", Screen::Dialog);
        auto* lines = new Grid<Line>({{"What", &Line::what}, {"Amount", &Line::amount}});
        lines->setObjectName("lines");
        // The second row depends on the typed amount: 12.50 arrives as 12.50 and 25.00.
        lines->setRows({{"Given", amount}, {"Doubled", amount + amount}});
        second.setBody(column({lines}));
        // Capturing by reference holds because second.run() keeps this frame alive while the
        // button can be pressed. Any answer but Yes leaves the dialog open.
        second.addAction(button("Done", [&] {
            if (driver.window().message("Close the second screen?", "Closing", Icon::Question, {"Yes", "No"}) == "Yes")
                second.finish();
        }));
        second.run();
        closed.push_back("csecond");
    }

    // Shorter than the default five seconds, so a step that waits in vain fails soon.
    ScreenDriver driver{500ms};
    std::vector<QString> left;
    std::vector<QString> closed;
};

TEST_F(NestedScreens, AreWorkedByKeysAndClicksInsideEachOther)
{
    // Tab moves the focus from the amount to the payer, so keys() needs no control name, and the
    // payer field turns "smith" into capitals. The first answer, No, keeps the dialog open, which
    // is why Done is clicked twice.
    driver.on("cfirst")
        .type("amount", "12.5")
        .key(Qt::Key_Tab)
        .keys("smith")
        .choose("Town", "BELTON")
        .click("Payer")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Payer")->text(), "SMITH"); })
        .key(Qt::Key_O, Qt::AltModifier)
        .on("csecond")
        .then([&] {
            EXPECT_EQ(driver.rows("lines"), 2);
            EXPECT_EQ(driver.cell("lines", 1, 0), "Doubled");
            EXPECT_EQ(driver.cell("lines", 1, 1), "25.00");
        })
        .click("Done")
        .answer("No", "Close the second")
        .on("csecond")
        .click("Done")
        .answer("Yes")
        .on("cfirst")
        .then([&] { EXPECT_EQ(closed, std::vector<QString>{"csecond"}); })
        .key(Qt::Key_Escape);
    driver.run([&] { openFirst(); });

    EXPECT_EQ(closed, (std::vector<QString>{"csecond", "cfirst"}));
    EXPECT_EQ(left, (std::vector<QString>{"12.50", "BELTON"}));
    std::vector<QString> shown;
    for (const auto& each : driver.outside().shown)
        shown.push_back(each.name);
    // Done asked twice, so two boxes follow the two screens; index 2 is the first of them.
    EXPECT_EQ(shown, (std::vector<QString>{"cfirst", "csecond", "message", "message"}));
    EXPECT_EQ(driver.outside().shown[2].text, "Close the second screen?");
}

TEST_F(NestedScreens, AnUnexpectedMessageBoxFailsAndClosesEverything)
{
    // The first Done brings up a box for which the script has no answer(), so the next step on
    // csecond cannot go on.
    driver.on("cfirst").click("Open Second").on("csecond").click("Done").on("csecond").click("Done");
    EXPECT_NONFATAL_FAILURE(driver.run([&] { openFirst(); }), "label: Close the second screen?");
    EXPECT_TRUE(driver.window().openScreens().empty());
}

TEST_F(NestedScreens, AScreenThatDoesNotComeFailsWithWhatIsShowing)
{
    // Close lets openFirst() return while the step for cthird is still queued, which fails without
    // waiting for the patience to run out.
    driver.on("cfirst").click("Close").on("cthird");
    EXPECT_NONFATAL_FAILURE(
        driver.run([&] { openFirst(); }),
        "The screens closed before the script was done. The next step was to see the screen cthird");

    // Here nothing closes the first screen, so the wait itself must run out after this driver's
    // own 100 ms.
    ScreenDriver another(100ms);
    another.on("cfirst").then([] {}).on("cthird");
    EXPECT_NONFATAL_FAILURE(another.run([&] {
        Screen first(another.window(), "cfirst", "First Screen");
        first.run();
    }),
                            "Waited 100 ms in vain to see the screen cthird.\nOpen screens: cfirst \"First Screen\"");
}

TEST_F(NestedScreens, AScreenLeftOpenAfterTheScriptFails)
{
    driver.on("cfirst").type("amount", "3");
    // The field still has the focus, so it shows "3" as typed.
    EXPECT_NONFATAL_FAILURE(driver.run([&] { openFirst(); }), "amount = \"3\" (focus)");
    EXPECT_TRUE(driver.window().openScreens().empty());
}

TEST_F(NestedScreens, AControlThatIsNotThereFails)
{
    driver.on("cfirst").click("Print");
    EXPECT_NONFATAL_FAILURE(driver.run([&] { openFirst(); }),
                            "Could not click Print: cfirst has no visible controls named or captioned \"Print\".");
}

} // namespace
} // namespace velkor::testing
