#pragma once

#include "base/error.h"
#include "forms/outside.h"

#include <QMainWindow>

class QLabel;
class QStackedWidget;

namespace velkor {

using Handler = std::function<void()>;

/// Unwinds every waiting screen when the program is to end.
struct ProgramEnding {};

/// How the window meets an action that failed because another workstation held the office's data.
struct BusyHandler {
    /// How many transactions have stored something so far: an action that stored part of its work is not run again.
    std::function<qint64()> stored;
    /// Hears of the failure and answers whether to run the action again; `mayRetry` is false when part was stored.
    std::function<bool(const Error& error, bool mayRetry)> answer;
};

/// The one window. Full screens are pages of its stack; dialogs and message boxes stand over it.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Outside& outside);

    [[nodiscard]] static MainWindow& of(const QWidget* widget);
    [[nodiscard]] Outside& outside() { return outside_; }

    /// Runs a handler of the person's action (a button's caption, say) so that no exception reaches Qt: a Refusal is
    /// shown; a busy office goes to the busy handler, and the action runs again from its start when it says so; any
    /// other failure goes to the error handler, as a failure of that action on the screen on top.
    void guard(const Handler& handler, const QString& action = {});
    void setErrorHandler(std::function<void(const Error&)> handler) { errorHandler_ = std::move(handler); }
    void setBusyHandler(BusyHandler handler) { busyHandler_ = std::move(handler); }

    /// Closes every screen and abandons whatever waits for one.
    [[noreturn]] void endProgram();

    /// Shows a message box and answers the caption of the button pressed. Escape presses the last one.
    QString message(const QString& text, const QString& title = {}, Icon icon = Icon::None,
                    const QStringList& buttons = {"OK"}, const QString& preselected = {});
    void inform(const QString& text, const QString& title) { message(text, title, Icon::Information); }

    /// A notice without buttons that goes away at the next key press or click.
    void flash(const QString& text);
    /// A standing notice in the status bar, such as that debugging is on, until it is set empty; the bar shows only
    /// while there is one.
    void setStatus(const QString& text);
    [[nodiscard]] QString status() const;

    /// The innermost open screen, or null.
    [[nodiscard]] Screen* topScreen() const { return open_.empty() ? nullptr : open_.back(); }
    /// Every open screen, the innermost last.
    [[nodiscard]] const std::vector<Screen*>& openScreens() const { return open_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class Screen;
    void present(Screen& screen);
    void withdraw(Screen& screen);
    void showPage(QWidget& page);
    void showOpenDialogs();

    Outside& outside_;
    QStackedWidget* pages_;
    QLabel* status_ = nullptr;
    std::vector<Screen*> open_;
    std::function<void(const Error&)> errorHandler_;
    BusyHandler busyHandler_;
    bool ending_ = false;
};

} // namespace velkor
