/*
 * Checks the closing of contracts marked as ready, first through the functions and then through
 * the screen. The office holds three contracts so that the mark and the payments can be told
 * apart: 12 has both, 120 has only a payment and 13 only the mark. The lists go by both, while
 * closing goes by the mark alone.
 */
#include "payments/down_payment.h"
#include "review/ready_to_close.h"
#include "review/screens/ready_to_close_screen.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

/// Kestrow's contracts 12 and 120 with a down payment each, and 13 without payments; 12 and 13 marked ready.
struct ClosingOffice {
    ClosingOffice()
    {
        for (const char* number : {"12", "120", "13"}) {
            WorkingCopy copy = office.contractOwing({100_usd}, number);
            copy.temp_con.down_p = 25_usd;
            copy.temp_prop[0].down_payme = 25_usd;
            // The terms are saved before the ledger is loaded and the down payment collected, so
            // the collection works from stored figures.
            copy.save(office.db(), {.contract = true, .parcels = true});
            if (QString(number) != "13") {
                Ledger ledger = Ledger::load(office.db(), copy);
                DownPayment(office.session(), copy, ledger).collect();
            }
        }
        office.db().set(tables::contract, {"ctl_no IN ('12', '13')", {}}, {{"rdyclose", true}});
        // Only 12 gets a note, so the closing text is seen once after an older note and once on an
        // empty one.
        office.db().set(tables::contract, {"ctl_no = '12'", {}}, {{"contact_no", QString("Called 2/2")}});
    }

    Contract stored(const QString& number) { return *office.db().first(tables::contract, {"ctl_no = ?", {number}}); }

    TestOffice office{"KESTROW TOWN"};
};

TEST(ReadyToClose, ListsOnlyMarkedContractsWithPaymentsAndClosesEveryMarkedOne)
{
    ClosingOffice office;
    const auto ready = closingList(office.office.db(), ClosingList::ReadyToClose);
    ASSERT_EQ(ready.size(), 1U) << "13 has no payment line";
    EXPECT_EQ(ready[0].ctl_no, "12");
    EXPECT_EQ(ready[0].tot_rcvd, 25_usd) << "never the lines of contract 120";

    // Two contracts close although the list held one: 13 is marked, and having no payments does
    // not keep it open.
    EXPECT_EQ(closeReadyContracts(office.office.session()), 2);
    for (const char* number : {"12", "13"}) {
        const Contract closed = office.stored(number);
        EXPECT_TRUE(closed.closed && closed.paid_in_fu && !closed.rdyclose) << number;
    }
    EXPECT_EQ(office.stored("12").contact_no, "Called 2/2\nClosed 03/10/2026");
    // The line break comes before the closing text even when there was no note.
    EXPECT_EQ(office.stored("13").contact_no, "\nClosed 03/10/2026");
    EXPECT_FALSE(office.stored("120").closed);
    EXPECT_TRUE(closingList(office.office.db(), ClosingList::ReadyToClose).empty());
    // Only 12 is listed here; 13 is closed too but still has no payment line.
    EXPECT_EQ(closingList(office.office.db(), ClosingList::Closed).size(), 1U);
}

TEST(ReadyToClose, TheScreenAsksBeforeClosingAndSaysWhenNothingIsReady)
{
    ClosingOffice office;
    ScreenDriver driver;
    driver.on("readytoclose")
        .click("Ready to Close Report")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("readytoclose")
        .click("Close Contracts")
        .answer("No", "Are you sure you want to close \"Ready to Close\"contracts?")
        .on("readytoclose")
        .then([&] { EXPECT_FALSE(office.stored("12").closed); })
        .click("Close Contracts")
        .answer("Yes", "Are you sure")
        .answer("OK", "\"Ready to Close\" contracts have been closed.")
        .on("readytoclose")
        .click("Ready to Close Report")
        .answer("OK", "No contracts are \"Ready to Close\" at this time.")
        .on("readytoclose")
        .click("Closed Contracts Report")
        .on("preview")
        .key(Qt::Key_Escape)
        .on("readytoclose")
        .click("Return to Previous");
    // The steps above are played here. The No must leave 12 open, and after the Yes the report has
    // nothing to show and says so.
    driver.run([&] { ReadyToCloseScreen({office.office.session(), driver.window()}).run(); });
    EXPECT_TRUE(office.stored("12").closed);
}

} // namespace
} // namespace velkor::testing
