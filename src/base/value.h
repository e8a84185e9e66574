#pragma once

#include "base/money.h"
#include "base/payment_number.h"

#include <QDate>
#include <QString>

#include <concepts>
#include <utility>

namespace velkor {

/// One cell of any table: stored, shown or printed.
///
/// Sixteen bytes, so that a report's hundreds of thousands of rows stay small: the kind, and eight bytes that hold
/// the number (cents, hundredths, a date's julian day) or point to a text. A text is the counted block of characters
/// that QString itself shares, held with its length and never changed, so that making a text value, copying it and
/// reading it back as a QString only count a reference, as a QString's would; the empty text points to nothing.
class Value {
public:
    enum class Kind { Text, Integer, Money, Decimal, Date, Logical };

    Value() noexcept = default;
    Value(QString text);
    Value(const char* text) : Value(QString::fromUtf8(text)) {}
    template <std::integral Whole>
    Value(Whole number) : Value(Kind::Integer, qint64(number))
    {
    }
    Value(Money amount) : Value(Kind::Money, amount.cents()) {}
    Value(Decimal number) : Value(Kind::Decimal, number.hundredths()) {}
    Value(PaymentNumber number) : Value(Kind::Decimal, number.hundredths()) {}
    Value(QDate date) : Value(Kind::Date, date.toJulianDay()) {}
    Value(bool flag) : Value(Kind::Logical, qint64(flag)) {}

    Value(const Value& other) noexcept : held_(other.held_), length_(other.length_), kind_(other.kind_) { retain(); }
    /// Leaves `other` the empty text.
    Value(Value&& other) noexcept
        : held_(std::exchange(other.held_, {})), length_(std::exchange(other.length_, 0)),
          kind_(std::exchange(other.kind_, Kind::Text))
    {
    }
    Value& operator=(const Value& other) noexcept
    {
        Value copy(other);
        swap(copy);
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        Value moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~Value() { release(); }

    /// "", 0, the empty date or false.
    [[nodiscard]] static Value empty(Kind kind);
    /// What a person typed, as a value of the kind; nothing when it is not one.
    [[nodiscard]] static std::optional<Value> parse(Kind kind, const QString& text);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool isEmpty() const
    {
        if (kind_ == Kind::Text)
            return held_.text == nullptr;
        return held_.number == (kind_ == Kind::Date ? QDate().toJulianDay() : 0);
    }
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
        else if (kind_ == kindOf<T>())
            return held<T>();
        else
            return convertedTo(kindOf<T>()).template held<T>();
    }

    /// The sum of two numbers, of the kind of this one; an empty text counts as nothing.
    [[nodiscard]] Value plus(const Value& other) const;
    /// The difference of two numbers, of the kind of this one; an empty text counts as nothing.
    [[nodiscard]] Value minus(const Value& other) const;

    bool operator==(const Value& other) const
    {
        if (kind_ != other.kind_)
            return false;
        if (kind_ != Kind::Text)
            return held_.number == other.held_.number;
        return held_.text == other.held_.text || textView() == other.textView();
    }
    /// Kind first, in the order of `Kind`, then the value; the empty text comes before every other text.
    bool operator<(const Value& other) const
    {
        if (kind_ != other.kind_)
            return kind_ < other.kind_;
        if (kind_ != Kind::Text)
            return held_.number < other.held_.number;
        return textView() < other.textView();
    }

private:
    using TextBlock = QTypedArrayData<char16_t>;
    union Held {
        QArrayData* text;
        qint64 number;
    };

    Value(Kind kind, qint64 number) : held_{.number = number}, kind_(kind) {}

    template <class T>
    static constexpr Kind kindOf()
    {
        if constexpr (std::is_same_v<T, QString>)
            return Kind::Text;
        else if constexpr (std::is_same_v<T, qint64>)
            return Kind::Integer;
        else if constexpr (std::is_same_v<T, Money>)
            return Kind::Money;
        else if constexpr (std::is_same_v<T, Decimal>)
            return Kind::Decimal;
        else if constexpr (std::is_same_v<T, QDate>)
            return Kind::Date;
        else {
            static_assert(std::is_same_v<T, bool>, "a Value holds no such type");
            return Kind::Logical;
        }
    }
    /// What the value holds, which must be of T's kind.
    template <class T>
    [[nodiscard]] T held() const
    {
        if constexpr (std::is_same_v<T, QString>)
            return text();
        else if constexpr (std::is_same_v<T, qint64>)
            return held_.number;
        else if constexpr (std::is_same_v<T, Money>)
            return Money::fromCents(held_.number);
        else if constexpr (std::is_same_v<T, Decimal>)
            return Decimal::fromHundredths(held_.number);
        else if constexpr (std::is_same_v<T, QDate>)
            return QDate::fromJulianDay(held_.number);
        else
            return held_.number != 0;
    }

    [[nodiscard]] static char16_t* characters(QArrayData* block)
    {
        return TextBlock::dataStart(block, alignof(TextBlock::AlignmentDummy));
    }
    [[nodiscard]] QStringView textView() const
    {
        return held_.text != nullptr ? QStringView(characters(held_.text), length_) : QStringView();
    }
    /// The text as a QString that shares its block.
    [[nodiscard]] QString text() const
    {
        if (held_.text == nullptr)
            return {};
        held_.text->ref();
        return QString(QString::DataPointer(static_cast<TextBlock*>(held_.text), characters(held_.text), length_));
    }
    void retain() const
    {
        if (kind_ == Kind::Text && held_.text != nullptr)
            held_.text->ref();
    }
    /// The last holder of a text frees it.
    void release() const
    {
        if (kind_ == Kind::Text && held_.text != nullptr && !held_.text->deref())
            TextBlock::deallocate(held_.text);
    }
    void swap(Value& other) noexcept
    {
        std::swap(held_, other.held_);
        std::swap(length_, other.length_);
        std::swap(kind_, other.kind_);
    }
    [[nodiscard]] qint64 hundredths() const;

    Held held_{.text = nullptr};
    qint32 length_ = 0; ///< of a text
    Kind kind_ = Kind::Text;
};

static_assert(sizeof(Value) == 16);

/// "an amount", "a date": what a refused entry should have been.
[[nodiscard]] QString describe(Value::Kind kind);

} // namespace velkor
