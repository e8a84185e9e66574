#pragma once

#include "engine/posting.h"

namespace velkor {

/// "Total Amounts" of "Change a Payment": the total from the three amounts, and the tender made to add up to it,
/// the card part counted.
void totalAmounts(SummaryRow& row);

/// "Make Changes": rewrites the history lines of the summary row `row` (its number and comment) from `edited`. An
/// amount that was changed is spread again over the payment's parcels by what each owed after the down payment, the
/// remainder placed as the poster places it; one that was not keeps its lines. A changed principal moves the balance
/// after the line and after the parcel's later lines. Description, dates and payer go to every line. Answers how many
/// lines were rewritten; one transaction over an unchanged history.
int changePayment(Session& session, WorkingCopy& copy, Ledger& ledger, size_t row, const SummaryRow& edited);

} // namespace velkor
