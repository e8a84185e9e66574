#pragma once

#include "engine/posting.h"

namespace velkor {

/// Runs a correction as one transaction over an unchanged history: it is refused with HistoryChanged (and the contract
/// loaded again) when another workstation changed the history since it was loaded. On any other failure the contract
/// in hand is put back as it was, since postings inside may already have changed the copy. Afterwards the summary is
/// the one built from the history.
void correcting(Session& session, WorkingCopy& copy, Ledger& ledger, const std::function<void()>& work);

} // namespace velkor
