/*
 * Labels laid over the top right corner of a window and painted at once, even while the caller
 * keeps the thread busy; the transient kind also watches the application's events and removes
 * itself.
 */
#include "forms/notices.h"

#include "forms/theme.h"

#include <QCoreApplication>
#include <QEvent>

namespace velkor {
namespace {

class TransientNotice : public WaitNotice {
public:
    TransientNotice(QWidget* window, const QString& text) : WaitNotice(window, text)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
            hide();
            // Deletion waits for the event loop, because the notice is still running its own event
            // filter here.
            deleteLater();
        }
        // The key or click that dismisses the notice still reaches the control it was meant for.
        return false;
    }
};

} // namespace

void showTransientNotice(QWidget* window, const QString& text)
{
    new TransientNotice(window, text);
}

WaitNotice::WaitNotice(QWidget* window, const QString& text) : QLabel(window)
{
    setObjectName("notice");
    setTextFormat(Qt::PlainText);
    theme::setRole(this, "notice");
    say(text);
}

void WaitNotice::say(const QString& text)
{
    setText(text);
    adjustSize();
    move(parentWidget()->width() - width() - theme::margin, theme::tight);
    show();
    raise();
    // Paints the notice before the caller goes on with its work. User input stays queued, so no
    // handler starts in the middle of that work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace velkor
