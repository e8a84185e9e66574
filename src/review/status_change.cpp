/*
 * Makes each change of a contract's status twice, in the contract's row and in the working copy.
 * The setters for a single column write the row first, in a transaction of its own, so an
 * exception from the store leaves the copy as it was.
 */
#include "review/status_change.h"

#include "engine/posting.h"
#include "store/database.h"

namespace velkor {

void StatusChange::store(const Assignments& assignments)
{
    Transaction writing(db_);
    db_.set(tables::contract, {"ctl_no = ?", {copy_.the_contract()}}, assignments);
    writing.commit();
}

void StatusChange::setDefaulted(QDate date)
{
    if (!date.isValid())
        return;
    store({{"default", date}});
    copy_.changedInStore([date](Contract& c) { c.default_ = date; });
}

void StatusChange::clearDefault()
{
    // A null date stands for "not defaulted", in the row as in the copy.
    store({{"default", QDate()}});
    copy_.changedInStore([](Contract& c) { c.default_ = {}; });
}

void StatusChange::setPaidInFull(bool on)
{
    store({{"paid_in_fu", on}});
    copy_.changedInStore([on](Contract& c) { c.paid_in_fu = on; });
}

void StatusChange::setBankrupt(bool on)
{
    store({{"bankrupt", on}});
    copy_.changedInStore([on](Contract& c) { c.bankrupt = on; });
}

void StatusChange::setDeferred(bool on)
{
    store({{"defer", on}});
    copy_.changedInStore([on](Contract& c) { c.defer = on; });
}

bool StatusChange::hasPayments() const
{
    return hasHistory(db_, copy_.the_contract());
}

void StatusChange::setExecution(QDate date)
{
    store({{"execution_", date}});
    copy_.changedInStore([date](Contract& c) { c.execution_ = date; });
}

void StatusChange::setClosing(DetailStatus status)
{
    // Here the copy changes first: applyStatus works out the fields from the status, and the row
    // then takes all four columns from the copy in one transaction.
    copy_.changedInStore([status](Contract& c) { applyStatus(c, status); });
    const Contract& c = copy_.temp_con;
    store({{"execution_", c.execution_}, {"paid_in_fu", c.paid_in_fu}, {"closed", c.closed}, {"rdyclose", c.rdyclose}});
}

} // namespace velkor
