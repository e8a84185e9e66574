#pragma once

#include "forms/arrange.h"
#include "forms/controls.h"
#include "forms/main_window.h"

#include <QPointer>

namespace velkor {

/// The frame of a window that stands over the main window: a title and, when it can be closed, a close box; never a
/// minimise or maximise button.
[[nodiscard]] Qt::WindowFlags dialogFrame(bool closable);

/// A modal screen: a heading, a body, and a footer with the way back on the left and the actions on the right.
/// It lives on its caller's stack, and `run()` returns when it has closed.
class Screen : public QWidget {
public:
    enum Kind { Page, Dialog };

    Screen(MainWindow& window, const QString& name, const QString& heading, Kind kind = Page);

    void setBody(Item body);
    /// The button in the corner, which Escape presses too. Without a handler it closes the screen.
    QPushButton* setWayBack(const QString& caption, const Handler& handler = {});
    /// A note in the footer beside the way back, such as the keys of the screen's actions.
    void addHint(const QString& text);
    using QWidget::addAction;
    QPushButton* addAction(QPushButton* action);
    /// What Escape and a dialog's close box do. Without it they do nothing.
    void onEscape(Handler handler) { escape_ = std::move(handler); }
    /// The control that has the focus first; otherwise the first in the tab order.
    void startAt(QWidget* control) { focused_ = control; }

    /// After Enter has moved the focus on from a box: never onto the way back, which discards the work; and in a
    /// dialog, from its last box, the main action (the button of the "primary" role) is pressed.
    void movedOnByEnter(const QWidget& box);

    void run();
    void finish();
    [[nodiscard]] bool isOpen() const { return open_; }
    void whenClosed(Handler handler) { closed_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void escape();
    void chainTabOrder();

    [[nodiscard]] QPushButton* mainAction() const;

    MainWindow& window_;
    Kind kind_;
    QPointer<QPushButton> wayBack_;
    QVBoxLayout* body_;
    QHBoxLayout* footer_;
    Handler escape_;
    Handler closed_;
    QPointer<QWidget> focused_;
    bool open_ = false;
};

} // namespace velkor
