#pragma once

#include <QDate>
#include <QString>

namespace velkor::sample {

struct Options {
    QString startFolder;
    QString county = "LARKMOOR COUNTY";
    int contracts = 200;
    quint32 seed = 1;
    QDate today = QDate::currentDate(); ///< the office is current as of this day
};

struct Made {
    int contracts = 0;
    qint64 lines = 0;
};

/// Installs an office and fills it as years of work at the counter would, through the engine's own routines:
/// contracts of one to four parcels with several tax years, their down payments and instalments paid timely, late
/// or with a penalty, and pending, defaulted, bankrupt and paid-off contracts among them.
Made makeOffice(const Options& options);

} // namespace velkor::sample
