#pragma once

#include <QString>

#include <functional>

namespace velkor {

class Database;

/// Names the table in work, for the status window.
using UpdateStatus = std::function<void(const QString& table)>;

/// Brings an older office's tables to the current layout: adds every column they lack, widens and retypes the
/// listed ones, trims contract numbers, creates the archives and the payment trace, gives the down-payment
/// percentage its default, and finishes with the reindex. It changes nothing on an office that is up to date, and
/// it is all or nothing. `workstation` is this workstation's own database.
void specialUpdate(Database& db, Database& workstation, const UpdateStatus& status = {});

} // namespace velkor
