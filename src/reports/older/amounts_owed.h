#pragma once

#include "store/contract_tables.h"

namespace velkor {

class Database;

/// `get_amt`: the taxes owed of one parcel of one contract, every column, for `temp_amt`; none for a parcel that owes
/// nothing.
[[nodiscard]] std::vector<TaxLine> get_amt(Database& db, const QString& the_ctl, const QString& the_parc);

} // namespace velkor
