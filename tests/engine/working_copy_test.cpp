/*
 * Saves edited contracts and reads them back to pin down what WorkingCopy writes. A copy holds the
 * contract in temp_con, its parcels in temp_prop and its tax lines in temp_amt; tests change these
 * directly, then store them through save or the narrower csaveprop, csaveamt and csavecon. The
 * main rules are that totals are derived from the parcels, that rows gone from the copy are gone
 * from the database, and that a save leaves other people's changes alone.
 */
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {
using ::testing::ElementsAre;
using testing::TestOffice;

std::vector<QString> parcelNumbers(Database& db)
{
    // Keeps the order in which the database returns the rows, which the caller relies on.
    std::vector<QString> numbers;
    for (const Parcel& parcel : db.all(tables::prop_det))
        numbers.push_back(parcel.parcel_no);
    return numbers;
}

TEST(WorkingCopy, TotalsComeFromTheParcelsAndTheOwnerFromTheNames)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd, 50_usd});
    copy.temp_prop[0].down_payme = 25_usd;
    copy.temp_prop[0].tot_del_am = 125_usd;
    copy.temp_con.last_name = "DOE   ";
    copy.temp_con.first_name = "  JANE ";
    // The sum runs over both parcels: 125.00 + 50.00 = 175.00 in total, less 25.00 down, leaves
    // 150.00. The owner is put together from the trimmed names and written back into the copy as
    // well.
    copy.save(office.db(), {.sum = true, .contract = true, .parcels = true});
    const Contract stored = *office.db().first(tables::contract);
    EXPECT_EQ(stored.tot_del_am, 175_usd);
    EXPECT_EQ(stored.down_p, 25_usd);
    EXPECT_EQ(stored.owed_aft_d, 150_usd);
    EXPECT_EQ(stored.balance_du, 175_usd) << "the delinquent amount, not what is owed after the down payment";
    EXPECT_EQ(stored.owner, "DOE, JANE");
    EXPECT_EQ(copy.temp_con.owner, "DOE, JANE");

    // An empty parcel list is a real state, not a sign that nothing was loaded: the totals fall to
    // zero and the stored parcels go.
    copy.temp_prop.clear();
    copy.save(office.db(), {.sum = true, .contract = true, .parcels = true});
    EXPECT_EQ(office.db().first(tables::contract)->tot_del_am, 0_usd);
    EXPECT_EQ(office.db().first(tables::contract)->balance_du, 0_usd);
    EXPECT_TRUE(office.db().all(tables::prop_det).empty()) << "removing the last parcel is stored too";
}

TEST(WorkingCopy, ParcelsRemovedReplacedAndAddedAreStored)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd, 200_usd, 300_usd});
    const QString first = copy.temp_prop[0].parcel_no;
    const QString third = copy.temp_prop[2].parcel_no;
    copy.temp_prop.erase(copy.temp_prop.begin() + 1);
    // Giving a parcel another number amounts to replacing it: the old number disappears from the
    // table and NEW-1 comes after the untouched third parcel.
    copy.temp_prop[0].parcel_no = "NEW-1";
    copy.temp_prop[0].tot_del_am = 111_usd;
    copy.temp_prop[0].owed_after = 111_usd;
    copy.prop_saved = false;
    copy.csaveprop(office.db());
    EXPECT_TRUE(copy.prop_saved);
    EXPECT_THAT(parcelNumbers(office.db()), ElementsAre(third, "NEW-1"));
    const auto added = office.db().first(tables::prop_det, {"parcel_no = ?", {"NEW-1"}});
    EXPECT_EQ(added->orgtot, 111_usd) << "a new parcel gets its amounts at creation";
    EXPECT_EQ(office.db().count(tables::prop_det, {"parcel_no = ?", {first}}), 0);

    copy.temp_prop[1].tot_del_am = 500_usd;
    copy.csaveprop(office.db());
    EXPECT_EQ(office.db().first(tables::prop_det, {"parcel_no = ?", {"NEW-1"}})->orgtot, 111_usd)
        << "only the first time";
}

TEST(WorkingCopy, TaxLinesAreKeyedByYearAndParcel)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd});
    const QString parcel = copy.temp_prop[0].parcel_no;
    copy.temp_amt = {{.ctl_no = "1001", .parcel_no = parcel, .yr_owed = 2024, .tax_owed = 60_usd},
                     {.ctl_no = "1001", .parcel_no = parcel, .yr_owed = 2025, .tax_owed = 40_usd}};
    copy.csaveamt(office.db());
    auto loaded = *WorkingCopy::load(office.db(), "1001", WorkingCopy::TaxOrder::ByYear);
    ASSERT_EQ(loaded.temp_amt.size(), 2U);
    // The year is part of the key, so the 2024 row has to give way to 2023. Leaving it behind
    // would make three lines out of two.
    loaded.temp_amt[0].yr_owed = 2023;
    loaded.csaveamt(office.db());
    const auto stored = WorkingCopy::load(office.db(), "1001", WorkingCopy::TaxOrder::ByYear)->temp_amt;
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored[0].yr_owed, 2023);
    EXPECT_EQ(stored[1].yr_owed, 2025);
}

TEST(WorkingCopy, ASaveKeepsWhatAnotherWorkstationChangedMeanwhile)
{
    TestOffice office;
    WorkingCopy mine = office.contractOwing({100_usd});
    // Both copies now hold the same state of the contract, and the number is found despite the
    // blanks around it.
    WorkingCopy theirs = *WorkingCopy::load(office.db(), " 1001 ");
    theirs.temp_con.phone = "555-123-4567";
    theirs.temp_prop[0].acct_no = "A-77";
    theirs.save(office.db(), {.contract = true, .parcels = true});

    mine.temp_con.email = "jane@example.org";
    mine.temp_prop[0].serial_no = "S-1";
    // This copy still has the old phone and acct_no. Writing whole rows would wipe out the other
    // workstation's entries, so the save must store just the fields changed here.
    mine.save(office.db(), {.contract = true, .parcels = true});
    const Contract stored = *office.db().first(tables::contract);
    EXPECT_EQ(stored.phone, "555-123-4567");
    EXPECT_EQ(stored.email, "jane@example.org");
    const Parcel parcel = office.db().all(tables::prop_det).front();
    EXPECT_EQ(parcel.acct_no, "A-77");
    EXPECT_EQ(parcel.serial_no, "S-1");
}

TEST(WorkingCopy, TwoParcelsWithOneNumberKeepTheirOwnValues)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd, 200_usd});
    // From here on the parcel number no longer tells the two rows apart, so a save that matched by
    // number alone could write one parcel over the other.
    copy.temp_prop[1].parcel_no = copy.temp_prop[0].parcel_no;
    copy.csaveprop(office.db());
    WorkingCopy again = *WorkingCopy::load(office.db(), "1001");
    again.temp_prop[0].town_name = "Corfe";
    again.csaveprop(office.db());
    const auto parcels = office.db().all(tables::prop_det);
    ASSERT_EQ(parcels.size(), 2U);
    // Comparing the sum avoids relying on row order: 100.00 + 200.00 gives 300.00, while one row
    // overwritten by the other would give 200.00 or 400.00.
    EXPECT_EQ(parcels[0].owed_after + parcels[1].owed_after, 300_usd);
    EXPECT_NE(parcels[0].town_name, parcels[1].town_name);
}

TEST(WorkingCopy, AContractThatIsNoLongerStoredIsNotSaved)
{
    TestOffice office;
    WorkingCopy copy = office.contractOwing({100_usd});
    office.db().remove(tables::contract, {});
    copy.temp_con.phone = "555";
    copy.con_saved = false;
    EXPECT_THROW(copy.save(office.db(), {.contract = true}), Error);
    // A failed save must leave the flag down, so that the typed phone number still counts as
    // unsaved.
    EXPECT_FALSE(copy.con_saved);
    EXPECT_FALSE(WorkingCopy::load(office.db(), "1001"));
    // A contract that was never stored is refused as well; csavecon updates and does not insert.
    WorkingCopy unstored(Contract{.ctl_no = "999999"});
    EXPECT_THROW(unstored.csavecon(office.db()), Error);
}

} // namespace
} // namespace velkor
