#pragma once

#include <QLabel>

namespace velkor {

/// Shows a notice over the window until the next key press or click.
void showTransientNotice(QWidget* window, const QString& text);

/// Says what the program is busy with, for as long as it lives.
class WaitNotice : public QLabel {
public:
    WaitNotice(QWidget* window, const QString& text);
    void say(const QString& text);
};

} // namespace velkor
