#pragma once

#include "shell/screens/desk.h"

namespace velkor {

inline constexpr qint64 bytesPerMegabyte = 1'000'000;
inline constexpr qint64 megabytesNeeded = 250;

void diskwarn(MainWindow& window, qint64 freeBytes);
/// Says that the data folder holds no office, and offers the folder editor.
void vnonet(Desk desk);
/// Says that the data needs the special update.
void mustup(MainWindow& window);

} // namespace velkor
