/*
 * Upgrades databases of an older layout and checks that contract numbers become text, missing
 * columns appear and the stored rows survive. OlderOffice builds such an office by hand, and
 * specialUpdate then works on its contract and workstation databases together. A second run must
 * change nothing, and an office lacking a required table must be left as it was. Further tests
 * cover creindex, which purges deleted rows and rebuilds the list of open batches, and an office
 * taken over from DBF tables, which goes through install, Session and specialUpdate before the
 * engine loads its contract.
 */
#include "engine/reindex.h"
#include "engine/special_update.h"
#include "support/test_office.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor {
namespace {
using ::testing::ElementsAre;
using testing::TestOffice;

Column text(const QString& name, int width)
{
    return {name, {Value::Kind::Text, width}};
}
// The decimals flag decides the kind: amounts become Money, while contract numbers and years stay
// Integer.
Column number(const QString& name, int width, bool decimals = false)
{
    return {name, {decimals ? Value::Kind::Money : Value::Kind::Integer, width}};
}

/// An office of the old days: contract numbers kept as numbers, and many columns not there yet.
struct OlderOffice {
    // Comes first because both databases are created inside it; members are destroyed in reverse
    // order, so the directory outlives them.
    QTemporaryDir folder;
    Database db{folder.path() + "/contract.db", officeCatalog(), Database::Open::Create};
    Database workstation{folder.path() + "/workstation.db", workstationCatalog(), Database::Open::Create};

    OlderOffice()
    {
        const Columns contract{number("ctl_no", 10), text("last_name", 20), text("first_name", 20),
                               number("tot_del_am", 20, true)};
        db.create("contract", contract);
        // Contract numbers 12 and 120 share their leading digits, so a lookup by text after the
        // upgrade has to match the whole number.
        db.insertValues("contract", contract, {12, "DOE", "JANE", 900_usd});
        db.insertValues("contract", contract, {120, "ROE", "RICHARD", 50_usd});
        const Columns parcel{number("ctl_no", 10), text("parcel_no", 20), number("owed_after", 20, true)};
        db.create("prop_det", parcel);
        db.insertValues("prop_det", parcel, {12, "101.-1-7", 600_usd});
        const Columns payment{number("ctl_no", 10), text("parcel_no", 20), number("pmnt", 20, true),
                              number("prin_rcvd", 20, true), text("addr_3", 40)};
        db.create("payhist", payment);
        db.insertValues("payhist", payment, {12, "101.-1-7", 0_usd, 300_usd, ""});
        const Columns tax{number("ctl_no", 10), text("parcel_no", 20), number("yr_owed", 4)};
        db.create("amtsowed", tax);
        db.insertValues("amtsowed", tax, {12, "101.-1-7", 2024});
        db.create("chgprop", {number("ctl_no", 10)});
        db.insertValues("chgprop", {number("ctl_no", 10)}, {12});
        const Columns common{text("county", 60), text("contract", 6)};
        db.create("ccommon", common);
        // There is no downpamt column here, so the value found after the upgrade must have been
        // filled in by specialUpdate.
        db.insertValues("ccommon", common, {"ASHVANE COUNTY", "120"});
        db.create("partlist", {text("username", 10), text("a_password", 128)});
        workstation.create("cetupfil",
                           {text("data_dir", 80), text("prog_dir", 80), text("local_dir", 80), text("county_dir", 80)});
    }

    /// Everything a run can change: every table's columns and every row.
    QString picture()
    {
        QString all;
        // The stored CREATE statements reveal an added, widened or retyped column in any table,
        // even an empty one.
        db.query("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name", {},
                 [&](const Cursor& row) { all += row.get<QString>(1) + '\n'; });
        // The rows of these six tables are compared. dpayhist is not created by OlderOffice, so
        // the picture is meant to be taken after an upgrade.
        for (const QString table : {"contract", "prop_det", "payhist", "amtsowed", "ccommon", "dpayhist"}) {
            for (const Column& column : db.columnsOf(table)) {
                // Each column's values are joined into one string. group_concat skips nulls, so
                // coalesce spells them out; otherwise a null that turned into a value could shift
                // unnoticed. Names are quoted because columns such as "default" and "check" are
                // SQL keywords.
                db.query(QString("SELECT group_concat(coalesce(%1, 'null'), '|') FROM main.%2")
                             .arg(quoted(column.name), quoted(table)),
                         {}, [&](const Cursor& row) { all += row.get<QString>(0) + '\n'; });
            }
        }
        return all;
    }
};

TEST(SpecialUpdate, BringsAnOlderOfficeToTheCurrentLayoutAndChangesNothingTheSecondTime)
{
    OlderOffice office;
    std::vector<QString> told;
    specialUpdate(office.db, office.workstation, [&](const QString& table) { told.push_back(table); });
    // ElementsAre checks the order too: the callback hears of the tables one by one, with the
    // pending contract tables last.
    EXPECT_THAT(told, ElementsAre("CONTRACT", "PROP_DET", "CCOMMON", "PAYHIST", "AMTSOWED", "pending contract tables"));

    Database& db = office.db;
    // The number has to have the same text type wherever it links tables, including chgprop and
    // the d-prefixed tables that OlderOffice never created.
    for (const QString table : {"contract", "prop_det", "payhist", "amtsowed", "chgprop", "dprop_det", "dpayhist"})
        EXPECT_EQ(findColumn(db.columnsOf(table), "ctl_no")->type.declaration(), "VARCHAR(10)") << table.toStdString();
    EXPECT_EQ(db.first(tables::contract, {"ctl_no = ?", {"120"}})->last_name, "ROE")
        << "numbers became text and are found as such";
    EXPECT_EQ(db.all(tables::prop_det, {"ctl_no = ?", {"12"}}).size(), 1U);
    // The 300.00 received on the old numeric row must still be attached to contract 12 after the
    // conversion.
    EXPECT_EQ(db.all(tables::payhist, {"ctl_no = ?", {"12"}}).front().prin_rcvd, 300_usd);
    // Spelling out std::pair once is enough: the list's element type is deduced from the first
    // entry, and the bare braces convert to it.
    for (const auto& [table, column] : {std::pair{"contract", "contact"},
                                        {"contract", "default"},
                                        {"contract", "pendingId"},
                                        {"prop_det", "orgowd"},
                                        {"prop_det", "userName"},
                                        {"payhist", "check"},
                                        {"payhist", "batclose"},
                                        {"payhist", "ccard"},
                                        {"amtsowed", "userName"},
                                        {"ccommon", "penaltyday"}}) {
        EXPECT_TRUE(db.hasColumn(table, column)) << table << '.' << column;
    }
    // An existing column is widened, here from 20 to 50, and not merely left alone because its
    // name is already there.
    EXPECT_EQ(findColumn(db.columnsOf("contract"), "last_name")->type.width, 50);
    EXPECT_EQ(db.first(tables::ccommon)->downpamt, 25_dec);
    EXPECT_TRUE(db.hasColumn("dpayhist", "address_3"));
    // The d-prefixed tables are not plain copies of the current ones: payhist has batclose and
    // prop_det has its own additions, but dpayhist goes without batclose and dprop_det without
    // pendingId.
    EXPECT_FALSE(db.hasColumn("dpayhist", "batclose"));
    EXPECT_FALSE(db.hasColumn("dprop_det", "pendingId"));
    EXPECT_TRUE(db.hasTable("paytrace") && db.hasColumn("paytrace", "ccard"));
    EXPECT_FALSE(db.hasColumn("dcontract", "email")) << "an archive keeps the layout it was made with";
    EXPECT_TRUE(db.hasColumn("partlist", "mybatch"));
    EXPECT_TRUE(office.workstation.hasColumn("cetupfil", "unpaid_dir"));
    EXPECT_EQ(findColumn(office.workstation.columnsOf("cetupfil"), "data_dir")->type.width, 120);

    // Moves the percentage away from the 25 that the first run filled in. A second run that wrote
    // its default again would turn 10 back into 25 and show up in the picture.
    db.set(tables::ccommon, {}, {{"downpamt", 10_dec}});
    const QString once = office.picture();
    specialUpdate(db, office.workstation);
    EXPECT_EQ(office.picture(), once);
}

TEST(SpecialUpdate, ANewOfficeIsAlreadyUpToDate)
{
    TestOffice office;
    office.contractOwing({100_usd});
    // The column count stands in for the layout: an office made from the current catalog must not
    // gain a column, nor lose its parcel.
    const auto before = office.db().columnsOf("contract").size();
    specialUpdate(office.db(), office.session().workstationDb());
    EXPECT_EQ(office.db().columnsOf("contract").size(), before);
    EXPECT_EQ(office.db().all(tables::prop_det).size(), 1U);
}

TEST(SpecialUpdate, AnOfficeWithoutItsContractsIsRefusedWhole)
{
    OlderOffice office;
    // Takes away a table the upgrade needs. CONTRACT is reported ahead of PAYHIST in a normal run,
    // so the checks below make sure that contract is not left converted when the upgrade fails.
    office.db.drop("payhist");
    EXPECT_THROW(specialUpdate(office.db, office.workstation), Error);
    EXPECT_FALSE(office.db.hasColumn("contract", "email")) << "all or nothing";
    EXPECT_EQ(findColumn(office.db.columnsOf("contract"), "ctl_no")->type.kind, Value::Kind::Integer);
}

TEST(Reindex, RemovesDeletedRowsForGoodAndRebuildsTheOpenBatches)
{
    TestOffice office;
    Database& db = office.db();
    office.contractOwing({100_usd}, "7");
    office.contractOwing({100_usd}, "8");
    // This removal only marks the row: the select with withDeleted still finds both contracts
    // until creindex drops the marked one for good.
    db.remove(tables::contract, {"ctl_no = ?", {"8"}});
    // Two users share the open batch MARCH, BOB has two lines in it, and FEB is closed. The
    // rebuilt list should therefore hold one entry per user and open batch, which makes two.
    for (const auto& [batch, user, closed] : {std::tuple{"MARCH", "ANN", false}, std::tuple{"MARCH", "BOB", false},
                                              std::tuple{"MARCH", "BOB", false}, std::tuple{"FEB", "ANN", true}}) {
        db.insert(tables::payhist,
                  PaymentLine{.ctl_no = "7", .parcel_no = "A", .batch = batch, .username = user, .batclose = closed});
    }
    // A batch without payment lines; as the list is rebuilt from payhist, this entry has to
    // disappear.
    db.insert(tables::batches, OpenBatch{.batch = "EMPTY", .username = "ANN"});

    EXPECT_EQ(db.select(tables::contract, {.withDeleted = true}).size(), 2U);
    creindex(db);
    EXPECT_EQ(db.select(tables::contract, {.withDeleted = true}).size(), 1U);
    std::vector<std::pair<QString, QString>> open;
    for (const OpenBatch& batch : db.all(tables::batches))
        open.emplace_back(batch.username, batch.batch);
    EXPECT_THAT(open,
                ElementsAre(std::pair<QString, QString>{"ANN", "MARCH"}, std::pair<QString, QString>{"BOB", "MARCH"}));
    int tags = 0;
    // An underscore is a wildcard in LIKE, so the escape makes it literal and the count covers
    // just the indexes named payhist_ and something more.
    db.query("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'payhist!_%' ESCAPE '!'", {},
             [&](const Cursor& row) { tags = row.get<int>(0); });
    EXPECT_EQ(tags, 8);
}

} // namespace
} // namespace velkor

#include "setup/install.h"
#include "store/independent.h"

namespace velkor {
namespace {

/// An office whose DBF tables kept contract numbers as numbers and lacked most of today's columns.
const char* numericOffice = R"(
import dbf, datetime, sys, os
os.chdir(sys.argv[1])
d = datetime.date
t = dbf.Table('ccommon', 'county C(40); countyname C(60); contract C(10); rate N(5,2)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append(('LARKMOOR COUNTY', 'Larkmoor County', '1002', 12)); t.close()
t = dbf.Table('partlist', 'username C(10); a_password C(20); sysadmin L', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append(('ADAMS', 'secret', True)); t.close()
t = dbf.Table('contract', 'ctl_no N(10,0); last_name C(20); first_name C(20); tot_del_am N(19,2); '
              'owed_aft_d N(19,2); execution_ D; p_start_da D; num_p N(10,0); int_rate N(10,2); pay_freq C(10)',
              dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append((1001, 'Ashcombe', 'Mara', 900, 600, d(2024, 3, 5), d(2024, 4, 30), 12, 12, 'Monthly'))
t.close()
t = dbf.Table('prop_det', 'ctl_no N(10,0); parcel_no C(20); tot_del_am N(19,2); owed_after N(19,2)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append((1001, '12.-1-3', 900, 600)); t.close()
t = dbf.Table('payhist', 'ctl_no N(10,0); parcel_no C(20); pmnt N(10,2); cash_rcpt_ C(30); rcpt_dt D; '
              'prin_rcvd N(19,2); int_rcvd N(19,2); tot_rcvd N(19,2); balance_du N(19,2)', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append((1001, '12.-1-3', 0, 'Down Payment', d(2024, 3, 5), 300, 0, 300, 600))
t.append((1001, '12.-1-3', 1, 'Timely Payment', d(2024, 4, 28), 50, 6, 56, 550))
t.close()
t = dbf.Table('amtsowed', 'ctl_no N(10,0); parcel_no C(20); yr_owed N(4,0); tax_owed N(19,2)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append((1001, '12.-1-3', 2023, 900)); t.close()
)";

TEST(SpecialUpdate, ATakenOverOfficeWithNumericContractNumbersIsWorkedByTheEngineAfterwards)
{
    QTemporaryDir folder;
    const QString data = folder.filePath("data");
    // The script changes into this directory before it writes its tables, so it has to exist
    // first.
    QDir().mkpath(data);
    test::python(numericOffice, {data});
    // The order matters: install takes over the DBF data and sets up the start folder, the session
    // opens the office from there, and the upgrade then works on the session's databases.
    install({.startFolder = folder.filePath("start"), .dataFolder = data});
    Session session(folder.filePath("start"));
    ASSERT_TRUE(session.openOffice());

    specialUpdate(session.db(), session.workstationDb());
    const auto copy = WorkingCopy::load(session.db(), "1001");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->temp_con.last_name, "Ashcombe");
    ASSERT_EQ(copy->temp_prop.size(), 1U);
    const Ledger ledger = Ledger::load(session.db(), *copy);
    ASSERT_EQ(ledger.makepay.size(), 2U);
    // The down payment of 300.00 leaves 600.00 of the 900.00 total, and the later payment brings
    // 50.00 of principal: 600.00 - 50.00 = 550.00. The 6.00 of interest does not lower the
    // balance.
    EXPECT_EQ(ledger.makepay.back().sbal, 550_usd);
    // Asks the database file directly, outside the engine: the number must be stored as text and
    // read 1001, with no padding or decimals left over from the numeric field.
    EXPECT_EQ(test::sqlite3(session.folders.database(), "SELECT typeof(ctl_no), ctl_no FROM payhist LIMIT 1"),
              "text|1001");
    // The DBF settings table has a rate but no down payment percentage, so this 25 comes from the
    // upgrade.
    EXPECT_EQ(session.common().downpamt, 25_dec);
}

} // namespace
} // namespace velkor
