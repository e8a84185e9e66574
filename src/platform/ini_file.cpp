/*
 * Reads and changes single keys of an INI-style text file. Both functions load the whole file
 * afresh and keep nothing between calls. ReadIni scans the raw lines in order, while WriteIni
 * parses them into keys and values, replaces or inserts one, and writes the whole file back.
 */
#include "platform/ini_file.h"

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace velkor {
namespace {

constexpr const char* firstLine = "// Velkor Contract Program";

/// A key with its value; a section header or any other line is a key without one.
struct Line {
    QString key;
    QString value;

    [[nodiscard]] bool isHeader() const { return key.startsWith('['); }
};

// The list has at least one entry, since splitting an empty text gives one empty line; WriteIni
// relies on that when it looks at the front line.
QStringList linesOf(const QString& file)
{
    const QByteArray bytes = readFile(file);
    QString text = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
    // WriteIni ends each line with a line break, so without this cut the file would gain an empty
    // line at each write.
    if (text.remove('\r').endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

Line parsed(const QString& text)
{
    const qsizetype sign = text.lastIndexOf('=');
    // A header stays whole even with an equals sign in it, or isHeader would miss its start.
    if (sign < 0 || text.trimmed().startsWith('['))
        return {text.trimmed()};
    return {text.left(sign).trimmed(), text.mid(sign + 1).trimmed()};
}

} // namespace

QString ReadIni(const QString& file, const QString& section, const QString& key)
{
    if (file.isEmpty())
        return iniMissing;
    bool inSection = false;
    for (const QString& line : linesOf(file)) {
        // Another section of the same name further down is searched too.
        if (line.startsWith(section.trimmed(), Qt::CaseInsensitive))
            inSection = true;
        else if (line.startsWith('['))
            inSection = false;
        if (inSection && line.startsWith(key.trimmed(), Qt::CaseInsensitive))
            return line.mid(line.indexOf('=') + 1).trimmed();
    }
    return iniMissing;
}

bool WriteIni(const QString& file, QString section, const QString& key, const QString& value)
{
    if (const QFileInfo existing(file); existing.exists() && !existing.isReadable())
        return false;
    // "Setup" and "[Setup]" name the same section here.
    if (!section.startsWith('['))
        section.prepend('[');
    if (!section.endsWith(']'))
        section.append(']');

    std::vector<Line> lines;
    std::ranges::transform(linesOf(file), std::back_inserter(lines), parsed);
    if (lines.front().key.isEmpty() && lines.front().value.isEmpty())
        lines.front().key = firstLine;

    const auto named = [](const QString& name) {
        return [&](const Line& line) { return equalIgnoringCase(line.key, name); };
    };
    auto header = std::ranges::find_if(lines, named(section));
    // Inserting may move the vector's storage, so the iterator has to be taken anew from insert.
    if (header == lines.end())
        header = lines.insert(header, {section});
    const auto sectionEnd = std::ranges::find_if(header + 1, lines.end(), &Line::isHeader);
    if (const auto line = std::find_if(header + 1, sectionEnd, named(key)); line != sectionEnd)
        *line = {key, value};
    else
        lines.insert(sectionEnd, {key, value});

    QString text;
    for (const Line& line : lines)
        text += (line.value.isEmpty() ? line.key : line.key + '=' + line.value) + "\r\n";
    // Windows refuses to replace a file while another program reads it, as another workstation may for a moment.
    constexpr int tries = 20;
    for (int tried = 1;; ++tried) {
        try {
            // A file that was read as Windows-1252 is UTF-8 from here on.
            writeFile(file, text.toUtf8());
            return true;
        } catch (const Error&) {
            // Twenty tries have 19 pauses of 50 ms between them, so about a second at most is
            // slept; a missing folder ends it at once.
            if (tried == tries || !QFileInfo(file).dir().exists())
                return false;
            QThread::msleep(50);
        }
    }
}

} // namespace velkor
