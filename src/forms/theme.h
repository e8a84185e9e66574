#pragma once

#include <QColor>

class QApplication;
class QWidget;

namespace velkor::theme {

/// The one spacing scale, in pixels.
inline constexpr int tight = 6;
inline constexpr int gap = 12;
inline constexpr int margin = 20;

inline constexpr QColor accent(0x1F, 0x5F, 0xA8);
inline constexpr QColor desk(0xDD, 0xE2, 0xE9);

void apply(QApplication& application);

/// Gives a widget one of the looks that the style sheet names, such as "primary" or "note".
void setRole(QWidget* widget, const char* role);

} // namespace velkor::theme
