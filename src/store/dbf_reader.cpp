/*
 * Turns a DBF file into typed values. The constructor reads the header and the column descriptors
 * and throws unless they agree with each other and with the file's size, so the later methods can
 * rely on the offsets worked out there. next() then loads one row into record_, and value()
 * decodes a single column from that buffer, so next() has to return true before value() or
 * isDeleted() means anything. Memo text lies in a second file, opened when a row first needs it.
 * Garbled contents end in fail().
 */
#include "store/dbf_reader.h"

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"

#include <QDir>
#include <QtEndian>

namespace velkor {
namespace {

using Kind = Value::Kind;

constexpr int headerSize = 32;
constexpr int descriptorSize = 32;
constexpr char endOfDescriptors = 0x0D;
constexpr char nullFlagsType = '0';

/// The letters 0x80 to 0xFF for a code page mark: empty for Windows-1252, nothing for a code page we do not know.
std::optional<QStringView> upperHalfOf(quint8 mark)
{
    // Each table holds one letter for each byte from 0x80 to 0xFF, in order, and decoded() indexes
    // it by the byte less 0x80. U+FFFD keeps the place of a byte that has no letter; without it
    // the letters after it would shift.
    switch (mark) {
    case 0x00:
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59: return QStringView();
    case 0x01: // 437, also marked as the OEM code page of several countries
    case 0x09:
    case 0x0B:
    case 0x0D:
    case 0x0F:
    case 0x11:
    case 0x15:
    case 0x18:
    case 0x19:
    case 0x1B:
        return u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
               u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
    case 0x02: // 850, the same
    case 0x0A:
    case 0x0E:
    case 0x10:
    case 0x12:
    case 0x14:
    case 0x16:
    case 0x1A:
    case 0x1D:
    case 0x25:
    case 0x37:
        return u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
               u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
    case 0xC8: // 1250
        return u"€\uFFFD‚\uFFFD„…†‡\uFFFD‰Š‹ŚŤŽŹ\uFFFD‘’“”•–—\uFFFD™š›śťžź\u00A0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00AD®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż"
               u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢßŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙";
    case 0xC9: // 1251
        return u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\uFFFD™љ›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
               u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    default: return std::nullopt;
    }
}

std::optional<ColumnType> columnType(char type, int length, int decimals)
{
    const auto sized = [&](int wanted, ColumnType column) {
        return length == wanted ? std::optional(column) : std::nullopt;
    };
    switch (type) {
    case 'C': return ColumnType{Kind::Text, length};
    case 'N':
    case 'F':
        // A single decimal becomes two, so the column needs one more place: 999.9 fits in five
        // characters, 999.90 in six.
        return decimals > 0 ? ColumnType{Kind::Decimal, length + (decimals == 1 ? 1 : 0)}
                            : ColumnType{Kind::Integer, length};
    case 'M': return sized(length == 4 ? 4 : 10, {Kind::Text});
    case 'L': return sized(1, {Kind::Logical});
    case 'I': return sized(4, {Kind::Integer, 11});
    case 'D':
    case 'T': return sized(8, {Kind::Date});
    case 'Y':
    case 'B': return sized(8, {Kind::Decimal, 20});
    default: return std::nullopt;
    }
}

QByteArrayView unpadded(QByteArrayView bytes)
{
    while (bytes.endsWith(' ') || bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

} // namespace

DbfReader::DbfReader(const QString& path) : file_(resolvedPath(path))
{
    if (!file_.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::File, QString("The file %1 cannot be opened.").arg(QDir::toNativeSeparators(path)));
    const QByteArray header = file_.read(headerSize);
    if (header.size() < headerSize || !QByteArray("\x03\x30\x31\xF5").contains(header[0]))
        fail("it is not a DBF table of a known version");
    const auto upperHalf = upperHalfOf(header[29]);
    if (!upperHalf)
        fail("its code page is not known");
    upperHalf_ = *upperHalf;

    rowsLeft_ = qFromLittleEndian<quint32>(header.data() + 4);
    const int firstRow = qFromLittleEndian<quint16>(header.data() + 8);
    record_.resize(qFromLittleEndian<quint16>(header.data() + 10));
    // rowsLeft_ has 64 bits, so the product cannot overflow. Three rows of 20 bytes after a header
    // of 97 need 157 bytes; a longer file is accepted.
    if (firstRow <= headerSize || firstRow + rowsLeft_ * record_.size() > file_.size())
        fail("it is shorter than its header says");
    // Reads up to firstRow exactly, which leaves the file where next() expects the first row.
    readFields(file_.read(firstRow - headerSize));
}

void DbfReader::readFields(const QByteArray& descriptors)
{
    int offset = 1; // after the deletion mark
    for (int at = 0; at + descriptorSize <= descriptors.size() && descriptors[at] != endOfDescriptors;
         at += descriptorSize) {
        const char* descriptor = descriptors.data() + at;
        // Text wider than 255 keeps the high byte of its width where numbers keep their decimals.
        const int length = quint8(descriptor[16]) | (descriptor[11] == 'C' ? quint8(descriptor[17]) << 8 : 0);
        const Field field{descriptor[11], offset, length};
        // Moves on before the type is looked at: a skipped column still takes up room in the row.
        offset += field.length;
        if (field.type == nullFlagsType)
            continue;
        const QString name = QString::fromLatin1(descriptor, qstrnlen(descriptor, 11)).trimmed().toLower();
        const auto type = columnType(field.type, field.length, quint8(descriptor[17]));
        if (!type || name.isEmpty())
            fail("a column is not of a known type");
        if (findColumn(columns_, name))
            fail("it has two columns named " + name);
        // Both lists grow together, so a place counts the same in either.
        columns_.push_back({name, *type});
        fields_.push_back(field);
    }
    // Columns of 10 and 8 bytes need a row of 19 with the deletion mark. This check keeps the
    // slices in value() inside record_.
    if (fields_.empty() || offset != record_.size())
        fail("its columns do not add up to its rows");
}

int DbfReader::place(const QString& column) const
{
    const Column* found = findColumn(columns_, column);
    if (!found)
        fail("it has no column " + column);
    return int(found - columns_.data());
}

bool DbfReader::next()
{
    if (rowsLeft_ == 0)
        return false;
    --rowsLeft_;
    if (file_.read(record_.data(), record_.size()) != record_.size())
        fail("it ends in the middle of a row");
    return true;
}

Value DbfReader::value(int place)
{
    const Field& field = fields_.at(place);
    const QByteArrayView bytes(record_.constData() + field.offset, field.length);
    switch (field.type) {
    case 'C': return decoded(unpadded(bytes));
    case 'M': return memo(bytes);
    case 'L': return QByteArray("TtYy").contains(bytes[0]);
    case 'I': return qFromLittleEndian<qint32>(bytes.data());
    // Stored as ten-thousandths: 12345, or 1.2345, becomes 123 hundredths.
    case 'Y': return Decimal::fromHundredths(scaleRounded(qFromLittleEndian<qint64>(bytes.data()), 1, 100));
    // Written out with six decimals first: 1.005 is held as slightly less in binary, but reads
    // 1.005000 here and so rounds up in number().
    case 'B': return number(QByteArray::number(qFromLittleEndian<double>(bytes.data()), 'f', 6), Kind::Decimal);
    case 'T': {
        const quint32 julianDay = qFromLittleEndian<quint32>(bytes.data());
        // Only the day is read, not the time in the last four bytes. Blanks would pass for a day
        // number, hence the second test.
        return julianDay == 0 || unpadded(bytes).isEmpty() ? QDate() : QDate::fromJulianDay(julianDay);
    }
    case 'D': {
        const QDate date(bytes.first(4).toInt(), bytes.sliced(4, 2).toInt(), bytes.last(2).toInt());
        // Blanks or eight zeros mean no date and give an invalid QDate; anything else that is not
        // a date, such as 20230230, is refused.
        if (!date.isValid() && !unpadded(bytes).isEmpty() && bytes != QByteArrayView("00000000"))
            fail("a date is garbled");
        return date;
    }
    default: return number(bytes, columns_[place].type.kind);
    }
}

Value DbfReader::number(QByteArrayView digits, Kind kind) const
{
    // The digits are read as digits, so that 1.005 rounds up as it would on paper.
    const QByteArray text = unpadded(digits).toByteArray().trimmed();
    const qsizetype point = text.contains('.') ? text.indexOf('.') : text.size();
    bool isNumber = false;
    // The first three decimals are joined to the whole part: 12.3 gives 12300 thousandths, then
    // 1230 hundredths. A blank field gives 000, so zero, and a row of asterisks fails.
    const qint64 thousandths = (text.left(point) + text.mid(point + 1, 3).leftJustified(3, '0')).toLongLong(&isNumber);
    if (!isNumber)
        fail("a number is garbled");
    return Value(Decimal::fromHundredths(scaleRounded(thousandths, 1, 10))).convertedTo(kind);
}

QString DbfReader::memo(QByteArrayView pointer)
{
    // Visual FoxPro keeps the block number as four binary bytes, which may well look like blanks (block 32 is a
    // blank and three NULs); older tables keep it as ten digits, blank when there is no memo.
    const bool binary = pointer.size() == 4;
    if (!binary && unpadded(pointer).isEmpty())
        return {};
    const qint64 block = binary ? qFromLittleEndian<quint32>(pointer.data()) : unpadded(pointer).toLongLong();
    // Block 0 is the memo file's own header, so it serves as no memo; a table without memos needs
    // no memo file.
    if (block == 0)
        return {};
    if (!memos_.isOpen()) {
        memos_.setFileName(resolvedPath(file_.fileName().chopped(3) + "fpt"));
        if (!memos_.open(QIODevice::ReadOnly))
            fail("its memo file is missing");
    }
    const auto eightBytesAt = [&](qint64 position) {
        QByteArray bytes = position >= 0 && memos_.seek(position) ? memos_.read(8) : QByteArray();
        if (bytes.size() < 8)
            fail("its memo file is too short");
        return bytes;
    };
    const qint64 blockSize = qFromBigEndian<quint16>(eightBytesAt(0).constData() + 6);
    if (blockSize == 0)
        fail("its memo file is garbled");
    // Block 32 of 64 bytes starts at 2048. Its length is in bytes 4 to 7, high byte first, unlike
    // in the DBF itself. Reading eight bytes leaves the position at the text, which the check and
    // the read below depend on.
    const qint64 length = qFromBigEndian<quint32>(eightBytesAt(block * blockSize).constData() + 4);
    if (length > memos_.size() - memos_.pos())
        fail("its memo file is too short");
    return decoded(memos_.read(length));
}

QString DbfReader::decoded(QByteArrayView bytes) const
{
    if (upperHalf_.isEmpty())
        return fromWindows1252(bytes);
    QString text = QString::fromLatin1(bytes);
    for (QChar& letter : text) {
        // fromLatin1 gives each letter the number of its byte, so those below 0x80 are already
        // right.
        if (letter.unicode() >= 0x80)
            letter = upperHalf_[letter.unicode() - 0x80];
    }
    return text;
}

void DbfReader::fail(const QString& reason) const
{
    throw Error(ErrorCode::DamagedFile,
                QString("The file %1 cannot be read: %2.").arg(QDir::toNativeSeparators(file_.fileName()), reason));
}

} // namespace velkor
