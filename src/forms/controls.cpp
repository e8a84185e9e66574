#include "forms/controls.h"

#include "forms/fields.h"
#include "forms/screen.h"
#include "forms/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace velkor {
namespace {

class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

    // When the box being left refused what was typed, it has kept the focus, and the click does not count: the
    // action must not run on the value that came back.
    void mousePressEvent(QMouseEvent* event) override
    {
        if ((focusPolicy() & Qt::ClickFocus) && QApplication::focusWidget() != this)
            return event->accept();
        QPushButton::mousePressEvent(event);
    }

    // An access key presses the button at once, not a moment later as Qt's own buttons do.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return QPushButton::event(event);
        if (isEnabled())
            click();
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            QPushButton::keyPressEvent(event);
        else if (!event->isAutoRepeat())
            click();
    }
};

} // namespace

QPushButton* button(const QString& caption, Handler pressed, const char* role)
{
    auto* made = new Button(caption);
    theme::setRole(made, role);
    QObject::connect(made, &QPushButton::clicked, made, [made, pressed = std::move(pressed)] {
        MainWindow& window = MainWindow::of(made);
        const Screen* screen = window.topScreen();
        if (!screen || !screen->isOpen())
            return;
        // An access key presses the button without taking the focus from the field being typed in.
        auto* typing = dynamic_cast<FieldBase*>(screen->focusWidget());
        if (!typing || typing->leave())
            window.guard(pressed, QString(made->text()).remove('&'));
    });
    return made;
}

QCheckBox* checkBox(const QString& caption, bool checked, std::function<void(bool)> toggled)
{
    auto* made = new QCheckBox(caption);
    made->setChecked(checked);
    if (toggled) {
        QObject::connect(made, &QCheckBox::clicked, made, [made, toggled = std::move(toggled)](bool on) {
            MainWindow::of(made).guard([&] { toggled(on); }, QString(made->text()).remove('&'));
        });
    }
    return made;
}

QComboBox* choice(const QStringList& entries, std::function<void(const QString&)> chosen)
{
    auto* made = new QComboBox;
    made->addItems(entries);
    QObject::connect(made, &QComboBox::textActivated, made, [made, chosen = std::move(chosen)](const QString& entry) {
        MainWindow::of(made).guard([&] { chosen(entry); });
    });
    return made;
}

} // namespace velkor
