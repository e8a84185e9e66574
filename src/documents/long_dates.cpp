/*
 * Writes dates and whole numbers in the wording of legal papers. MakeDate builds its styles from
 * the day with its suffix, the English month name and, in the default style, the year in words.
 * numberInWords splits a number at the thousand and has each half spelled by the same helper.
 */
#include "documents/long_dates.h"

#include <QLocale>
#include <QStringList>

namespace velkor {
namespace {

QString monthName(QDate date)
{
    // Fixed to English, so the month does not follow the language of the machine.
    return QLocale(QLocale::English).standaloneMonthName(date.month());
}

QString wordsBelowThousand(int number)
{
    // The office's own spelling of nineteen is kept: its documents have always read so.
    static const QStringList ones{"",         "One",     "Two",     "Three",     "Four",     "Five",    "Six",
                                  "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
                                  "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Ninteen", "Twenty"};
    static const QStringList tens{"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    QStringList words;
    // The hundreds digit indexes the list of ones, so the number must be below 1000. 342 gives
    // "Three Hundred Forty Two", and 0 gives empty text.
    if (number >= 100)
        words << ones[number / 100] << "Hundred";
    const int rest = number % 100;
    if (rest >= 1 && rest <= 20)
        words << ones[rest];
    else if (rest > 20) {
        words << tens[rest / 10];
        if (rest % 10 != 0)
            words << ones[rest % 10];
    }
    return words.join(' ');
}

} // namespace

QString GetDaySuffix(QDate date)
{
    const int day = date.day();
    // Tested before the last digit, which would otherwise make the 11th "11st".
    if (day >= 10 && day <= 20)
        return "th";
    switch (day % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

QString dayWithSuffix(QDate date)
{
    return date.isValid() ? QString::number(date.day()) + GetDaySuffix(date) : QString();
}

QString numberInWords(int number)
{
    // The sign is dropped and millions are cut off: 1234567 is spelled as 234567.
    number = std::abs(number) % 1000000;
    const int thousands = number / 1000;
    const int rest = number % 1000;
    QString words;
    // 2000 gives "Two Thousand" with no "and", and 0 gives empty text.
    if (thousands > 0)
        words = wordsBelowThousand(thousands) + " Thousand";
    if (rest > 0)
        words += (words.isEmpty() ? "" : " and ") + wordsBelowThousand(rest);
    return words.trimmed();
}

QString MakeDate(QDate date, int style, QDate today)
{
    if (!date.isValid())
        return {};
    const QString legal = dayWithSuffix(date) + " day of " + monthName(date);
    switch (style) {
    case 4: return legal + ", " + QString::number(date.year());
    case 2: return monthName(date) + " " + QString::number(date.day()) + ", " + QString::number(date.year());
    // The year comes from today, not from the date, so a caller using style 1 must pass a valid
    // day.
    case 1: return legal + ", in the year " + QString::number(today.year());
    default: return legal + ", " + numberInWords(date.year());
    }
}

} // namespace velkor
