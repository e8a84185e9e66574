/*
 * Works out a contract's status from its flags and dates, once for each review screen. The two
 * functions look at different fields and return at the first match, so a contract paid in full can
 * read "Closed" by one and "Paid in Full" by the other. The detail status also goes the other way:
 * a text from the list is turned back into a status, which then sets the fields that the tests
 * read.
 */
#include "review/contract_status.h"

namespace velkor {

// The order settles overlaps: a bankrupt contract without an execution date is Bankrupt, and one
// paid in full that also has a default date is Closed.
QuickStatus quickStatus(const Contract& contract)
{
    if (contract.bankrupt)
        return QuickStatus::Bankrupt;
    if (!contract.execution_.isValid())
        return QuickStatus::Pending;
    if (contract.paid_in_fu)
        return QuickStatus::Closed;
    if (contract.default_.isValid())
        return QuickStatus::Defaulted;
    return QuickStatus::Active;
}

QString labelOf(QuickStatus status)
{
    switch (status) {
    case QuickStatus::Bankrupt: return "Bankrupt";
    case QuickStatus::Pending: return "Pending";
    case QuickStatus::Closed: return "Closed";
    case QuickStatus::Defaulted: return "Defaulted";
    case QuickStatus::Active: break;
    }
    return "Active";
}

// Bankruptcy and default are not looked at here. The closed flag comes first, so it hides a
// missing execution date as well as the paid-in-full flag.
DetailStatus detailStatus(const Contract& contract, QDate today)
{
    if (contract.closed)
        return DetailStatus::Closed;
    if (contract.rdyclose)
        return DetailStatus::ReadyToClose;
    if (!contract.execution_.isValid())
        return DetailStatus::Pending;
    if (contract.paid_in_fu)
        return DetailStatus::PaidInFull;
    // A payment may come up to 15 days after its due date before the contract counts as past due.
    if (contract.next_due_d.isValid() && contract.next_due_d.daysTo(today) > 15)
        return DetailStatus::PastDue;
    // Due on 1 March, a contract is still open on 16 March (15 days) and past due on 17 March
    // (16). Without a valid next due date it stays open.
    return DetailStatus::Open;
}

QString labelOf(DetailStatus status)
{
    switch (status) {
    case DetailStatus::Open: return "Open";
    case DetailStatus::PaidInFull: return "Paid in Full";
    case DetailStatus::Pending: return "Pending";
    case DetailStatus::ReadyToClose: return "Ready to Close";
    case DetailStatus::Closed: return "Closed";
    case DetailStatus::PastDue: break;
    }
    return "Past Due";
}

QString bannerOf(DetailStatus status)
{
    if (status == DetailStatus::Closed || status == DetailStatus::PaidInFull)
        return " " + labelOf(status) + " ";
    return {};
}

QStringList statusChoices()
{
    QStringList choices;
    for (DetailStatus status : {DetailStatus::Open, DetailStatus::PaidInFull, DetailStatus::Pending,
                                DetailStatus::ReadyToClose, DetailStatus::Closed})
        choices << labelOf(status);
    return choices;
}

// The position in the list is cast straight to the enum, so the list must keep the enum's order:
// "Pending" is found at 2, which is DetailStatus::Pending. "Past Due" is not in the list and gives
// no status.
std::optional<DetailStatus> statusChoice(const QString& text)
{
    const int at = int(statusChoices().indexOf(text));
    if (at < 0)
        return std::nullopt;
    return DetailStatus(at);
}

void applyStatus(Contract& contract, DetailStatus status)
{
    switch (status) {
    case DetailStatus::Open:
        contract.closed = false;
        contract.paid_in_fu = false;
        contract.rdyclose = false;
        break;
    case DetailStatus::PaidInFull: contract.paid_in_fu = true; break;
    case DetailStatus::Pending:
        // A missing execution date is what reads as pending, but the closed and ready-to-close
        // flags are tested before it and must go too.
        contract.execution_ = {};
        contract.closed = false;
        contract.rdyclose = false;
        break;
    case DetailStatus::ReadyToClose:
        contract.rdyclose = true;
        contract.closed = false;
        break;
    case DetailStatus::Closed: contract.closed = true; break;
    // Past due follows from the next due date and today's date, so there is no field to set.
    case DetailStatus::PastDue: break;
    }
}

} // namespace velkor
