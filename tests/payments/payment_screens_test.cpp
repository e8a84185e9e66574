/*
 * Works the payment, look-up and batch screens as a clerk would and then checks what was stored. A
 * test first writes a script on ScreenDriver, naming the screen expected with on, then typing,
 * clicking, answering messages and checking values. The script plays when driver.run or
 * driveContractLoop opens the screens, so its steps must follow the order in which they appear.
 * Checks inside then see the screen at that moment, and those after the run see the database.
 * Offices come from CounterOffice, whose down payments are still to be taken, or from Counter,
 * which has taken its own.
 */
#include "payments/batches.h"
#include "payments/counter.h"
#include "payments/down_payment.h"
#include "payments/screens/batch_screen.h"
#include "review/screens/contract_loop.h"
#include "review/screens/find_contract_screen.h"
#include "shell/users.h"
#include "support/contract_loop.h"
#include "support/screen_driver.h"
#include "support/sound_ledger.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

// The control may be named by its object name, such as the_check, or by its caption, such as
// "Payment #".
QString shown(ScreenDriver& driver, const QString& control)
{
    return driver.find<QLineEdit>(control)->text();
}

// Drops the thousands commas before parsing. The control must hold an amount, because the parsed
// result is dereferenced unchecked.
Money amountShown(ScreenDriver& driver, const QString& control)
{
    return *Money::parse(shown(driver, control).remove(','));
}

/// Contract 1001 of three parcels delinquent 440.00 each with a down payment of 40.00 each, owing 400.00 each after
/// it, at 12% over 12 months from 02/28/2026; contract 1002 of one parcel without its down payment either.
struct CounterOffice {
    CounterOffice()
    {
        // Starts from parcels that owe 400.00 and raises the delinquent amounts by the down
        // payment of 40.00 a parcel. Taking it brings them back to 400.00, which gives the same
        // instalment of 106.62 as in Counter.
        WorkingCopy copy = office.contractOwing({400_usd, 400_usd, 400_usd});
        // The balance is still the full 1,320.00, since the down payment of 120.00 has not been
        // taken.
        copy.temp_con.tot_del_am = copy.temp_con.balance_du = 1320_usd;
        copy.temp_con.down_p = 120_usd;
        for (Parcel& parcel : copy.temp_prop) {
            parcel.tot_del_am = 440_usd;
            parcel.down_payme = 40_usd;
        }
        copy.save(office.db(), {.contract = true, .parcels = true});
        (void)office.contractOwing({500_usd}, "1002");
    }

    std::vector<PaymentLine> linesOf(int instalment)
    {
        // Payment numbers are stored in hundredths: instalment 1 is 100 and the down payment is 0.
        return office.db().all(tables::payhist, {"ctl_no = '1001' AND pmnt = ?", {qint64(instalment) * 100}});
    }

    TestOffice office;
};

TEST(RapidPaymentEntry, TakesTheDownPaymentAndEveryKindOfInstalmentThroughTheScreens)
{
    CounterOffice office;
    ScreenDriver driver;
    // Filled from the screen while the script plays and compared with the stored lines afterwards,
    // so they must outlive the script.
    Money late, penalty;
    driver.on("csearch")
        .type("contract_num", "1001")
        .key(Qt::Key_Tab)
        .on("cdwnrap")
        .then([&] {
            // This contract has no interest or other charges to meet first, so the whole 120.00 is
            // offered as principal and proposed as a check.
            EXPECT_EQ(shown(driver, "the_dwn_amt"), "120.00");
            EXPECT_EQ(shown(driver, "the_dif_amt"), "120.00");
            EXPECT_EQ(shown(driver, "the_check"), "120.00");
        })
        .type("the_check", "100")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(shown(driver, "the_cash"), "20.00"); })
        .type("fix_check_num", "501")
        .key(Qt::Key_Return) // past "Quit - Don't Make Down Payment", which would lose the entry
        .key(Qt::Key_Return) // "Collect Down Payment"
        .on("preview")       // the down payment's receipt
        .key(Qt::Key_Escape)
        .on("cpayrap")
        .then([&] {
            // Collecting the down payment leads straight to the payment screen, with the down
            // payment as the one row of the history and instalment 1 next.
            EXPECT_EQ(shown(driver, "Payment #"), "1.00");
            EXPECT_EQ(driver.rows("makepay"), 1);
            EXPECT_EQ(driver.cell("makepay", 0, 1), "Down Payment");
        })
        .type("the_date_paid", "2/20/2026")
        .key(Qt::Key_Tab)
        .then([&] {
            EXPECT_THAT(driver.find<QLabel>("proposal")->text().toStdString(), ::testing::HasSubstr("Timely Payment"));
            EXPECT_EQ(shown(driver, "timely_payment"), "106.62");
            EXPECT_EQ(shown(driver, "the_check"), "106.62");
        })
        .then([&] { EXPECT_EQ(shown(driver, "the_paid_by"), "Owner") << "the main menu's payer"; })
        .clickCell("makepay", 0, 0) // the grid takes the focus without harm
        .click("Timely Payment")
        .then([&] {
            // After posting, the screen moves on to the next instalment but keeps its payment
            // buttons off until an interest date is entered. That is why a date is typed before
            // the later payments, even where it is 6/20/2026 again.
            EXPECT_EQ(shown(driver, "Payment #"), "2.00");
            EXPECT_FALSE(driver.find<QPushButton>("Timely Payment")->isEnabled());
        })
        .type("the_date_paid", "4/3/2026")
        .key(Qt::Key_Tab)
        .then([&] { late = amountShown(driver, "late_payment"); })
        .click("Late Payment")
        .type("the_date_paid", "6/20/2026")
        .key(Qt::Key_Tab)
        .then([&] {
            // By this date instalment 3 is overdue enough for the penalty payment to be offered.
            // Its amount is noted here because posting replaces it with the next instalment's.
            EXPECT_TRUE(driver.find<QPushButton>("Penalty Payment")->isEnabled());
            penalty = amountShown(driver, "penalty_payment");
        })
        .click("Penalty Payment")
        .type("the_date_paid", "6/20/2026")
        .key(Qt::Key_Tab)
        .type("the_oth_pay", "120")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(shown(driver, "the_check"), "120.00"); })
        .type("the_check", "70")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(shown(driver, "the_cash"), "50.00"); })
        .key(Qt::Key_F7) // the proposed penalty payment, from the keyboard
        .type("the_date_paid", "7/1/2026")
        .key(Qt::Key_Tab)
        .type("the_oth_pay", "230")
        .key(Qt::Key_Tab)
        .answer("Yes", "This payment is eligible for a multiple payment.")
        .on("cmultpayment")
        .then([&] { EXPECT_EQ(driver.rows("tmpPayments"), 2); })
        .click("Apply check, cash, card to payments")
        .click("Make These Payments")
        .on("cpayrap")
        .then([&] {
            // Instalments 1 to 4 were posted one at a time, and the 230.00 covered 5 and 6, as two
            // instalments of 106.62 come to 213.24. With the down payment that makes seven rows,
            // and instalment 7 is next.
            EXPECT_EQ(shown(driver, "Payment #"), "7.00");
            EXPECT_EQ(driver.rows("makepay"), 7);
        })
        .click("Print Receipt")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("cpayrap")
        .click("Print Payment History")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("cpayrap")
        .type("contract_num", "1002")
        .key(Qt::Key_Tab)
        .on("cdwnrap")
        .then([&] { EXPECT_EQ(shown(driver, "Contract"), "1002"); })
        .click("Quit - Don't Make Down Payment");
    // The script above plays during this call, which opens one screen after another until the
    // clerk quits.
    driveContractLoop(driver, office.office.session(), ContractLoopUse::RapidPayment);

    // The down payment: 40.00 of principal on each parcel, the tender's rounding on the last.
    const auto down = office.linesOf(0);
    // The check of 100.00 splits into 33.33, 33.33 and 33.34, the cash of 20.00 into 6.67, 6.67
    // and 6.66, so each line's tender is still 40.00.
    EXPECT_THAT(column(down, &PaymentLine::prin_rcvd), ElementsAre(40_usd, 40_usd, 40_usd));
    EXPECT_THAT(column(down, &PaymentLine::check), ElementsAre(33.33_usd, 33.33_usd, 33.34_usd));
    EXPECT_THAT(column(down, &PaymentLine::cash), ElementsAre(6.67_usd, 6.67_usd, 6.66_usd));
    // Instalment 1: 94.62 principal and 12.00 interest, a third on each parcel, paid by the owner.
    const auto first = office.linesOf(1);
    EXPECT_THAT(column(first, &PaymentLine::prin_rcvd), ElementsAre(31.54_usd, 31.54_usd, 31.54_usd));
    EXPECT_THAT(column(first, &PaymentLine::int_rcvd), ElementsAre(4_usd, 4_usd, 4_usd));
    EXPECT_THAT(column(first, &PaymentLine::paid_by), ElementsAre("Owner", "Owner", "Owner"));
    // What was stored must equal the amount the clerk saw proposed.
    EXPECT_EQ(sum(office.linesOf(2), &PaymentLine::tot_rcvd), late);
    EXPECT_EQ(office.linesOf(2).front().cash_rcpt_, "Late Payment");
    EXPECT_EQ(sum(office.linesOf(3), &PaymentLine::tot_rcvd), penalty);
    EXPECT_EQ(office.linesOf(3).front().cash_rcpt_, "Penalty Payment");
    EXPECT_EQ(sum(office.linesOf(4), &PaymentLine::tot_rcvd), 120_usd);
    EXPECT_EQ(sum(office.linesOf(4), &PaymentLine::check), 70_usd);
    EXPECT_EQ(sum(office.linesOf(4), &PaymentLine::cash), 50_usd);
    // Only the sum is checked: the 230.00 must be used up by the two instalments, however it is
    // shared between them.
    EXPECT_EQ(sum(office.linesOf(5), &PaymentLine::tot_rcvd) + sum(office.linesOf(6), &PaymentLine::tot_rcvd), 230_usd);
    // Contract 1002 was opened and left by the quit button, which must write nothing.
    EXPECT_TRUE(office.office.db().all(tables::payhist, {"ctl_no = '1002'", {}}).empty());
}

TEST(RapidPaymentEntry, FindsAContractByEachOfItsFields)
{
    CounterOffice office;
    Database& db = office.office.db();
    // Gives contract 1002 an owner, an address and a parcel number of its own, so that the
    // searches below can lead to it.
    db.set(tables::contract, {"ctl_no = '1002'", {}}, {{"owner", "SMITH, ANN"}, {"addr_1", "7 Quarry Hill Road"}});
    db.set(tables::prop_det, {"ctl_no = '1002'", {}}, {{"parcel_no", "201.4-2-9"}});
    const QString parcel = "201.4-2-9";
    const ContractSearch search(db, contractsOffered(ContractLoopUse::RapidPayment));
    // Runs one search on a fresh driver and returns the contract number found. With pickList the
    // search must open the list with 1002 in its first row; without it, a list would be a screen
    // the script does not expect.
    const auto find = [&](const QString& field, const QString& typed, bool pickList) {
        ScreenDriver driver;
        driver.on("csearch").type(field, typed).key(Qt::Key_Tab);
        if (pickList) {
            driver.on("cbrowse")
                .then([&] { EXPECT_EQ(driver.cell("contracts", 0, 3), "1002"); })
                .click("Select Highlighted Contract");
        }
        // Declared outside the run because the screen is gone once the lambda returns.
        FoundContract found;
        driver.run([&] {
            FindContractScreen screen({office.office.session(), driver.window()}, search);
            screen.run();
            found = screen.found();
        });
        EXPECT_EQ(found.left, FoundContract::Left::Chosen) << field.toStdString();
        return found.contract_num;
    };
    // A name or address may be typed in part, and in small letters, and leads to a list. The full
    // parcel and contract numbers below go straight to the contract.
    EXPECT_EQ(find("Owner", "smith", true), "1002");
    EXPECT_EQ(find("Address", "7 Quarry", true), "1002");
    EXPECT_EQ(find("Tax Map Number", parcel, false), "1002");
    EXPECT_EQ(find("Contract Number", "1002", false), "1002");
}

TEST(ParcelList, ListsEveryParcelByTaxMapNumberAndAnswersTheOneChosen)
{
    CounterOffice office;
    // This number sorts before the 100.x parcels of contract 1001, though its contract comes
    // later. The first row therefore shows whether the list is ordered by parcel or by contract.
    office.office.db().set(tables::prop_det, {"ctl_no = '1002'", {}}, {{"parcel_no", "001.4-2-9"}});
    const auto pick = [&](bool choose) {
        ScreenDriver driver;
        driver.on("cbrowse2").then([&] {
            // Three parcels of contract 1001 and one of 1002.
            EXPECT_EQ(driver.rows("parcels"), 4);
            EXPECT_EQ(driver.cell("parcels", 0, 0), "1002");
            EXPECT_EQ(driver.cell("parcels", 3, 1), "100.3-1-21");
        });
        // The script is finished according to choose before the screen is run, so both ways out
        // share the same checks of the list.
        if (choose)
            driver.clickCell("parcels", 0, 1).click("Select Highlighted Parcel");
        else
            driver.click("Quit Look-Up");
        std::optional<Parcel> found;
        driver.run([&] {
            ParcelListScreen screen({office.office.session(), driver.window()});
            screen.run();
            found = screen.found();
        });
        return found;
    };
    const std::optional<Parcel> chosen = pick(true);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->parcel_no, "001.4-2-9");
    // Quitting the look-up must give no parcel at all, not the row that happens to be highlighted.
    EXPECT_FALSE(pick(false));
}

TEST(BatchScreen, TheOlderScreensCreateWithoutLookingAtOpenBatchesAndSelectOne)
{
    // Counter holds this setting back until its down payment is taken, so the down payment's lines
    // belong to no batch.
    Counter counter("LARKMOOR COUNTY", {{"switch04", "Y"}});
    Batches batches(counter.office.session());
    batches.create("APR30");
    // Gives APR30 a payment, so its name is refused below as already used. MAY01 gets none and is
    // refused because it is the current batch.
    RapidPayment(counter.open(QDate(2026, 2, 20))).post(PaymentKind::Timely);
    batches.create("MAY01");
    ScreenDriver driver;
    driver.on("changebatch")
        .type("New Batch Name", "MAY01")
        .click("Create a New Batch")
        .answer("OK", "Same batch or empty batch")
        .type("New Batch Name", "APR30")
        .click("Create a New Batch")
        .answer("OK", "This batch has already been used, pick a different name.")
        .type("New Batch Name", " JUN02 ")
        .click("Create a New Batch")
        .then([&] { EXPECT_EQ(shown(driver, "Current Batch"), "JUN02"); })
        .click("Return to Previous Screen")
        .on("batchpick2")
        .then([&] { EXPECT_EQ(driver.rows("batches"), 3); })
        .clickCell("batches", 0, 0)
        .click("Select highlited batch");
    // The two screens run one after the other, in the order the script expects them: returning
    // from the first lets the second open.
    driver.run([&] {
        const Desk desk{counter.office.session(), driver.window()};
        ChangeBatchScreen(desk).run();
        OpenBatchesScreen(desk).run();
    });
    EXPECT_EQ(batches.currentBatch(), "APR30");
    // APR30, MAY01 and JUN02. Selecting APR30 again changed the current batch but added no row.
    EXPECT_EQ(counter.office.db().count(tables::batches), 3);
}

TEST(BatchScreen, CreatesPrintsClosesAndReprintsABatch)
{
    Counter counter("LARKMOOR COUNTY", {{"switch04", "Y"}});
    // The script relies on the test office's user being an administrator, so the test stops here
    // if that changes.
    ASSERT_TRUE(counter.office.session().userRecord().sysadmin);
    ScreenDriver driver;
    driver.on("cbatch")
        .type("txtNewBatch", " MAY01 ")
        .click("Create a New Batch")
        .answer("Yes", "Are you sure you want to create a new batch?")
        .then([&] {
            // The blanks typed around the name are gone, and the list has been refreshed with the
            // new batch while the screen stays open.
            EXPECT_EQ(shown(driver, "Your Current Batch is"), "MAY01");
            EXPECT_EQ(driver.rows("batchList"), 1);
            // Posts through the rules instead of the payment screen, so the batch gets lines to
            // print and close while the batch screen is still open.
            RapidPayment entry = counter.open(QDate(2026, 2, 20));
            entry.post(PaymentKind::Timely);
        })
        .type("txtNewBatch", "MAY01")
        .click("Create a New Batch")
        .answer("OK", "Oooops!  This batch name already exists...pick another.")
        .click("Current Batch Report")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("cbatch")
        .click("Select an open Batch, Print/Display, Close")
        .on("batchpick")
        .then([&] { EXPECT_EQ(driver.cell("b99", 0, 1), "MAY01"); })
        .clickCell("b99", 0, 1)
        .click("Print Selected Batch")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("batchpick")
        .click("Post the batch - Close it")
        .answer("OK", "Batch Closed")
        .on("cbatch")
        .then([&] { EXPECT_EQ(shown(driver, "Your Current Batch is"), ""); })
        .click("Select a CLOSED Batch to reprint")
        .on("batchpick3")
        .clickCell("b99", 0, 1)
        .click("Print Selected Batch")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("batchpick3")
        .click("Return to Previous Screen")
        .on("cbatch")
        .click("Return to Main Screen");
    driver.run([&] { BatchScreen({counter.office.session(), driver.window()}).run(); });
    // Limited to instalment 1, because the down payment was taken before batches were on and its
    // lines carry no batch.
    const auto lines = counter.office.db().all(tables::payhist, {"pmnt = 100", {}});
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_THAT(column(lines, &PaymentLine::batch), ElementsAre("MAY01", "MAY01", "MAY01"));
    // Closing marks the lines and removes the open batch's row. The lines keep the batch name,
    // which is what the reprint above goes by.
    EXPECT_THAT(column(lines, &PaymentLine::batclose), ElementsAre(true, true, true));
    EXPECT_EQ(counter.office.db().count(tables::batches), 0);
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(RapidPaymentEntry, ReopensOnANewDueDateAndEndsOnReturnOrAContractItCannotTake)
{
    CounterOffice office;
    Database& db = office.office.db();
    // The down payment of 1001 is taken here without a screen, so that the loop opens the payment
    // screen for it and not the down payment screen.
    Ledger ledger = Ledger::load(db, *WorkingCopy::load(db, "1001"));
    WorkingCopy copy = *WorkingCopy::load(db, "1001");
    DownPayment(office.office.session(), copy, ledger).collect();
    (void)office.office.contractOwing({80_usd}, "1003");
    // Without its execution date the contract counts as not active, and the loop has to turn it
    // away.
    db.set(tables::contract, {"ctl_no = '1003'", {}}, {{"execution_", QDate()}});
    // Each script below gets its own run of the loop. The loop must end by itself when the script
    // does, on a return, a refusal or an abandoned look-up.
    const auto loop = [&](ScreenDriver& driver) {
        driveContractLoop(driver, office.office.session(), ContractLoopUse::RapidPayment);
    };

    ScreenDriver reopening;
    reopening.findContract("1001")
        .on("cpayrap")
        .type("next_payment_due_date", "3/15/2026")
        .key(Qt::Key_Tab)
        .answer("Yes", "Do you want the next due date from: 02/28/2026 to: 03/15/2026")
        .on("cpayrap") // opened again with fresh figures
        .click("Return to Previous Screen");
    loop(reopening);
    // The new date must have reached the contract itself, not just the reopened screen.
    EXPECT_EQ(db.first(tables::contract, {"ctl_no = '1001'", {}})->next_due_d, QDate(2026, 3, 15));

    ScreenDriver pending;
    // No further screen is expected after this message: a contract that cannot be taken ends the
    // loop.
    pending.findContract("1003").answer(
        "OK", "The Contract is not\tactive, please lookup the contract and add an execution date");
    loop(pending);

    ScreenDriver nearby;
    // There is no contract 1000, so the look-up opens its list at the next number, 1001.
    nearby.findContract("1000")
        .on("cbrowse")
        .then([&] { EXPECT_EQ(nearby.cell("contracts", 0, 3), "1001"); })
        .click("Show Deleted")
        .click("Quit Look-Up");
    loop(nearby);
    // Down payment lines have number 0 and are left out, since 1001 does have those.
    EXPECT_EQ(db.count(tables::payhist, {"ctl_no = '1001' AND pmnt > 0", {}}), 0) << "nothing was posted";
}

} // namespace
} // namespace velkor::testing

#include "payments/screens/rapid_payment_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

namespace velkor::testing {
namespace {

/// Works the driver's script on the payment screen of the counter's contract, interest date 02/20/2026.
void openOn20February(ScreenDriver& driver, Counter& counter)
{
    driver.run([&] {
        // Must be set before preparePayment, which works out the payment from the session, as
        // Counter::open does too.
        counter.office.session().date_paid_var = QDate(2026, 2, 20);
        RapidPaymentScreen(Desk{counter.office.session(), driver.window()}, counter.copy,
                           preparePayment(counter.office.session(), counter.copy))
            .run();
    });
}

TEST(RapidPaymentScreen, ThePayerAndTheTenderHaveAccessKeys)
{
    Counter counter;
    ScreenDriver driver;
    // Returns the object name of the focused control. Something must have the focus, as the
    // pointer is not checked.
    const auto focused = [] { return QApplication::focusWidget()->objectName(); };
    driver.on("cpayrap")
        .key(Qt::Key_A, Qt::AltModifier)
        .then([&] { EXPECT_EQ(focused(), "the_cash"); })
        .key(Qt::Key_H, Qt::AltModifier)
        .then([&] { EXPECT_EQ(focused(), "the_check"); })
        .key(Qt::Key_R, Qt::AltModifier)
        .then([&] { EXPECT_EQ(focused(), "the_card"); })
        .key(Qt::Key_P, Qt::AltModifier)
        .then([&] {
            // The payer's box is recognised by its accessible name, the three tender boxes by
            // their object names.
            EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Paid By:");
            EXPECT_EQ(shown(driver, "Cash"), "0.00") << "a box is still found by its caption";
        })
        .click("Return to Previous Screen");
    openOn20February(driver, counter);
}

TEST(RapidPaymentScreen, ASecondPressPostsNothingAndTextThatIsNoDateNeverReachesTheRules)
{
    Counter counter;
    ScreenDriver driver;
    driver.on("cpayrap")
        .type("the_date_paid", "2/30/2026")
        .key(Qt::Key_Tab)
        .answer("OK", "is not a date")
        .on("cpayrap")
        .then([&] { EXPECT_EQ(shown(driver, "the_date_paid"), "02/20/2026") << "the last good date came back"; })
        .click("Timely Payment")
        .then([&] {
            // The second press of a double click finds the button disabled until the next interest date.
            auto* timely = driver.find<QPushButton>("Timely Payment");
            EXPECT_FALSE(timely->isEnabled());
            // Raw mouse events are sent to the disabled button, as a hasty clerk would. Should one
            // of them post, the payment number below would pass 2.00 and the history would hold
            // more than six lines.
            QTest::mouseClick(timely, Qt::LeftButton, {}, timely->rect().center());
            QTest::mouseDClick(timely, Qt::LeftButton, {}, timely->rect().center());
        })
        .then([&] { EXPECT_EQ(shown(driver, "Payment #"), "2.00"); })
        .click("Return to Previous Screen");
    openOn20February(driver, counter);
    EXPECT_EQ(counter.linesOf(1).size(), 3U);
    EXPECT_EQ(counter.office.lines().size(), 6U) << "the down payment's lines and one instalment's";
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(RapidPaymentScreen, ThePickerJumpsToAnotherContractAndLeavesThisOneAlone)
{
    Counter counter;
    (void)counter.office.contractOwing({80_usd}, "1002");
    // 127 contracts, 1003 to 1129, besides 1001 and 1002. That makes 129, more than the 100 the
    // list reads at a time.
    for (int number = 1003; number < 1130; ++number) // more than a page of the list
        (void)counter.office.contractOwing({80_usd}, QString::number(number));
    // The empty condition covers all contracts, so this has to come before the line that gives
    // 1002 its own owner.
    counter.office.db().set(tables::contract, {}, {{"owner", "DOE, JANE"}});
    counter.office.db().set(tables::contract, {"ctl_no = '1002'", {}},
                            {{"last_name", "AARON"}, {"owner", "AARON, JANE"}});
    ScreenDriver driver;
    driver.on("cpayrap")
        .then([&] {
            auto* list = driver.find<QComboBox>("rapid");
            EXPECT_EQ(list->count(), 0) << "nothing is read before the list is opened";
            // Opening the list is what makes it read its first page. It is closed again and
            // pending events are handled, then the payment screen's window is activated so that
            // the script can go on there.
            list->showPopup();
            list->hidePopup();
            QApplication::processEvents();
            list->window()->activateWindow();
        })
        .choose("rapid", "DOE   1001") // the contract on screen: nothing happens
        .then([&] { EXPECT_EQ(driver.find<QComboBox>("rapid")->count(), 100) << "one page read"; })
        .choose("rapid", "AARON   1002");
    PaymentOutcome outcome;
    driver.run([&] {
        RapidPaymentScreen screen(Desk{counter.office.session(), driver.window()}, counter.copy,
                                  preparePayment(counter.office.session(), counter.copy));
        screen.run();
        // The outcome is copied out before the screen is destroyed at the end of the lambda.
        outcome = screen.outcome();
    });
    // Choosing another contract closes the screen and hands its number to the caller, who is to
    // open it.
    EXPECT_EQ(outcome.next, PaymentOutcome::Next::Other);
    EXPECT_EQ(outcome.contract_num, "1002");
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(BatchScreen, FixPaymentAmountsSharesAPaymentsTenderOverItsLinesAndLeavesOursAlone)
{
    Counter counter("LARKMOOR COUNTY", {{"switch04", "Y"}});
    Database& db = counter.office.db();
    // An older posting that wrote the whole cash of 30.00 on each of its three lines.
    for (const Parcel& parcel : counter.copy.temp_prop) {
        // Taken as they stand, the three lines claim 90.00 of cash for a payment of 30.00.
        db.insert(tables::payhist, PaymentLine{.ctl_no = "1001",
                                               .parcel_no = parcel.parcel_no,
                                               .pmnt = 1_pmnt,
                                               .cash_rcpt_ = "Timely Payment",
                                               .rcpt_dt = QDate(2026, 3, 1),
                                               .prin_rcvd = 10_usd,
                                               .tot_rcvd = 10_usd,
                                               .cash = 30_usd});
    }
    // Instalment 2 as this program posts it: 100.01 paid, 60.00 by cheque and the rest cash, the amounts' cents
    // left over on the first line and the tender's on the last, so that a line's tender is not its own total.
    Batches(counter.office.session()).create("MARCH");
    // The lines inserted above count as instalment 1, so the entry opens on instalment 2.
    RapidPayment entry = counter.open(QDate(2026, 3, 20));
    (void)entry.changeOtherAmount(100.01_usd);
    entry.the_check = 60_usd;
    // Moves the rest of the payment to cash: 100.01 - 60.00 = 40.01.
    entry.leaveCheck();
    entry.post(entry.proposed());
    const auto ours = db.all(tables::payhist, {"pmnt = ?", {2_pmnt}});
    ASSERT_EQ(ours.size(), 3U);
    // Makes sure the case is worth testing. If the first line's tender equalled its total, a
    // repair that simply copied totals into the tender would go unnoticed.
    ASSERT_NE(ours[0].check + ours[0].cash, ours[0].tot_rcvd);
    ScreenDriver driver;
    driver.on("cbatch")
        .click("Fix Payment Amounts")
        .answer("OK", "Payment update complete.")
        .on("cbatch")
        .click("Return to Main Screen");
    driver.run([&] { BatchScreen({counter.office.session(), driver.window()}).run(); });
    const auto lines = db.all(tables::payhist, {"pmnt = ?", {1_pmnt}});
    ASSERT_EQ(lines.size(), 3U);
    // The cash of 30.00 is shared by the lines' totals of 10.00 each and counted once.
    EXPECT_THAT(column(lines, &PaymentLine::cash), ElementsAre(10_usd, 10_usd, 10_usd));
    // Compares whole lines, so a cent moved from one line's tender to another's would fail.
    EXPECT_EQ(db.all(tables::payhist, {"pmnt = ?", {2_pmnt}}), ours) << "our own lines are right as they are";
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(MultiplePaymentsScreen, TellsTheClerkWhatIsLeftOverBeyondTheLastInstalmentAndPostsNoMore)
{
    Counter counter;
    ScreenDriver driver;
    driver.on("cpayrap")
        .type("the_oth_pay", "1500")
        .key(Qt::Key_Tab)
        .answer("Yes", "This payment is eligible for a multiple payment.")
        .on("cmultpayment")
        .then([&] {
            // The schedule has twelve instalments of about 106.62, some 1,279.00 together, so
            // 1,500.00 covers them all and roughly 220.00 remains.
            EXPECT_EQ(driver.rows("tmpPayments"), 12);
            const auto* told = driver.active()->findChild<QLabel*>("left_over");
            // The label is used through a bare pointer below, so its absence has to end this step
            // here.
            ASSERT_TRUE(told);
            // Asks whether the label itself is hidden within its screen, whatever the state of the
            // window around it.
            EXPECT_TRUE(told->isVisibleTo(driver.active()));
            EXPECT_THAT(told->text().toStdString(), ::testing::HasSubstr("is left over and is not posted"));
        })
        .click("Apply check, cash, card to payments")
        .click("Make These Payments")
        .answer("OK", "is left over and is not posted")
        .on("cpayrap")
        .click("Return to Previous Screen");
    openOn20February(driver, counter);
    const auto summary = Ledger::load(counter.office.db(), counter.copy).makepay;
    // The last summary row must stand at exactly zero: posting the surplus as well would have
    // taken it below.
    EXPECT_EQ(summary.back().sbal, Money()) << "paid off, not below";
    Money taken;
    // Counter's down payment was nothing, so this sum is what the instalments took.
    for (const PaymentLine& line : counter.office.lines())
        taken += line.tot_rcvd;
    EXPECT_LT(taken, 1500_usd);
    EXPECT_TRUE(soundLedger(counter.office.db(), "1001"));
}

} // namespace
} // namespace velkor::testing

namespace velkor::testing {
namespace {

TEST(RapidPaymentScreen, WithBatchesAndABouncedPaymentItFitsAndShowsFiveRowsEndingWithTheNewest)
{
    // The tightest state of the screen: the batch beside the contract, the notice of the bounce and "NSF Payment".
    Counter counter("LARKMOOR COUNTY", {{"switch04", "Y"}});
    Session& session = counter.office.session();
    saveUser(session, {}, {.username = "ANN", .payments = true}, "secret");
    // Name and record number are changed together, as the session must describe one user. The
    // batch created next then belongs to ANN.
    session.the_user = "ANN";
    session.userRecno = counter.office.db().first(tables::partlist, {"username = 'ANN'", {}})->recno;
    Batches(session).create("JUL01");
    {
        // The block ends the life of this entry before the screen opens, so the screen works from
        // the stored payments.
        RapidPayment entry = counter.open(QDate(2026, 2, 20));
        // Five instalments, dated the 20th of March to July. The interest date is changed before
        // each posting, and whichever kind of payment is proposed for that date is posted.
        for (int month = 3; month <= 7; ++month) {
            (void)entry.changeInterestDate(QDate(2026, month, 20));
            entry.post(entry.proposed());
        }
        // Reverses the newest row, the fifth instalment: the summary has six rows at this point,
        // so its index is 5. The fee of 25.00 adds a row besides the reversal's.
        entry.reverse(entry.makepay().size() - 1, 25_usd, "NSF ", QDate(2026, 7, 25));
    }
    ScreenDriver driver;
    driver.on("cpayrap")
        .then([&] {
            // These two controls make the screen as tall as it gets, so the size and the rows in
            // view would prove little if either were not shown.
            ASSERT_TRUE(driver.find("NSF Payment")->isVisible());
            ASSERT_TRUE(driver.find("Current Batch")->isVisible());
            EXPECT_EQ(driver.window().size(), QSize(1280, 720)) << "it fits the counter's screen";
            const int rows = driver.rows("makepay");
            ASSERT_EQ(rows, 8) << "the down payment, five instalments, the reversal and its fee";
            // Both numbers are row indexes and both rows are included, hence the + 1 when
            // counting.
            const auto [first, last] = driver.rowsInView("makepay");
            EXPECT_GE(last - first + 1, 5);
            EXPECT_EQ(last, rows - 1) << "the newest payment is in view";
            const auto* grid = driver.find<QTableView>("makepay");
            // A visible scroll bar would mean the columns are wider than the grid, and it would
            // also take height from the rows.
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << "every column is in view";
        })
        .click("Return to Previous Screen");
    openOn20February(driver, counter);
}

} // namespace
} // namespace velkor::testing
