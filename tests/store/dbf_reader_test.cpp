/*
 * Checks DbfReader against real table files and against damaged copies of them. A Python script
 * run once for the suite writes the tables into a temporary folder, and the tests open them there,
 * walk the rows with next() and compare the values with those the script stored. Cases the script
 * does not write are made by changed(), which patches single header, field or row bytes at fixed
 * offsets in a copy and leaves the source table as it was. Damage has to end in an Error, thrown
 * by the constructor or while rows are read.
 */
#include "base/error.h"
#include "store/dbf_reader.h"
#include "store/independent.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtEndian>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using Kind = Value::Kind;
using testing::ElementsAre;

/// Tables as another program writes them, by python3-dbf, into a folder of their own.
const char* writeTables = R"(
import dbf, datetime, sys, os
os.chdir(sys.argv[1])

t = dbf.Table('vfp', 'name C(12); amt N(10,2); thou N(10,3); whole N(5,0); f F(10,2); i I; y Y; b B; t T; '
              'memo M; d D; ok L', dbf_type='vfp', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Café €', 1234.56, 1.005, -42, 2.5, -5, 12.3456, 3.14159, datetime.datetime(2024, 2, 29, 13, 5, 6),
          'memo text\r\nline two', datetime.date(2020, 1, 2), True))
t.append(('Gone', -0.5, 0, 0, 0, 0, 0, 0, None, '', None, False))
t.append()
dbf.delete(t[1])
t.close()

t = dbf.Table('fox', 'name C(10); amt N(10,2); f F(12,2); d D; ok L; memo M', dbf_type='fp', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('first', 99999.99, -7.25, datetime.date(1999, 12, 31), False, 'x' * 700))
t.append(('second', 0, 0, None, True, 'short'))
dbf.delete(t[0])
t.close()

# Enough memos that one lands on block 32, whose binary number is a blank and three NULs.
t = dbf.Table('memos', 'memo M', dbf_type='vfp', codepage='cp1252')
t.open(dbf.READ_WRITE)
for n in range(60):
    t.append(('memo %d' % n,))
t.close()

t = dbf.Table('db3', 'name C(20); amt N(12,2); d D; ok L', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Zoë “quoted”', 10.1, datetime.date(2026, 3, 5), True))
t.close()

for page, text in [('cp437', 'Ñandú ½ ░▒▓ αß'), ('cp850', 'Ñandú ½ ãÃ ¤ð'), ('cp1250', 'Łódź Žluťoučký'),
                   ('cp1251', 'Привет ЁЖ'), ('cp1252', 'Café € “Œ”')]:
    t = dbf.Table(page, 'name C(30)', dbf_type='db3', codepage=page)
    t.open(dbf.READ_WRITE)
    t.append((text,))
    t.close()
)";

// The folder is shared by the whole suite, so what one test does to a file stays for the tests
// after it. Work on a copy from changed() unless no other test uses the table.
class DbfReaderTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The script takes the folder as its first argument and changes into it before it writes,
        // so the tables land where path() looks.
        folder_ = new QTemporaryDir;
        test::python(writeTables, {folder_->path()});
    }
    static void TearDownTestSuite() { delete folder_; }

    static QString path(const QString& name) { return folder_->filePath(name); }

    /// Every row, deleted ones with a "*" before them, each value as the reader gives it.
    static std::vector<std::vector<Value>> rows(DbfReader& reader)
    {
        // Runs the reader to its end, so it gives the rows once per reader. The mark comes first
        // in each row, which puts column 0 at index 1.
        std::vector<std::vector<Value>> all;
        while (reader.next()) {
            auto& row = all.emplace_back();
            row.emplace_back(reader.isDeleted() ? "*" : "");
            for (int place = 0; place < std::ssize(reader.columns()); ++place)
                row.push_back(reader.value(place));
        }
        return all;
    }

    /// A copy of the table under another name, with its bytes changed.
    static QString changed(const QString& name, const std::function<void(QByteArray&)>& change,
                           const QString& copy = "changed")
    {
        // The copy needs a name other than the source's: the copy's memo file is deleted before
        // the source's is copied, and with equal names the memos would be lost. Calls that leave
        // the name out all write changed.dbf, each replacing the one before.
        QByteArray bytes = readAll(path(name + ".dbf"));
        change(bytes);
        writeAll(path(copy + ".dbf"), bytes);
        // QFile::copy does not overwrite, so a memo file left by an earlier call would stay beside
        // the new table if it were not removed first.
        QFile::remove(path(copy + ".fpt"));
        if (QFile::exists(path(name + ".fpt")))
            QFile::copy(path(name + ".fpt"), path(copy + ".fpt"));
        return path(copy + ".dbf");
    }

    static QString copyOfVfp(const QString& copy)
    {
        // Nothing in the table changes; the point is a private .fpt that a test may rewrite or
        // delete.
        return changed(
            "vfp", [](QByteArray&) {}, copy);
    }

    static QByteArray readAll(const QString& file)
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    static void writeAll(const QString& file, const QByteArray& bytes)
    {
        // ASSERT_TRUE leaves only this function, and only because it returns void; readAll returns
        // a value and has to use EXPECT_TRUE.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    static QTemporaryDir* folder_;
};

QTemporaryDir* DbfReaderTest::folder_ = nullptr;

/// The columns as "name VARCHAR(12)".
QStringList layout(const DbfReader& reader)
{
    QStringList columns;
    for (const Column& column : reader.columns())
        columns << column.name + ' ' + column.type.declaration();
    return columns;
}

TEST_F(DbfReaderTest, ReadsEveryTypeOfAVisualFoxProTableWithItsMemosAndMarks)
{
    // Taken before the reader exists, so that the comparison at the end covers opening as well as
    // reading.
    const QByteArray before = readAll(path("vfp.dbf")) + readAll(path("vfp.fpt"));
    const QDateTime touched = QFileInfo(path("vfp.dbf")).lastModified();
    DbfReader reader(path("vfp.dbf"));
    EXPECT_EQ(readAll(path("vfp.dbf")).at(0), 0x30);
    // Fractions come out with two decimals whatever the table declares, so N(10,3) is listed as
    // (10,2). A date with time becomes a plain DATE: the stored 13:05:06 does not appear in the
    // row expected below.
    EXPECT_EQ(layout(reader), QStringList({"name VARCHAR(12)", "amt INTEGER(10,2)", "thou INTEGER(10,2)",
                                           "whole INTEGER(5)", "f INTEGER(10,2)", "i INTEGER(11)", "y INTEGER(20,2)",
                                           "b INTEGER(20,2)", "t DATE", "memo TEXT", "d DATE", "ok BOOLEAN"}));
    // 1.005 rounds up to 1.01 as on paper, and the currency's 12.3456 to 12.35.
    EXPECT_THAT(rows(reader),
                ElementsAre(ElementsAre("", "Café €", 1234.56_dec, 1.01_dec, -42, 2.5_dec, -5, 12.35_dec, 3.14_dec,
                                        QDate(2024, 2, 29), "memo text\r\nline two", QDate(2020, 1, 2), true),
                            ElementsAre("*", "Gone", Decimal::fromHundredths(-50), 0_dec, 0, 0_dec, 0, 0_dec, 0_dec,
                                        QDate(), "", QDate(), false),
                            ElementsAre("", "", 0_dec, 0_dec, 0, 0_dec, 0, 0_dec, 0_dec, QDate(), "", QDate(), false)));
    // Places count from 0, and the name is matched without regard to case: the layout above lists
    // this column as memo.
    EXPECT_EQ(reader.place("MEMO"), 9);
    EXPECT_THROW((void)reader.place("nothing"), Error);
    EXPECT_EQ(readAll(path("vfp.dbf")) + readAll(path("vfp.fpt")), before) << "the files are only read";
    EXPECT_EQ(QFileInfo(path("vfp.dbf")).lastModified(), touched);
}

TEST_F(DbfReaderTest, AVisualFoxProMemoIsFoundByItsBlockNumberWhateverItsBytes)
{
    // The case means something only if python-dbf laid a memo on a block whose number looks blank.
    const QByteArray table = readAll(path("memos.dbf"));
    // The header holds the position of the first row at byte 8 and the width of a row at byte 10,
    // both 16-bit little-endian.
    const int firstRow = qFromLittleEndian<quint16>(table.data() + 8);
    const int width = qFromLittleEndian<quint16>(table.data() + 10);
    bool blankLooking = false;
    // Byte 0 of a row is its deletion mark, so the block number fills bytes 1 to 4. Block 32 is
    // 0x20, a space, followed by three zero bytes. The bound leaves out a trailing byte that is
    // not a whole row.
    for (int at = firstRow; at + width <= table.size(); at += width)
        blankLooking = blankLooking || table.mid(at + 1, 4) == QByteArray(" \0\0\0", 4);
    ASSERT_TRUE(blankLooking) << "no memo on block 32";

    DbfReader reader(path("memos.dbf"));
    // Declared outside the loop so that the count can be checked after it; a reader that stopped
    // early would otherwise pass.
    int n = 0;
    for (; reader.next(); ++n)
        EXPECT_EQ(reader.value(0), Value(QString("memo %1").arg(n))) << n;
    EXPECT_EQ(n, 60);
}

TEST_F(DbfReaderTest, ATableWithTwoColumnsOfOneNameIsRefusedByFileAndColumn)
{
    // Field descriptors are 32 bytes each and follow a 32-byte header, so 32 + 32 is the second
    // one, amt. Its name fills the first 11 bytes; replacing exactly 11 keeps every later offset
    // in place.
    const QString file =
        changed("vfp", [](QByteArray& bytes) { bytes.replace(32 + 32, 11, QByteArray("NAME\0\0\0\0\0\0\0", 11)); });
    try {
        DbfReader reader(file);
        ADD_FAILURE() << "read without an error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::DamagedFile);
        EXPECT_EQ(
            error.message(),
            QString("The file %1 cannot be read: it has two columns named name.").arg(QDir::toNativeSeparators(file)));
    }
}

TEST_F(DbfReaderTest, ReadsFoxProAndDbaseTablesWhateverTheLetterCaseOfTheirNames)
{
    // Where file names are case-sensitive, no fox.dbf exists after this, and the table and its
    // memo file no longer agree in case either. The reader has to find both from the lower-case
    // path.
    QFile::rename(path("fox.dbf"), path("FOX.DBF"));
    QFile::rename(path("fox.fpt"), path("Fox.Fpt"));
    DbfReader fox(path("fox.dbf"));
    // The cast matters where char is signed: the byte is then negative and would not equal the int
    // 0xF5.
    EXPECT_EQ(readAll(path("FOX.DBF")).at(0), char(0xF5));
    EXPECT_THAT(rows(fox), ElementsAre(ElementsAre("*", "first", 99999.99_dec, Decimal::fromHundredths(-725),
                                                   QDate(1999, 12, 31), false, QString(700, 'x')),
                                       ElementsAre("", "second", 0_dec, 0_dec, QDate(), true, "short")));

    DbfReader db3(path("DB3.dbf"));
    EXPECT_THAT(rows(db3), ElementsAre(ElementsAre("", "Zoë “quoted”", 10.1_dec, QDate(2026, 3, 5), true)));
}

TEST_F(DbfReaderTest, DecodesTextByTheCodePageMarkAndWindows1252WithoutOne)
{
    for (const auto& [table, text] : std::vector<std::pair<QString, QString>>{{"cp437", "Ñandú ½ ░▒▓ αß"},
                                                                              {"cp850", "Ñandú ½ ãÃ ¤ð"},
                                                                              {"cp1250", "Łódź Žluťoučký"},
                                                                              {"cp1251", "Привет ЁЖ"},
                                                                              {"cp1252", "Café € “Œ”"}}) {
        DbfReader reader(path(table + ".dbf"));
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.value(0), Value(text)) << table.toStdString();
    }
    // Byte 29 of the header is the code page mark, and 0 means none. The euro sign and curly
    // quotes tell Windows-1252 from Latin-1, which has control codes at those bytes.
    DbfReader unmarked(changed("cp1252", [](QByteArray& bytes) { bytes[29] = 0; }));
    ASSERT_TRUE(unmarked.next());
    EXPECT_EQ(unmarked.value(0), Value("Café € “Œ”"));
}

TEST_F(DbfReaderTest, ReadsAVisualFoxProTableWithAnAutomaticNumber)
{
    // python3-dbf writes no 0x31 table: this is the same table with the version and the field flag of one.
    DbfReader reader(changed("vfp", [](QByteArray& bytes) {
        bytes[0] = 0x31;
        // Field 5, counted from 0, is the column i, so its descriptor starts at 32 + 160 = 192.
        // The type check below guards this sum against a change of the script's column list; on
        // failure it leaves the lambda, not the test.
        const int integerField = 32 + 5 * 32;
        ASSERT_EQ(bytes[integerField + 11], 'I');
        bytes[integerField + 18] = 0x0C;                               // automatic
        qToLittleEndian<quint32>(4, bytes.data() + integerField + 19); // the next number
        bytes[integerField + 23] = 1;                                  // its step
    }));
    ASSERT_TRUE(reader.next());
    // The counter in the descriptor has no effect on stored rows: the value is still the one the
    // script wrote.
    EXPECT_EQ(reader.value(reader.place("i")), Value(-5));
    EXPECT_EQ(reader.value(reader.place("memo")), Value("memo text\r\nline two"));
}

TEST_F(DbfReaderTest, TruncatedOrGarbledFilesAreClearErrors)
{
    // Offsets below add to this a place within the 89-byte row: the mark at 0, name at 1, amt at
    // 13 to 22, memo at 76, d at 80 and ok at 88. Thus + 18 hits a digit of 1234.56.
    const auto rowStart = [](const QByteArray& bytes) { return qFromLittleEndian<quint16>(bytes.data() + 8); };
    const auto fieldAt = [](int field) { return 32 + field * 32; };
    struct Mutation {
        const char* what;
        std::function<void(QByteArray&)> change;
    };
    // Each entry starts from a fresh copy of vfp. Where one kind of damage could hide another, the
    // rest is kept consistent: the logical grows from 1 to 2 while name shrinks from 12 to 11, so
    // the row width still adds up and only the logical's own width is wrong.
    const std::vector<Mutation> mutations{
        {"cut inside the header", [](QByteArray& bytes) { bytes.truncate(20); }},
        {"cut inside the fields", [](QByteArray& bytes) { bytes.truncate(100); }},
        {"cut inside a row", [](QByteArray& bytes) { bytes.chop(30); }},
        {"billions of rows", [](QByteArray& bytes) { qToLittleEndian<quint32>(0xFFFFFFF0, bytes.data() + 4); }},
        {"rows longer than their fields", [](QByteArray& bytes) { bytes[10] = char(bytes[10] + 1); }},
        {"rows begin past the end", [](QByteArray& bytes) { qToLittleEndian<quint16>(0xFFFF, bytes.data() + 8); }},
        {"an unknown version", [](QByteArray& bytes) { bytes[0] = 0x02; }},
        {"an unknown code page", [](QByteArray& bytes) { bytes[29] = char(0xFE); }},
        {"an unknown type", [&](QByteArray& bytes) { bytes[fieldAt(1) + 11] = 'X'; }},
        {"a logical 2 wide", [&](QByteArray& bytes) { bytes[fieldAt(11) + 16] = 2, bytes[fieldAt(0) + 16] = 11; }},
        {"letters in a number", [&](QByteArray& bytes) { bytes[rowStart(bytes) + 18] = 'z'; }},
        {"a month 13", [&](QByteArray& bytes) { bytes.replace(rowStart(bytes) + 80, 8, "20201301"); }},
        {"a memo past the memo file's end",
         [&](QByteArray& bytes) { qToLittleEndian<quint32>(100000, bytes.data() + rowStart(bytes) + 76); }},
    };
    for (const Mutation& mutation : mutations) {
        try {
            // Some damage shows in the header and some only when a value is decoded, so every row
            // is read and an error from either place counts.
            DbfReader reader(changed("vfp", mutation.change));
            (void)rows(reader);
            ADD_FAILURE() << mutation.what << ": read without an error";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), ErrorCode::DamagedFile) << mutation.what;
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("changed.dbf cannot be read: "))
                << mutation.what;
        }
    }

    // Bytes changed at random anywhere in the table: each read ends in its rows or in an Error, never worse.
    QRandomGenerator random(2101);
    // Every copy has this size, so an index drawn below it stays inside the bytes. The generator
    // has a fixed seed, which makes a failing round repeatable.
    const int size = int(readAll(path("vfp.dbf")).size());
    for (int round = 0; round < 300; ++round) {
        const QString file = changed("vfp", [&](QByteArray& bytes) {
            // The upper bound is exclusive, so one to three bytes are drawn per round.
            for (int flips = random.bounded(1, 4); flips > 0; --flips)
                bytes[random.bounded(size)] = char(random.bounded(256));
        });
        try {
            DbfReader reader(file);
            (void)rows(reader);
        } catch (const Error&) { // NOLINT(bugprone-empty-catch): a damaged file may be refused; it must not crash
        }
    }

    // A memo whose length reaches past its file is refused before anything is read into memory.
    DbfReader hugeMemo(copyOfVfp("hugememo"));
    // The reader is already open when its memo file is rewritten, so the bad length can only be
    // noticed when the memo is asked for.
    QByteArray memos = readAll(path("hugememo.fpt"));
    // The memo file is big-endian, unlike the table. Its block size stands at byte 6, and the
    // first memo is taken to lie at block 4; its length follows a 4-byte type.
    const int firstMemo = 4 * qFromBigEndian<quint16>(memos.data() + 6);
    qToBigEndian<quint32>(0xFFFFFFF0, memos.data() + firstMemo + 4);
    writeAll(path("hugememo.fpt"), memos);
    ASSERT_TRUE(hugeMemo.next());
    EXPECT_THROW((void)hugeMemo.value(hugeMemo.place("memo")), Error);

    copyOfVfp("nomemo");
    // The table must open and step to its first row without its memo file; only asking for the
    // memo column fails.
    QFile::remove(path("nomemo.fpt"));
    DbfReader withoutMemos(path("nomemo.dbf"));
    ASSERT_TRUE(withoutMemos.next());
    EXPECT_EQ(withoutMemos.value(0), Value("Café €")) << "the columns before the memo still read";
    EXPECT_THROW((void)withoutMemos.value(withoutMemos.place("memo")), Error);

    try {
        DbfReader missing(path("none.dbf"));
        ADD_FAILURE() << "a missing file opened";
    } catch (const Error& error) {
        // A file that is not there has a code of its own, apart from the DamagedFile of one that
        // can be opened but not understood.
        EXPECT_EQ(error.code(), ErrorCode::File);
    }
}

} // namespace
} // namespace velkor
