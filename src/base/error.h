#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace velkor {

/// The number that the error dialog and the error log show. Support knows these by heart: never renumber.
enum class ErrorCode {
    Internal = 1,
    File = 100,
    DamagedFile = 101,
    Database = 200,
    DatabaseMissing = 201,
    DatabaseLocked = 202,
    DatabaseReadOnly = 203,
    DatabaseDamaged = 204,
    DiskFull = 205,
    MissingTable = 206,
    MissingColumn = 207,
    NumberTooLarge = 208,
    RowGone = 209,
    BadValue = 210,
    Layout = 300,
    Network = 400,
};

/// A failure. The action is abandoned and the error handler logs and shows it.
class Error : public std::runtime_error {
public:
    Error(ErrorCode code, const QString& message, const char* routine = __builtin_FUNCTION(),
          int line = __builtin_LINE())
        : std::runtime_error(message.toStdString()), code_(code), routine_(routine), line_(line)
    {
    }

    [[nodiscard]] ErrorCode code() const { return code_; }
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
    /// The routine that failed, as the error log and report name it: the action the person was in, such as
    /// "cpayrap: Timely Payment", once it is known; before that, the code's own routine.
    [[nodiscard]] QString routine() const { return action_.isEmpty() ? QString::fromUtf8(routine_) : action_; }
    [[nodiscard]] int line() const { return line_; }

    /// The same error, as it failed the person's action. An action already named stays.
    [[nodiscard]] Error during(const QString& action) const
    {
        Error named = *this;
        if (named.action_.isEmpty())
            named.action_ = action;
        return named;
    }

private:
    ErrorCode code_;
    const char* routine_;
    int line_;
    QString action_;
};

/// Whether the failure being handled is another workstation's holding the office's data: the work can be done again
/// as it was, so what the person entered stays where it is.
[[nodiscard]] inline bool officeWasBusy(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return error.code() == ErrorCode::DatabaseLocked;
    } catch (...) {
        return false;
    }
}

/// The icon of a message box.
enum class Icon { None, Information, Question, Warning, Stop };

/// A rule's "no" to what a person asked for. The action is abandoned and the text shown in a message box;
/// nothing is logged.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& text, QString title = "Velkor", Icon icon = Icon::Stop)
        : std::runtime_error(text.toStdString()), title_(std::move(title)), icon_(icon)
    {
    }

    [[nodiscard]] QString text() const { return QString::fromUtf8(what()); }
    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] Icon icon() const { return icon_; }

private:
    QString title_;
    Icon icon_;
};

} // namespace velkor
