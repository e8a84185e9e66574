/*
 * Pins down how a county value becomes a Profile and how a Profile leads to a list of towns. The
 * Profile tests need no database: they cover the matching of words and the order in which
 * ByProfile tries its branches. The Towns tests give townsOf a Profile and the database of a new
 * TestOffice, and meet three kinds of result: a built-in list, the two entries "Not" and "Set",
 * and a list drawn from municipality rows that the test inserts itself.
 */
#include "shell/towns.h"
#include "support/test_office.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using testing::TestOffice;

std::vector<QString> names(const std::vector<Town>& towns)
{
    std::vector<QString> shown;
    shown.reserve(towns.size());
    for (const Town& town : towns)
        shown.push_back(town.townname);
    return shown;
}

TEST(Profile, IsToldByAWordAnywhereInTheValueInAnyLetterCase)
{
    EXPECT_TRUE(Profile("kestrow county").is(Kestrow));
    EXPECT_TRUE(Profile("VILLAGE OF GLIMMERTON").is(Glimmerton));
    EXPECT_TRUE(Profile("Village of Harrowvale").is(Harrowvale));
    // Profiles combine with |, and one match among them is enough: this value fits Tiverane but
    // not Fenmark.
    EXPECT_TRUE(Profile("TOWN OF TIVERANE").is(Tiverane | Fenmark));
    EXPECT_FALSE(Profile("OTHER COUNTY").is(Fenmark | Kestrow | Tiverane | Wendmere));
    EXPECT_FALSE(Profile("").is(Fenmark));

    const QStringList offered = countynames();
    ASSERT_EQ(offered.size(), 14);
    EXPECT_EQ(offered.front(), "FENMARK COUNTY");
    EXPECT_EQ(offered.back(), "OTHER COUNTY");
    // Tiverane is recognised when a value names it, yet it is not among the names offered for
    // choice.
    EXPECT_TRUE(std::ranges::none_of(offered, [](const QString& each) { return Profile(each).is(Tiverane); }));
}

TEST(Profile, TheFirstMatchingBranchDecides)
{
    // The order of the branches is the rule of precedence. "WENDMERE AND FENMARK" fits both, and
    // Wendmere wins because it is listed first; swapping the two would give "fenmark".
    constexpr ByProfile word{{{Wendmere, "wendmere"}, {Fenmark, "fenmark"}}, otherwise("default")};
    EXPECT_STREQ(word(Profile("WENDMERE AND FENMARK")), "wendmere");
    EXPECT_STREQ(word(Profile("FENMARK COUNTY")), "fenmark");
    EXPECT_STREQ(word(Profile("TIVERANE")), "default");
}

// What one county's built-in list must look like. The code is a regular expression, so "^$" states
// that the towns of that county have no code at all.
struct BuiltInList {
    QString county;
    size_t towns;
    const char* code; ///< the form of every code
    // When true, the code is expected in secondColumn and townswis must be empty; when false, it
    // is the other way round.
    bool codesBesideTheName = false;
};

TEST(Towns, EachCustomerHasItsListInTheStatedNumberAndCodeForm)
{
    TestOffice office;
    const BuiltInList lists[] = {
        {"LARKMOOR COUNTY", 25, "^\\d{6}$"},      {"PELLINOR COUNTY", 17, "^\\d{5}$"},
        {"FENMARK COUNTY", 17, "^\\d{5}$"},       {"VILLAGE OF ORVALE", 1, "^\\d{6}$"},
        {"ASHVANE COUNTY", 20, "^\\d{6}$", true}, {"CARROWDALE COUNTY", 34, "^$"},
        {"VILLAGE OF BRACKWATER", 1, "^\\d{6}$"},
    };
    for (const BuiltInList& list : lists) {
        SCOPED_TRACE(list.county.toStdString());
        const std::vector<Town> towns = townsOf(Profile(list.county), office.db());
        ASSERT_EQ(towns.size(), list.towns);
        // Names go in as lower case, so two towns that differ in letter case alone count as one
        // and make the sizes differ.
        std::set<QString> distinct;
        for (const Town& town : towns) {
            EXPECT_FALSE(town.townname.isEmpty());
            distinct.insert(town.townname.toLower());
            const QString& code = list.codesBesideTheName ? town.secondColumn : town.townswis;
            EXPECT_TRUE(QRegularExpression(list.code).match(code).hasMatch()) << code.toStdString();
            EXPECT_TRUE(list.codesBesideTheName ? town.townswis.isEmpty() : town.secondColumn.isEmpty());
        }
        EXPECT_EQ(distinct.size(), towns.size());
    }
    // Comparing the vectors also compares the order: both counties get the same 17 towns in the
    // same sequence.
    EXPECT_EQ(townsOf(Profile("PELLINOR COUNTY"), office.db()), townsOf(Profile("FENMARK COUNTY"), office.db()));
}

TEST(Towns, ALarkmoorTownWithSeveralCodesCarriesTheCodeInItsName)
{
    TestOffice office;
    std::map<QString, int> codesPerTown;
    for (const Town& town : townsOf(Profile("LARKMOOR COUNTY"), office.db())) {
        // A name of several words must end in the town's own code. Counting by the first word
        // brings such entries together, and the check after the loop makes sure that at least one
        // town does occur with more than one code.
        const QStringList words = town.townname.split(' ');
        if (words.size() > 1) {
            EXPECT_EQ(words.last(), town.townswis);
        }
        ++codesPerTown[words.first()];
    }
    EXPECT_TRUE(std::ranges::any_of(codesPerTown, [](const auto& town) { return town.second > 1; }));
}

TEST(Towns, OtherAndTiveraneValuesGetTheListNotSet)
{
    TestOffice office;
    // "TIVERANE COUNTY" names a known profile, yet it gets the same list as an unknown or an empty
    // value.
    for (const QString county : {"OTHER COUNTY", "", "TIVERANE COUNTY"})
        EXPECT_THAT(names(townsOf(Profile(county), office.db())), ElementsAre("Not", "Set")) << county.toStdString();
}

TEST(Towns, WendmereAndKestrowTakeTheirTownsFromTheMunicipalities)
{
    TestOffice office;
    // The rows vary the county's spelling and the town's name. For Wendmere all three come back in
    // the order of insertion, whatever the letter case or an added "County", even the one without
    // a name. For Kestrow two of five come back: 401001, with the blanks around "Elmreach"
    // removed, and 401005.
    const Municipality rows[] = {
        {.county_nm = "Kestrow", .swis_code = 401001, .cty_twn_nm = " Elmreach "},
        {.county_nm = "Wendmere County", .swis_code = 520200, .cty_twn_nm = "Brookend"},
        {.county_nm = "Kestrow County", .swis_code = 401002, .cty_twn_nm = "ELMREACH"},
        {.county_nm = "KESTROW", .swis_code = 401003, .cty_twn_nm = "Capitals"},
        {.county_nm = "Kestrow", .swis_code = 401004, .cty_twn_nm = ""},
        {.county_nm = "WENDMERE", .swis_code = 520400, .cty_twn_nm = "Ashgrove"},
        {.county_nm = "Kestrow", .swis_code = 401005, .cty_twn_nm = "Fallow Hill"},
        {.county_nm = "wendmere", .swis_code = 520600, .cty_twn_nm = ""},
    };
    for (const Municipality& row : rows)
        office.db().insert(tables::swis, row);

    EXPECT_THAT(townsOf(Profile("WENDMERE COUNTY"), office.db()),
                ElementsAre(Town{"Brookend", "520200"}, Town{"Ashgrove", "520400"}, Town{"", "520600"}));
    // "Village of Narrowby" and the other villages share Kestrow's list.
    for (const QString county : {"KESTROW COUNTY", "VILLAGE OF NARROWBY", "VILLAGE OF GLIMMERTON",
                                 "VILLAGE OF HARROWVALE", "VILLAGE OF MISTLEFORD"}) {
        EXPECT_THAT(townsOf(Profile(county), office.db()),
                    ElementsAre(Town{"Elmreach", "401001"}, Town{"Fallow Hill", "401005"}))
            << county.toStdString();
    }
    // Both words match here. Three towns instead of Fenmark's built-in 17 show that Wendmere is
    // decided on first.
    EXPECT_THAT(names(townsOf(Profile("WENDMERE AND FENMARK"), office.db())), SizeIs(3));
}

} // namespace
} // namespace velkor
