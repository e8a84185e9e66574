#include "print/rich_text.h"

namespace velkor {

QString rtfEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar letter : text) {
        const char16_t code = letter.unicode();
        if (code == '\\' || code == '{' || code == '}')
            escaped += QString('\\') + letter;
        else if (code == '\n')
            escaped += "\\par ";
        else if (code == '\t')
            escaped += "\\tab ";
        else if (code < 0x20)
            continue; // other control characters, the carriage return among them, are left out
        else if (code < 0x80)
            escaped += letter;
        else // a signed 16-bit number, as the format has it
            escaped += QString("\\u%1?").arg(qint16(code));
    }
    return escaped;
}

} // namespace velkor
