/*
 * Shows how an upload is going and lets the user stop it. The transfer loop calls show() or
 * stillWanted() between its steps, and a false result makes it abort. Clicks on "Cancel" are
 * handled while stillWanted() processes events, so the loop waits until the question is answered.
 */
#include "admin/screens/upload_window.h"

#include "forms/arrange.h"
#include "forms/controls.h"
#include "forms/screen.h"
#include "forms/theme.h"

#include <QCoreApplication>

namespace velkor {

UploadWindow::UploadWindow(MainWindow& window)
    : QWidget(&window, dialogFrame(false) | Qt::WindowStaysOnTopHint),
      window_(window), lines_{label({}), label({}), label({}), label({})},
      bar_(new ProgressBar({.barcolor = 3, .bars = 30, .showpercentage = true, .solidbar = true}))
{
    setObjectName("showupload");
    setWindowTitle("Upload Progress");
    setWindowModality(Qt::ApplicationModal);
    lines_[0]->setObjectName("first");
    auto* content = column(
        {lines_[0], lines_[1], lines_[2], lines_[3], bar_, row({spare, button("Cancel", [this] { askToCancel(); })})});
    content->setContentsMargins(theme::margin, theme::margin, theme::margin, theme::margin);
    content->setSpacing(theme::tight);
    setLayout(content);
    setMinimumWidth(460);
}

bool UploadWindow::show(const UploadShown& shown)
{
    if (cancelled_)
        return false;
    lines_[0]->setText(shown.first);
    lines_[1]->setText(shown.mode);
    lines_[2]->setText(shown.speed);
    lines_[3]->setText(shown.amount);
    bar_->setValue(shown.percent);
    if (!isVisible()) {
        adjustSize();
        // move() sets the top left corner, so half the window's own size is taken off, and
        // adjustSize() must come first. With the main window's centre at (500, 400) and a size of
        // 460 by 200, the corner goes to (271, 301).
        move(window_.geometry().center() - rect().center());
        QWidget::show();
    }
    repaint();
    return stillWanted();
}

bool UploadWindow::stillWanted()
{
    // It stands over the program until the upload ends, also after the question whether to cancel.
    if (!isActiveWindow())
        activateWindow();
    // The events come before the return, so a cancellation confirmed during this call is reported
    // by it.
    QCoreApplication::processEvents();
    return !cancelled_;
}

void UploadWindow::askToCancel()
{
    // The window stays on top of the program, so it steps aside while the question is asked.
    hide();
    const QString answer = window_.message("You must let this upload complete in order to load data on the internet. "
                                           "\n \nAre you sure you want to cancel this upload?",
                                           "Cancel Upload", Icon::Warning, {"Yes", "No"});
    // Any answer other than "Yes" lets the upload go on.
    cancelled_ = answer == "Yes";
    if (!cancelled_) {
        QWidget::show();
        activateWindow();
    }
}

} // namespace velkor
