/*
 * Reports on contracts marked ready to close or already closed, and carries out the closing
 * itself. The list function gathers rows that the report function only lays out, so both must be
 * asked for the same kind of list. Closing swaps the flag that the first list selects by for the
 * one that the second selects by.
 */
#include "review/ready_to_close.h"

#include "engine/posting.h"
#include "shell/session.h"
#include "store/contract_tables.h"

namespace velkor {

std::vector<ClosingRow> closingList(Database& db, ClosingList which)
{
    const char* flag = which == ClosingList::ReadyToClose ? "rdyclose" : "closed";
    std::map<QString, Money> received;
    // The contracts and their payment lines are read inside one transaction.
    Transaction reading(db);
    const auto contracts = db.select(tables::contract, {{QString("%1 = 1").arg(flag), {}}, "ctl_no"});
    std::vector<ClosingRow> rows;
    for (const Contract& c : contracts) {
        // Contract 12 never takes the lines of contract 120: the numbers are compared whole.
        const auto lines = historyOf(db, c.ctl_no.trimmed());
        // A marked contract without payment lines is left out of the report.
        if (lines.empty())
            continue;
        // The empty braces start the received total at zero; lines of 100 and 50 bring it to 150.
        ClosingRow row{c.ctl_no, c.last_name, c.first_name, {}, c.tot_del_am, c.p_start_da, c.last_p_dat};
        for (const PaymentLine& line : lines)
            row.tot_rcvd += line.tot_rcvd;
        rows.push_back(std::move(row));
    }
    reading.commit();
    return rows;
}

Report closingReport(const std::vector<ClosingRow>& rows, ClosingList which)
{
    ReportTable table{{"ctl_no", "last_name", "first_name", "tot_rcvd", "tot_del_am", "p_start_da", "last_p_dat"}, {}};
    for (const ClosingRow& r : rows)
        table.rows.push_back({Value(r.ctl_no), Value(r.last_name), Value(r.first_name), Value(r.tot_rcvd),
                              Value(r.tot_del_am), Value(r.p_start_da), Value(r.last_p_dat)});
    const QString title = which == ClosingList::ReadyToClose ? "Ready to Close Installments" : "Closed Installments";
    // Both lists share one layout, and only the title tells them apart.
    return {"readytoclose", std::move(table), {{"gTitle", Value(title)}}};
}

int closeReadyContracts(Session& session)
{
    session.requireRightToChange();
    Database& db = session.db();
    const QDate today = session.clock.today();
    Transaction writing(db);
    // The contracts are collected before the first update, since each update clears the flag they
    // were selected by.
    const auto ready = db.all(tables::contract, {"rdyclose = 1", {}});
    for (const Contract& before : ready) {
        // The update takes the row both as it was and as it is to be, so the changes go into a
        // copy.
        Contract after = before;
        after.closed = true;
        after.rdyclose = false;
        after.paid_in_fu = true;
        after.contact_no += "\nClosed " + today.toString("MM/dd/yyyy");
        db.update(tables::contract, before, after);
    }
    // The commit comes after the last update, so the contracts are closed together.
    writing.commit();
    return int(ready.size());
}

} // namespace velkor
