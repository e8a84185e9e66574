/*
 * Turns the county text into a set of customer bits, by searching it for one word per customer,
 * and lists the county values offered for choice.
 */
#include "shell/profile.h"

namespace velkor {

Profile::Profile(const QString& county)
{
    constexpr std::pair<Customer, const char*> words[] = {
        {Fenmark, "FENMARK"},   {Carrowdale, "CARROWDALE"}, {Ashvane, "ASHVANE"},   {Kestrow, "KESTROW"},
        {Orvale, "ORVALE"},     {Brackwater, "BRACKWATER"}, {Narrowby, "NARROWBY"}, {Glimmerton, "GLIMMER"},
        {Harrowvale, "HARROW"}, {Mistleford, "MISTLEFORD"}, {Larkmoor, "LARKMOOR"}, {Pellinor, "PELLINOR"},
        {Wendmere, "WENDMERE"}, {Tiverane, "TIVERANE"},
    };
    // No early exit, so a text with two of the words sets both bits.
    for (const auto& [customer, word] : words) {
        if (county.contains(QLatin1String(word), Qt::CaseInsensitive))
            named_ |= customer;
    }
}

QStringList countynames()
{
    // OTHER COUNTY holds none of the words searched for, so it sets no bit.
    return {"FENMARK COUNTY",        "CARROWDALE COUNTY",     "ASHVANE COUNTY",      "KESTROW COUNTY",
            "VILLAGE OF ORVALE",     "VILLAGE OF BRACKWATER", "VILLAGE OF NARROWBY", "VILLAGE OF GLIMMERTON",
            "VILLAGE OF HARROWVALE", "VILLAGE OF MISTLEFORD", "LARKMOOR COUNTY",     "PELLINOR COUNTY",
            "WENDMERE COUNTY",       "OTHER COUNTY"};
}

} // namespace velkor
