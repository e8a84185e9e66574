/*
 * Formats and parses dates and does month arithmetic on them, with a null QDate standing for an
 * empty date throughout.
 */
#include "base/dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace velkor {

QString formatDate(QDate date)
{
    return date.isValid() ? QString::asprintf("%02d/%02d/%04d", date.month(), date.day(), date.year()) : QString();
}

QString formatLongDate(QDate date)
{
    return QLocale::c().toString(date, u"MMMM d, yyyy");
}

QString formatTimestamp(const QDateTime& moment)
{
    return moment.toString(u"yyyyMMddHHmmss");
}

std::optional<QDate> parseDate(const QString& text)
{
    // The `(?|` group numbers both alternatives alike, so month, day and year are captures 1, 2
    // and 3 with or without separators.
    static const QRegularExpression form(R"(^(?|(\d\d?)[-/.](\d\d?)[-/.]|(\d\d)(\d\d))(\d\d|[12]\d\d\d)$)");
    constexpr int centuryPivot = 70;

    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QDate();
    const auto match = form.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    int year = match.captured(3).toInt();
    // Two-digit years turn at the pivot: 69 becomes 2069, 70 becomes 1970.
    if (year < 100)
        year += year < centuryPivot ? 2000 : 1900;
    const QDate date(year, match.captured(1).toInt(), match.captured(2).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QDate dayOfMonth(QDate date, int monthsLater, int day)
{
    if (!date.isValid())
        return {};
    const QDate month = date.addMonths(monthsLater);
    // The day is cut to the month's length: January 31, one month later, day 31 gives February 28,
    // or 29 in a leap year. endOfMonth relies on this.
    return {month.year(), month.month(), std::min(day, month.daysInMonth())};
}

QDate endOfMonth(QDate date, int monthsLater)
{
    return dayOfMonth(date, monthsLater, 31);
}

QDate endOfYear(QDate date)
{
    return date.isValid() ? QDate(date.year(), 12, 31) : QDate();
}

int monthsBetween(QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

} // namespace velkor
