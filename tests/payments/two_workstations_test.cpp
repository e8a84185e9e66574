/*
 * Plays two workstations of one office against the same database and checks that work based on
 * outdated figures or status is refused and leaves the ledger sound. Each test opens a payment or
 * payoff on the first workstation, lets the second change something, and only then posts. Opening
 * after the change would load the new state and test nothing. TwoWorkstations holds both sessions
 * and starts them with instalment 1 paid.
 */
#include "admin/contract_removal.h"
#include "corrections/screens/payoff_screen.h"
#include "payments/batches.h"
#include "payments/counter.h"
#include "payments/screens/rapid_payment_screen.h"
#include "review/status_change.h"
#include "support/screen_driver.h"

#include "support/sound_ledger.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

/// The counter's contract with instalment 1 paid, open on this workstation's payment screen, and a second
/// workstation of the same office that works on the same contract.
struct TwoWorkstations {
    TwoWorkstations()
    {
        // Instalment 1 must be posted before the other workstation loads its copy, so that both
        // start with instalment 2 as the next.
        counter.open(QDate(2026, 2, 20)).post(PaymentKind::Timely);
        other = counter.office.anotherWorkstation();
        theirCopy = *WorkingCopy::load(other->db(), "1001");
    }

    /// The other workstation takes instalment 2.
    void theyPost()
    {
        other->date_paid_var = QDate(2026, 3, 20);
        RapidPayment theirs(*other, theirCopy, preparePayment(*other, theirCopy));
        theirs.post(theirs.proposed());
    }

    [[nodiscard]] std::vector<PaymentLine> linesOf(int family)
    {
        // Payment numbers are stored in hundredths, so family 2 covers 200 to 299, that is 2.00 to
        // 2.99, and family 99 covers the payoff lines from 9900.
        return counter.office.db().all(tables::payhist, {"pmnt >= ? AND pmnt < ?", {family * 100, family * 100 + 100}});
    }

    Counter counter;
    std::unique_ptr<Session> other;
    WorkingCopy theirCopy;
};

TEST(TwoWorkstations, APayoffRefusedForTheOthersPostingLeavesTheScreenOnTheNextNumber)
{
    TwoWorkstations office;
    RapidPayment mine = office.counter.open(QDate(2026, 3, 20));
    ASSERT_EQ(mine.the_pay_num, 2.00_pmnt);
    Payoff payoff = mine.payoff(PayoffMode::Contract);
    payoff.calculate();
    // The payoff has been calculated on a history that ends with instalment 1; this posting makes
    // it stale.
    office.theyPost();
    EXPECT_THROW(payoff.post(), HistoryChanged);
    // Moves the entry on from 2.00 to 3.00 after the refusal; otherwise the next post would take
    // instalment 2 a second time.
    mine.afterPayoff(payoff.paid_off);
    EXPECT_EQ(office.linesOf(99).size(), 0U);

    EXPECT_EQ(mine.the_pay_num, 3.00_pmnt);
    mine.post(mine.proposed());
    EXPECT_EQ(office.linesOf(2).size(), 3U) << "instalment 2 is theirs alone";
    EXPECT_EQ(office.linesOf(3).size(), 3U);
    EXPECT_TRUE(soundLedger(office.counter.office.db(), "1001"));
}

TEST(TwoWorkstations, ThePayoffStatementIsNotPrintedForFiguresThatAreStale)
{
    TwoWorkstations office;
    ScreenDriver driver;
    // The steps are only recorded here and played by run(), so the other's posting falls between
    // the calculation and the attempt to pay off.
    driver.on("cpayrap")
        .click("Payoff entire Contract")
        .on("payoff_this_contract")
        .click("Calculate Payoff")
        .then([&] { office.theyPost(); })
        .click("Payoff This Contract")
        .answer("Yes", "This will payoff and close the contract.")
        .answer("OK", "Another workstation has changed the payments of this contract.") // and no statement
        .on("cpayrap")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Payment #")->text(), "3.00"); })
        .click("Return to Previous Screen");
    driver.run([&] {
        office.counter.office.session().date_paid_var = QDate(2026, 3, 20);
        RapidPaymentScreen(Desk{office.counter.office.session(), driver.window()}, office.counter.copy,
                           preparePayment(office.counter.office.session(), office.counter.copy))
            .run();
    });
    EXPECT_EQ(office.linesOf(99).size(), 0U);
    EXPECT_TRUE(soundLedger(office.counter.office.db(), "1001"));
}

TEST(TwoWorkstations, APaymentIsRefusedWhenTheOtherClosedTheBatchOrMarkedTheContractOrDeletedIt)
{
    struct Case {
        const char* what;
        std::function<void(TwoWorkstations&)> elsewhere;
        const char* title;
    };
    const std::vector<Case> cases{
        {"the batch closed", [](TwoWorkstations& office) { Batches(*office.other).close("MARCH"); }, "No Open Batch"},
        {"the contract paid in full",
         [](TwoWorkstations& office) { StatusChange(office.other->db(), office.theirCopy).setPaidInFull(true); },
         "Contract Changed"},
        {"the contract defaulted",
         [](TwoWorkstations& office) {
             StatusChange(office.other->db(), office.theirCopy).setDefaulted(QDate(2026, 3, 9));
         },
         "Contract Changed"},
        {"the contract deleted", [](TwoWorkstations& office) { deleteContract(*office.other, "1001"); },
         "Contract Deleted"},
    };
    for (const Case& c : cases) {
        TwoWorkstations office;
        // A batch is open in every case, so a contract that has been changed or deleted must be
        // refused for that and not for want of a batch.
        office.counter.office.setCommon({{"switch04", "Y"}});
        Batches(office.counter.office.session()).create("MARCH");
        RapidPayment mine = office.counter.open(QDate(2026, 3, 20));
        c.elsewhere(office);
        // Taken after the other's change, because deleting the contract may itself remove payment
        // lines; the comparison then shows only what the refused post did.
        const auto before = office.counter.office.db().all(tables::payhist);
        try {
            mine.post(mine.proposed());
            ADD_FAILURE() << c.what << ": posted";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.title(), c.title) << c.what << ": " << refusal.text().toStdString();
        }
        EXPECT_EQ(office.counter.office.db().all(tables::payhist), before) << c.what;
        // A deleted contract leaves no ledger to check.
        if (office.counter.office.db().count(tables::contract) > 0) {
            EXPECT_TRUE(soundLedger(office.counter.office.db(), "1001")) << c.what;
        }
    }
}

} // namespace
} // namespace velkor::testing
