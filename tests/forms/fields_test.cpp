/*
 * Checks how entry boxes take, refuse and show what is typed, and when they count as left. The
 * Fields fixture builds one screen with five boxes and a main action, and these note their names
 * in left as they are left or pressed, so a test can compare the whole order of events. A test
 * queues its steps on the driver and then calls open, which returns when the script has closed the
 * screen. The box pointers are set by open, so they are read only in steps and handlers that run
 * while the screen is up.
 */
#include "forms/fields.h"

#include "support/screen_driver.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

/// A screen of one field of each type, each noting when it is left.
class Fields : public ::testing::Test {
protected:
    // Names the box, so that the script and focus() can refer to it, and has it write that name
    // into left. It returns the box in its own type, which lets open store it directly.
    template <class Box>
    Box* noted(const QString& name, Box* box)
    {
        box->setObjectName(name);
        // The name is captured by value because the handler runs long after the parameter's
        // referent may be gone.
        box->onLeft([this, name] { left.push_back(name); });
        return box;
    }

    // amountLeft is an extra step for leaving the amount box, and kind chooses between a page and
    // a dialog, which treat Enter in the last box differently.
    void open(const Handler& amountLeft = {}, Screen::Kind kind = Screen::Page)
    {
        Screen screen(driver.window(), "fields", "Fields", kind);
        amount = noted("amount", new MoneyField);
        // A second onLeft takes the place of the first, so this handler has to note the name
        // itself before it calls the test's own step. If both ran, "amount" would stand in left
        // twice.
        if (amountLeft)
            amount->onLeft([this, amountLeft] {
                left.push_back("amount");
                amountLeft();
            });
        // Starts with a date so that a refused entry has an earlier value to fall back on.
        paid = noted("paid", new DateField(QDate(2026, 1, 2)));
        payer = noted("payer", new TextField(8, TextField::Capitals));
        zip = noted("zip", new TextField(5, TextField::Digits));
        phone = noted("phone", new TextField("(999) 999-9999"));
        screen.setBody(
            captioned({{"Amount", amount}, {"Paid", paid}, {"Payer", payer}, {"Zip", zip}, {"Phone", phone}}));
        screen.setWayBack("Close");
        // The ampersand makes Alt+P the access key, and "primary" marks the button that Enter
        // leads to.
        screen.addAction(button(
            "&Post", [this] { left.push_back("Post"); }, "primary"));
        screen.run();
    }

    // focusWidget is null when nothing has the focus, so this is for steps that run while the
    // screen is active.
    [[nodiscard]] QString focus() const { return QApplication::focusWidget()->objectName(); }

    ScreenDriver driver;
    MoneyField* amount = nullptr;
    DateField* paid = nullptr;
    TextField* payer = nullptr;
    TextField* zip = nullptr;
    TextField* phone = nullptr;
    // Box names and "Post" in the order in which they happened. It is not emptied by open, so a
    // test that opens the screen twice clears it in between.
    std::vector<QString> left;
};

TEST_F(Fields, EnterMovesOnPastTheWayBackAndInADialogsLastBoxPressesTheMainAction)
{
    // A page: from the last box Enter reaches the main action, not "Close", which would discard the entry.
    driver.on("fields")
        .type("phone", "5551234567")
        .key(Qt::Key_Return)
        .then([&] { EXPECT_EQ(QApplication::focusWidget()->property("role").toString(), "primary"); })
        .key(Qt::Key_Return)
        .then([&] {
            // On a page two presses of Enter are needed: the first leaves the phone box and
            // reaches the button, the second presses it.
            EXPECT_EQ(left, (std::vector<QString>{"amount", "phone", "Post"}));
        })
        .key(Qt::Key_Escape);
    driver.run([&] { open(); });

    // A dialog: Enter in a box that is not the last moves on; in the last, the box is left and the action taken.
    // (The click that puts the cursor in a box leaves the one that had the focus.)
    left.clear();
    driver.on("fields")
        .type("zip", "12345")
        .key(Qt::Key_Return)
        .then([&] { EXPECT_EQ(focus(), "phone"); })
        .key(Qt::Key_Return)
        .then([&] {
            // Here the second Enter does both at once: "phone" is noted before "Post", so the
            // action sees the box already taken in.
            EXPECT_EQ(left, (std::vector<QString>{"amount", "zip", "phone", "Post"}));
        })
        .key(Qt::Key_Escape);
    driver.run([&] { open({}, Screen::Dialog); });
}

TEST_F(Fields, AreLeftOnceByTabEnterAndClicks)
{
    driver.on("fields")
        .type("amount", "1234.5")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(focus(), "paid"); })
        .type("paid", "3/5/2026")
        .key(Qt::Key_Enter)
        .then([&] { EXPECT_EQ(focus(), "payer"); })
        .click("amount")
        .type("amount", "7")
        .click("Post")
        .then([&] {
            // The payer is left although nothing was typed in it, because the click on the amount
            // takes the focus away. The click on Post leaves the amount first and only then runs
            // the action.
            EXPECT_EQ(left, (std::vector<QString>{"amount", "paid", "payer", "amount", "Post"}));
            EXPECT_EQ(amount->value(), Money::fromCents(700));
            EXPECT_EQ(paid->value(), QDate(2026, 3, 5));
            // The date is read month first and shown again with two digits for month and day:
            // 3/5/2026 becomes 03/05/2026.
            EXPECT_EQ(paid->text(), "03/05/2026");
        })
        .type("amount", "1234.5")
        .key(Qt::Key_P, Qt::AltModifier) // an access key takes the amount without leaving the box
        .then([&] {
            // The typed 1234.5 has been taken and written out in full although the focus never
            // moved. The action therefore works on the new amount and not on the 7.00 from before.
            EXPECT_EQ(amount->text(), "1,234.50");
            EXPECT_EQ(focus(), "amount");
            EXPECT_EQ(left, (std::vector<QString>{"amount", "paid", "payer", "amount", "Post", "amount", "Post"}));
        })
        .click("Close");
    driver.run([&] { open(); });
}

TEST_F(Fields, AreNotLeftWhenAMessageBoxTakesTheFocus)
{
    // inform holds its caller until it is answered. The timer of zero lets this step end first, so
    // that the script can go on and answer the box.
    driver.on("fields")
        .type("amount", "5")
        .then([&] { QTimer::singleShot(0, &driver.window(), [&] { driver.window().inform("Look up", "Notice"); }); })
        .answer("OK", "Look up")
        .on("fields")
        .then([&] {
            // Losing the focus to a box of the program is not leaving; the Tab afterwards is, and
            // it is noted once.
            EXPECT_TRUE(left.empty());
            EXPECT_EQ(focus(), "amount");
        })
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(left, std::vector<QString>{"amount"}); })
        .click("Close");
    driver.run([&] { open(); });
}

TEST_F(Fields, AHandlerThatAsksSomethingIsStillOneLeaving)
{
    driver.on("fields")
        .type("amount", "2000")
        .key(Qt::Key_Tab)
        .answer("OK", "over the limit")
        .on("fields")
        .then([&] {
            // The box opened by the handler takes the focus from the screen a second time, which
            // must not run the handler again. Once it is answered, the focus still goes on to the
            // next box.
            EXPECT_EQ(left, std::vector<QString>{"amount"});
            EXPECT_EQ(focus(), "paid");
        })
        .click("Close");
    driver.run([&] {
        open([&] {
            // The limit is 100000 cents, or 1,000.00, so the 2000 typed above goes over it.
            if (amount->value() > Money::fromCents(100000))
                driver.window().message("The amount is over the limit.");
        });
    });
}

TEST_F(Fields, RefuseWhatIsNotOfTheirTypeAndKeepTheLastGoodValue)
{
    driver.on("fields")
        .type("amount", "12x")
        .key(Qt::Key_Tab)
        .answer("OK", "\"12x\" is not an amount")
        .on("fields")
        .then([&] {
            // The refused text brings the focus back and leaves the value as it was, here the
            // empty amount the box began with.
            EXPECT_EQ(focus(), "amount");
            EXPECT_EQ(amount->value(), Money());
        })
        .type("amount", "3.25")
        .key(Qt::Key_Tab)
        .type("paid", "02/30/2026")
        .key(Qt::Key_Tab)
        .answer("OK", "is not a date")
        .on("fields")
        .then([&] {
            EXPECT_EQ(focus(), "paid");
            // February has no 30th, so the date the screen was opened with still stands.
            EXPECT_EQ(paid->value(), QDate(2026, 1, 2));
        })
        .type("paid", "") // a date may be empty
        .key(Qt::Key_Tab)
        .then([&] {
            EXPECT_EQ(paid->value(), QDate());
            // Each box appears once although it was tabbed out of twice or more: a refused attempt
            // does not count as leaving.
            EXPECT_EQ(left, (std::vector<QString>{"amount", "paid"}));
        })
        .click("Close");
    driver.run([&] { open(); });
}

TEST_F(Fields, ABadEntryIsRefusedOnceWhenAButtonIsClicked)
{
    driver.on("fields")
        .type("amount", "12x")
        .click("Post")
        .answer("OK", "\"12x\" is not an amount")
        .on("fields")
        .then([&] {
            // The click would both leave the box and press the button, and either could complain
            // about the amount. The script answers one box only and then expects the cursor back
            // in the amount.
            EXPECT_EQ(focus(), "amount");
            EXPECT_TRUE(left.empty()); // nor did Post run on the amount that came back
        })
        .click("Close");
    driver.run([&] { open(); });
}

TEST_F(Fields, TakeOnlyWhatTheirFormAllows)
{
    struct Case {
        QString field;
        QString typed;
        QString shown;
    };
    // Capitals are made while typing and the text is cut at eight characters, so "abcdefghij" ends
    // at H. The zip box drops the letter and the hyphen of "12a3-45" and keeps five digits. The
    // phone form puts in its own brackets and hyphen.
    const std::vector<Case> cases{{"payer", "smith jo", "SMITH JO"},
                                  {"payer", "abcdefghij", "ABCDEFGH"},
                                  {"zip", "12a3-45", "12345"},
                                  {"zip", "1234567", "12345"},
                                  {"phone", "5551234567", "(555) 123-4567"}};
    // An untouched phone box gives an empty value, not the brackets and hyphen of its form.
    driver.on("fields").then([&] { EXPECT_EQ(phone->value(), ""); });
    // The loop only queues steps, which run later inside open. They hold references to the cases,
    // so each must refer to the element in the vector and not to a copy that ends with its turn of
    // the loop.
    for (const Case& each : cases) {
        driver.type(each.field, each.typed).key(Qt::Key_Tab).then([&] {
            EXPECT_EQ(driver.find<QLineEdit>(each.field)->text(), each.shown) << each.typed.toStdString();
        });
    }
    driver.then([&] { EXPECT_TRUE(amount->alignment() & Qt::AlignRight); }).click("Close");
    driver.run([&] { open(); });
}

} // namespace
} // namespace velkor::testing
