#pragma once

#include <QByteArray>

class QTextDocument;

namespace velkor {

// The part of rich text that the agreement template editor makes and reads: paragraphs aligned left, centred,
// right or justified, bullets, and text in bold, italic, underline, a colour, a font and a size. A word processor's
// file is read as far as that goes; what lies beyond it (tables, pictures, fields) is left out.

[[nodiscard]] QByteArray rtfFromDocument(const QTextDocument& document);
void readRtfInto(QTextDocument& document, const QByteArray& rtf);

/// Rich text as the HTML of the paragraphs it holds, to stand inside a letter. Text whose size the rich text leaves
/// unstated takes the letter's size.
[[nodiscard]] QString htmlOfRtf(const QByteArray& rtf);
/// Rich text as plain text, a line for each paragraph.
[[nodiscard]] QString plainTextOfRtf(const QByteArray& rtf);

} // namespace velkor
