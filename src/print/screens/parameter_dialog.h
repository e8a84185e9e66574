#pragma once

#include "forms/main_window.h"
#include "print/parameters.h"

namespace velkor {

/// Opens the dialog over the values its caller preset. False when the person cancelled it (`quitme`): the caller
/// then stops, and the values are as they were.
[[nodiscard]] bool askParameters(MainWindow& window, Dialog dialog, Parameters& parameters);

} // namespace velkor
