/*
 * Runs the contract-setup program as a process of its own on temporary folders and checks its exit
 * code, its messages and the files it leaves. The tests cover a new office, joining one, taking
 * over DBF tables, storing settings and loading towns. Where a run must change nothing, a snapshot
 * of the folder from before is compared with one from after. Most results are read with outside
 * tools, sqlite3 and Python, and some through the program's own Database and Session.
 */
#include "platform/password_hash.h"
#include "shell/towns.h"
#include "shell/users.h"
#include "store/contract_tables.h"
#include "store/independent.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the real contract-setup program.
Ran contractSetup(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/contract-setup", arguments);
    process.write(input);
    // Closing the channel gives the program an end of input; without it a program that reads to
    // the end would wait for more.
    process.closeWriteChannel();
    // Two minutes, in milliseconds. A run that takes longer marks the test as failed, but the
    // function still returns what it has.
    EXPECT_TRUE(process.waitForFinished(120'000));
    // Trimmed at both ends, so a message can be compared without its final line break.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

/// Every file under the folder with a digest of its bytes and its time of change.
std::map<QString, QString> snapshot(const QString& folder)
{
    std::map<QString, QString> files;
    // Hidden files count too, so a temporary file left behind under a hidden name is noticed.
    for (QDirIterator each(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); each.hasNext();) {
        const QString path = each.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The path is relative, so a file can be looked up by its plain name. The time stands
        // beside the digest because a file rewritten with the same bytes would otherwise pass as
        // untouched.
        files[QDir(folder).relativeFilePath(path)] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex() + ' '
            + QFileInfo(path).lastModified().toString(Qt::ISODateWithMs);
    }
    return files;
}

QStringList tableNames(const QString& database)
{
    return test::sqlite3(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").split('\n');
}

/// An office as the older program left it: DBF tables of older layouts, plain passwords, a memo, deleted rows.
const char* olderOffice = R"(
import dbf, datetime, sys, os
os.chdir(sys.argv[1])
d = datetime.date

t = dbf.Table('ccommon', 'county C(40); countyname C(60); contract C(10); rate N(5,2); downpamt N(5,2); '
              'switch20 C(1); let_name1 C(30)', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('KESTROW COUNTY', 'Kestrow County Treasurer', '1041', 9.5, 20, 'Y', 'Hélène Marsh'))
t.close()

t = dbf.Table('partlist', 'username C(20); a_password C(128); passdate D; sysadmin L; payments L; reports L; '
              'readonly L; modpass L; setup L; p20 L; loaddata L', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('ADAMS', 'secret1', d(2020, 1, 2), True, True, True, False, True, True, True, True))
t.append(('clerk', '  pass 2 ', None, False, True, True, False, False, False, False, False))
t.append(('GONE', 'old', None, False, False, False, False, False, False, False, False))
t.append(('NOPASS', '', None, False, False, True, True, False, False, False, False))
t.append(('HASHED', sys.argv[2], None, False, True, False, False, False, False, False, False))
dbf.delete(t[2])
t.close()

t = dbf.Table('contract', 'ctl_no C(10); last_name C(50); first_name C(50); owner C(30); contact_no M; '
              'execution_ D; tot_del_am N(20,2); int_rate N(10,2); paid_in_fu L; entry_yr N(10,0)', dbf_type='fp')
t.open(dbf.READ_WRITE)
t.append(('1001', 'Ashcombe', 'Mara', 'Ashcombe, Mara', 'Called twice. Promised May.', d(2024, 3, 5), 1234.56, 12,
          False, 2024))
t.append(('1002', 'Brill', 'Otto', 'Brill, Otto', 'Moved away.', None, 10, 9.75, True, 2023))
t.append(('1003', 'Crane', '', 'Crane, ', '', None, 0, 0, False, 2024))
dbf.delete(t[1])
t.close()

t = dbf.Table('PAYHIST', 'ctl_no C(10); parcel_no C(30); pmnt N(19,2); rcpt_dt D; prin_rcvd N(19,2); '
              'tot_rcvd N(19,2)', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('1001', '12.-1-3', 3.7, d(2024, 4, 1), 100.25, 110.5))
t.append(('1001', '12.-1-3', 4, d(2024, 5, 1), 99.75, 110.5))
t.close()
os.rename('PAYHIST.dbf', 'PAYHIST.DBF')

t = dbf.Table('glcode', 'name C(20); code C(20)', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('Contract Principal', 'A1000.1'))
t.close()
)";

// Each test has a temporary folder of its own, removed at the end. start() names a workstation's
// folder and data() the office's shared one; both only build the path and create nothing.
class Installing : public testing::Test {
protected:
    [[nodiscard]] QString start(const QString& name = "start") const { return folder_.filePath(name); }
    [[nodiscard]] QString data() const { return folder_.filePath("data"); }

    void writeOlderOffice()
    {
        // The folder must exist first, as the script changes into it before it creates the tables.
        QDir().mkpath(data());
        test::python(olderOffice, {data(), hashed_});
    }

    QTemporaryDir folder_;
    // Handed to the script as the password of the user HASHED and kept here, so the test can ask
    // for exactly the same text after the takeover.
    const QString hashed_ = hashPassword("kept as it was");
};

TEST_F(Installing, EmptyFolderGetsANewOfficeWithMasterAndNoUsablePassword)
{
    const Ran ran = contractSetup({"install", start(), "--new", "--county", "FENMARK COUNTY"});
    ASSERT_EQ(ran.exitCode, 0) << ran.err.toStdString();
    EXPECT_EQ(ran.out, "A new office was installed.");

    const QString database = start() + "/cdata/contract.db";
    // SQLite creates this table itself once a table has an AUTOINCREMENT key, so it shows up
    // although the catalog does not name it.
    QStringList expected{"sqlite_sequence"};
    for (const TableDefinition* table : officeCatalog())
        expected << table->name;
    // The query returns the names in order, so the expected ones need the same order to compare
    // equal.
    expected.sort();
    EXPECT_EQ(tableNames(database), expected);
    // Rates are stored in hundredths: 1200 is 12.00 and 2500 is 25.00.
    EXPECT_EQ(test::sqlite3(database, "SELECT county, switch20, rate, downpamt, contract FROM ccommon"),
              "FENMARK COUNTY|N|1200|2500|0");
    EXPECT_EQ(test::sqlite3(database, "SELECT username, sysadmin FROM partlist"), "MASTER|1");
    EXPECT_EQ(test::sqlite3(start() + "/clocal/workstation.db", "SELECT data_dir, local_dir FROM cetupfil"),
              "cdata|clocal");
    // The program stays where it was installed, apart from the start folder that the clerk may write.
    EXPECT_EQ(test::sqlite3(start() + "/clocal/workstation.db", "SELECT prog_dir FROM cetupfil"),
              QCoreApplication::applicationDirPath());

    Session session(start());
    ASSERT_TRUE(session.openOffice());
    // Until a password is set, MASTER must not get in with any of these guesses.
    for (const QString typed : {"", "*NO PASSWORD SET*", "MASTER"})
        EXPECT_NE(logIn(session, "MASTER", typed), LogIn::Accepted) << typed.toStdString();

    // Taken after the log-in attempts, so that whatever opening the office wrote is not blamed on
    // the second install.
    const auto before = snapshot(start());
    const Ran again = contractSetup({"install", start()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.err.toStdString(), HasSubstr("is installed already. Nothing was changed."));
    EXPECT_EQ(snapshot(start()), before);
}

TEST_F(Installing, FolderWithAnOfficeIsJoinedAndLeftAsItWas)
{
    ASSERT_EQ(contractSetup({"install", start("first"), "--new", "--data", data()}).exitCode, 0);
    // Covers the data folder alone: a workstation that joins writes to its own start folder and
    // must leave the office's files as they are.
    const auto office = snapshot(data());

    const Ran ran = contractSetup({"install", start("second"), "--data", data()});
    ASSERT_EQ(ran.exitCode, 0) << ran.err.toStdString();
    EXPECT_EQ(ran.out, "The workstation has joined the office.");
    EXPECT_EQ(snapshot(data()), office);
    EXPECT_EQ(test::sqlite3(start("second") + "/clocal/workstation.db", "SELECT data_dir FROM cetupfil"), data());

    // A contract.db that is not an office's is told, and nothing is installed.
    const QString other = folder_.filePath("other");
    QDir().mkpath(other);
    QFile garbage(other + "/contract.db");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The bytes are no SQLite header, so the file has the right name and a plausible size but
    // cannot be opened as a database.
    garbage.write(QByteArray(4096, 'g'));
    // Closing writes out what is still buffered, so the other process sees all of it.
    garbage.close();
    const Ran refused = contractSetup({"install", start("third"), "--data", other});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err.toStdString(), HasSubstr("is damaged"));
    // The refusal must come before the workstation's own database is made, or the workstation
    // would point to a damaged office.
    EXPECT_FALSE(QFile::exists(start("third") + "/clocal/workstation.db"));
}

TEST_F(Installing, OlderOfficesTablesAreTakenOverInTheirLayoutWithRowsMarksAndMemos)
{
    writeOlderOffice();
    const auto olderFiles = snapshot(data());
    const Ran ran = contractSetup({"install", start(), "--data", data()});
    ASSERT_EQ(ran.exitCode, 0) << ran.err.toStdString();
    // It says what it took, and warns of the columns an older table lacks: amounts that read as 0.00 make a contract
    // that owes money look paid.
    std::vector<std::string> told;
    // Apart from the first line, the messages are looked up anywhere in the output, so the order
    // of the tables does not matter.
    for (const QString& line : ran.out.split('\n'))
        told.push_back(line.toStdString());
    EXPECT_EQ(told.at(0), "The office's DBF tables were taken over:");
    EXPECT_THAT(told, testing::Contains(testing::StartsWith("contract: 3 rows from ")));
    EXPECT_THAT(told, testing::Contains(testing::StartsWith("payhist: 2 rows from ")));
    EXPECT_THAT(told, testing::Contains(testing::AllOf(testing::StartsWith("Warning: contract lacks the columns "),
                                                       HasSubstr("balance_du"),
                                                       testing::EndsWith("and its amounts as 0.00."))));

    auto files = snapshot(data());
    // The new database is the one file that may have been added. erase() returns 0 if it is not
    // there, which stops the test; what remains must equal the older files.
    ASSERT_TRUE(files.erase("contract.db"));
    EXPECT_EQ(files, olderFiles) << "the DBF files are only read";

    const QString database = data() + "/contract.db";
    // The columns keep the order and widths of the DBF table, after recno and deleted. A number
    // with decimals becomes an INTEGER that counts its smallest unit.
    EXPECT_EQ(
        test::sqlite3(database, "SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('ccommon')"),
        "recno INTEGER, deleted BOOLEAN, county VARCHAR(40), countyname VARCHAR(60), contract VARCHAR(10), "
        "rate INTEGER(5,2), downpamt INTEGER(5,2), switch20 VARCHAR(1), let_name1 VARCHAR(30)");
    // Python prints the rows because its notation tells a number from a text and None from an
    // empty text.
    const QString rows = test::python(R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for query in ['select * from ccommon', 'select * from contract', 'select * from payhist', 'select * from glcode']:
    print(db.execute(query).fetchall())
)",
                                      {database});
    // 9.5 with two decimals becomes 950 and 3.7 becomes 370, while a year without decimals stays
    // 2024. The deleted contract 1002 is kept with its mark set to 1, a missing date becomes None,
    // and 'Crane, ' loses its trailing blank.
    EXPECT_THAT(
        rows.split('\n'),
        ElementsAre("[(1, 0, 'KESTROW COUNTY', 'Kestrow County Treasurer', '1041', 950, 2000, 'Y', 'Hélène Marsh')]",
                    "[(1, 0, '1001', 'Ashcombe', 'Mara', 'Ashcombe, Mara', 'Called twice. Promised May.', "
                    "'2024-03-05', 123456, 1200, 0, 2024), "
                    "(2, 1, '1002', 'Brill', 'Otto', 'Brill, Otto', 'Moved away.', None, 1000, 975, 1, 2023), "
                    "(3, 0, '1003', 'Crane', '', 'Crane,', '', None, 0, 0, 0, 2024)]",
                    "[(1, 0, '1001', '12.-1-3', 370, '2024-04-01', 10025, 11050), "
                    "(2, 0, '1001', '12.-1-3', 400, '2024-05-01', 9975, 11050)]",
                    "[(1, 0, 'Contract Principal', 'A1000.1')]"));

    // The tables it lacked are as in a new office; its own get the tags whose columns they have.
    EXPECT_THAT(tableNames(database), IsSupersetOf({"prop_det", "amtsowed", "batches", "dpayhist", "settings"}));
    // The 2 are recno and deleted, which the table's own list of columns does not count.
    EXPECT_EQ(test::sqlite3(database, "SELECT count(*) FROM pragma_table_info('prop_det')").toInt(),
              2 + std::ssize(tables::prop_det.columns));
    EXPECT_EQ(test::sqlite3(database, "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                      "WHERE type = 'index' AND tbl_name = 'contract' ORDER BY name)"),
              "contract_contract contract_dentry_yr contract_entry_yr contract_owner");

    // Plain passwords are hashed, a hash is kept, and no plain password is left in the file.
    Database db(database, officeCatalog());
    // Without withDeleted the user GONE would be missing and the ones after it would move up, so
    // the indexes below depend on it.
    const auto users = db.select(tables::partlist, {.withDeleted = true});
    ASSERT_EQ(users.size(), 5U) << "no MASTER is added to an office's users";
    EXPECT_TRUE(matchesHash("secret1", users[0].a_password));
    // The blanks around the older password are dropped, the one inside it is kept.
    EXPECT_TRUE(matchesHash("pass 2", users[1].a_password));
    EXPECT_TRUE(users[2].deleted);
    EXPECT_TRUE(matchesHash("", users[3].a_password));
    // Hashing it a second time would lock the user out, since the password would no longer match.
    EXPECT_EQ(users[4].a_password, hashed_);
    // The raw bytes are searched, because a query shows only current rows, while replaced text can
    // linger in unused parts of a database file.
    QFile stored(database);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains("secret1"));
}

TEST_F(Installing, TakingOverIsAllOrNothing)
{
    writeOlderOffice();
    QFile payments(data() + "/PAYHIST.DBF");
    // A record of this table takes 106 bytes: fields of 105 and the deletion mark. With 40 bytes
    // gone the file ends inside its last record, though its header still counts two.
    ASSERT_TRUE(payments.resize(payments.size() - 40));
    // Taken after the cut, so the damaged file itself belongs to what must stay the same.
    const auto olderFiles = snapshot(data());

    const Ran ran = contractSetup({"install", start(), "--data", data()});
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_THAT(ran.err.toStdString(), HasSubstr("PAYHIST.DBF cannot be read"));
    // The other tables can be read, so a program that stored them one by one would leave a partly
    // filled database here.
    EXPECT_EQ(snapshot(data()), olderFiles) << "no database, not even half of one";
    EXPECT_FALSE(QFile::exists(start() + "/clocal/workstation.db"));
}

TEST_F(Installing, SetStoresSettingsAndGuardWordsOnlyAsHashes)
{
    ASSERT_EQ(contractSetup({"install", start(), "--new"}).exitCode, 0);
    // The value goes in through standard input and is not among the arguments.
    EXPECT_EQ(contractSetup({"set", start(), "mail_relay"}, "relay.example.org\n").exitCode, 0);
    EXPECT_EQ(contractSetup({"set", start(), "service_password"}, "OPEN SESAME\n").exitCode, 0);
    const QString database = start() + "/cdata/contract.db";
    EXPECT_EQ(test::sqlite3(database, "SELECT value FROM settings WHERE name = 'mail_relay'"), "relay.example.org");
    const QString guard = test::sqlite3(database, "SELECT value FROM settings WHERE name = 'service_password'");
    EXPECT_TRUE(matchesHash("OPEN SESAME", guard)) << guard.toStdString();

    // Each is told when it is stored, and the common settings record's columns are set here too.
    const auto set = [&](const char* name, const QByteArray& value) {
        return contractSetup({"set", start(), name}, value + '\n');
    };
    EXPECT_EQ(set("mail_port", "2525").out, "mail_port was stored for every workstation of the office.");
    // A small y is accepted and stored as Y.
    EXPECT_EQ(set("switch04", "y").out, "switch04 is now Y for every workstation of the office.");
    EXPECT_EQ(set("penalty", ".50").out, "penalty is now 0.50 for every workstation of the office.");
    // The 0.50 is stored in hundredths, as 50.
    EXPECT_EQ(test::sqlite3(database, "SELECT switch04, penalty FROM ccommon"), "Y|50");
    EXPECT_THAT(set("ftppass", "pw").out.toStdString(), HasSubstr("which only its owner can read"));
    EXPECT_EQ(set("unpaid_dir", "/mnt/unpaid").out, "unpaid_dir is now \"/mnt/unpaid\" for this workstation.");
    // This setting belongs to the workstation, so it is in the workstation's own database and not
    // in the office's.
    EXPECT_EQ(test::sqlite3(start() + "/clocal/workstation.db", "SELECT unpaid_dir FROM cetupfil"), "/mnt/unpaid");

    // Each case pairs the arguments with words the refusal must contain.
    for (const auto& [arguments, words] : std::vector<std::pair<QStringList, std::string>>{
             {{"set", start(), "mail_port"}, "mail_port must be a port number from 1 to 65535, not \"abc\""},
             {{"set", start(), "penalty"}, "penalty takes"},
             {{"set", start(), "switch02"}, "Enter Y or N"},
             {{"set", start(), "switch20"}, "No system administrator has a password yet"},
             {{"set", start(), "no_such_setting"}, "There is no setting no_such_setting"},
             {{"set", folder_.filePath("nowhere"), "mail_relay"}, "is not installed"}}) {
        // Every case gets "abc", which is no valid value for the port, the penalty or a switch.
        // switch20 gets a proper Y, so that it is refused for the missing administrator's password
        // and not for its value.
        const Ran refused = contractSetup(arguments, arguments[2] == "switch20" ? "Y\n" : "abc\n");
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.err.toStdString(), HasSubstr(words));
    }
    // Asking for a setting in a folder that does not exist must not create the folder.
    EXPECT_FALSE(QFile::exists(folder_.filePath("nowhere")));
    // The refused values must not have replaced what was stored before: the port is the one set
    // above.
    EXPECT_EQ(test::sqlite3(database, "SELECT value FROM settings WHERE name = 'mail_port'"), "2525");
    EXPECT_EQ(test::sqlite3(database, "SELECT switch02, switch20, penalty FROM ccommon"), "N|N|50");
}

TEST_F(Installing, AMistypedDataFolderIsNotMadeANewOfficeAndANewOfficeIsNotMadeOverOne)
{
    // Without --new, a folder that holds no office is refused, so a slip in the path cannot start
    // a second, empty office.
    const Ran mistyped = contractSetup({"install", start("second"), "--data", folder_.filePath("dta")});
    EXPECT_EQ(mistyped.exitCode, 1);
    EXPECT_THAT(mistyped.err.toStdString(), HasSubstr("holds no office to join. Nothing was changed"));
    EXPECT_FALSE(QFile::exists(folder_.filePath("dta/contract.db")));
    EXPECT_FALSE(QFile::exists(start("second") + "/clocal/workstation.db"));

    ASSERT_EQ(contractSetup({"install", start("first"), "--new", "--data", data()}).exitCode, 0);
    const auto office = snapshot(data());
    const Ran again = contractSetup({"install", start("second"), "--new", "--data", data()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.err.toStdString(), HasSubstr("holds an office already"));
    // The reverse case: --new on a folder in use must leave the office there untouched.
    EXPECT_EQ(snapshot(data()), office);
}

/// The customer's town table as its county office keeps it.
const char* townTable = R"(
import dbf, sys
t = dbf.Table(sys.argv[1], 'county_nm C(30); swis_code N(6,0); cty_twn_nm C(40); town C(2)', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('Kestrow', 462000, 'Elmreach', 'EL'))
t.append(('Kestrow', 462001, 'ELMREACH', 'EL'))
t.append(('Kestrow', 462200, 'Brookmere', 'BR'))
t.append(('KESTROW', 462400, 'Capital County', 'CC'))
t.append(('Wendmere', 552000, 'Westover', 'WE'))
t.close()
)";

TEST_F(Installing, TheTownListComesFromTheCustomersFileOrFromTheCountyFolderAtATakeover)
{
    // A new office has no towns until the customer's file is loaded; then the Kestrow rule picks its list.
    ASSERT_EQ(contractSetup({"install", start(), "--new", "--county", "KESTROW COUNTY"}).exitCode, 0);
    const QString file = folder_.filePath("county/swis.dbf");
    // The script creates the table file but not its folder.
    QDir().mkpath(folder_.filePath("county"));
    test::python(townTable, {file});
    const Ran loaded = contractSetup({"towns", start(), file});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
    EXPECT_THAT(loaded.out.toStdString(), HasSubstr("5 rows of"));
    // All five rows are stored, but the county's list is shorter, as the next check shows.
    EXPECT_THAT(loaded.out.toStdString(), HasSubstr("the town list of KESTROW COUNTY holds 2 towns."));
    {
        // The block ends the session before contract-setup runs again on this office.
        Session session(start());
        ASSERT_TRUE(session.openOffice());
        // Elmreach is in the file twice, and its first row, 462000, is the one listed. Capital
        // County is left out, and Westover belongs to another county.
        EXPECT_EQ(townsOf(session.profile(), session.db()),
                  (std::vector<Town>{{"Elmreach", "462000"}, {"Brookmere", "462200"}}));
    }
    const Ran wrong = contractSetup({"towns", start(), data() + "/none.dbf"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_THAT(wrong.err.toStdString(), HasSubstr("There is no file"));

    // An older office whose towns lie in the county folder has them taken over from there.
    writeOlderOffice();
    // The older office's own folder has no town table, so these rows can only come from the folder
    // named here.
    const Ran ran =
        contractSetup({"install", start("older"), "--data", data(), "--county-folder", folder_.filePath("county")});
    ASSERT_EQ(ran.exitCode, 0) << ran.err.toStdString();
    EXPECT_THAT(ran.out.toStdString(), HasSubstr("swis: 5 rows from"));
    // The table holds every row of the file; picking a county's towns is left to townsOf.
    EXPECT_EQ(test::sqlite3(data() + "/contract.db", "SELECT count(*) FROM swis"), "5");
}

} // namespace
} // namespace velkor
