/*
 * Resolves the run's folders from the workstation record, opens the office database on request and
 * reads single settings rows from either. `openOffice` comes before `common` and `userRecord`,
 * which reach the data through `db` and throw while it is closed. A false answer for lack of
 * `ccommon` still leaves the database open, so `db` then works.
 */
#include "shell/session.h"

#include <QDir>

namespace velkor {
namespace {

template <class Row>
Row onlyRow(Database& db, const Table<Row>& table)
{
    auto row = db.first(table);
    if (!row)
        throw Error(ErrorCode::RowGone, QString("The settings table %1 is empty.").arg(table.name));
    return std::move(*row);
}

} // namespace

// Members initialise in the order of their declaration: `clock` before `date_paid_var`, and
// `folders` before `workstationDb_`, whose path comes from it.
Session::Session(const QString& startFolder)
    : folders{.start = QDir(startFolder).absolutePath()}, date_paid_var(clock.today()),
      workstationDb_(folders.workstationDatabase(), workstationCatalog())
{
    const Workstation record = workstation();
    folders.program = folders.absolute(record.prog_dir);
    folders.data = folders.absolute(record.data_dir);
    folders.local = folders.absolute(record.local_dir);
    folders.county = folders.absolute(record.county_dir);
}

bool Session::openOffice()
{
    if (!QFile::exists(folders.database()))
        return false;
    db_.emplace(folders.database(), officeCatalog());
    return db_->hasTable(tables::ccommon.name);
}

Database& Session::db()
{
    if (!db_)
        throw Error(ErrorCode::DatabaseMissing, "The data folder has no database that can be opened.");
    return *db_;
}

Workstation Session::workstation()
{
    return onlyRow(workstationDb_, tables::cetupfil);
}

CommonSettings Session::common()
{
    return onlyRow(db(), tables::ccommon);
}

User Session::userRecord()
{
    // A user who is deleted while working keeps the row until the program ends.
    const auto rows = db().select(tables::partlist, {.where = {"recno = ?", {userRecno}}, .withDeleted = true});
    // With no such row, as when `userRecno` is 0 because nobody is listed, the caller gets a blank
    // user and not an error.
    return rows.empty() ? User() : rows.front();
}

void Session::requireRightToChange() const
{
    if (!mayChangeData())
        throw Refusal("Your user is \"Read Only\" and cannot change contracts, payments or batches.", "Read Only");
}

} // namespace velkor
