#pragma once

#include <QString>

namespace velkor {

/// Text as it may stand in rich text: backslash and braces escaped, letters beyond ASCII as Unicode escapes with a
/// question mark for readers that know none, and line breaks as paragraph ends.
[[nodiscard]] QString rtfEscaped(const QString& text);

} // namespace velkor
