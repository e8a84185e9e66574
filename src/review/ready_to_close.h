#pragma once

#include "print/report.h"
#include "store/database.h"

namespace velkor {

class Session;

/// A contract of the ready-to-close and closed reports, with what its payment lines received.
struct ClosingRow {
    QString ctl_no;
    QString last_name;
    QString first_name;
    Money tot_rcvd;
    Money tot_del_am;
    QDate p_start_da;
    QDate last_p_dat;
};

enum class ClosingList { ReadyToClose, Closed };

/// The contracts marked ready to close, or closed, that have payment lines, by contract number.
[[nodiscard]] std::vector<ClosingRow> closingList(Database& db, ClosingList which);
/// The report of such a list under its title.
[[nodiscard]] Report closingReport(const std::vector<ClosingRow>& rows, ClosingList which);

/// Close Contracts: every contract marked ready to close is closed and paid in full, in one transaction, and its
/// comments end with the day it was closed. Answers how many.
int closeReadyContracts(Session& session);

} // namespace velkor
