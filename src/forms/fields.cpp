/*
 * Entry boxes that hold a typed value beside the text on screen. Typing changes only the text;
 * leave() parses it, puts back the last good value if that fails, and otherwise runs the handler
 * for leaving. Tab, Enter and mouse clicks all lead to leave(), and two flags keep one visit from
 * being settled twice. Readout shares the shaping of the boxes but takes no input.
 */
#include "forms/fields.h"

#include "forms/screen.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QValidator>

namespace velkor {
namespace {

constexpr int typedWidth = 140;
/// Up to this many letters a text box is no wider than it needs to be.
constexpr int shortText = 8;
constexpr int widestReadout = 420;

/// The width of a box that shows `letters` of `sample` with the style sheet's padding and frame.
int boxWidth(const QLineEdit& box, int letters, QChar sample)
{
    constexpr int paddingAndFrame = 2 * 8 + 2 + 4;
    // Measures one letter more than asked: a limit of 2 gets room for three.
    return box.fontMetrics().horizontalAdvance(QString(letters + 1, sample)) + paddingAndFrame;
}

void shapeFor(QLineEdit& box, const Value& value)
{
    box.setAlignment((value.isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (value.kind() != Value::Kind::Text)
        box.setFixedWidth(typedWidth);
}

class TextRule : public QValidator {
public:
    TextRule(QLineEdit* box, int limit, TextField::Form form) : QValidator(box), limit_(limit), form_(form)
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { present_ = text.size(); });
    }

    State validate(QString& text, int&) const override
    {
        const auto* box = static_cast<const QLineEdit*>(parent());
        if (!box->isModified())
            return Acceptable; // set by the program
        if (form_ == TextField::Capitals)
            text = text.toUpper();
        const bool digits = std::ranges::all_of(text, [](QChar letter) { return letter >= '0' && letter <= '9'; });
        // present_ is still the length before this edit. With a limit of 5 and a stored text of 8,
        // deleting down to 7 passes, but typing back to 8 is refused.
        const bool tooLong = text.size() > limit_ && text.size() > present_;
        return tooLong || (form_ == TextField::Digits && !digits) ? Invalid : Acceptable;
    }

private:
    int limit_;
    TextField::Form form_;
    qsizetype present_ = 0;
};

} // namespace

FieldBase::FieldBase(Value::Kind kind) : lastGood_(Value::empty(kind))
{
    shapeFor(*this, lastGood_);
    if (kind == Value::Kind::Date)
        setPlaceholderText("MM/DD/YYYY");
    connect(this, &QLineEdit::textEdited, this, [this] {
        visited_ = true;
        if (edited_)
            MainWindow::of(this).guard(edited_);
    });
}

Value FieldBase::held() const
{
    // An untouched mask still yields its brackets and dashes, which must count as empty.
    const bool blankPattern =
        !inputMask().isEmpty() && std::ranges::none_of(text(), [](QChar each) { return each.isLetterOrNumber(); });
    return Value::parse(lastGood_.kind(), blankPattern ? QString() : text()).value_or(lastGood_);
}

void FieldBase::hold(const Value& value)
{
    lastGood_ = value;
    // setText does not emit textEdited, so values set by the program never run the onEdited
    // handler.
    if (text() != value.toString()) {
        setText(value.toString());
        setCursorPosition(0);
    }
}

bool FieldBase::leave()
{
    if (!visited_ || leaving_)
        return true;
    // The handler or a message box below can move the focus and lead back here; the flag makes
    // that inner call return at once.
    const QScopedValueRollback leaving(leaving_, true);
    const QString typed = text();
    const bool good = Value::parse(lastGood_.kind(), typed).has_value();
    hold(held());
    // A refused box stays visited, so the next attempt to leave is checked again.
    visited_ = !good;
    MainWindow::of(this).guard([&] {
        if (!good) {
            // Must come before the throw, which ends the lambda; the guard is relied on to take
            // the Refusal, as leave() still has to return false.
            setFocus();
            selectAll();
            throw Refusal(QString("\"%1\" is not %2.").arg(typed, describe(lastGood_.kind())), "Invalid Entry",
                          Icon::Warning);
        }
        if (left_)
            left_();
    });
    return good;
}

void FieldBase::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Focus that returns while leave() is running is not a new visit.
    visited_ = visited_ || !leaving_;
}

void FieldBase::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Qt also moves the focus on when a page is hidden; that is not the person leaving.
    const Screen* screen = MainWindow::of(this).topScreen();
    // Only clicks are settled here; Tab and Enter are settled in focusNextPrevChild, before the
    // focus moves.
    if (event->reason() == Qt::MouseFocusReason && screen && screen->isOpen() && screen->isAncestorOf(this))
        leave();
}

void FieldBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return QLineEdit::keyPressEvent(event);
    if (enter_) {
        if (leave())
            MainWindow::of(this).guard(enter_);
        return;
    }
    Screen* screen = MainWindow::of(this).topScreen();
    focusNextChild();
    if (screen && screen->isAncestorOf(this))
        screen->movedOnByEnter(*this);
}

bool FieldBase::focusNextPrevChild(bool next)
{
    const Screen* screen = MainWindow::of(this).topScreen();
    if (screen && screen->isOpen() && screen->focusWidget() == this && isVisible() && isEnabled()) {
        // A button's access key may already have run leave() with the focus still here; moving on
        // must fire onLeft all the same.
        visited_ = true;
        // True tells Qt the move is dealt with: the entry was refused, or the handler has put the
        // focus elsewhere.
        if (!leave() || screen->focusWidget() != this)
            return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

TextField::TextField(int limit, Form form, const QString& value)
{
    // Goes in before the value so that the rule learns its length; with present_ at 0, an overlong
    // text could not be shortened letter by letter.
    setValidator(new TextRule(this, limit, form));
    setValue(value);
    if (limit <= shortText)
        setMaximumWidth(boxWidth(*this, limit, form == Digits ? '0' : 'N'));
    if (form == Password) {
        setEchoMode(QLineEdit::Password);
        setStyleSheet("lineedit-password-character: 42");
    }
}

TextField::TextField(const QString& mask, const QString& value)
{
    // The mask does the limiting here, so there is no TextRule.
    setInputMask(mask);
    setValue(value);
    setMaximumWidth(boxWidth(*this, int(mask.size()), '0'));
}

Readout::Readout(const Value& value)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setValue(value);
}

QSize Readout::sizeHint() const
{
    // A name or an address is shown whole where there is room for it.
    QSize wanted = QLineEdit::sizeHint();
    // Text 500 wide is held to 420, or to Qt's own hint if that is larger; the max keeps clamp's
    // lower bound from passing its upper one. Right-aligned numbers keep Qt's hint.
    if (alignment() & Qt::AlignLeft)
        wanted.setWidth(std::clamp(boxWidth(*this, 0, ' ') + fontMetrics().horizontalAdvance(text()), wanted.width(),
                                   std::max(wanted.width(), widestReadout)));
    return wanted;
}

void Readout::setValue(const Value& value)
{
    shapeFor(*this, value);
    setText(value.toString());
    setCursorPosition(0);
    // sizeHint depends on the text, so the layout has to ask again.
    updateGeometry();
}

} // namespace velkor
