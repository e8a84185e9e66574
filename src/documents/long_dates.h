#pragma once

#include <QDate>
#include <QString>

namespace velkor {

/// `GetDaySuffix`: "st", "nd", "rd" or "th" for the day of the month; the 11th to the 13th are "th".
[[nodiscard]] QString GetDaySuffix(QDate date);
/// The day with its suffix: "1st", "12th", "23rd".
[[nodiscard]] QString dayWithSuffix(QDate date);

/// `MakeDate`: a date in legal form. Style 4: "5th day of March, 2008"; 2: "March 5, 2008"; 1: "5th day of March,
/// in the year" and the current year; 3, 0 and any other: "5th day of March, Two Thousand and Eight".
[[nodiscard]] QString MakeDate(QDate date, int style, QDate today);
/// A whole number below a million in words, as the office writes years: 2019 is "Two Thousand and Ninteen".
[[nodiscard]] QString numberInWords(int number);

} // namespace velkor
