#pragma once

#include "store/contract_tables.h"
#include "store/database.h"

namespace velkor {

/// Stores a contract that has just been entered as `number`, with its parcels and taxes owed. Its totals are those
/// of its parcels (all zero when they owe nothing), its amounts at creation are the figures it was entered with, and
/// nothing is paid yet. The rows are given the number and keep what was stored. Runs in the caller's transaction.
void storeNewContract(Database& db, const QString& number, Contract& contract, std::vector<Parcel>& parcels,
                      std::vector<TaxLine>& taxes);

} // namespace velkor
