#pragma once

#include <QDate>
#include <QString>

namespace velkor {

/// What a report asks for before it selects: the values that its dialog shows and hands back. A report presets
/// them, the dialog changes them, and the selection reads them.
struct Parameters {
    QDate the_date; ///< the one date: a cut-off or the date of a notice
    QDate a_date;   ///< beginning of a range of dates
    QDate b_date;   ///< its ending; the one ending date of c1param
    QDate c_date;   ///< beginning and ending execution date
    QDate d_date;
    QDate e_date; ///< beginning and ending payment start date
    QDate f_date;
    int a_year = 0; ///< beginning and ending entry year
    int b_year = 0;
    int the_type = 0;   ///< 0 for 15-day reminders, 1 for 30-day ones
    int iMonthSkip = 0; ///< months late of a default notice
    QString the_town;   ///< the town highlighted on the menu, empty when none
    bool allTowns = false;

    bool operator==(const Parameters&) const = default;
};

/// The dialogs that ask for them, by the names the office's support knows them by.
enum class Dialog { None, cparam, c1param, c2param, c3param, c6param, creminderenter, cdefaultdate };

} // namespace velkor
