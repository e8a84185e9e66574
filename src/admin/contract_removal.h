#pragma once

#include "shell/session.h"
#include "store/contract_tables.h"

namespace velkor {

/// Copies every row of the contract into the deletion archive and marks the originals deleted: the contract row,
/// its taxes owed, its payment lines and its parcels, in one transaction. The reindex removes them for good; until
/// then the administrative browsers can bring them back. Refused with "contract not found".
void deleteContract(Session& session, const QString& typed);

/// Marks deleted every contract row without a number; its parcels and lines stay as they are. Answers how many.
int removeBlankContracts(Session& session);

} // namespace velkor
