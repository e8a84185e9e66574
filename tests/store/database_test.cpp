/*
 * Exercises the store against real SQLite files. Each Office makes a temporary database with the
 * tables of the catalogue; a test writes through it and reads back through the same connection,
 * through a second Database on the same file that plays another workstation, or through
 * test::sqlite3, which shows the stored form. The tests go from deletion marks and the order of
 * tags to nested transactions, changes of layout, and faults such as locks, damage and a full
 * disk.
 */
#include "store/contract_tables.h"
#include "store/independent.h"
#include "store/office_tables.h"
#include "store/pager.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Office {
    // The folder must be declared before the database: it has to exist when the path is formed,
    // and as members are destroyed in reverse order, the database is closed before its folder is
    // removed.
    QTemporaryDir dir;
    Database db{dir.filePath("contract.db"), officeCatalog(), Database::Open::Create};

    Office()
    {
        // A database opened with Create has no tables yet, so those of the catalogue are made here
        // and a test can insert at once.
        for (const TableDefinition* table : officeCatalog())
            db.ensure(*table);
    }

    // Returns the number of the new row. Rows count from 1 in the order of the calls, and several
    // tests compare with these numbers.
    qint64 contract(const QString& ctl_no, const QString& owner = {}, int entry_yr = 0, QDate next_due_d = {})
    {
        return db.insert(tables::contract,
                         {.entry_yr = entry_yr, .ctl_no = ctl_no, .next_due_d = next_due_d, .owner = owner});
    }
};

template <class Row>
std::vector<QString> numbers(const std::vector<Row>& rows)
{
    std::vector<QString> ctl_nos;
    ctl_nos.reserve(rows.size());
    for (const Row& row : rows)
        ctl_nos.push_back(row.ctl_no);
    return ctl_nos;
}

void expectError(ErrorCode code, const std::function<void()>& action, const char* words)
{
    // ADD_FAILURE records the failure without throwing an Error, so the handler below does not
    // swallow it. An exception of another type passes through and fails the test.
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), code) << error.message().toStdString();
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(words));
    }
}

TEST(Deletion, HidesTheRowFromEveryReadUntilPackingRemovesIt)
{
    Office office;
    office.contract("1", "ADAMS");
    office.contract("2", "BAKER");
    office.contract("3", "COOK");
    EXPECT_EQ(office.db.remove(tables::contract, {"ctl_no = ?", {"2"}}), 1);

    EXPECT_THAT(numbers(office.db.all(tables::contract)), ElementsAre("1", "3"));
    EXPECT_EQ(office.db.count(tables::contract), 2);
    EXPECT_FALSE(office.db.first(tables::contract, {"owner = ?", {"BAKER"}}));
    // SQL written by hand is covered too. Both names in the join must leave out the marked row,
    // which gives two pairs, not three.
    qint64 counted = 0;
    office.db.query("SELECT count(*) FROM contract c JOIN contract d USING (recno)", {},
                    [&](const Cursor& row) { counted = row.get<qint64>(0); });
    EXPECT_EQ(counted, 2);
    EXPECT_THAT(numbers(Pager(office.db, tables::contract, "owner").firstPage(10)), ElementsAre("1", "3"));
    // A marked row cannot be changed either: the filter finds nothing, and the number of changed
    // rows is 0.
    EXPECT_EQ(office.db.set(tables::contract, {"ctl_no = ?", {"2"}}, {{"owner", "X"}}), 0);
    // A query cannot write past the mark either: the bare name cannot be written.
    EXPECT_THROW(office.db.query("DELETE FROM contract", {}, {}), Error);

    const auto everything = office.db.select(tables::contract, {.withDeleted = true});
    ASSERT_EQ(everything.size(), 3U);
    EXPECT_TRUE(everything[1].deleted);

    office.db.pack(tables::contract);
    // Before packing, withDeleted returned three rows; now the marked one is gone from the table
    // itself.
    EXPECT_THAT(numbers(office.db.select(tables::contract, {.withDeleted = true})), ElementsAre("1", "3"));
    EXPECT_EQ(office.contract("4"), 4) << "a packed row's number is not given out again";
}

TEST(Pager, NearSeekStartsAtTheKeyOrTheNextInTheTagsOrder)
{
    Office office;
    office.contract("1", "COOK", 2019, QDate(2026, 5, 1));
    office.contract("2", "ADAMS", 2021);
    office.contract("3", "BAKER", 2020, QDate(2025, 12, 31));
    office.contract("4", "BAKER", 2020, QDate(2026, 1, 15));
    // Asks for at most two rows, beginning with the first whose key does not come before the one
    // sought.
    const auto seek = [&](const QString& tag, const Values& keys) {
        return numbers(Pager(office.db, tables::contract, tag).from(keys, 2));
    };
    EXPECT_THAT(seek("owner", {"BAKER"}), ElementsAre("3", "4"));
    EXPECT_THAT(seek("owner", {"BA"}), ElementsAre("3", "4"));
    // "BZ" lies between BAKER and COOK, so the search goes on to COOK; "D" lies behind the last
    // owner and finds nothing.
    EXPECT_THAT(seek("owner", {"BZ"}), ElementsAre("1"));
    EXPECT_THAT(seek("owner", {"D"}), IsEmpty());
    EXPECT_THAT(seek("dentry_yr", {2020}), ElementsAre("4", "3")) << "descending, equal keys last row first";
    // In descending order 2018 comes after 2019, the last key there is, so no row is left.
    EXPECT_THAT(seek("dentry_yr", {2018}), IsEmpty());
    EXPECT_THAT(seek("contract", {"3"}), ElementsAre("3", "4"));
    // By the date's text MM/DD/YYYY: the empty date first, then 01/15/2026, 05/01/2026, 12/31/2025.
    EXPECT_THAT(numbers(Pager(office.db, tables::contract, "next_due_n").firstPage(4)),
                ElementsAre("2", "4", "1", "3"));
}

TEST(Pager, PagesThroughATagBothWaysWithEqualKeysInStoredOrder)
{
    Office office;
    for (const auto& [number, owner] : std::vector<std::pair<QString, QString>>{
             {"1", "EVANS"}, {"2", "ADAMS"}, {"3", "DAVIS"}, {"4", "ADAMS"}, {"5", "CLARK"}, {"6", "ADAMS"}})
        office.contract(number, owner, 0, number == "3" ? QDate(2026, 1, 1) : QDate());
    // Each tag brings its own difficulty: owner has ADAMS three times, next_due_d has five empty
    // dates before the one real date, and the empty tag stands for the stored order.
    for (const auto& [tag, expected] :
         std::vector<std::pair<QString, std::vector<QString>>>{{"owner", {"2", "4", "6", "5", "3", "1"}},
                                                               {"next_due_d", {"1", "2", "4", "5", "6", "3"}},
                                                               {"", {"1", "2", "3", "4", "5", "6"}}}) {
        const Pager pager(office.db, tables::contract, tag);
        std::vector<QString> forwards;
        // Pages of four cut through equal keys. By next_due_d the first page ends at contract 5,
        // amid the five empty dates, so after() has to go by the row as well as by the key; by the
        // key alone it would skip contract 6 or repeat rows.
        for (auto page = pager.firstPage(4); !page.empty(); page = pager.after(page.back(), 4))
            std::ranges::copy(numbers(page), std::back_inserter(forwards));
        std::vector<QString> backwards;
        for (auto page = pager.lastPage(4); !page.empty(); page = pager.before(page.front(), 4)) {
            const auto earlier = numbers(page);
            // Pages come from the end, but each is in forward order within itself, so it goes
            // whole in front of what was collected. By owner these are 6, 5, 3, 1 and then 2, 4.
            backwards.insert(backwards.begin(), earlier.begin(), earlier.end());
        }
        EXPECT_EQ(forwards, expected) << tag.toStdString();
        EXPECT_EQ(backwards, expected) << tag.toStdString();
    }
}

TEST(Pager, PaymentTagsTellCodedNumbersApartOrTogetherAsTheirKeysSay)
{
    Office office;
    // The number is given in hundredths, so 370 is payment 3.70.
    const auto line = [&](const QString& parcel, qint64 hundredths) {
        office.db.insert(tables::payhist,
                         {.ctl_no = "7", .parcel_no = parcel, .pmnt = PaymentNumber::fromHundredths(hundredths)});
    };
    line("B", 400);
    line("A", 370);
    line("A", 400);
    line("A", 250);
    const auto pmnts = [&](const QString& tag, const Values& keys) {
        std::vector<qint64> found;
        for (const PaymentLine& row : Pager(office.db, tables::payhist, tag).from(keys, 10))
            found.push_back(row.pmnt.hundredths());
        return found;
    };
    // conpay rounds 3.70 and 4.00 to the one key 4; upay keeps them apart, parcel by parcel.
    EXPECT_THAT(pmnts("conpay", {"7", 4}), ElementsAre(400, 370, 400));
    // 2.50 rounds up to 3, so it comes first although it was stored last. The others share the key
    // 4 and follow in the order they were stored.
    EXPECT_THAT(pmnts("conpay", {"7", 3}), ElementsAre(250, 400, 370, 400));
    // The search begins at parcel A and runs on past it: the last 400 belongs to parcel B.
    EXPECT_THAT(pmnts("upay", {"7", "A"}), ElementsAre(250, 370, 400, 400));

    // The tag `contract` of amtsowed holds only the first row of each contract.
    for (const char* number : {"9", "8", "9", "8", "9"})
        office.db.insert(tables::amtsowed, {.ctl_no = number, .yr_owed = 2020});
    const auto firsts = Pager(office.db, tables::amtsowed, "contract").firstPage(10);
    ASSERT_EQ(firsts.size(), 2U);
    // Contract 8 sorts before 9, and its first row was the second one inserted; the first row of
    // contract 9 is number 1.
    EXPECT_EQ(firsts[0].recno, 2);
    EXPECT_EQ(firsts[1].recno, 1);
}

TEST(Deletion, StaysHiddenFromAConnectionsFirstReadOfEachTableWhereverThatReadComes)
{
    Office office;
    office.contract("1");
    office.contract("2");
    office.db.insert(tables::payhist, {.ctl_no = "1"});
    office.db.insert(tables::payhist, {.ctl_no = "2"});
    office.db.remove(tables::contract, {"ctl_no = ?", {"2"}});
    office.db.remove(tables::payhist, {"ctl_no = ?", {"2"}});

    const auto counted = [](Database& db, const QString& sql) {
        // Starting at -1 tells a query that delivered no row from a count of 0.
        qint64 rows = -1;
        db.query(sql, {}, [&](const Cursor& row) { rows = row.get<qint64>(0); });
        return rows;
    };
    // Each table is first named by a query of its own, in a connection opened afresh.
    Database reader(office.db.path(), officeCatalog());
    // The name is written in another letter case than the table's, and the marked row must stay
    // hidden all the same.
    EXPECT_EQ(counted(reader, "SELECT count(*) FROM PayHist"), 1);
    EXPECT_EQ(reader.select(tables::payhist, {.withDeleted = true}).size(), 2U);
    // This name includes the marked rows. It is used here before the plain name contract has been
    // read on this connection.
    EXPECT_EQ(counted(reader, "SELECT count(*) FROM temp.\"contract with deleted\""), 2);
    EXPECT_EQ(reader.count(tables::contract), 1);
    EXPECT_THROW(reader.query("DELETE FROM contract", {}, {}), Error);

    // Inside another read, and again after a transaction that first read a table was undone.
    Database nested(office.db.path(), officeCatalog());
    std::vector<qint64> inside;
    // The inner query names payhist for the first time while the outer one is still delivering
    // rows, so preparing that table must not disturb a read in progress.
    nested.query("SELECT ctl_no FROM contract", {},
                 [&](const Cursor&) { inside.push_back(counted(nested, "SELECT count(*) FROM payhist")); });
    EXPECT_THAT(inside, ElementsAre(1));
    Database undone(office.db.path(), officeCatalog());
    {
        Transaction transaction(undone);
        EXPECT_EQ(undone.all(tables::payhist).size(), 1U);
    }
    // SQLite rolls back temporary objects along with the rest. Whatever the first read prepared
    // inside the transaction may be gone, and this read must find the table prepared again.
    EXPECT_EQ(counted(undone, "SELECT count(*) FROM payhist"), 1);
    EXPECT_EQ(undone.all(tables::contract).size(), 1U);
}

TEST(Transactions, NestAndAreUndoneWhenLeftWithoutCommit)
{
    Office office;
    {
        Transaction outer(office.db);
        office.contract("1");
        {
            Transaction inner(office.db);
            office.contract("2");
        } // not committed: only its own rows go
        {
            Transaction inner(office.db);
            office.contract("3");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_THAT(numbers(office.db.all(tables::contract)), ElementsAre("1", "3"));

    try {
        Transaction outer(office.db);
        office.contract("4");
        Transaction inner(office.db);
        office.contract("5");
        // Committing the inner transaction hands its row to the outer one only. The exception then
        // leaves the outer one uncommitted, so "5" is lost together with "4".
        inner.commit();
        throw Error(ErrorCode::Internal, "the action fails");
    } catch (const Error& failure) {
        EXPECT_EQ(failure.message(), "the action fails");
    }
    // A transaction left open here would take in the writes that follow and keep them from other
    // connections.
    EXPECT_FALSE(office.db.inTransaction());
    EXPECT_THAT(numbers(office.db.all(tables::contract)), ElementsAre("1", "3"));

    // Another workstation sees nothing of a transaction until it is committed.
    Database other(office.db.path(), officeCatalog());
    Transaction open(office.db);
    office.contract("6");
    // The reader is not held up by the open transaction; it counts the two rows committed so far.
    EXPECT_EQ(other.count(tables::contract), 2);
    open.commit();
    EXPECT_EQ(other.count(tables::contract), 3);
}

TEST(Passes, AStraightPassKeepsASmallCacheOutsideATransactionAndGivesTheCacheBackHoweverItEnds)
{
    Office office;
    office.contract("1");
    office.contract("2");
    const auto cacheSize = [&] {
        qint64 size = 0;
        // The setting belongs to the connection, so it has to be asked for through the one that
        // makes the pass.
        office.db.query("PRAGMA cache_size", {}, [&](const Cursor& row) { size = row.get<qint64>(0); });
        return size;
    };
    const auto pass = [&](const std::function<void()>& eachRow) {
        std::vector<QString> read;
        std::vector<qint64> sizes;
        office.db.passOver("SELECT ctl_no FROM contract NOT INDEXED ORDER BY recno", {}, [&](const Cursor& row) {
            read.push_back(row.get<QString>(0));
            // Asked within the callback, while the pass is under way; asked afterwards, it would
            // show the restored size.
            sizes.push_back(cacheSize());
            eachRow();
        });
        return std::pair(read, sizes);
    };
    // In KiB, negative as SQLite gives them.
    EXPECT_EQ(pass([] {}), std::pair(std::vector<QString>{"1", "2"}, std::vector<qint64>{-2000, -2000}));
    EXPECT_EQ(cacheSize(), -32000);

    // The action throws at the first row, so the size has to be restored on the way out of an
    // exception as well.
    EXPECT_THROW(pass([] { throw Error(ErrorCode::Internal, "the pass fails"); }), Error);
    EXPECT_EQ(cacheSize(), -32000);

    // Inside a transaction the cache holds the changes not yet committed, and keeps its size.
    Transaction open(office.db);
    office.contract("3");
    // The pass also sees the uncommitted third row. With a small cache SQLite might have to write
    // changed pages out before the commit.
    EXPECT_EQ(pass([] {}).second, (std::vector<qint64>{-32000, -32000, -32000}));
    open.commit();
}

TEST(Layout, OlderTableReadsMissingColumnsEmptyUntilTheyAreAdded)
{
    Office office;
    office.db.drop("contract");
    // Builds an older layout by hand: two columns of the definition, with the rate as a whole
    // number instead of a decimal.
    office.db.create("contract", {{"ctl_no", {Value::Kind::Text, 10}}, {"int_rate", {Value::Kind::Integer, 5}}});
    office.db.insertValues("contract", {{"ctl_no", {}}, {"int_rate", {}}}, {"  5", 12});
    EXPECT_EQ(office.db.first(tables::contract)->ctl_no, "  5") << "an older number keeps its blanks";
    // The later filter on "5" finds this row only once the blanks before its number are gone.
    office.db.trimColumn("contract", "ctl_no");

    const auto older = office.db.first(tables::contract);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->int_rate, 12_dec) << "whole numbers read as the definition's hundredths";
    EXPECT_EQ(older->email, "");
    EXPECT_FALSE(office.db.hasColumn("contract", "email"));
    // A value for a column that the table lacks is refused rather than dropped without a word; the
    // next check asks the same of set().
    expectError(
        ErrorCode::MissingColumn, [&] { office.db.insert(tables::contract, {.ctl_no = "6", .email = "a@b.c"}); },
        "email");
    expectError(
        ErrorCode::MissingColumn,
        [&] {
            office.db.set(tables::contract, {}, {{"email", "a@b.c"}});
        },
        "special update");
    office.db.insert(tables::contract, {.ctl_no = "6"}); // empty, so nothing is lost
    EXPECT_EQ(office.db.count(tables::contract), 2);
    Database other(office.db.path(), officeCatalog()); // another workstation's, which has read the older columns
    EXPECT_FALSE(other.hasColumn("contract", "email"));
    EXPECT_EQ(other.first(tables::contract)->email, "");

    office.db.addColumn("contract", *findColumn(tables::contract.columns, "email"));
    office.db.set(tables::contract, {"ctl_no = ?", {"5"}}, {{"email", "a@b.c"}});
    EXPECT_EQ(office.db.first(tables::contract)->email, "a@b.c");
    // This connection had already read the table without the column. It must notice the change
    // without being opened again.
    EXPECT_TRUE(other.hasColumn("contract", "email"));
    EXPECT_EQ(other.first(tables::contract)->email, "a@b.c");
    EXPECT_EQ(test::sqlite3(office.db.path(), "SELECT type FROM pragma_table_info('contract') WHERE name = 'email'"),
              "VARCHAR(75)");
}

TEST(Layout, RetypingConvertsValuesKeepsTagsAndNumbersOrRefusesWhatDoesNotFit)
{
    Office office;
    office.db.drop("chgprop");
    office.db.create("chgprop", {{"ctl_no", {Value::Kind::Integer, 10}}, {"amount", {Value::Kind::Integer, 6}}});
    for (const int number : {123, 45, 999999, 7})
        office.db.insertValues("chgprop", {{"ctl_no", {}}, {"amount", {}}}, {number, number});
    // The hand-made table has no tags. This cut-down definition gives it one index, so that there
    // is something for the retyping to preserve.
    office.db.rebuildTags(TableDefinition{"chgprop", {}, {{"contract", {"ctl_no"}}}});
    // Packing removes the row with the highest number and leaves 3 as the largest. The insert
    // further down must still get 5, which shows that the retyped table remembers the numbers
    // already given out.
    office.db.remove(tables::chgprop, {"recno = 4"});
    office.db.pack(tables::chgprop);

    office.db.retypeColumn("chgprop", *findColumn(tables::chgprop.columns, "ctl_no"));
    // Whole numbers become decimals stored in hundredths: 123 turns into 12300 and 999999 into
    // 99999900, which still fits nine places.
    office.db.retypeColumn("chgprop", {"amount", {Value::Kind::Decimal, 9}});
    EXPECT_EQ(test::sqlite3(office.db.path(), "SELECT recno, ctl_no, typeof(ctl_no), amount FROM chgprop"),
              "1|123|text|12300\n2|45|text|4500\n3|999999|text|99999900");
    EXPECT_EQ(
        test::sqlite3(office.db.path(), "SELECT name FROM sqlite_master WHERE tbl_name = 'chgprop' AND type = 'index'"),
        "chgprop_contract");
    EXPECT_EQ(office.db.insertValues("chgprop", {{"ctl_no", {}}}, {"8"}), 5);

    // 999999.00 does not fit N(8,2): the column stays as it was, every value with it.
    expectError(
        ErrorCode::NumberTooLarge,
        [&] {
            office.db.retypeColumn("chgprop", {"amount", {Value::Kind::Decimal, 8}});
        },
        "999999.00");
    // The 0 at the end is row 5, which was inserted without an amount. 999999.00 takes nine places
    // with its point, one more than the refused type has.
    EXPECT_EQ(test::sqlite3(office.db.path(), "SELECT group_concat(amount) FROM chgprop"), "12300,4500,99999900,0");
    EXPECT_EQ(test::sqlite3(office.db.path(), "SELECT type FROM pragma_table_info('chgprop') WHERE name = 'amount'"),
              "INTEGER(9,2)");
}

TEST(Faults, MissingLockedAndDamagedDatabasesAreClearErrors)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("contract.db");
    expectError(
        ErrorCode::DatabaseMissing, [&] { Database db(missing, officeCatalog()); }, "cannot be reached");
    EXPECT_FALSE(QFile::exists(missing)) << "opening does not create";

    Office office;
    office.contract("1");
    {
        // The last argument is how long this connection waits for a lock; a short time keeps the
        // expected failure quick.
        Database other(office.db.path(), officeCatalog(), Database::Open::Existing, std::chrono::milliseconds(50));
        Transaction holding(office.db);
        office.contract("2");
        // The second transaction fails as it begins, before it has written anything, so beginning
        // one already asks for the lock.
        expectError(
            ErrorCode::DatabaseLocked, [&] { Transaction waiting(other); }, "busy");
        holding.commit();
        // The failed attempt must leave the connection usable: once the lock is released, the same
        // one can begin, write and commit.
        Transaction after(other);
        other.insert(tables::contract, {.ctl_no = "3"});
        after.commit();
    }
    EXPECT_THAT(numbers(office.db.all(tables::contract)), ElementsAre("1", "2", "3"));

    const QString garbage = dir.filePath("garbage.db");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Nothing in this file resembles a SQLite header, and opening it is already expected to fail.
    file.write(QByteArray(8192, 'x'));
    file.close();
    expectError(
        ErrorCode::DatabaseDamaged, [&] { Database db(garbage, officeCatalog()); }, "damaged");

    // Pages overwritten in the middle of a good file.
    const QString damaged = dir.filePath("damaged.db");
    {
        // The block closes the database before its file is overwritten from outside, and 400 rows
        // of this length fill well more than the two pages that are spared.
        Database db(damaged, officeCatalog(), Database::Open::Create);
        db.ensure(tables::contract);
        Transaction transaction(db);
        for (int number = 0; number < 400; ++number)
            db.insert(tables::contract, {.ctl_no = QString::number(number), .last_name = QString(40, 'x')});
        transaction.commit();
    }
    QFile pages(damaged);
    ASSERT_TRUE(pages.open(QIODevice::ReadWrite));
    pages.seek(8192); // all but the first two pages: the schema and the table's root
    pages.write(QByteArray(pages.size() - 8192, '\xA5'));
    pages.close();
    expectError(
        ErrorCode::DatabaseDamaged,
        [&] {
            Database db(damaged, officeCatalog());
            (void)db.all(tables::contract);
        },
        "restore it from a backup");
}

TEST(Faults, AWaitForAnotherWorkstationIsToldAndARowThatMustNotWaitGoesWithTheNextCommit)
{
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    Office office;
    Database other(office.db.path(), officeCatalog());
    std::vector<std::chrono::milliseconds> waits;
    int overs = 0;
    // While a lock is awaited, waiting is called again and again with the time spent so far; over
    // is called once the wait has ended.
    office.db.watchLockWaits(
        {.waiting = [&](std::chrono::milliseconds waited) { waits.push_back(waited); }, .over = [&] { ++overs; }});
    const LoggedError busy{.prog_name = "cpayrap: Timely Payment", .a_message = "busy 202"};
    {
        // Holds the lock until the end of the block, although it writes nothing.
        Transaction holding(other);
        office.db.setPatience(300ms);
        const auto start = Clock::now();
        expectError(
            ErrorCode::DatabaseLocked, [&] { Transaction waiting(office.db); }, "busy");
        EXPECT_GE(Clock::now() - start, 300ms);
        ASSERT_GT(waits.size(), 2U);
        // The first call comes as soon as the lock is found taken, so that a user can be told at
        // once. The wait ended in an error here, and over was still called, once.
        EXPECT_EQ(waits.front(), 0ms);
        EXPECT_GE(waits.back(), 100ms);
        EXPECT_EQ(overs, 1);

        // However patient the database is, the row does not wait for the lock.
        office.db.setPatience(10s);
        office.db.insertLater(tables::errorlog, busy);
        const auto asked = Clock::now();
        // insertLater only queues the row. This asks for it to be stored now, and false means that
        // it is still waiting.
        EXPECT_FALSE(office.db.storeDeferred());
        EXPECT_LT(Clock::now() - asked, 1s);
        // Still 1, so the attempt was not announced as a wait.
        EXPECT_EQ(overs, 1);
    }
    // It goes with the next transaction that commits, once, and not with one that is rolled back. A transaction
    // that only reads, or stores only what waited, is not counted as storing.
    {
        // Left without a commit. The queued row must not be lost with it but go on waiting.
        Transaction rolledBack(office.db);
        office.contract("1");
    }
    EXPECT_EQ(other.count(tables::errorlog), 0);
    const qint64 stored = office.db.storedTransactions();
    {
        Transaction reading(office.db);
        (void)office.db.count(tables::contract);
        // By the rule above, the queued row goes with this commit, and the counter must not move
        // on its account.
        reading.commit();
    }
    EXPECT_EQ(office.db.storedTransactions(), stored);
    {
        Transaction writing(office.db);
        office.contract("2");
        writing.commit();
    }
    EXPECT_EQ(office.db.storedTransactions(), stored + 1);
    // Exactly one row: the second commit must not store it again.
    ASSERT_EQ(other.count(tables::errorlog), 1);
    EXPECT_EQ(other.all(tables::errorlog).front().prog_name, "cpayrap: Timely Payment");
    EXPECT_TRUE(office.db.storeDeferred()) << "nothing waits";

    // What waits when the database is closed is stored then.
    {
        Database closing(office.db.path(), officeCatalog());
        // No transaction follows on this connection, so closing it at the end of the block is the
        // last chance to store the row.
        closing.insertLater(tables::errorlog, busy);
    }
    EXPECT_EQ(other.count(tables::errorlog), 2);

    // A row that cannot be stored at all is left out, and the work it would have gone with is stored.
    office.db.drop("errorlog");
    office.db.insertLater(tables::errorlog, busy);
    {
        Transaction writing(office.db);
        office.contract("3");
        writing.commit();
    }
    EXPECT_THAT(numbers(other.all(tables::contract)), ElementsAre("2", "3"));
    // True although the row was never stored: it has been given up and will not be tried again
    // with each later commit.
    EXPECT_TRUE(office.db.storeDeferred());
}

TEST(Faults, ReadOnlyFolderAndFullDiskStoreNothingAndLoseNothing)
{
    const test::SmallDisk disk("1m");
    // A fatal failure inside a helper ends only that helper, so the test has to ask for it before
    // it uses the disk.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QString path = disk.filePath("contract.db");
    {
        Database db(path, officeCatalog(), Database::Open::Create);
        db.ensure(tables::contract);
        db.insert(tables::contract, {.ctl_no = "1"});
        // The disk is filled after contract "1" has been committed, so that one row must survive
        // whatever follows.
        disk.fill();
        Transaction transaction(db);
        expectError(
            ErrorCode::DiskFull,
            [&] {
                // Up to 19998 long rows go into one transaction. The space may run out at an
                // insert or at the commit, and both lie within the checked action.
                for (int number = 2; number < 20000; ++number)
                    db.insert(tables::contract, {.ctl_no = QString::number(number), .contact_no = QString(200, 'n')});
                transaction.commit();
            },
            "is full");
    }
    QFile::remove(disk.filePath("filler"));
    {
        Database db(path, officeCatalog());
        // The failed transaction was undone as a whole: none of its rows is left, not even those
        // inserted before the disk was full.
        EXPECT_THAT(numbers(db.all(tables::contract)), ElementsAre("1"));
    }

    disk.makeReadOnly();
    Database db(path, officeCatalog());
    // Opening and reading must still work in a folder that cannot be written; the insert below is
    // what fails.
    EXPECT_THAT(numbers(db.all(tables::contract)), ElementsAre("1"));
    expectError(
        ErrorCode::DatabaseReadOnly, [&] { db.insert(tables::contract, {.ctl_no = "2"}); }, "read-only");
    // SQLite goes through the whole file for this check, so "ok" shows that neither fault left a
    // half-written structure behind.
    EXPECT_EQ(test::sqlite3(path, "PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace velkor
