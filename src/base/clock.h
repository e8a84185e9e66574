#pragma once

#include <QDateTime>

#include <optional>

namespace velkor {

/// The only source of "now". It follows the workstation's clock until it is set, as tests and the sample office do.
class Clock {
public:
    [[nodiscard]] QDateTime now() const { return fixed_ ? *fixed_ : QDateTime::currentDateTime(); }
    [[nodiscard]] QDate today() const { return now().date(); }

    void set(QDate date, QTime time = QTime(9, 30)) { fixed_ = QDateTime(date, time); }

private:
    std::optional<QDateTime> fixed_;
};

} // namespace velkor
