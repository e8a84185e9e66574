/*
 * Builds a modal screen, runs it until it closes and gives the focus back to the screen below. The
 * caller sets the body, the footer and what Escape does, then calls run(), which puts the screen
 * on the window's stack, waits through Outside and takes it off again. finish() does not remove
 * the screen itself: it marks it closed and wakes the waiting run(), which does the rest.
 */
#include "forms/screen.h"

#include "forms/theme.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace velkor {
namespace {

QFrame* bar(const char* role, QLayout* content)
{
    auto* frame = new QFrame;
    theme::setRole(frame, role);
    content->setContentsMargins(theme::margin, theme::gap, theme::margin, theme::gap);
    frame->setLayout(content);
    return frame;
}

// Walks nested layouts depth first, so the order of layout becomes the tab order. A widget that
// takes the focus by Tab is added whole, without looking inside it; spacers have neither widget
// nor layout and end the descent.
void collectControls(const QLayout* layout, std::vector<QWidget*>& controls)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (widget && (widget->focusPolicy() & Qt::TabFocus))
            controls.push_back(widget);
        else
            collectControls(widget ? widget->layout() : layout->itemAt(i)->layout(), controls);
    }
}

} // namespace

Qt::WindowFlags dialogFrame(bool closable)
{
    // Only the title, and the close box where there is a way to close: minimising a dialog would hide the whole
    // program with it.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
           | (closable ? Qt::WindowCloseButtonHint : Qt::WindowFlags());
}

Screen::Screen(MainWindow& window, const QString& name, const QString& heading, Kind kind)
    : QWidget(&window, kind == Dialog ? dialogFrame(false) : Qt::WindowFlags(Qt::Widget)), window_(window), kind_(kind),
      body_(new QVBoxLayout), footer_(new QHBoxLayout)
{
    setObjectName(name);
    setWindowTitle(heading);
    hide();
    body_->setContentsMargins(theme::margin, theme::margin, theme::margin, theme::margin);
    footer_->setSpacing(theme::gap);
    // The stretch parts the way back and hint, inserted before it, from the actions, added after
    // it. run() counts on it too: a footer with one item is empty and stays hidden.
    footer_->addStretch();

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->setSpacing(0);
    if (kind == Page) {
        whole->addWidget(bar("headingBar", row({label(heading, "heading")})));
    } else {
        setWindowModality(Qt::ApplicationModal);
        // A dialog is as large as what it shows, so a window manager offers no maximise button either.
        whole->setSizeConstraint(QLayout::SetFixedSize);
    }
    whole->addLayout(body_, 1);
    whole->addWidget(bar("footer", footer_));
}

void Screen::setBody(Item body)
{
    body_->addLayout(column({body}));
}

QPushButton* Screen::setWayBack(const QString& caption, const Handler& handler)
{
    escape_ = handler ? handler : [this] { finish(); };
    auto* back = button(caption, escape_);
    footer_->insertWidget(0, back);
    wayBack_ = back;
    return back;
}

void Screen::addHint(const QString& text)
{
    // The order of the two calls does not matter: a way back set later is inserted at 0 and pushes
    // the hint to its right.
    footer_->insertWidget(wayBack_ ? 1 : 0, label(text, "note"));
}

QPushButton* Screen::addAction(QPushButton* action)
{
    footer_->addWidget(action);
    return action;
}

void Screen::run()
{
    if (window_.ending_)
        throw ProgramEnding();
    // Kept so that the focus can return there when this screen goes. The pointer becomes null if
    // that control is deleted meanwhile.
    if (Screen* below = window_.topScreen())
        below->focused_ = below->focusWidget();
    footer_->parentWidget()->setVisible(footer_->count() > 1);
    // Only now is it known whether there is a way to close. This comes before the screen is
    // presented, since changing the flags hides a widget.
    if (kind_ == Dialog)
        setWindowFlags(dialogFrame(bool(escape_)));
    {
        // A guard, so that the screen also leaves the stack when an exception passes through the
        // wait.
        const auto withdrawn = qScopeGuard([this] {
            open_ = false;
            window_.withdraw(*this);
            if (Screen* below = window_.topScreen(); below && below->focused_)
                below->focused_->setFocus();
        });
        open_ = true;
        window_.present(*this);
        chainTabOrder();
        if (focused_) {
            focused_->setFocus(Qt::TabFocusReason);
            // As when a box is reached by Tab, what the first one holds is selected, so that typing replaces it.
            if (auto* box = qobject_cast<QLineEdit*>(focused_.data()))
                box->selectAll();
        }
        // Something run while the screen was presented or focused may have finished it already;
        // waiting then would never end, as nothing would wake the loop.
        if (open_)
            window_.outside().waitFor(*this);
    }
    // The program may have begun to end during the wait. Throwing here unwinds the caller too, and
    // so each waiting run() in turn.
    if (window_.ending_)
        throw ProgramEnding();
}

void Screen::finish()
{
    open_ = false;
    if (closed_)
        closed_();
}

void Screen::movedOnByEnter(const QWidget& box)
{
    if (!open_ || focusWidget() == &box) // refused, or its handler ended the screen
        return;
    // A button holding the focus means that Enter has left the last box. In a dialog the main
    // action is then clicked rather than merely focused.
    const bool pastTheBoxes = qobject_cast<QPushButton*>(focusWidget()) != nullptr;
    if (QPushButton* main = mainAction(); kind_ == Dialog && pastTheBoxes && main)
        return main->click();
    if (wayBack_ && focusWidget() == wayBack_)
        focusNextChild();
}

QPushButton* Screen::mainAction() const
{
    for (int i = 0; i < footer_->count(); ++i) {
        auto* action = qobject_cast<QPushButton*>(footer_->itemAt(i)->widget());
        // Visibility is asked relative to this screen, so the answer does not depend on whether
        // the screen itself is shown.
        if (action && action->property("role").toString() == "primary" && action->isEnabled()
            && action->isVisibleTo(this))
            return action;
    }
    return nullptr;
}

void Screen::chainTabOrder()
{
    std::vector<QWidget*> controls;
    collectControls(layout(), controls);
    for (size_t i = 0; i < controls.size(); ++i) {
        if (i > 0)
            setTabOrder(controls[i - 1], controls[i]);
        // A control named by startAt() takes precedence; otherwise the first one that is enabled
        // and not hidden is taken.
        if (!focused_ && controls[i]->isEnabled() && controls[i]->isVisibleTo(this))
            focused_ = controls[i];
    }
}

void Screen::escape()
{
    // A screen covered by another ignores Escape. The guard shows a refusal from the handler
    // instead of letting it reach Qt.
    if (escape_ && window_.topScreen() == this)
        window_.guard(escape_);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        escape();
    else
        QWidget::keyPressEvent(event);
}

void Screen::closeEvent(QCloseEvent* event)
{
    // The event is refused so that Qt does not hide the window by itself; it goes when the handler
    // finishes the screen, and stays if the handler does not.
    event->ignore();
    escape();
}

} // namespace velkor
