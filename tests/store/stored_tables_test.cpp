/*
 * Creates databases through the program's own catalogs and reads the files back mostly with the
 * sqlite3 program or Python, so that a mistake shared by the program's writing and reading code
 * cannot hide itself. The expected tables are written as short column lists, which `declared`
 * turns into patterns and `declarations` into matchers for what `storedColumns` returns. The first
 * tests compare columns and indexes that way. The later ones store values, then check their form
 * in the file and that a value which does not fit or cannot be read changes nothing.
 */
#include "store/contract_tables.h"
#include "store/independent.h"
#include "store/office_tables.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

/// A new office's database, every table created as installing creates it.
struct Office {
    // Declared before `db`, so the folder exists when the database is created in it and is removed
    // only after `db` is destroyed.
    QTemporaryDir dir;
    Database db{dir.filePath("contract.db"), officeCatalog(), Database::Open::Create};

    Office()
    {
        for (const TableDefinition* table : officeCatalog())
            db.ensure(*table);
    }
};

/// The columns as the sqlite3 program lists them, in the file's order: "ctl_no VARCHAR(10)".
QStringList storedColumns(const QString& database, const QString& table)
{
    // A table that does not exist prints nothing, and splitting that gives a list of one empty
    // string, so the comparison fails instead of passing on an empty list.
    return test::sqlite3(database, QString("SELECT name || ' ' || type FROM pragma_table_info('%1')").arg(table))
        .split('\n');
}

/// A column as the tables are written down for the office: "ctl_no C10", "tot_del_am N20.2", "state C" (any width).
QString declared(const QString& column)
{
    // The third group is the width and the fourth a single digit of decimals. Both stay empty for
    // a column written without them.
    static const QRegularExpression form(R"(^(\w+) ([CNDLM])(\d*)(?:\.(\d))?$)");
    const auto part = form.match(column);
    const QString type = part.captured(2);
    const QString width = part.captured(3).isEmpty() ? QString("\\d+") : part.captured(3);
    // A column that does not fit the form leaves every capture empty. The result is then a lone
    // blank, a pattern that no stored column matches, so a slip in a list fails the test.
    QString sql = type == "D" ? "DATE" : type == "L" ? "BOOLEAN" : type == "M" ? "TEXT" : "";
    if (type == "C")
        sql = "VARCHAR\\(" + width + "\\)";
    // "tot_del_am N20.2" becomes `tot_del_am INTEGER\(20,2\)` and "offset N3" becomes `offset
    // INTEGER\(3\)`. The parentheses are escaped because the result is used as a regular
    // expression.
    if (type == "N")
        sql = "INTEGER\\(" + width + (part.captured(4).isEmpty() ? "" : "," + part.captured(4)) + "\\)";
    return part.captured(1) + ' ' + sql;
}

// Puts `recno` and `deleted` ahead of the listed columns, so the lists below leave those two out
// and every table is still checked for them.
std::vector<testing::Matcher<QString>> declarations(const QString& columns)
{
    std::vector<testing::Matcher<QString>> matchers{testing::Eq("recno INTEGER"), testing::Eq("deleted BOOLEAN")};
    // The anchors make the whole declaration match. Without the leading one, "phone C" would also
    // accept "wphone VARCHAR(12)".
    for (const QString& column : columns.split(", "))
        matchers.push_back(testing::ResultOf([pattern = QRegularExpression('^' + declared(column) + '$')](
                                                 const QString& stored) { return pattern.match(stored).hasMatch(); },
                                             true));
    return matchers;
}

// Three tables are compared with this list, in this order, so a column added to one of them alone
// needs a list of its own.
const QString contractColumns =
    "entry_yr N10, ctl_no C10, last_name C50, first_name C50, contact C30, addr_1 C, addr_2 C, city_town C, state C, "
    "zip5 C5, zip4 C4, phone C, contact_no M, execution_ D, p_start_da D, tot_del_am N20.2, down_p N20.2, "
    "next_due_d D, owed_aft_d N20.2, term_of_ag N10, pay_freq C, num_p N10, int_rate N10.2, payment_am N10.2, "
    "paid_in_fu L, last_p_dat D, last_p_no N10.2, balance_du N20.2, resi_addr C, owner C30, tax_added N20.2, "
    "chgdate D, offset N3, orgtot N10.2, orgdwn N10.2, orgowd N10.2, default D, bankrupt L, defer L, address_4 C, "
    "addr_3 C50, addr_4 C50, closed L, rdyclose L, adjpmt L, wphone C12, business C30, email C75, pendingId C14";
const QString parcelColumns =
    "ctl_no C10, parcel_no C30, town_name C, acct_no C, serial_no C, property_a C, tot_del_am N20.2, "
    "down_payme N20.2, owed_after N20.2, payment_am N10.2, balance_du N20.2, paid_in_fu L, last_p_dat D, "
    "last_p_no N10.2, tax_added N20.2, chgdate D, orgtot N10.2, orgdwn N10.2, orgowd N10.2, pendingId C14, "
    "userName C30";
const QString taxColumns = "id N20.2, ctl_no C10, parcel_no C30, yr_owed N4, tax_owed N20.2, int_owed N20.2, "
                           "other_owed N20.2, tot_by_yr_ N20.2, pendingId C14, userName C30";
const QString paymentColumns =
    "ctl_no C10, parcel_no C30, pmnt N20.2, cash_rcpt_ C30, rcpt_dt D, prin_rcvd N20.2, int_rcvd N20.2, "
    "penalty_la N20.2, excess N20.2, tot_rcvd N20.2, balance_du N20.2, paid_in_fu L, n_s_f L, paid_by C40, "
    "check N10.2, cash N10.2, addr_1 C40, addr_2 C40, addr_3 C40, addr_4 C50, check_num C10, entry_date D, sent L, "
    "adjust L, batch C20, username C10, batclose L, ccard N10.2";
// Begins with a comma so that it can be appended to another list, and `declarations` then splits
// the sum like any other.
const QString archived = ", reason C60, timestamp C14";

// The order counts here: `ElementsAreArray` fails on a column that has moved, as well as on one
// that is missing, added or of another type.
TEST(StoredTables, HaveEveryColumnInItsOrderAndType)
{
    const Office office;
    const std::vector<std::pair<QString, QString>> tables{
        {"contract", contractColumns},
        {"dcontract", contractColumns},
        {"contrace", contractColumns},
        {"prop_det", parcelColumns},
        {"dprop_det", parcelColumns + archived},
        {"amtsowed", taxColumns},
        {"damtsowed", taxColumns + archived},
        {"payhist", paymentColumns},
        {"paytrace", paymentColumns},
        {"dpayhist", paymentColumns + ", address_3 C50, address_4 C50" + archived},
        {"chgprop", "ctl_no C10"},
        {"batches", "batch C20, username C10"},
        {"partlist", "username C, a_password C, passdate D, sysadmin L, payments L, reports L, readonly L, "
                     "modpass L, setup L, p20 L, loaddata L, mybatch C20"},
        {"errorlog", "the_date D, the_time C, prog_name C, line_numbe C, a_message C"},
        {"swis", "county_nm C, swis_code N, cty_twn_nm C, town C"},
        {"rtftemplates", "county C, template M"},
    };
    for (const auto& [table, columns] : tables)
        EXPECT_THAT(storedColumns(office.db.path(), table), ElementsAreArray(declarations(columns)))
            << table.toStdString();
}

// Position is left free for the two settings tables, but a missing or additional column still
// fails.
TEST(StoredTables, SettingsRecordsHaveEveryColumn)
{
    const Office office;
    QString common = "county C, countyname C60, address_1 C, address_2 C, address_3 C, countyphon C20, "
                     "phoneline2 C20, contract C10, rate N5.2, penalty N3.2, penaltyday N2, downpamt N5.2, "
                     "undlimit N12.2, ovrlimit N12.2, bad_check N10.2, date_paid D, upctrl C, let_title4 C40";
    for (const QString number : {"1", "2", "3", "4", "5", "6", "7"})
        common += QString(", mailto%1 C60").arg(number);
    for (const QString number : {"1", "2", "3", "4", "5", "6"})
        common += QString(", let_name%1 C30").arg(number);
    for (const QString number : {"1", "2", "3"})
        common += QString(", let_title%1 C40").arg(number);
    // The numbers are text because they keep their leading zero and jump from 04 to 20.
    for (const QString number : {"01", "02", "03", "04", "20"})
        common += QString(", switch%1 C1").arg(number);
    EXPECT_THAT(storedColumns(office.db.path(), "ccommon"), UnorderedElementsAreArray(declarations(common)));

    // `cetupfil` is created from the workstation's catalog in a database of its own, apart from
    // the office's.
    QTemporaryDir local;
    Database workstation(local.filePath("workstation.db"), workstationCatalog(), Database::Open::Create);
    workstation.ensure(tables::cetupfil);
    EXPECT_THAT(storedColumns(workstation.path(), "cetupfil"),
                UnorderedElementsAreArray(declarations("data_dir C120, prog_dir C120, local_dir C120, county_dir C120, "
                                                       "unpaid_dir C120, town_name C, station C, ws_type C, "
                                                       "mybatch C, taxbfile C80")));
}

// An index is named after its table and tag, so the tag `owner` of `contract` is expected as
// "contract_owner". An index beyond those listed for a table fails the test too.
TEST(StoredTables, HaveEveryTagAsAnIndexOfItsName)
{
    const Office office;
    const QStringList payment{"contract", "rcpt_dt", "pmnt", "upay", "conpay", "ctl_pay", "batch"};
    const std::vector<std::pair<QString, QStringList>> tags{
        {"contract", {"owner", "contract", "entry_yr", "dentry_yr", "next_due_d", "next_due_n", "address"}},
        {"prop_det", {"street", "printkey", "contract", "parcel_no", "uprop", "town_name"}},
        {"payhist", QStringList(payment) << "ctl_pmnt"},
        {"paytrace", payment},
        {"amtsowed", {"contract", "uamt", "parcyr", "parc"}},
        {"partlist", {"password"}},
        {"batches", {"b", "u", "ub"}},
    };
    for (const auto& [table, names] : tags) {
        QStringList indexes;
        for (const QString& name : names)
            indexes << table + '_' + name;
        const QString stored = test::sqlite3(
            office.db.path(),
            QString("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1'").arg(table));
        EXPECT_THAT(stored.split('\n'), UnorderedElementsAreArray(indexes)) << table.toStdString();
    }
}

TEST(StoredTables, HoldValuesInTheFormOutsideToolsRead)
{
    Office office;
    // Each value shows one rule of storing: blanks around text are dropped, text is cut to its
    // column's width, and amounts and rates become whole hundredths, so 1234.56 is stored as
    // 123456 and 12.5 as 1250. `next_due_d` is not set here and must come back as NULL.
    office.db.insert(tables::contract, {.ctl_no = "   123",
                                        .last_name = QString("Ashcombe").leftJustified(60, 'x') + "   ",
                                        .first_name = "Mara   ",
                                        .execution_ = QDate(2026, 3, 5),
                                        .tot_del_am = 1234.56_usd,
                                        .int_rate = 12.5_dec,
                                        .paid_in_fu = true,
                                        .last_p_no = PaymentNumber::fromHundredths(370),
                                        .default_ = {}});
    const QString stored = test::python(R"(
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    'select recno, deleted, ctl_no, last_name, first_name, execution_, next_due_d, tot_del_am, int_rate, '
    'paid_in_fu, last_p_no, "default" from contract').fetchone()
print(repr(row))
)",
                                        {office.db.path()});
    // Write-ahead logging is recorded in the file itself, so another program would report it here.
    // That mode needs memory shared between the processes that use the file.
    EXPECT_EQ(test::sqlite3(office.db.path(), "PRAGMA journal_mode"), "delete") << "a share has no shared memory";
    // The name went in with 60 characters and three blanks. Of these, 50 remain: the 8 of
    // "Ashcombe" and 42 of the filling.
    const QString cut = QString("Ashcombe").leftJustified(50, 'x');
    EXPECT_EQ(stored, QString("(1, 0, '123', '%1', 'Mara', '2026-03-05', None, 123456, 1250, 1, 370, None)").arg(cut));
}

TEST(StoredTables, NumberTooLargeForItsColumnIsAnErrorAndStoresNothing)
{
    Office office;
    // Read back after the insert, because the updates at the end of the test need the record as it
    // is stored.
    const qint64 recno = office.db.insert(tables::ccommon, {.county = "OTHER COUNTY", .rate = 12_dec});
    const auto common = *office.db.first(tables::ccommon);
    const auto contractWith = [](Money amount, int offset) {
        return Contract{.ctl_no = "1", .payment_am = amount, .offset = offset};
    };
    struct Case {
        Money payment_am; ///< N(10,2)
        int offset;       ///< N(3)
        bool fits;
    };
    // A width counts the sign and the decimal point. In N(10,2), 9999999.99 and -999999.99 both
    // take exactly ten characters, while 10000000.00 and -9999999.99 take eleven. In N(3), 999 and
    // -99 fit, and 1000 and -100 do not. Each refused case has only one member out of range, so it
    // is clear which one was refused.
    for (const Case& each : std::initializer_list<Case>{{9999999.99_usd, 999, true},
                                                        {-999999.99_usd, -99, true},
                                                        {10000000_usd, 0, false},
                                                        {-9999999.99_usd, 0, false},
                                                        {1_usd, 1000, false},
                                                        {1_usd, -100, false}}) {
        const qint64 before = office.db.count(tables::contract);
        if (each.fits) {
            office.db.insert(tables::contract, contractWith(each.payment_am, each.offset));
            EXPECT_EQ(office.db.count(tables::contract), before + 1);
            continue;
        }
        try {
            office.db.insert(tables::contract, contractWith(each.payment_am, each.offset));
            ADD_FAILURE() << each.payment_am.toString().toStdString() << " was stored";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), ErrorCode::NumberTooLarge);
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("too large"));
        }
        EXPECT_EQ(office.db.count(tables::contract), before);
    }

    // Text for a number or a date is read as typed, and what is neither stores nothing either.
    const qint64 contracts = office.db.count(tables::contract);
    // The condition is empty, so both contracts stored above are changed, and DISTINCT gives one
    // row only if they agree. "1,234.5" is read as 123450 hundredths, "3/5/2026" with the month
    // first, and a blank number as 0.
    office.db.set(tables::contract, {}, {{"tot_del_am", "1,234.5"}, {"next_due_d", "3/5/2026"}, {"entry_yr", " "}});
    EXPECT_EQ(test::sqlite3(office.db.path(), "SELECT DISTINCT tot_del_am, next_due_d, entry_yr FROM contract"),
              "123450|2026-03-05|0");
    // Text after a number, a thirteenth month and a fraction for a column without decimals.
    for (const auto& [column, typed] : std::vector<std::pair<QString, QString>>{
             {"tot_del_am", "12 dollars"}, {"next_due_d", "2026-13-01"}, {"entry_yr", "20.5"}}) {
        try {
            // `contact` is valid and comes first, so a write that stopped halfway would leave
            // "changed" behind. The count after the loop would then fall short.
            office.db.set(tables::contract, {}, {{"contact", "changed"}, {column, typed}});
            ADD_FAILURE() << typed.toStdString() << " was stored";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), ErrorCode::BadValue);
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(column.toStdString()));
        }
    }
    EXPECT_EQ(office.db.count(tables::contract, {"contact = ''"}), contracts);

    // `penalty` is N(3,2): .99 is the most it holds. An update that fails changes none of its columns.
    auto changed = common;
    // The point takes one of the three characters, so .99 fits and 1.00 would need four.
    changed.penalty = 0.99_dec;
    office.db.update(tables::ccommon, common, changed);
    auto tooMuch = changed;
    tooMuch.countyname = "Changed";
    tooMuch.penalty = 1_dec;
    EXPECT_THROW(office.db.update(tables::ccommon, changed, tooMuch), Error);
    // The empty text before the bar is `countyname`, which the failed update did not change, and
    // 99 is the .99 of the update before it.
    EXPECT_EQ(
        test::sqlite3(office.db.path(), QString("SELECT countyname, penalty FROM ccommon WHERE recno = %1").arg(recno)),
        "|99");
}

} // namespace
} // namespace velkor
