#include "corrections/correcting.h"

#include "shell/session.h"

namespace velkor {

void correcting(Session& session, WorkingCopy& copy, Ledger& ledger, const std::function<void()>& work)
{
    session.requireRightToChange();
    Database& db = session.db();
    const WorkingCopy before = copy;
    const Ledger ledgerBefore = ledger;
    try {
        Transaction transaction(db);
        requireUnchangedHistory(session, copy, ledger);
        work();
        // The summary in its stored order and with its running balances, as any workstation builds it.
        std::vector<qint64> posted = std::move(ledger.posted);
        ledger = Ledger::load(db, copy);
        ledger.posted = std::move(posted);
        transaction.commit();
    } catch (const HistoryChanged&) {
        throw;
    } catch (...) {
        copy = before;
        ledger = ledgerBefore;
        throw;
    }
}

} // namespace velkor
