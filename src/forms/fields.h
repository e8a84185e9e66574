#pragma once

#include "base/value.h"
#include "forms/main_window.h"

#include <QLineEdit>

namespace velkor {

/// An entry box that knows its type. Text that is not of the type is refused when the box is left, and the last good
/// value comes back, so it never reaches a rule.
class FieldBase : public QLineEdit {
public:
    /// Fires once when the person leaves the box with Tab, Enter or a click; not when a message box takes the focus.
    void onLeft(Handler handler) { left_ = std::move(handler); }
    /// Fires for every change that the person types.
    void onEdited(Handler handler) { edited_ = std::move(handler); }
    /// What Enter does in the box, once what was typed is taken, instead of moving on: a search box searches.
    void onEnter(Handler handler) { enter_ = std::move(handler); }

    /// Takes what was typed, as leaving the box does. False when it was refused.
    bool leave();

protected:
    explicit FieldBase(Value::Kind kind);

    [[nodiscard]] Value held() const;
    void hold(const Value& value);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Value lastGood_;
    Handler left_;
    Handler edited_;
    Handler enter_;
    bool visited_ = false;
    bool leaving_ = false;
};

template <class T>
class Field : public FieldBase {
public:
    explicit Field(const T& value = {}) : FieldBase(Value(T()).kind()) { setValue(value); }

    [[nodiscard]] T value() const { return held().template as<T>(); }
    void setValue(const T& value) { hold(value); }
};

using MoneyField = Field<Money>;
using DateField = Field<QDate>; ///< may be empty

class TextField : public Field<QString> {
public:
    enum Form { Plain, Capitals, Digits, Password };

    /// `limit` bounds what can be typed; a longer stored text is shown and kept whole.
    explicit TextField(int limit, Form form = Plain, const QString& value = {});
    /// Typed into a fixed pattern such as "(999) 999-9999", as QLineEdit's input masks read. Untouched, it is empty.
    explicit TextField(const QString& mask, const QString& value = {});
};

/// A value that is shown and cannot be changed.
class Readout : public QLineEdit {
public:
    explicit Readout(const Value& value = {});
    void setValue(const Value& value);
    [[nodiscard]] QSize sizeHint() const override;
};

} // namespace velkor
