// An office edits its layouts and agreement templates by hand, and a damaged disk or a half-copied file hands the
// program anything at all. Whatever the bytes, reading them ends in what they hold or in an Error, never worse.

#include "base/error.h"
#include "print/document.h"
#include "print/rich_text_document.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace velkor {
namespace {

// Reads one of the files built into the program as resources. A file that does not open is
// reported but does not stop the test: the bytes are then empty, which mutated() can take.
QByteArray builtIn(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

/// The ways a file is changed: bytes overwritten, cut short, lines lost or repeated, and pieces of the format's own
/// syntax put where they do not belong. `pieces` are those pieces.
QByteArray mutated(QByteArray bytes, QRandomGenerator& random, const std::vector<QByteArray>& pieces)
{
    // The position of an existing byte, or 0 when none is left, as after a cut at 0. Pieces are
    // therefore inserted before a byte and not after the last one.
    const auto anywhere = [&] { return bytes.isEmpty() ? 0 : random.bounded(int(bytes.size())); };
    // bounded() leaves out its upper end, so a file gets one to three changes, each made to the
    // result of the one before.
    for (int changes = random.bounded(1, 4); changes > 0; --changes) {
        // Of the six numbers, 0, 1 and 2 have a case of their own; 3 to 5 fall to the default, so
        // about half of the changes insert a piece.
        switch (random.bounded(6)) {
        case 0:
            for (int flips = random.bounded(1, 8); flips > 0 && !bytes.isEmpty(); --flips)
                bytes[anywhere()] = char(random.bounded(256));
            break;
        case 1: bytes.truncate(anywhere()); break;
        case 2: {
            // split() gives at least one line, even for empty bytes, so there is a line to choose.
            // A removal takes one to four lines, but no more than are left from the chosen one on.
            QList<QByteArray> lines = bytes.split('\n');
            const int from = random.bounded(int(lines.size()));
            if (random.bounded(2))
                lines.remove(from, std::min<qsizetype>(lines.size() - from, random.bounded(1, 5)));
            else
                lines.insert(from, lines.value(random.bounded(int(lines.size()))));
            bytes = lines.join('\n');
            break;
        }
        default: bytes.insert(anywhere(), pieces[random.bounded(int(pieces.size()))]); break;
        }
    }
    return bytes;
}

// ASSERT_TRUE returns from the function it stands in, which must therefore return void. A failure
// here is recorded, but the caller goes on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(MutatedLayout, IsRefusedWithAnErrorOrPrintsButNeverCrashes)
{
    // Besides broken brackets and quotes there are numbers out of range, values of the wrong type,
    // bytes that are not UTF-8, and nesting of 300 and 500 levels, which could use up the stack of
    // a reader that calls itself.
    const std::vector<QByteArray> pieces{"[[",
                                         "]]",
                                         "[",
                                         "[columns]\n",
                                         "[[columns]]\nfield = \"x\"\nwidth = -1\n",
                                         " = ",
                                         "=\n",
                                         "\"",
                                         "'''",
                                         "\"\"\"",
                                         "\\u0000",
                                         "\\uD800",
                                         "{{",
                                         "}}",
                                         "{{#",
                                         "{{/x}}",
                                         "{{> nowhere}}",
                                         "{{> body}}",
                                         "{{{",
                                         "\nextends = \"common\"\n",
                                         "\nextends = \"missing\"\n",
                                         "\nkind = 7\n",
                                         "\nacross = 99999999999999999999\n",
                                         "\ndown = -3\n",
                                         "\nwidth = nan\n",
                                         "\nwidth = inf\n",
                                         "\nlandscape = \"yes\"\n",
                                         QByteArray(300, '[') + QByteArray(300, ']'),
                                         "a = " + QByteArray(500, '[') + QByteArray(500, ']') + "\n",
                                         "x = {a = {b = {c = {d = {}}}}}\n",
                                         "\xff\xfe",
                                         "\xc3\x28",
                                         "\r\n\r\n"};
    // The fixed seed gives the same numbers in every run, so a case that fails can be met again.
    QRandomGenerator random(4242);
    QTemporaryDir office;
    const Folders folders{.start = office.path()};
    int refused = 0;
    int printed = 0;
    for (QDirIterator each(":/layouts", {"*.toml"}, QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
        const QString path = each.next();
        const QString name = QFileInfo(path).completeBaseName();
        const QByteArray original = builtIn(path);
        for (int round = 0; round < 6; ++round) {
            write(office.filePath(name + ".toml"), mutated(original, random, pieces));
            try {
                // A layout that loads is printed over nothing: it may name values it is not given, which is an Error.
                const auto document = Document::of(Report{.layout = name}, folders);
                // The painter is declared after the image and so is destroyed before it, also when
                // painting throws; a QPainter must not outlive what it paints on.
                QImage page(200, 260, QImage::Format_RGB32);
                QPainter painter(&page);
                for (int at = 0; at < std::min(document->pageCount(), 2); ++at)
                    document->paintPage(painter, at);
                // Reached only when painting threw nothing, so an Error from paintPage counts as
                // refused.
                ++printed;
            } catch (const Error& error) {
                EXPECT_FALSE(error.message().isEmpty());
                ++refused;
            }
        }
        // While it lies there, the changed file stands in for the built-in layout of that name.
        // Left behind, it could spoil later layouts that extend this one.
        QFile::remove(office.filePath(name + ".toml"));
    }
    // Both ends were reached, so neither the refusal nor the printing is an accident of the cases.
    EXPECT_GT(refused, 50);
    EXPECT_GT(printed, 5);
}

TEST(MutatedRichText, ReadsAsFarAsItGoesWithoutCrashing)
{
    // The groups opened 20,000 deep would exhaust the stack of a reader that calls itself for each
    // one. Other pieces cut a control word short or give it a number that is negative or too
    // large.
    const std::vector<QByteArray> pieces{"{",
                                         "}",
                                         "\\",
                                         "\\par",
                                         "\\'",
                                         "\\'zz",
                                         "\\'ff",
                                         "\\u",
                                         "\\u-99999999999?",
                                         "\\u65535",
                                         "\\uc9999 ",
                                         "\\bin99999999 ",
                                         "\\fs-20 ",
                                         "\\fs99999999999 ",
                                         "\\f99999 ",
                                         "\\cf99999 ",
                                         "{\\colortbl;\\red999\\green-1\\blue;}",
                                         "{\\fonttbl{\\f0",
                                         "\\*\\unknown ",
                                         "{\\pict\\pngblip 89504e47}",
                                         "{\\field{\\*\\fldinst PAGE}}",
                                         "\\trowd\\cell\\row",
                                         "\\pntext\\pn ",
                                         "\\ls99999\\ilvl-4 ",
                                         QByteArray(20000, '{'),
                                         QByteArray(20000, '}'),
                                         QByteArray(5000, '\\'),
                                         "\xff\xfe\x00",
                                         "\xc3\x28"};
    QRandomGenerator random(77);
    // The first original is written out here, so that font and colour tables, a list mark, a hex
    // escape, a Unicode escape and a template field are present whatever the built-in templates
    // hold.
    std::vector<QByteArray> originals{"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red128\\green0"
                                      "\\blue0;}\\qc\\b Agreement\\b0\\par\\ql\\cf1 Owner {\\i <%owner%>}\\par "
                                      "{\\pntext\\'b7\\tab}Pays \\u8364? 100\\par}"};
    for (QDirIterator each(":/layouts", {"*.rtf"}, QDir::Files, QDirIterator::Subdirectories); each.hasNext();)
        originals.push_back(builtIn(each.next()));
    ASSERT_GE(originals.size(), 2U);
    for (int round = 0; round < 400; ++round) {
        // The originals take turns: with two of them, each would be changed in 200 of the 400
        // rounds.
        const QByteArray& original = originals[size_t(round) % originals.size()];
        const QByteArray rtf = mutated(original, random, pieces);
        try {
            QTextDocument document;
            readRtfInto(document, rtf);
            // What was read is saved as the template editor saves it, and that reads again without a fault.
            QTextDocument reread;
            // An Error is allowed for the changed bytes above but not here, since rtfFromDocument
            // wrote these. The macro reports it before the outer catch could accept it.
            EXPECT_NO_THROW(readRtfInto(reread, rtfFromDocument(document))) << rtf.left(200).toStdString();
            (void)htmlOfRtf(rtf);
            (void)plainTextOfRtf(rtf);
        } catch (const Error& error) {
            // Only Error is caught; an exception of another kind leaves the test body and fails
            // it.
            EXPECT_FALSE(error.message().isEmpty());
        }
    }
}

} // namespace
} // namespace velkor
