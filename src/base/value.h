#pragma once

#include "base/money.h"
#include "base/payment_number.h"

#include <QDate>

#include <concepts>
#include <variant>

namespace velkor {

/// One cell of any table: stored, shown or printed.
class Value {
public:
    enum class Kind { Text, Integer, Money, Decimal, Date, Logical };

    Value() = default;
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString::fromUtf8(text)) {}
    template <std::integral Whole>
    Value(Whole number) : held_(qint64(number))
    {
    }
    Value(Money amount) : held_(amount) {}
    Value(Decimal number) : held_(number) {}
    Value(PaymentNumber number) : held_(Decimal::fromHundredths(number.hundredths())) {}
    Value(QDate date) : held_(date) {}
    Value(bool flag) : held_(flag) {}

    /// "", 0, the empty date or false.
    [[nodiscard]] static Value empty(Kind kind);
    /// What a person typed, as a value of the kind; nothing when it is not one.
    [[nodiscard]] static std::optional<Value> parse(Kind kind, const QString& text);

    [[nodiscard]] Kind kind() const { return Kind(held_.index()); }
    [[nodiscard]] bool isEmpty() const { return *this == empty(kind()); }
    [[nodiscard]] bool isNumber() const
    {
        return kind() == Kind::Integer || kind() == Kind::Money || kind() == Kind::Decimal;
    }

    /// As screens and printouts show it: "1,234.50", "03/05/2026", "Yes".
    [[nodiscard]] QString toString() const;

    /// The value as another kind. Numbers convert among themselves and to and from their digits;
    /// what does not convert is empty.
    [[nodiscard]] Value convertedTo(Kind wanted) const;

    /// The value as QString, int, qint64, Money, Decimal, PaymentNumber, QDate or bool, converted if need be.
    template <class T>
    [[nodiscard]] T as() const
    {
        if constexpr (std::is_same_v<T, PaymentNumber>)
            return PaymentNumber::fromHundredths(as<Decimal>().hundredths());
        else if constexpr (std::is_same_v<T, int>)
            return int(as<qint64>());
        else if (const T* exact = std::get_if<T>(&held_))
            return *exact;
        else
            return std::get<T>(convertedTo(Value(T()).kind()).held_);
    }

    /// The sum of two numbers, of the kind of this one; an empty text counts as nothing.
    [[nodiscard]] Value plus(const Value& other) const;
    /// The difference of two numbers, of the kind of this one; an empty text counts as nothing.
    [[nodiscard]] Value minus(const Value& other) const;

    bool operator==(const Value&) const = default;
    bool operator<(const Value& other) const { return held_ < other.held_; }

private:
    [[nodiscard]] qint64 hundredths() const;

    std::variant<QString, qint64, Money, Decimal, QDate, bool> held_;
};

/// "an amount", "a date": what a refused entry should have been.
[[nodiscard]] QString describe(Value::Kind kind);

} // namespace velkor
