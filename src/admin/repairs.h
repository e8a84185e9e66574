#pragma once

#include "shell/session.h"
#include "store/contract_tables.h"

// Repairs that put stored rows right where earlier postings or entries left them inconsistent. Each runs in one
// transaction and answers how many rows it changed.
namespace velkor {

/// Gives every payment line without an entry date its receipt date.
int fillEntryDates(Session& session);

/// Makes every line's total received its principal, interest, penalty and excess together.
int fixPaidAmounts(Session& session);

/// `fixmissingctlno`: payoff lines (99.00) without a contract number take that of the first parcel row, in stored
/// order, that carries their parcel number. With `everyNumber`, lines of every payment number do.
int fixmissingctlno(Session& session, bool everyNumber = false);

/// `fixpaymentamounts`: spreads the cash, cheque and card of each payment whose lines together miss its tender over
/// its parcel lines in proportion to their totals, where the lines carry the whole tender each; then a line of such a
/// payment with no tender at all is taken to have been paid by cheque. A payment whose lines hold its tender between
/// them, as the posting spreads it, is right and stays as it is.
int fixpaymentamounts(Session& session);

/// Appends the live rows of a table that was sent to the office as a DBF file to a stored table, field by field by
/// name, at most `limit` of them (all when negative); fields the stored table lacks are passed over. With a contract
/// number, a row that names another contract is refused. Answers how many rows were added.
int appendStagedRows(Database& db, const QString& table, const QString& dbfPath, int limit = -1,
                     const QString& ctl_no = {});

} // namespace velkor
