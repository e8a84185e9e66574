/*
 * Checks the contract search by number, owner, address and tax map number against a handful of
 * stored contracts. A search either settles on one contract, given in chosen, or leaves chosen
 * empty and says where a list should open; firstListed turns that second answer into the number at
 * the top of the list. The second test repeats searches under the filters of single loops, where a
 * contract outside the filter is neither found nor listed.
 */
#include "review/contract_search.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

/// Contracts 12, 99, 100, 120 and 990, with owners SMITH, ANN and SMYTHE, BO among them.
struct Contracts {
    Contracts()
    {
        // Number 12 is made first although "100" sorts before it as text. The tax map search that
        // finds nothing lists in stored order and so expects 12.
        const std::vector<std::tuple<const char*, const char*, const char*>> made{
            {"12", "SMYTHE", "BO"}, {"120", "SMITH", "ANN"}, {"100", "ADAMS", "CY"}, {"990", "ZED", "AL"}};
        for (const auto& [number, last, first] : made) {
            WorkingCopy copy = office.contractOwing({100_usd}, number);
            copy.temp_con.last_name = last;
            copy.temp_con.first_name = first;
            copy.temp_con.addr_1 = QString("%1 Mill Road").arg(number);
            copy.save(office.db(), {.contract = true});
        }
        // These flags go on the stored rows after the saves: 990 becomes paid in full and 100
        // defaulted, which takes both out of the RapidPayment loop and leaves 12 in it.
        office.db().set(tables::contract, {"ctl_no = '990'", {}}, {{"paid_in_fu", true}});
        office.db().set(tables::contract, {"ctl_no = '100'", {}}, {{"default", QDate(2026, 1, 1)}});
    }

    [[nodiscard]] ContractSearch search(ContractLoopUse use) { return {office.db(), contractsOffered(use)}; }

    // The use must be the one the search was made with, or the list is filtered differently from
    // the search. An empty string means that the list has no row to show.
    [[nodiscard]] QString firstListed(const SearchResult& result, ContractLoopUse use = ContractLoopUse::Review)
    {
        // Without a tag there is no order to start within, so the list opens at its beginning;
        // with one it opens at result.from in that tag's order.
        const auto page = result.tag.isEmpty() ? search(use).pager({}, false).firstPage(1)
                                               : search(use).pager(result.tag, false).from(result.from, 1);
        return page.empty() ? QString() : page.front().ctl_no;
    }

    TestOffice office;
};

TEST(ContractSearch, FindsByEachFieldWholeNumbersOnly)
{
    Contracts office;
    const ContractSearch search = office.search(ContractLoopUse::Review);
    EXPECT_EQ(search.byNumber("12").chosen, "12");
    EXPECT_EQ(search.byNumber(" 120 ").chosen, "120");
    // 99 is no contract: the list opens on 990, the next number in text order.
    EXPECT_TRUE(search.byNumber("99").chosen.isEmpty());
    EXPECT_EQ(office.firstListed(search.byNumber("99")), "990");
    // Owners are searched in capitals, and always open the list.
    EXPECT_TRUE(search.byOwner("smith").chosen.isEmpty());
    EXPECT_EQ(office.firstListed(search.byOwner("smith")), "120");
    // "SMITH" sorts before "SMY", so the first owner from there on is SMYTHE, of contract 12.
    EXPECT_EQ(office.firstListed(search.byOwner("SMY")), "12");
    EXPECT_EQ(office.firstListed(search.byAddress("12 Mill")), "12");
    EXPECT_EQ(office.firstListed(search.byAddress("zz")), "") << "past the last address";

    const WorkingCopy twelve = *WorkingCopy::load(office.office.db(), "12");
    EXPECT_EQ(search.byTaxMap(twelve.temp_prop[0].parcel_no).chosen, "12");
    const SearchResult nowhere = search.byTaxMap("999.9-9-9");
    EXPECT_TRUE(nowhere.chosen.isEmpty());
    EXPECT_EQ(office.firstListed(nowhere), "12") << "the first contract in stored order";
}

TEST(ContractSearch, EachLoopSeesOnlyItsContracts)
{
    Contracts office;
    const ContractSearch paying = office.search(ContractLoopUse::RapidPayment);
    EXPECT_FALSE(paying.find("990")) << "paid in full";
    EXPECT_FALSE(paying.find("100")) << "in default";
    EXPECT_TRUE(paying.find("12"));
    EXPECT_EQ(office.firstListed(paying.byNumber("99"), ContractLoopUse::RapidPayment), "")
        << "neither 990 nor anything after it";
    const ContractSearch paid = office.search(ContractLoopUse::PaidInFull);
    EXPECT_TRUE(paid.find("990"));
    EXPECT_FALSE(paid.find("12"));
    EXPECT_FALSE(paid.find(""));

    // Reads the row straight from the table, so no loop's filter can hide the defaulted or the
    // paid contract.
    const auto colour = [&](const QString& number) {
        return statusColour(*office.office.db().first(tables::contract, {"ctl_no = ?", {number}})).legend;
    };
    EXPECT_EQ(colour("100"), "- Defaulted");
    EXPECT_EQ(colour("990"), "- Paid in Full");
    EXPECT_EQ(colour("12"), "- Active");
}

} // namespace
} // namespace velkor::testing
