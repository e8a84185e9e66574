/*
 * Takes a new contract through its pending stage: owner, parcels with tax lines, review, down
 * payment and payment schedule, then adding it under a contract number. PendingEntry keeps the
 * entry in the office's database, so a second one opened on the same session shows the same data,
 * and work can be saved, resumed or deleted by its pendingId. The other tests cover the dates and
 * payment counts of each county, the choice of the next contract number and the hold that keeps
 * the wizard to one user at a time.
 */
#include "entry/contract_numbers.h"
#include "entry/pending_entry.h"
#include "support/columns.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {
using testing::column;
using ::testing::ElementsAre;
using testing::TestOffice;

class Entry : public ::testing::Test {
protected:
    TestOffice office;
    // Opened on the session of the office above, so office has to be declared first.
    PendingEntry entry{office.session()};

    void name(const QString& first, const QString& last)
    {
        // setOwner takes a whole contract, so the current one is copied and just the names are
        // changed; a blank one would bring empty owner fields along.
        PendingContract owner = entry.contract();
        owner.first_name = first;
        owner.last_name = last;
        entry.setOwner(owner);
    }

    /// Three parcels of 100.00 owed for 2024, entered as the parcel page enters them.
    void threeParcels()
    {
        for (const char* id : {"1.-1-1", "1.-1-2", "1.-1-3"}) {
            entry.addParcel(id, "Ashby", {}, {}, "Main St");
            // The tax line goes to the parcel just added, which is the last; 90.00 + 10.00 makes
            // the 100.00 owed.
            entry.addTaxLine(entry.parcels().size() - 1, 2024, 90_usd, 10_usd, {});
        }
    }
};

TEST_F(Entry, AFreshOfficeGetsAnEntryDatedByItsTimeOfStartAndItsProfile)
{
    // Larkmoor's first entry runs from December 31; it is monthly over 24 months at the office's rate.
    const PendingContract& fresh = entry.contract();
    // The id reads as the start time, 2026-03-10 09:30:00, down to the second.
    EXPECT_EQ(fresh.pendingId, "20260310093000");
    EXPECT_EQ(fresh.execution_, QDate(2026, 12, 31));
    EXPECT_EQ(fresh.p_start_da, QDate(2026, 12, 31));
    EXPECT_EQ(fresh.pay_freq, "Monthly");
    EXPECT_EQ(fresh.num_p, 24);
    EXPECT_EQ(fresh.entry_yr, 2026);

    // Opening again shows the same entry, with what was typed.
    name("JANE", "DOE");
    // No saveWork came before this: typing the owner is enough for the entry to be stored.
    // complete[0] is set by the names, while complete[1] waits for parcels.
    PendingEntry again(office.session());
    EXPECT_EQ(again.contract().pendingId, "20260310093000");
    EXPECT_EQ(again.contract().owner, "DOE, JANE");
    EXPECT_TRUE(again.complete[0]);
    EXPECT_FALSE(again.complete[1]);
}

TEST(EntryProfiles, ResetDatesAndFrequencyFollowTheCustomer)
{
    struct Case {
        QString county;
        QDate execution;
        QDate start;
        QString frequency;
    };
    const QDate today(2026, 3, 10);
    // From March 10 the usual start is the end of the following month, April 30. Kestrow also
    // moves the execution date to the end of its month, Larkmoor puts both dates on December 31,
    // and Carrowdale moves the start alone and pays quarterly.
    for (const Case& c : {Case{"FENMARK COUNTY", today, QDate(2026, 4, 30), "Monthly"},
                          Case{"KESTROW COUNTY", QDate(2026, 3, 31), QDate(2026, 4, 30), "Monthly"},
                          Case{"TIVERANE COUNTY", today, QDate(2026, 4, 30), "Monthly"},
                          Case{"CARROWDALE COUNTY", today, QDate(2026, 12, 31), "Quarterly"},
                          Case{"LARKMOOR COUNTY", QDate(2026, 12, 31), QDate(2026, 12, 31), "Monthly"}}) {
        TestOffice office(c.county, today);
        PendingEntry entry(office.session());
        entry.reset();
        EXPECT_EQ(entry.contract().execution_, c.execution) << c.county.toStdString();
        EXPECT_EQ(entry.contract().p_start_da, c.start) << c.county.toStdString();
        EXPECT_EQ(entry.contract().pay_freq, c.frequency) << c.county.toStdString();
        EXPECT_EQ(entry.contract().userName, "MASTER");
    }
}

TEST(EntryProfiles, NumberOfPaymentsFromTermAndFrequency)
{
    TestOffice larkmoor;
    TestOffice carrowdale("CARROWDALE COUNTY");
    PendingEntry plain(larkmoor.session());
    PendingEntry quarterly(carrowdale.session());
    EXPECT_EQ(plain.paymentsFor(24, "Monthly"), 24);
    EXPECT_EQ(plain.paymentsFor(24, "Quarterly"), 8);
    // Carrowdale counts one payment fewer than the plain 24 / 3 = 8.
    EXPECT_EQ(quarterly.paymentsFor(24, "Quarterly"), 7);
    EXPECT_EQ(plain.paymentsFor(36, "SemiAnnual"), 6);
    EXPECT_EQ(plain.paymentsFor(30, "Quarterly"), 10);
    // Incomplete periods are dropped: 13 / 3 leaves 4 payments.
    EXPECT_EQ(plain.paymentsFor(13, "Quarterly"), 4);
    EXPECT_EQ(plain.paymentsFor(99, "Monthly"), 99);
    EXPECT_EQ(quarterly.shownFrequency(), "Quarterly");
}

TEST_F(Entry, ParcelsOwnExactlyTheirTaxLines)
{
    // One number begins with the other, and read as decimals they are equal, so tax lines must be
    // matched to parcels by their exact text.
    entry.addParcel("12.1", "Ashby", {}, {}, {});
    entry.addParcel("12.10", "Ashby", {}, {}, {});
    entry.addTaxLine(0, 2024, 50_usd, 5_usd, 1_usd);
    entry.addTaxLine(0, 2024, 10_usd, {}, {}); // the same year twice is kept
    entry.addTaxLine(1, 2023, 20_usd, {}, {});
    // Both lines of 2024 count: 50.00 + 5.00 + 1.00 + 10.00 = 66.00.
    EXPECT_EQ(entry.parcels()[0].tot_del_am, 66_usd);
    EXPECT_TRUE(entry.complete[1]);

    // Removing the parcel takes its two tax lines along. The remaining parcel moves up to index 0,
    // which the calls below use.
    entry.removeParcel(0);
    ASSERT_EQ(entry.parcels().size(), 1U);
    EXPECT_THAT(column(entry.taxes(), &TaxLine::parcel_no), ElementsAre("12.10"));
    EXPECT_EQ(entry.totals().tot_del_am, 20_usd);

    EXPECT_THROW(entry.addParcel(" ", "Ashby", {}, {}, {}), Refusal);
    EXPECT_THROW(entry.addParcel("9", "", {}, {}, {}), Refusal);
    // A tax line needs a year and an amount; the count afterwards shows that the refused lines
    // were not kept.
    EXPECT_THROW(entry.addTaxLine(0, 0, 1_usd, {}, {}), Refusal);
    EXPECT_THROW(entry.addTaxLine(0, 2024, {}, {}, {}), Refusal);
    EXPECT_EQ(entry.taxes().size(), 1U);
}

TEST_F(Entry, DownPaymentIsSharedCentByCentAndTheInstalmentComesFromTheSchedule)
{
    threeParcels();
    entry.review();
    entry.setDown(100_usd);
    ASSERT_TRUE(entry.calculatePayments());
    // Three shares of 33.33 make 99.99, so the first parcel takes the odd cent and owes 66.66, one
    // cent less than the others. What is owed still adds up to 200.00.
    EXPECT_THAT(column(entry.parcels(), &Parcel::down_payme), ElementsAre(33.34_usd, 33.33_usd, 33.33_usd));
    EXPECT_THAT(column(entry.parcels(), &Parcel::owed_after), ElementsAre(66.66_usd, 66.67_usd, 66.67_usd));
    EXPECT_EQ(entry.contract().owed_aft_d, 200_usd);
    // The first schedule is the one for the whole contract, and the instalment is taken from it,
    // not added up from the parcels' schedules.
    EXPECT_EQ(entry.contract().payment_am, entry.amort().front().payment);
    EXPECT_TRUE(entry.amort().front().isWholeContract());
    EXPECT_TRUE(entry.complete[2]);
}

TEST_F(Entry, TheBalanceDueFollowsTaxesAddedAfterTheDownPayment)
{
    threeParcels();
    entry.review();
    // Subtracting -50.00 would raise the balance to 350.00; it has to stay at 300.00.
    entry.setDown(-50_usd); // a negative down payment counts as none, in the balance due too
    EXPECT_EQ(entry.contract().owed_aft_d, 300_usd);
    entry.setDown(100_usd);
    entry.addTaxLine(0, 2023, 30_usd, {}, {});
    // The review works the balance out again from the new total: 300.00 + 30.00 = 330.00, less the
    // 100.00 down payment typed earlier, gives 230.00.
    const auto review = entry.review();
    EXPECT_EQ(review.total, 330_usd);
    EXPECT_EQ(entry.contract().owed_aft_d, 230_usd);
    EXPECT_THAT(review.parcels.toStdString(), ::testing::HasSubstr("Parcel: 1.-1-1    Total Amount: 130.00"));
}

TEST_F(Entry, NothingToFinanceComputesNothingAndAnEmptyStartIsRefused)
{
    threeParcels();
    entry.review();
    // The down payment covers the full 300.00, so there is nothing left to spread. The call
    // returns false instead of throwing and gives the parcels no shares.
    entry.setDown(300_usd);
    EXPECT_FALSE(entry.calculatePayments());
    EXPECT_TRUE(entry.parcels()[0].down_payme.isZero());

    entry.setDown(10_usd);
    entry.setStartDate({});
    EXPECT_THROW(entry.calculatePayments(), Refusal);
    EXPECT_FALSE(entry.complete[2]);
}

TEST_F(Entry, SavingTwiceKeepsOneCopyAndResumingBringsItBack)
{
    EXPECT_THROW(entry.saveWork(), Refusal); // without both names
    name("JANE", "DOE");
    threeParcels();
    entry.saveWork();
    name("JANET", "DOE");
    // The pendingId has not changed, so this save replaces the first one.
    entry.saveWork();
    const QString first = entry.pendingId();
    ASSERT_EQ(entry.savedWork().size(), 1U);
    EXPECT_EQ(entry.savedWork()[0].first_name, "JANET");

    entry.reset();
    // The new id matters: with the old one, saving JOHN's entry would overwrite JANET's.
    EXPECT_NE(entry.pendingId(), first);
    EXPECT_TRUE(entry.parcels().empty());
    name("JOHN", "ROE");
    entry.saveWork();
    ASSERT_EQ(entry.savedWork().size(), 2U);

    entry.resume(first);
    EXPECT_EQ(entry.contract().first_name, "JANET");
    EXPECT_EQ(entry.parcels().size(), 3U);
    EXPECT_EQ(entry.taxes().size(), 3U);
    // Resuming also makes the saved work the office's current entry, which a newly opened
    // PendingEntry then finds.
    PendingEntry reopened(office.session());
    EXPECT_EQ(reopened.parcels().size(), 3U);

    entry.deleteSaved(first);
    ASSERT_EQ(entry.savedWork().size(), 1U);
    entry.deleteAllSaved();
    EXPECT_TRUE(entry.savedWork().empty());
    EXPECT_EQ(entry.contract().first_name, "JANET"); // the entry on screen stays
}

TEST_F(Entry, AddingStoresContractParcelsAndTaxesAndRemovesTheSavedCopy)
{
    name("JANE", "DOE");
    threeParcels();
    entry.review();
    entry.setDown(100_usd);
    entry.calculatePayments();
    entry.saveWork();
    // The number is drawn separately and then handed to add; the office's counter ends up on the
    // same number.
    const QString number = GetNewContractNumber(office.db());
    entry.add(number);

    EXPECT_TRUE(entry.added());
    const auto stored = office.db().first(tables::contract, {"ctl_no = ?", {number}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tot_del_am, 300_usd);
    EXPECT_EQ(stored->down_p, 100_usd);
    EXPECT_EQ(stored->owed_aft_d, 200_usd);
    // balance_du holds the full 300.00, not the 200.00 left after the down payment, which goes to
    // owed_aft_d and orgowd.
    EXPECT_EQ(stored->balance_du, 300_usd);
    EXPECT_EQ(stored->orgowd, 200_usd);
    EXPECT_EQ(stored->owner, "DOE, JANE");
    EXPECT_EQ(stored->pendingId, entry.pendingId());
    const auto parcels = office.db().all(tables::prop_det, {"ctl_no = ?", {number}});
    EXPECT_THAT(column(parcels, &Parcel::orgdwn), ElementsAre(33.34_usd, 33.33_usd, 33.33_usd));
    EXPECT_EQ(office.db().count(tables::amtsowed, {"ctl_no = ?", {number}}), 3);
    EXPECT_TRUE(entry.savedWork().empty());
    EXPECT_EQ(office.common().contract, number);

    // The same number again is refused and stores nothing more.
    PendingEntry other(office.session());
    other.reset();
    // A leading zero does not make a different number. After the refusal the entry has no contract
    // number and the contract table still holds one row.
    EXPECT_THROW(other.add("0" + number), Refusal);
    EXPECT_EQ(office.db().count(tables::contract), 1);
    EXPECT_TRUE(other.contract().ctl_no.isEmpty());
}

TEST(ContractNumbers, TheGreaterOfCounterAndLastContractSkippingNumbersInUse)
{
    TestOffice office;
    office.setCommon({{"contract", ""}});
    EXPECT_EQ(GetNewContractNumber(office.db()), "1");
    office.setCommon({{"contract", "150"}});
    office.contractOwing({1_usd}, "149");
    // The counter's 150 beats the last contract's 149, so the next is 151, and the call itself
    // stores that as the new counter.
    EXPECT_EQ(GetNewContractNumber(office.db()), "151");
    EXPECT_EQ(office.common().contract, "151");
    office.setCommon({{"contract", "90"}});
    office.contractOwing({1_usd}, "120");
    // The last contract is the one stored most recently, not the highest: 120 beats the counter's
    // 90 and gives 121, although 149 exists.
    EXPECT_EQ(GetNewContractNumber(office.db()), "121");
    // A counter set back below older contracts passes over their numbers.
    office.contractOwing({1_usd}, "50");
    office.setCommon({{"contract", "48"}});
    office.contractOwing({1_usd}, "49");
    // 49 is the greater of the two and 50 is taken, so the search goes on to 51.
    EXPECT_EQ(GetNewContractNumber(office.db()), "51");

    // The two checks differ: contractNumberInUse compares the numeric value, so 0120 meets the
    // stored 120, while contractNumberTaken compares the text as it stands.
    EXPECT_TRUE(contractNumberInUse(office.db(), "0120"));
    EXPECT_FALSE(contractNumberTaken(office.db(), "0120"));
    EXPECT_EQ(typedContractNumber(" 0120 "), "0120");
    // Refused are an empty entry, anything but digits, inner blanks, and eleven digits.
    for (const char* bad : {"", "12a", "-5", "1 2", "12345678901"})
        EXPECT_THROW((void)typedContractNumber(bad), Refusal) << bad;
}

TEST(WizardHold, AnotherWorkstationIsToldWhoHasItUntilItLetsGo)
{
    TestOffice office;
    {
        // The hold lasts as long as this object, so the inner block decides when it is given back.
        HeldFile held = PendingEntry::holdWizard(office.session());
        try {
            (void)PendingEntry::holdWizard(office.session());
            // FAIL records the failure and returns from the test; it does not throw, so the
            // handler below cannot swallow it.
            FAIL() << "a second hold was granted";
        } catch (const Refusal& refusal) {
            EXPECT_THAT(refusal.text().toStdString(), ::testing::HasSubstr("MASTER"));
        }
    }
    // The first hold went out of scope with the block above, so the wizard can be taken again.
    EXPECT_NO_THROW((void)PendingEntry::holdWizard(office.session()));
}

} // namespace
} // namespace velkor
