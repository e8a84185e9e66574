/*
 * Reads one line of standard input as text. A real Windows console is read character by character
 * as UTF-16; other input comes through std::cin as bytes and is then decoded.
 */
#include "platform/console.h"

#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velkor {
namespace {

QString decoded(QByteArray bytes)
{
    if (bytes.endsWith('\r'))
        bytes.chop(1);
#ifdef Q_OS_WIN
    if (!bytes.isValidUtf8()) {
        // GetConsoleCP gives 0 when the process has no console, and the system's ANSI code page
        // stands in.
        const UINT codePage = GetConsoleCP() != 0 ? GetConsoleCP() : CP_ACP;
        // The first call only measures; the second fills a string of exactly that size.
        const int size = MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
        QString text(size, Qt::Uninitialized);
        MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()),
                            size);
        return text;
    }
#endif
    return QString::fromUtf8(bytes);
}

#ifdef Q_OS_WIN
std::optional<QString> typedLine(HANDLE console)
{
    QString line;
    wchar_t letter = 0;
    DWORD read = 0;
    bool any = false;
    while (ReadConsoleW(console, &letter, 1, &read, nullptr) != 0 && read == 1 && letter != 0x1A) { // Ctrl+Z ends
        any = true;
        if (letter == L'\n')
            return line;
        if (letter != L'\r')
            line += QChar(letter);
    }
    // Text typed before the end still counts as a line; only an immediate end gives nothing.
    return any ? std::optional(line) : std::nullopt;
}
#endif

} // namespace

std::optional<QString> readInputLine()
{
#ifdef Q_OS_WIN
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (DWORD mode = 0; input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode) != 0)
        return typedLine(input);
#endif
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    return decoded(QByteArray::fromStdString(line));
}

} // namespace velkor
