/*
 * Answers which towns a customer's parcels lie in. `townsOf` looks the profile up in `townList`,
 * which yields a function, and calls that with the database. Two of the functions filter the
 * `swis` table at each call; the others ignore the database and return a fixed list. They share
 * one signature so that a single table can hold them all.
 */
#include "shell/towns.h"

#include "base/text.h"
#include "store/office_tables.h"

namespace velkor {
namespace {

using Towns = std::vector<Town>;

// The code is turned from a number into text, so leading zeros are not kept and a code of 0 gives
// "0", not an empty text.
Town townOf(const Municipality& row)
{
    return {row.cty_twn_nm.trimmed(), QString::number(row.swis_code)};
}

Towns wendmereTowns(Database& db)
{
    Towns towns;
    for (const Municipality& row : db.all(tables::swis)) {
        // The county name goes through `Profile`, so the match follows its rules and not a plain
        // text comparison. Rows that repeat a town stay in the list, unlike in `kestrowTowns`.
        if (Profile(row.county_nm).is(Wendmere))
            towns.push_back(townOf(row));
    }
    return towns;
}

Towns kestrowTowns(Database& db)
{
    Towns towns;
    for (const Municipality& row : db.all(tables::swis)) {
        const Town town = townOf(row);
        const auto sameName = [&](const Town& listed) { return equalIgnoringCase(listed.townname, town.townname); };
        // A row counts when its county begins with "Kestrow", its trimmed name is not empty and no
        // listed town has that name in whatever letter case. The first row of a name therefore
        // supplies both the spelling and the code, and the codes of later ones are dropped.
        if (row.county_nm.startsWith("Kestrow") && !town.townname.isEmpty() && std::ranges::none_of(towns, sameName))
            towns.push_back(town);
    }
    return towns;
}

Towns larkmoorTowns(Database&)
{
    // Three entries for Easthaven carry their code in the name, since the name alone would not
    // tell them apart.
    return {{"Alderdale", "412000"},        {"Birchfield", "412200"},       {"Colddale", "412400"},
            {"Dunford", "412600"},          {"Easthaven 412801", "412801"}, {"Easthaven 412803", "412803"},
            {"Easthaven 412889", "412889"}, {"Fairbrook", "413000"},        {"Glenhaven", "413200"},
            {"Hazelbrook", "413400"},       {"Ironwick", "413600"},         {"Junipermont", "413800"},
            {"Kingsfield", "414000"},       {"Longmont", "414200"},         {"Millfield", "414400"},
            {"Northdale", "414600"},        {"Oakford", "414800"},          {"Pinehaven", "415000"},
            {"Quarryford", "415200"},       {"Redhaven", "415400"},         {"Stonebrook", "415600"},
            {"Thornwick", "415800"},        {"Valewick", "416000"},         {"Westmont", "416200"},
            {"Yarrowfield", "416400"}};
}

Towns fenmarkTowns(Database&)
{
    return {{"Alderhaven", "72000"}, {"Coldhaven", "72200"}, {"Dunbrook", "72400"},   {"Eastwick", "72600"},
            {"Fairmont", "72800"},   {"Hazelmont", "73000"}, {"Ironfield", "73200"},  {"Juniperdale", "73400"},
            {"Kingsford", "73600"},  {"Millford", "73800"},  {"Northhaven", "74000"}, {"Oakbrook", "74200"},
            {"Redwick", "74400"},    {"Stonemont", "74600"}, {"Thornfield", "74800"}, {"Westdale", "75000"},
            {"Yarrowford", "75200"}};
}

Towns orvaleTowns(Database&)
{
    return {{"Orvale", "513601"}};
}

Towns ashvaneTowns(Database&)
{
    // The empty middle value keeps `townswis` blank and puts the code in `secondColumn`. Without
    // it the code would land in `townswis`.
    return {{"Alderwick", {}, "282000"},  {"Birchmont", {}, "282200"},  {"Coldfield", {}, "282400"},
            {"Dunmont", {}, "282600"},    {"Eastfield", {}, "282800"},  {"Fairdale", {}, "283000"},
            {"Glenford", {}, "283200"},   {"Ironford", {}, "283400"},   {"Juniperhaven", {}, "283600"},
            {"Kingsbrook", {}, "283800"}, {"Longwick", {}, "284000"},   {"Northwick", {}, "284200"},
            {"Oakmont", {}, "284400"},    {"Pinefield", {}, "284600"},  {"Quarrydale", {}, "284800"},
            {"Stonedale", {}, "285000"},  {"Thornford", {}, "285200"},  {"Upperhaven", {}, "285400"},
            {"Valebrook", {}, "285600"},  {"Yarrowbrook", {}, "285800"}};
}

Towns carrowdaleTowns(Database&)
{
    // Names only: `townswis` and `secondColumn` stay empty.
    return {{"Alderfield"},  {"Alderford"},    {"Birchdale"},   {"Birchhaven"}, {"Coldford"},  {"Dunhaven"},
            {"Eastbrook"},   {"Eastford"},     {"Fairhaven"},   {"Fairwick"},   {"Glenbrook"}, {"Hazelwick"},
            {"Ironmont"},    {"Juniperfield"}, {"Juniperwick"}, {"Kingsdale"},  {"Kingsmont"}, {"Longfield"},
            {"Milldale"},    {"Northford"},    {"Oakdale"},     {"Oakhaven"},   {"Pinebrook"}, {"Pineford"},
            {"Quarryhaven"}, {"Redbrook"},     {"Stonewick"},   {"Thornbrook"}, {"Thornmont"}, {"Upperfield"},
            {"Upperwick"},   {"Valemont"},     {"Westfield"},   {"Yarrowdale"}};
}

Towns brackwaterTowns(Database&)
{
    return {{"Brackwater", "514403"}};
}

Towns townsNotSet(Database&)
{
    return {{"Not"}, {"Set"}};
}

// Profiles joined by `|` share a function: Pellinor gets Fenmark's list, and Narrowby, Glimmerton,
// Harrowvale and Mistleford get the "Kestrow" rows, because that filter does not look at the
// profile. A profile named in no entry falls to `townsNotSet`, which gives the two entries "Not"
// and "Set".
constexpr ByProfile townList{{{Wendmere, &wendmereTowns},
                              {Larkmoor, &larkmoorTowns},
                              {Pellinor | Fenmark, &fenmarkTowns},
                              {Orvale, &orvaleTowns},
                              {Kestrow | Narrowby | Glimmerton | Harrowvale | Mistleford, &kestrowTowns},
                              {Ashvane, &ashvaneTowns},
                              {Carrowdale, &carrowdaleTowns},
                              {Brackwater, &brackwaterTowns}},
                             otherwise(&townsNotSet)};

} // namespace

std::vector<Town> townsOf(Profile profile, Database& db)
{
    return townList(profile)(db);
}

} // namespace velkor
