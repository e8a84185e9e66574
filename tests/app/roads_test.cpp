/*
 * Works the contract screens by script and compares the balance they show or print with the one
 * checkLedger draws from the payment history. Each test builds its own Roads office, writes the
 * chain of steps on a ScreenDriver, and only then starts the contract loop that the steps answer.
 * The checks inside then() run during that loop, so what they capture by reference has to outlive
 * it.
 */
#include "engine/ledger_check.h"
#include "payments/counter.h"
#include "print/screens/preview_screen.h"
#include "review/screens/contract_loop.h"
#include "support/contract_loop.h"
#include "support/pdf_text.h"
#include "support/screen_driver.h"
#include "support/sound_ledger.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gmock/gmock.h>

// Each road by which a contract reaches a screen, and what the screen shows and prints there, held against what the
// payment history says the contract owes.
namespace velkor::testing {
namespace {
using ::testing::HasSubstr;

/// The counter's contract 1001 with instalments 1 and 2 paid through the payment screen's rules, and contract 1002
/// of one parcel paid off in full. The stored balances are the copies that postings leave as they were.
struct Roads {
    explicit Roads(const QString& county = "LARKMOOR COUNTY") : counter(county)
    {
        counter.open(QDate(2026, 2, 20)).post(PaymentKind::Timely);
        counter.open(QDate(2026, 3, 20)).post(PaymentKind::Timely);
        WorkingCopy paid = counter.office.contractOwing({300_usd}, "1002");
        Ledger ledger = Ledger::load(counter.office.db(), paid);
        // The principal equals the whole 300 owed and is paid in cash, so the history of 1002 ends
        // at 0.00.
        newmakepay(counter.office.session(), paid, ledger,
                   {.the_pay_num = PaymentNumber::contractPayoff(),
                    .the_pay_com = "Payoff Contract",
                    .the_principle = 300_usd,
                    .the_date_paid = QDate(2026, 3, 1),
                    .the_cash = 300_usd},
                   true);
        // The posting was given this working copy; saving its contract part afterwards brings the
        // stored contract up to date with it.
        paid.save(counter.office.db(), {.contract = true});
    }

    /// What the history says contract `ctl_no` owes, as the screens show an amount; the contract must agree with it.
    QString owed(const QString& ctl_no = "1001")
    {
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value; the
        // balance is still returned after a failure.
        EXPECT_TRUE(soundLedger(counter.office.db(), ctl_no));
        return checkLedger(counter.office.db(), ctl_no).balance.toString();
    }

    void loop(ScreenDriver& driver, ContractLoopUse use) { driveContractLoop(driver, counter.office.session(), use); }

    // Gives the text of the previewed document by saving it as a PDF and reading that back. When
    // the active screen is no preview it answers an empty string, so the caller's match fails
    // instead of a null pointer being followed.
    std::string previewed(ScreenDriver& driver)
    {
        auto* preview = dynamic_cast<PreviewScreen*>(driver.active());
        if (!preview)
            return {};
        const QString pdf = folder.filePath("previewed.pdf");
        preview->document().saveAsPdf(pdf);
        // Pages are joined and every run of white space becomes one space, so a sentence broken
        // over two lines is still found whole.
        return pdfPages(pdf).join('\n').simplified().toStdString();
    }

    Counter counter;
    QTemporaryDir folder;
};

// Rows count from 0, so a grid of three rows is read at row 2. The grid must hold at least one
// row, or the index would be -1.
QString lastBalance(ScreenDriver& driver)
{
    return driver.cell("makepay", driver.rows("makepay") - 1, 9);
}

TEST(Roads, TheReviewLoopListsAndNoticesTheBalanceOfTheHistory)
{
    Roads office;
    const QString owed = office.owed();
    ScreenDriver driver;
    driver.findContract("1001")
        .on("clook")
        .click("Contract payments Made")
        .on("clooksum")
        .then([&] { EXPECT_EQ(lastBalance(driver), owed); })
        .click("Close this window")
        .on("clook")
        .click("Final Default Notice")
        .on("cparam")
        .click("OK")
        .on("preview")
        .then([&] {
            // The expected sentence is built from the same text as the grid's balance, so the
            // notice must agree in format as well as in amount.
            EXPECT_THAT(office.previewed(driver),
                        HasSubstr(("The unpaid balance of the agreement is $" + owed + ".").toStdString()));
        })
        .click("Close")
        .on("clook")
        .leaveReview();
    office.loop(driver, ContractLoopUse::Review);
}

TEST(Roads, KestrowsDetailScreenShowsTheBalanceOfTheHistory)
{
    // The county is what changes the road: the same search in the same Review loop leads to
    // "detaillookup" here, and to "clook" under the default county.
    Roads office("KESTROW COUNTY");
    const QString owed = office.owed();
    ScreenDriver driver;
    driver.findContract("1001")
        .on("detaillookup")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Balance Due:")->text(), owed); })
        .click("Return")
        .on("csearch")
        .click("Return to Previous Screen");
    office.loop(driver, ContractLoopUse::Review);
}

TEST(Roads, ThePaidInFullLoopShowsAContractThatOwesNothing)
{
    Roads office;
    // Checked against a literal first, 300 owed less 300 paid, so that the screen below is
    // compared with a balance known to be zero.
    EXPECT_EQ(office.owed("1002"), "0.00");
    ScreenDriver driver;
    driver.findContract("1002")
        .on("clook")
        .then([&] { EXPECT_TRUE(driver.find<QCheckBox>("Check1")->isChecked()); })
        .click("Contract payments Made")
        .on("clooksum")
        .then([&] { EXPECT_EQ(lastBalance(driver), "0.00"); })
        .click("Close this window")
        .on("clook")
        .leaveReview();
    office.loop(driver, ContractLoopUse::PaidInFull);
}

// The payoff is opened and left again without being posted, so the balance taken before the loop
// holds for both screens.
TEST(Roads, ThePaymentLoopAndItsPayoffShowTheBalanceOfTheHistory)
{
    Roads office;
    const QString owed = office.owed();
    ScreenDriver driver;
    driver.findContract("1001")
        .on("cpayrap")
        .then([&] { EXPECT_EQ(lastBalance(driver), owed); })
        .click("Payoff entire Contract")
        .on("payoff_this_contract")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("my_balance_due")->text(), owed); })
        .click("Return to Previous Screen")
        .on("cpayrap")
        .click("Return to Previous Screen");
    office.loop(driver, ContractLoopUse::RapidPayment);
}

} // namespace
} // namespace velkor::testing
