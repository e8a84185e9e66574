#pragma once

#include <QString>

#include <optional>

namespace velkor {

/// One line of standard input, without its line end, as the person typed it: a Windows console hands over its
/// characters whatever its code page. Piped bytes are UTF-8 when they can be, else in the console's code page.
/// Nothing at the end of the input.
[[nodiscard]] std::optional<QString> readInputLine();

} // namespace velkor
