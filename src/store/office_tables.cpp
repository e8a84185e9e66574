/*
 * Describes the tables of two databases as constants and hands each set out as a catalog of
 * pointers. A definition ties column names to struct members, with a width where the column has
 * one, and may add tags, which Database::rebuildTags() turns into indexes. Database compares the
 * definitions with the columns the file really has and builds its views from both, so an edit here
 * changes what queries see, but not what is stored. The contract tables come from another header
 * and are only listed here.
 */
#include "store/office_tables.h"

#include "store/contract_tables.h"

namespace velkor {
namespace tables {

// A name given here is how the column is found in the file. After a change of name makeView()
// finds no stored column to match and reads '' or 0 or NULL instead, while the old values stay in
// the file under the old name. A new column reads the same way until addColumn() has added it to
// an older table.
const Table<CommonSettings> ccommon("ccommon", {
                                                   {"county", &CommonSettings::county, 60},
                                                   {"countyname", &CommonSettings::countyname, 60},
                                                   {"address_1", &CommonSettings::address_1, 60},
                                                   {"address_2", &CommonSettings::address_2, 60},
                                                   {"address_3", &CommonSettings::address_3, 60},
                                                   {"countyphon", &CommonSettings::countyphon, 20},
                                                   {"phoneline2", &CommonSettings::phoneline2, 20},
                                                   {"contract", &CommonSettings::contract, 10},
                                                   {"upctrl", &CommonSettings::upctrl, 20},
                                                   {"switch01", &CommonSettings::switch01, 1},
                                                   {"switch02", &CommonSettings::switch02, 1},
                                                   {"switch03", &CommonSettings::switch03, 1},
                                                   {"switch04", &CommonSettings::switch04, 1},
                                                   {"switch20", &CommonSettings::switch20, 1},
                                                   {"rate", &CommonSettings::rate, 5},
                                                   {"bad_check", &CommonSettings::bad_check, 10},
                                                   {"let_name1", &CommonSettings::let_name1, 30},
                                                   {"let_title1", &CommonSettings::let_title1, 40},
                                                   {"let_name2", &CommonSettings::let_name2, 30},
                                                   {"let_title2", &CommonSettings::let_title2, 40},
                                                   {"let_name3", &CommonSettings::let_name3, 30},
                                                   {"let_title3", &CommonSettings::let_title3, 40},
                                                   {"let_title4", &CommonSettings::let_title4, 40},
                                                   {"let_name4", &CommonSettings::let_name4, 30},
                                                   {"let_name5", &CommonSettings::let_name5, 30},
                                                   {"let_name6", &CommonSettings::let_name6, 30},
                                                   {"date_paid", &CommonSettings::date_paid},
                                                   {"mailto1", &CommonSettings::mailto1, 60},
                                                   {"mailto2", &CommonSettings::mailto2, 60},
                                                   {"mailto3", &CommonSettings::mailto3, 60},
                                                   {"mailto4", &CommonSettings::mailto4, 60},
                                                   {"mailto5", &CommonSettings::mailto5, 60},
                                                   {"mailto6", &CommonSettings::mailto6, 60},
                                                   {"mailto7", &CommonSettings::mailto7, 60},
                                                   {"downpamt", &CommonSettings::downpamt, 5},
                                                   {"undlimit", &CommonSettings::undlimit, 12},
                                                   {"ovrlimit", &CommonSettings::ovrlimit, 12},
                                                   {"penalty", &CommonSettings::penalty, 3},
                                                   {"penaltyday", &CommonSettings::penaltyday, 2},
                                               });

// The tag is called password but its key is the user name, so the index is partlist_password on
// lower(username). SQLite uses an index on an expression only for a query that has the same
// expression, so a lookup has to compare lower(username), not username.
const Table<User> partlist("partlist",
                           {
                               {"username", &User::username, 60},
                               {"a_password", &User::a_password, 128},
                               {"passdate", &User::passdate},
                               {"sysadmin", &User::sysadmin},
                               {"payments", &User::payments},
                               {"reports", &User::reports},
                               {"readonly", &User::readonly},
                               {"modpass", &User::modpass},
                               {"setup", &User::setup},
                               {"p20", &User::p20},
                               {"loaddata", &User::loaddata},
                               {"mybatch", &User::mybatch, 20},
                           },
                           {{"password", {"lower(username)"}}});

// Keys become the index columns in the order given, so batches_ub serves a search by username
// alone or by username and batch, while one by batch alone has batches_b. The width of batch
// equals that of mybatch in partlist and cetupfil, so a value that fits one fits the others.
const Table<OpenBatch> batches("batches",
                               {
                                   {"batch", &OpenBatch::batch, 20},
                                   {"username", &OpenBatch::username, 10},
                               },
                               {{"b", {"batch"}}, {"u", {"username"}}, {"ub", {"username", "batch"}}});

// Without tags rebuildTags() has no index to make, so a search by date reads the whole table.
const Table<LoggedError> errorlog("errorlog", {
                                                  {"the_date", &LoggedError::the_date},
                                                  {"the_time", &LoggedError::the_time, 8},
                                                  {"prog_name", &LoggedError::prog_name, 60},
                                                  {"line_numbe", &LoggedError::line_numbe, 10},
                                                  {"a_message", &LoggedError::a_message, 254},
                                              });

const Table<Municipality> swis("swis", {
                                           {"county_nm", &Municipality::county_nm, 30},
                                           {"swis_code", &Municipality::swis_code, 6},
                                           {"cty_twn_nm", &Municipality::cty_twn_nm, 40},
                                           {"town", &Municipality::town, 2},
                                       });

// The member is template_ because template is a C++ keyword; the column name is a string and needs
// no underscore. The width of county is that of county in ccommon, so a name taken from there
// fits.
const Table<AgreementTemplate> rtftemplates("rtftemplates", {
                                                                {"county", &AgreementTemplate::county, 60},
                                                                {"template", &AgreementTemplate::template_},
                                                            });

// The index is named clist_contract. SQLite keeps index and table names in one namespace for each
// database, so without the table's name in front the tag could clash with a table of that name.
const Table<ListedContract> clist("clist",
                                  {
                                      {"ctl_no", &ListedContract::ctl_no, 10},
                                      {"cdate", &ListedContract::cdate},
                                  },
                                  {{"contract", {"ctl_no"}}});

// desc is also an SQL keyword. Column names go through quoted() where they are declared or read,
// but rebuildTags() joins tag keys as written, so a tag on desc would have to bring its own
// quotes.
const Table<LedgerCode> glcode("glcode", {
                                             {"id", &LedgerCode::id, 3},
                                             {"desc", &LedgerCode::desc, 40},
                                             {"glcode", &LedgerCode::glcode, 120},
                                         });

// Each setting is a row, so a new one needs no new column and no change to a stored table.
const Table<Setting> settings("settings", {
                                              {"name", &Setting::name, 40},
                                              {"value", &Setting::value},
                                          });

// Listed in workstationCatalog() only, so a Database with the office catalog makes no view for it.
const Table<Workstation> cetupfil("cetupfil", {
                                                  {"data_dir", &Workstation::data_dir, 120},
                                                  {"prog_dir", &Workstation::prog_dir, 120},
                                                  {"local_dir", &Workstation::local_dir, 120},
                                                  {"county_dir", &Workstation::county_dir, 120},
                                                  {"town_name", &Workstation::town_name, 60},
                                                  {"station", &Workstation::station, 30},
                                                  {"ws_type", &Workstation::ws_type, 10},
                                                  {"mybatch", &Workstation::mybatch, 20},
                                                  {"unpaid_dir", &Workstation::unpaid_dir, 120},
                                                  {"taxbfile", &Workstation::taxbfile, 80},
                                              });

// The last number in an entry is the size of the column, not of the window: width is a column of
// size 5.
const Table<WindowState> screen("screen", {
                                              {"state", &WindowState::state, 1},
                                              {"width", &WindowState::width, 5},
                                              {"height", &WindowState::height, 5},
                                              {"top", &WindowState::top, 5},
                                              {"left", &WindowState::left, 5},
                                          });

} // namespace tables

Database::Catalog officeCatalog()
{
    using namespace tables;
    // The order has no effect on the views, as makeViewsFor() goes through the whole list. What
    // counts is being listed: a table left out gets no view, so a statement that names it reaches
    // the stored table itself, with its deleted rows and with numbers in the form they were stored
    // in.
    return {&ccommon,
            &partlist,
            &batches,
            &errorlog,
            &swis,
            &rtftemplates,
            &clist,
            &glcode,
            &settings,
            &contract,
            &prop_det,
            &amtsowed,
            &payhist,
            &dcontract,
            &dprop_det,
            &damtsowed,
            &dpayhist,
            &paytrace,
            &contrace,
            &chgprop,
            &contract_old,
            &pendingContract,
            &pendingPropDet,
            &pendingAmtsOwed,
            &pendingContractList,
            &pendingPropDetList,
            &pendingAmtsOwedList};
}

Database::Catalog workstationCatalog()
{
    // Two tables have four views, with and without deleted rows, so makeViewsFor() stops searching
    // statements once viewsMade_ holds four names.
    return {&tables::cetupfil, &tables::screen};
}

} // namespace velkor
