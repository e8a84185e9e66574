/*
 * Checks ReadIni and WriteIni against the exact bytes on disk, which contents() and write() handle
 * without going through either function. Writing sets one key and carries the other lines over
 * trimmed, while reading skips lines with leading blanks and answers "-1" when the file, section
 * or key is not there. The later tests cover files that are open elsewhere, a full disk and
 * damaged content.
 */
#include "platform/ini_file.h"
#include "store/independent.h"

#include <QRandomGenerator>
#include <QThread>
#include <gmock/gmock.h>

#include <memory>
#include <thread>

namespace velkor {
namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class IniFile : public testing::Test {
protected:
    QTemporaryDir folder_;
    // Built from folder_, which therefore has to be declared first.
    const QString ini_ = folder_.filePath("contractPublic.ini");
};

TEST_F(IniFile, WritingCreatesTheFileSectionAndKeyAndReadingFindsThem)
{
    EXPECT_EQ(ReadIni(ini_, "[Updates]", "AdjustPayment"), "-1") << "no file";
    EXPECT_TRUE(WriteIni(ini_, "Updates", "AdjustPayment", "true"));
    EXPECT_EQ(contents(ini_), "// Velkor Contract Program\r\n[Updates]\r\nAdjustPayment=true\r\n");
    EXPECT_EQ(ReadIni(ini_, "[Updates]", "AdjustPayment"), "true");
    EXPECT_EQ(ReadIni(ini_, "[Updates]", "Missing"), "-1");
    EXPECT_EQ(ReadIni(ini_, "[TransactionFile]", "AdjustPayment"), "-1");
    EXPECT_EQ(ReadIni("", "[Updates]", "AdjustPayment"), "-1");
}

TEST_F(IniFile, RewritingKeepsOtherLinesInPlaceAndTrimsThem)
{
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    // A new key goes at the end of its section, before the next header. Section and key match in
    // either case; the section header keeps its spelling, while the key takes the caller's. A
    // blank first line gives way to the program's comment line, but later blank lines stay. "  Dir
    // = x " becomes "Dir=x", and an empty value leaves the bare key without an equals sign.
    const std::vector<Case> cases{
        {"// c\r\n[Updates]\r\nA=1\r\n[TransactionFile]\r\nDir=c:\\out\r\n", "[Updates]", "TimeStamp", "True",
         "// c\r\n[Updates]\r\nA=1\r\nTimeStamp=True\r\n[TransactionFile]\r\nDir=c:\\out\r\n"},
        {"// c\r\n[updates]\r\nadjustpayment=false\r\n", "Updates", "AdjustPayment", "true",
         "// c\r\n[updates]\r\nAdjustPayment=true\r\n"},
        {"\r\n[Updates]\r\n\r\nA=1\r\n", "[Updates]", "B", "2",
         "// Velkor Contract Program\r\n[Updates]\r\n\r\nA=1\r\nB=2\r\n"},
        {"// c\r\n[TransactionFile]\r\n  Dir = x \r\n; note\r\n", "TransactionFile", "FileName", "",
         "// c\r\n[TransactionFile]\r\nDir=x\r\n; note\r\nFileName\r\n"},
    };
    for (const Case& each : cases) {
        write(ini_, each.before);
        EXPECT_TRUE(WriteIni(ini_, each.section, each.key, each.value));
        EXPECT_EQ(contents(ini_), each.after) << each.before;
    }
}

TEST_F(IniFile, ReadingMatchesTheBeginningOfUntrimmedLines)
{
    write(ini_, "// c\r\n[TransactionFile]\r\n  Dir=x\r\nDirectory=d:\\y \r\nFileName\r\n[Updates]\r\nDir=z\r\n");
    // "Directory=d:\y " answers for Dir because it begins with those letters; its trailing blank
    // is dropped.
    EXPECT_EQ(ReadIni(ini_, "[TransactionFile]", "Dir"), "d:\\y") << "a line with leading blanks is passed over";
    EXPECT_EQ(ReadIni(ini_, "[TransactionFile]", "FileName"), "FileName") << "a bare key answers itself";
    EXPECT_EQ(ReadIni(ini_, "[transactionfile]", "directory"), "d:\\y");
    // This writes to another section, yet trims the lines of this one too, so "Dir=x" now comes
    // first and is the one found.
    EXPECT_TRUE(WriteIni(ini_, "[Updates]", "X", "1"));
    EXPECT_EQ(ReadIni(ini_, "[TransactionFile]", "Dir"), "x") << "until a rewrite trims it";
}

TEST_F(IniFile, AnotherReaderNeverFindsTheFileEmptyOrHalfWritten)
{
    EXPECT_TRUE(WriteIni(ini_, "Updates", "AdjustPayment", "true"));
    const QByteArray written = contents(ini_);

    // A workstation that has the file open while it is rewritten still reads all of what it opened.
    QFile reading(ini_);
    ASSERT_TRUE(reading.open(QIODevice::ReadOnly));
    EXPECT_TRUE(WriteIni(ini_, "TransactionFile", "Dir", QString(5000, 'd')));
    EXPECT_EQ(reading.readAll(), written);
    EXPECT_EQ(ReadIni(ini_, "[TransactionFile]", "Dir"), QString(5000, 'd'));

    // A rewrite that cannot finish leaves the file as it was.
    const test::SmallDisk disk("64k");
    // A fatal failure in a constructor ends only the constructor, so the test has to stop itself
    // here.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QString shared = disk.filePath("contractPublic.ini");
    EXPECT_TRUE(WriteIni(shared, "Updates", "AdjustPayment", "true"));
    disk.fill();
    EXPECT_FALSE(WriteIni(shared, "TransactionFile", "Dir", QString(200'000, 'd')));
    EXPECT_EQ(contents(shared), written);
    // Nothing but the two known files may remain, so a rewrite that fails has to remove whatever
    // it wrote beside them.
    EXPECT_EQ(QDir(disk.filePath("")).entryList(QDir::Files), QStringList({"contractPublic.ini", "filler"}));
}

TEST_F(IniFile, AReaderThatLetsGoSoonDoesNotStopTheRewrite)
{
    // Windows cannot replace the file while another has it open; a read takes a moment, and then it can.
    EXPECT_TRUE(WriteIni(ini_, "Updates", "AdjustPayment", "true"));
    auto reading = std::make_unique<QFile>(ini_);
    ASSERT_TRUE(reading->open(QIODevice::ReadOnly));
    // The file is let go after 200 milliseconds, so where an open file blocks replacement the
    // rewrite has to keep trying until then. Joining before the checks ensures that the thread is
    // done with the file.
    std::thread readerLetsGo([&] {
        QThread::msleep(200);
        reading.reset();
    });
    const bool written = WriteIni(ini_, "TransactionFile", "Dir", "D:\\out");
    readerLetsGo.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadIni(ini_, "[TransactionFile]", "Dir"), "D:\\out");
}

TEST_F(IniFile, ADamagedFileIsReadAsFarAsItGoesAndTakesAKeyAfterwards)
{
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(31);
    QByteArray noise(4096, 0);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    // The length 32 is given because the text contains NUL bytes, at which a plain conversion
    // would stop.
    const std::vector<std::pair<const char*, QByteArray>> damaged{
        {"noise", noise},
        {"NUL bytes", QByteArray(64, '\0') + QByteArray("[Updates]\0\r\nAdjustPayment=false\0", 32)},
        {"one line of a megabyte", QByteArray(1 << 20, 'x')},
        {"carriage returns only", QByteArray(500, '\r')},
        {"a section never closed", "[Updates\r\nAdjustPayment=false\r\n"},
        {"signs without keys", "=\r\n==\r\n[=]\r\n=[Updates]\r\n"},
        {"Windows-1252 letters", "// M\xfcller\r\n[\xc4nderungen]\r\nK\xe9y=\xe9\r\n"},
        {"a byte-order mark", "\xef\xbb\xbf[Updates]\r\nAdjustPayment=false\r\n"},
        {"cut in a character", "[Updates]\r\nAdjustPayment=\xe2\x82"},
    };
    for (const auto& [what, bytes] : damaged) {
        write(ini_, bytes);
        (void)ReadIni(ini_, "[Updates]", "AdjustPayment");
        (void)ReadIni(ini_, "[TransactionFile]", "Dir");
        ASSERT_TRUE(WriteIni(ini_, "Updates", "AdjustPayment", "true")) << what;
        // Several of these files already hold AdjustPayment=false, so the new value must win over
        // the old line.
        EXPECT_EQ(ReadIni(ini_, "[Updates]", "AdjustPayment"), "true") << what;
    }
}

} // namespace
} // namespace velkor
