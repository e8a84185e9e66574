/*
 * Checks the small value types and helpers by feeding them typed text, boundary numbers and empty
 * input, and comparing the results with values worked out beforehand. Readers of typed text answer
 * with an optional, which keeps three outcomes apart: a value, an empty value for blank input, and
 * a refusal. The Value tests go further into conversion between kinds, ordering and ownership of
 * text, since a Value has to behave like a plain value however it was copied or moved.
 */
#include "base/clock.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/files.h"
#include "base/text.h"
#include "base/value.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor {
namespace {

TEST(Decimal, ReadsWhatClerksTypeAndRoundsHalvesAwayFromZero)
{
    struct Case {
        const char* typed;
        std::optional<qint64> hundredths;
    };
    // Blank input reads as zero, while a lone "." is refused. "1.005" is refused too, because
    // rounding it would hide a slip of the typist. The last entry has 14 digits: its hundredths
    // would still fit in 64 bits, so the reader's own limit is narrower than the type.
    for (const Case& each : std::initializer_list<Case>{{"1,234.5", 123450},
                                                        {"$12", 1200},
                                                        {"-.05", -5},
                                                        {"  ", 0},
                                                        {"+7.", 700},
                                                        {"1.005", std::nullopt},
                                                        {"1,2345", std::nullopt},
                                                        {"--1", std::nullopt},
                                                        {".", std::nullopt},
                                                        {"12345678901234", std::nullopt}}) {
        const auto read = Decimal::parse(QString(each.typed));
        // Both sides are optionals, so a refusal and a reading can be compared in the same line.
        EXPECT_EQ(read ? std::optional(read->hundredths()) : std::nullopt, each.hundredths) << each.typed;
    }

    // 5 * 1 / 2 is 2.5 and goes to 3. The sign may come from the value or from the divisor, and
    // either way the half goes away from zero, to -3.
    EXPECT_EQ(scaleRounded(5, 1, 2), 3);
    EXPECT_EQ(scaleRounded(-5, 1, 2), -3);
    EXPECT_EQ(scaleRounded(5, -1, 2), -3);
    EXPECT_EQ(scaleRounded(2, 1, 3), 1);
    // Three times the largest value does not fit in 64 bits, though the quotient does, so the
    // product must be formed in a wider type. The exact result ends in .25 and is rounded down.
    EXPECT_EQ(scaleRounded(std::numeric_limits<qint64>::max(), 3, 4), 6917529027641081855);
    // Products past 64 bits, worked by hand: 2^63 - 1 halved rounds up; -9e18 * 7 / 9 is -7e18 exactly.
    EXPECT_EQ(scaleRounded(std::numeric_limits<qint64>::max(), 1, 2), 4611686018427387904);
    EXPECT_EQ(scaleRounded(-9'000'000'000'000'000'000, 7, 9), -7'000'000'000'000'000'000);
    // Here the product is -1.5e22 and the divisor -2.5e15: the two signs cancel and leave
    // 6,000,000.
    EXPECT_EQ(scaleRounded(3'000'000'000'000, -5'000'000'000, -2'500'000'000'000'000), 6'000'000);
    // 1.2e22 / 7 is about 1.7e21, beyond the largest 64-bit value of about 9.2e18, so it must
    // throw and not wrap round.
    EXPECT_THROW((void)scaleRounded(4'000'000'000'000, 3'000'000'000, 7), Error);
    try {
        (void)scaleRounded(std::numeric_limits<qint64>::max(), 2, 1);
        ADD_FAILURE() << "an overflow passed";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::NumberTooLarge);
    }
    EXPECT_THROW((void)scaleRounded(1, 1, 0), Error);
    EXPECT_EQ((0.5_usd).share(1_usd, 0_usd), 0_usd);
    EXPECT_EQ((25_usd).asPercentOf(200_usd), 12.5_dec);
}

TEST(PaymentNumber, TellsFamilyAndCode)
{
    EXPECT_EQ((3.70_pmnt).family(), 3);
    EXPECT_EQ((3.70_pmnt).code(), PaymentNumber::Reversal);
    EXPECT_EQ((3.70_pmnt).plusCodes(1), 3.71_pmnt);
    EXPECT_EQ((3.70_pmnt).nextInstalment(), 4_pmnt);
    // Code 99 puts a parcel payoff behind the other codes of its family and still before the next
    // instalment, as 3.99 < 4 shows below.
    EXPECT_EQ(PaymentNumber(7, PaymentNumber::ParcelPayoff).toString(), "7.99");
    EXPECT_EQ(PaymentNumber::contractPayoff(), 99_pmnt);
    EXPECT_TRUE((0.10_pmnt).isDownPaymentFamily());
    EXPECT_LT(3.99_pmnt, 4_pmnt);
}

TEST(Dates, ReadTypedFormsAndKeepEmptyDatesEmpty)
{
    struct Case {
        const char* typed;
        std::optional<QDate> date;
    };
    // Two-digit years turn at 70: 69 is read as 2069 and 70 as 1970. A blank gives an optional
    // that holds the null date, which is a successful reading, whereas an impossible date such as
    // 2/29/2027 gives no value.
    for (const Case& each : std::initializer_list<Case>{{"3/5/2026", QDate(2026, 3, 5)},
                                                        {"03-05-26", QDate(2026, 3, 5)},
                                                        {"03052026", QDate(2026, 3, 5)},
                                                        {"1/1/69", QDate(2069, 1, 1)},
                                                        {"1/1/70", QDate(1970, 1, 1)},
                                                        {" ", QDate()},
                                                        {"13/1/2026", std::nullopt},
                                                        {"2/29/2027", std::nullopt},
                                                        {"3/5", std::nullopt}})
        EXPECT_EQ(parseDate(each.typed), each.date) << each.typed;

    EXPECT_EQ(formatDate(QDate(2026, 3, 5)), "03/05/2026");
    EXPECT_EQ(formatDate(QDate()), "");
    EXPECT_EQ(formatLongDate(QDate(2026, 3, 5)), "March 5, 2026");
    EXPECT_EQ(formatTimestamp(QDateTime(QDate(2026, 3, 5), QTime(14, 9, 7))), "20260305140907");
    // Day 30 does not exist in February 2026, so the last day of that month is taken. An empty
    // date stays empty and is not counted from.
    EXPECT_EQ(dayOfMonth(QDate(2026, 1, 31), 1, 30), QDate(2026, 2, 28));
    EXPECT_EQ(dayOfMonth(QDate(), 1, 30), QDate());
    EXPECT_EQ(endOfMonth(QDate(2026, 11, 15), 3), QDate(2027, 2, 28));
    EXPECT_EQ(endOfYear(QDate(2026, 3, 5)), QDate(2026, 12, 31));
    // The order of the arguments gives the sign. With an empty date on either side there is no
    // distance to count, and the answer here is 0.
    EXPECT_EQ(monthsBetween(QDate(2027, 2, 1), QDate(2026, 12, 31)), -2);
    EXPECT_EQ(monthsBetween(QDate(), QDate(2026, 12, 31)), 0);
    EXPECT_LT(QDate(), QDate(1900, 1, 1)) << "an empty date sorts first";

    // A clock that has been set gives the set day, which lets other tests fix the date they run
    // on.
    Clock clock;
    clock.set(QDate(2026, 3, 5));
    EXPECT_EQ(clock.today(), QDate(2026, 3, 5));
}

TEST(Value, ConvertsBetweenKindsWithoutLosingCents)
{
    using Kind = Value::Kind;
    // Conversion to text leaves out the thousands comma, while toString, checked further down,
    // writes it: "1234.50" against "1,234.50".
    EXPECT_EQ(Value(1234.5_usd).convertedTo(Kind::Text), Value("1234.50"));
    EXPECT_EQ(Value("12.5").convertedTo(Kind::Decimal), Value(12.5_dec));
    EXPECT_EQ(Value(5).convertedTo(Kind::Money), Value(5_usd));
    // A half is rounded here as well: 2.5 becomes 3. Parsing "1.5" as an integer is refused
    // instead, because typed text must already fit its kind.
    EXPECT_EQ(Value(2.5_dec).convertedTo(Kind::Integer), Value(3));
    EXPECT_EQ(Value("03/05/2026").convertedTo(Kind::Date), Value(QDate(2026, 3, 5)));
    // One cent is enough to count as true, so the conversion must not pass through whole dollars.
    EXPECT_EQ(Value(0.01_usd).convertedTo(Kind::Logical), Value(true));
    EXPECT_EQ(Value(3.70_pmnt).as<PaymentNumber>(), 3.70_pmnt);
    EXPECT_EQ(Value(1.5_usd).plus(Value("2.25")), Value(3.75_usd));
    EXPECT_FALSE(Value::parse(Kind::Integer, "1.5"));
    EXPECT_EQ(Value::parse(Kind::Money, "1.5"), Value(1.5_usd));
    EXPECT_TRUE(Value(QDate()).isEmpty());

    EXPECT_EQ(Value("1,234.50").as<Money>(), 1234.50_usd);
    EXPECT_EQ(Value(1234.5_usd).as<QString>(), "1234.50");
    EXPECT_EQ(Value(1234.5_usd).toString(), "1,234.50");
    EXPECT_EQ(Value(2.5_dec).as<int>(), 3);
    EXPECT_EQ(Value(QDate(2026, 3, 5)).as<QDate>(), QDate(2026, 3, 5));
    EXPECT_TRUE(Value(QDate()).as<QDate>().isNull());
    EXPECT_EQ(Value(QDate(2026, 3, 5)).convertedTo(Kind::Text), Value("03/05/2026"));
    EXPECT_EQ(Value("").convertedTo(Kind::Date), Value(QDate()));
    EXPECT_EQ(Value(true).toString(), "Yes");
    EXPECT_TRUE(Value(7).as<bool>());
    EXPECT_FALSE(Value(0_usd).as<bool>());
    // The result keeps the kind of the left side: 5 - 1.25 is 3.75, which as an integer is rounded
    // to 4.
    EXPECT_EQ(Value(5).minus(Value(1.25_usd)), Value(4));
    // An empty text has no kind of its own to keep, so the result takes that of the right side and
    // is money.
    EXPECT_EQ(Value("").minus(Value(2_usd)), Value(-2_usd));
    EXPECT_EQ(Value(1.5_usd).plus(Value(1.25_usd)), Value(2.75_usd));
}

TEST(Value, SortsByKindThenByValue)
{
    using Kind = Value::Kind;
    EXPECT_EQ(Value().kind(), Kind::Text);
    EXPECT_EQ(Value(QString("A")).kind(), Kind::Text);
    EXPECT_EQ(Value(qint64(-7)).kind(), Kind::Integer);
    // A payment number is held as a decimal, so 3.70 of either type gives equal values.
    EXPECT_EQ(Value(3.70_pmnt), Value(3.70_dec));
    EXPECT_EQ(Value(false).kind(), Kind::Logical);

    // Ascending: every kind in the order of Kind, and within each its own order.
    const std::vector<Value> ascending{"",
                                       "A",
                                       "B",
                                       "a",
                                       "ab",
                                       -5,
                                       0,
                                       Value(std::numeric_limits<qint64>::max()),
                                       -1'000'000_usd,
                                       0_usd,
                                       0.01_usd,
                                       Decimal::fromHundredths(-50),
                                       2_dec,
                                       QDate(),
                                       QDate(1900, 1, 1),
                                       QDate(2026, 3, 5),
                                       false,
                                       true};
    // Neighbours are compared in both directions. The largest integer must stand before -1,000,000
    // dollars, because the kind decides before the amount does.
    for (size_t place = 0; place + 1 < ascending.size(); ++place) {
        const Value& before = ascending[place];
        const Value& after = ascending[place + 1];
        EXPECT_TRUE(before < after) << place;
        EXPECT_FALSE(after < before) << place;
        EXPECT_NE(before, after) << place;
        EXPECT_FALSE(before < before) << place;
    }
    // Reversing and then rotating by 7 gives an order that is neither ascending nor plainly
    // descending.
    std::vector<Value> shuffled(ascending.rbegin(), ascending.rend());
    std::ranges::rotate(shuffled, shuffled.begin() + 7);
    // The neighbours above were found unequal, so sorting has one possible result, although
    // std::sort does not keep equal elements in order.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, ascending);
}

TEST(Value, CopiesShareTheirTextAndOutliveItsFirstHolder)
{
    // Held in an optional so that the first holder can be destroyed while its copies live on.
    auto first = std::make_optional<Value>(QString("FENMARK COUNTY"));
    Value copy = *first;
    // Begins as money, so the assignment below has to change the kind as well as the content.
    Value assigned = 12_usd;
    assigned = copy;
    first.reset();
    EXPECT_EQ(copy.as<QString>(), "FENMARK COUNTY");
    EXPECT_EQ(assigned, copy);

    Value moved(std::move(copy));
    EXPECT_EQ(moved.toString(), "FENMARK COUNTY");
    EXPECT_EQ(copy.kind(), Value::Kind::Text); // NOLINT(bugprone-use-after-move): a moved value is the empty text
    EXPECT_TRUE(copy.isEmpty());               // NOLINT(bugprone-use-after-move)
    copy = std::move(moved);
    EXPECT_EQ(copy, Value("FENMARK COUNTY"));
    EXPECT_EQ(moved, Value("")); // NOLINT(bugprone-use-after-move)
    // A std::vector moves its elements when it grows only if the move cannot throw, and otherwise
    // copies those that can be copied.
    static_assert(std::is_nothrow_move_constructible_v<Value> && std::is_nothrow_move_assignable_v<Value>);

    // Assigning through a second name for the same object: letting go of the old text before
    // taking the new would destroy the very text being assigned.
    Value& same = copy;
    copy = same;
    EXPECT_EQ(copy.as<QString>(), "FENMARK COUNTY");
    copy = std::move(same);
    EXPECT_EQ(copy.as<QString>(), "FENMARK COUNTY");
    // The text is replaced by a number, which has to release the text and not treat the number as
    // one.
    assigned = 5;
    copy = assigned;
    EXPECT_EQ(copy, Value(5));
    EXPECT_EQ(moved.plus(Value(2)), Value(2)) << "the empty text counts as nothing";

    // A text read back and changed, or changed where it came from, leaves the value as it was.
    QString source = "PARCEL 12";
    // QString shares its characters until one side writes, so a change to the source or to the
    // text read back must make a block of its own and not reach the held value.
    const Value held(source);
    source[0] = 'X';
    QString read = held.as<QString>();
    read[0] = 'Y';
    EXPECT_EQ(held.toString(), "PARCEL 12");
    // Texts whose characters lie outside a block of their own, or past its beginning.
    QString cut = "  07.1";
    cut.remove(0, 2);
    EXPECT_EQ(Value(cut), Value("07.1"));
    EXPECT_EQ(Value(QStringLiteral("Yes")).as<QString>(), "Yes");
    // fromRawData refers to this array without copying it. The value has to take its own copy, or
    // it would read "z" after the array changes.
    QChar outside[] = {u'a', u'b'};
    const Value copied(QString::fromRawData(outside, 1));
    outside[0] = u'z';
    EXPECT_EQ(copied.toString(), "a");

    // A null QString and an empty one differ in Qt, but as values they must be the same. A single
    // blank is already a filled text and sorts after them.
    for (const Value& empty : {Value(), Value(""), Value(QString()), Value::empty(Value::Kind::Text)}) {
        EXPECT_EQ(empty, Value(""));
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_EQ(empty.as<QString>(), "");
        EXPECT_FALSE(empty < Value("")) << "nor is it less than itself";
        EXPECT_TRUE(empty < Value(" "));
    }
    EXPECT_FALSE(Value(" ").isEmpty());
}

TEST(Text, FollowsTheOfficesRules)
{
    EXPECT_EQ(withoutTrailingBlanks("  a b  "), "  a b");
    // Leading blanks and zeros are passed over and reading stops at the first letter. With no
    // digits at all the answer is 0, not an error.
    EXPECT_EQ(leadingNumber(u"  0042ab"), 42);
    EXPECT_EQ(leadingNumber(u"ab"), 0);
    // Parts are trimmed before they are joined, and blank ones bring no separator with them, so no
    // double spaces arise.
    EXPECT_EQ(joinFilled({" 1 Main St ", "", "  ", "Apt 2"}, " "), "1 Main St Apt 2");
    // Byte 0x81 has no character in Windows-1252. It is carried as U+0081 in both directions, so
    // that text survives the round trip.
    EXPECT_EQ(fromWindows1252("\x80\x81\x93\xE9\xFF"), QString::fromUtf16(u"€\u0081“éÿ"));
    EXPECT_EQ(toWindows1252(u"€\u0081“éÿ"), QByteArray("\x80\x81\x93\xE9\xFF"));
    // Characters without a byte become "?", and the emoji gives one, not two, although it takes
    // two UTF-16 units. The expected literal is broken after \x92 because the B of "Brien" would
    // otherwise be read as another hex digit.
    EXPECT_EQ(toWindows1252(u"O’Brien – 5 ≤ 6 \U0001F600 \u0085."), QByteArray("O\x92"
                                                                               "Brien \x96 5 ? 6 ? ?."));
    EXPECT_TRUE(equalIgnoringCase(u"Fenmark", u"FENMARK"));
}

TEST(Files, FindNamesInAnyLetterCaseWithEitherSeparator)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("Data");
    writeFile(folder.filePath("Data/CCOMMON.DBF"), "x");
    // The folder and the file are found in spite of case and backslashes, and the answer carries
    // the spelling on disk.
    EXPECT_EQ(resolvedPath(folder.path() + "\\data\\ccommon.dbf"), folder.filePath("Data/CCOMMON.DBF"));
    // For a file that does not exist yet, the part that does is corrected to "Data" and the new
    // name is kept as given.
    EXPECT_EQ(resolvedPath(folder.path() + "/DATA/new.dbf"), folder.filePath("Data/new.dbf"));
    EXPECT_EQ(readFile(resolvedPath(folder.filePath("data/ccommon.dbf"))), "x");
    EXPECT_THROW(writeFile(folder.filePath("missing/file.txt"), "x"), Error);
}

} // namespace
} // namespace velkor
