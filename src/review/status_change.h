#pragma once

#include "engine/working_copy.h"
#include "review/contract_status.h"
#include "store/database.h"

namespace velkor {

/// `change_status`: each change is stored at once, in the stored contract row and in the working copy, so that the
/// screen that opened it shows the change and a later save of the copy keeps it.
class StatusChange {
public:
    StatusChange(Database& db, WorkingCopy& copy) : db_(db), copy_(copy) {}

    /// "Defaulted" with the date box's date; an empty box changes nothing.
    void setDefaulted(QDate date);
    void clearDefault();
    void setPaidInFull(bool on);
    void setBankrupt(bool on);
    void setDeferred(bool on);
    /// Whether the contract has payment lines, which keep it from going back to pending.
    [[nodiscard]] bool hasPayments() const;
    /// Pending with an empty date, active with a date.
    void setExecution(QDate date);
    /// The ready-to-close options store what the detail screen's status list sets for the same names.
    void setClosing(DetailStatus status);

private:
    void store(const Assignments& assignments);

    Database& db_;
    WorkingCopy& copy_;
};

} // namespace velkor
