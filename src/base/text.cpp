/*
 * Small text helpers, and the conversion between Unicode and Windows-1252. Both directions of the
 * conversion rest on one table, in which a character's position plus 0x80 is its byte. Everything
 * outside that block has the same number in Latin-1 and in Unicode.
 */
#include "base/text.h"

namespace velkor {
namespace {

/// Where Windows-1252 differs from Latin-1: the bytes 0x80 to 0x9F.
constexpr QStringView windowsBlock = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
// The table must stay complete and in order, since a character added or dropped would shift every
// byte after it.
constexpr char16_t windowsBlockStart = 0x80;

bool inWindowsBlock(QChar letter)
{
    return letter.unicode() >= windowsBlockStart && letter.unicode() < windowsBlockStart + windowsBlock.size();
}

} // namespace

QString withoutTrailingBlanks(QString text)
{
    // Only spaces are cut; tabs and leading blanks stay.
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

bool equalIgnoringCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qint64 leadingNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    // "12B" gives 12 and "-5" gives 0, as a sign is no digit. Digits too many for a qint64 also
    // give 0.
    return text.first(digits).toLongLong();
}

QString joinFilled(const QStringList& parts, const QString& separator)
{
    QStringList filled;
    for (const QString& part : parts) {
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            filled << trimmed;
    }
    return filled.join(separator);
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& letter : text) {
        if (inWindowsBlock(letter))
            letter = windowsBlock[letter.unicode() - windowsBlockStart];
    }
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t letter = text[at].unicode();
        // The table is searched first because its characters mostly lie far above 0xFF: the euro
        // sign, at place 0, becomes byte 0x80.
        if (const qsizetype place = windowsBlock.indexOf(QChar(letter)); place >= 0)
            bytes += char(windowsBlockStart + place);
        else if (letter < windowsBlockStart || (letter > 0x9F && letter <= 0xFF))
            bytes += char(letter);
        else {
            bytes += '?';
            if (QChar::isHighSurrogate(letter) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
                ++at; // one mark for one character, however it is held
        }
    }
    return bytes;
}

} // namespace velkor
