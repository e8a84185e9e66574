#include "base/text.h"

namespace velkor {
namespace {

/// Where Windows-1252 differs from Latin-1: the bytes 0x80 to 0x9F.
constexpr QStringView windowsBlock = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
constexpr char16_t windowsBlockStart = 0x80;

bool inWindowsBlock(QChar letter)
{
    return letter.unicode() >= windowsBlockStart && letter.unicode() < windowsBlockStart + windowsBlock.size();
}

} // namespace

QString withoutTrailingBlanks(QString text)
{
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

} // namespace velkor
