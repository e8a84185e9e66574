/*
 * Reads and writes the settings that the whole office shares, and the folders of one workstation.
 * Single settings all go through storeCommon, which asks for the right to change, checks that the
 * column exists and turns a number that is too large into a Refusal; storeSwitch and
 * storeLastContractNumber only prepare the text for it. Ledger codes live in a table of four rows
 * which ledgerCodes fills, so it has to run before storeLedgerCodes can store anything in a new
 * table. Data paths go to the workstation's own database.
 */
#include "admin/office_settings.h"

#include "base/text.h"

namespace velkor {

bool contractNumberUsed(Session& session, const QString& typed)
{
    const QString number = typed.trimmed();
    // An empty number counts as unused without a query.
    return !number.isEmpty() && session.db().count(tables::contract, {"ctl_no = ?", {number}}) > 0;
}

void storeLastContractNumber(Session& session, const QString& typed)
{
    storeCommon(session, "contract", typed.trimmed());
}

bool commonHas(Session& session, const QString& column)
{
    return findColumn(session.db().columnsOf(tables::ccommon.name), column) != nullptr;
}

Value commonValue(Session& session, const QString& column)
{
    const CommonSettings common = session.common();
    // Matches names without regard to case; an unknown name falls through to an empty Value.
    for (const auto& each : tables::ccommon.bound()) {
        if (each.column.name.compare(column, Qt::CaseInsensitive) == 0)
            return each.get(common);
    }
    return {};
}

void storeCommon(Session& session, const QString& column, const Value& value)
{
    session.requireRightToChange();
    if (!commonHas(session, column))
        throw Refusal("You need to do a special update in order to change this setting.", "Special Update Needed");
    try {
        session.db().set(tables::ccommon, {}, {{column, value}});
    } catch (const Error& failure) {
        if (failure.code() != ErrorCode::NumberTooLarge)
            throw;
        // commonValue reads the record again, so the message shows the value still stored.
        throw Refusal(QString("%1 does not fit this setting; it keeps %2.")
                          .arg(value.toString(), commonValue(session, column).toString()),
                      "Invalid Entry", Icon::Warning);
    }
}

void storeSwitch(Session& session, const QString& column, const QString& typed)
{
    const QString letter = typed.trimmed().toUpper();
    if (letter != "Y" && letter != "N")
        throw Refusal("Enter Y or N to turn feature On/Off", "Special Features", Icon::Warning);
    storeCommon(session, column, letter);
}

namespace {

const std::array<const char*, 4> ledgerDescriptions{"Contract Principal", "Interest", "Refund", "Penalty"};

} // namespace

LedgerCodes ledgerCodes(Session& session)
{
    Database& db = session.db();
    // Installing makes the table empty; the rows come the first time an administrator opens the codes.
    if (!db.hasTable(tables::glcode.name) || db.count(tables::glcode) == 0) {
        // The four rows are committed together: with only some of them stored the count would no
        // longer be zero, and the others would not be added on a later call.
        Transaction transaction(db);
        db.ensure(tables::glcode);
        for (int id = 1; id <= 4; ++id)
            db.insert(tables::glcode, {.id = id, .desc = ledgerDescriptions[id - 1]});
        transaction.commit();
    }
    LedgerCodes codes;
    for (const LedgerCode& row : db.all(tables::glcode)) {
        // Ids outside 1 to 4 would fall outside the array, and for a repeated id the first row
        // read wins.
        if (row.id >= 1 && row.id <= 4 && !codes[row.id - 1])
            codes[row.id - 1] = row.glcode;
    }
    return codes;
}

void storeLedgerCodes(Session& session, const std::array<QString, 4>& typed)
{
    session.requireRightToChange();
    Transaction transaction(session.db());
    for (int id = 1; id <= 4; ++id)
        session.db().set(tables::glcode, {"id = ?", {id}}, {{"glcode", typed[id - 1].trimmed()}});
    transaction.commit();
}

DataPaths dataPaths(Session& session)
{
    const Workstation record = session.workstation();
    return {record.town_name, record.prog_dir, record.data_dir, record.local_dir, record.county_dir, record.unpaid_dir};
}

bool differs(const DataPaths& a, const DataPaths& b)
{
    const auto same = [](const QString& x, const QString& y) {
        return withoutTrailingBlanks(x) == withoutTrailingBlanks(y);
    };
    return !(same(a.town_name, b.town_name) && same(a.prog_dir, b.prog_dir) && same(a.data_dir, b.data_dir)
             && same(a.local_dir, b.local_dir) && same(a.county_dir, b.county_dir) && same(a.unpaid_dir, b.unpaid_dir));
}

void storeDataPaths(Session& session, const DataPaths& paths)
{
    // Only unpaid_dir is trimmed; the other paths are stored as given.
    session.workstationDb().set(tables::cetupfil, {},
                                {{"town_name", paths.town_name},
                                 {"prog_dir", paths.prog_dir},
                                 {"data_dir", paths.data_dir},
                                 {"local_dir", paths.local_dir},
                                 {"county_dir", paths.county_dir},
                                 {"unpaid_dir", paths.unpaid_dir.trimmed()}});
}

} // namespace velkor
