#pragma once

#include "forms/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// Buttons, check boxes and lists. Their handlers run through MainWindow::guard, and only for what the person does.
namespace velkor {

/// Enter presses it when it has the focus, and a double click presses it once.
/// The role is "primary" for a screen's main action and "tile" on menus.
[[nodiscard]] QPushButton* button(const QString& caption, Handler pressed, const char* role = "");

[[nodiscard]] QCheckBox* checkBox(const QString& caption, bool checked, std::function<void(bool)> toggled = {});

[[nodiscard]] QComboBox* choice(const QStringList& entries, std::function<void(const QString&)> chosen);

} // namespace velkor
