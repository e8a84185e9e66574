/*
 * Looks up one parcel's tax lines, trimming the given numbers so surrounding spaces don't prevent
 * a match.
 */
#include "reports/older/amounts_owed.h"

#include "store/database.h"

namespace velkor {

std::vector<TaxLine> get_amt(Database& db, const QString& the_ctl, const QString& the_parc)
{
    return db.all(tables::amtsowed, {"ctl_no = ? AND parcel_no = ?", {the_ctl.trimmed(), the_parc.trimmed()}});
}

} // namespace velkor
