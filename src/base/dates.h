#pragma once

#include <QDate>
#include <QString>

#include <optional>

// An empty date is a null QDate. It sorts before every other date, and date arithmetic leaves it empty.
namespace velkor {

/// "03/05/2026"; empty for an empty date.
[[nodiscard]] QString formatDate(QDate date);
/// "March 5, 2026"
[[nodiscard]] QString formatLongDate(QDate date);
/// "20260305140907", as archives and file names are stamped.
[[nodiscard]] QString formatTimestamp(const QDateTime& moment);

/// Reads month, day and year as clerks type them: 3/5/2026, 3-5-26, 03052026 or 030526.
/// Blank is the empty date; anything else is no date at all.
[[nodiscard]] std::optional<QDate> parseDate(const QString& text);

/// The given day of the month that lies `monthsLater` after the date's month.
[[nodiscard]] QDate dayOfMonth(QDate date, int monthsLater, int day);
/// The last day of the month that lies `monthsLater` after the date's month.
[[nodiscard]] QDate endOfMonth(QDate date, int monthsLater = 0);
[[nodiscard]] QDate endOfYear(QDate date);

/// Calendar months from one date to another, whatever the days: January 31 to February 1 is one month.
/// Zero when either date is empty.
[[nodiscard]] int monthsBetween(QDate from, QDate to);

} // namespace velkor
