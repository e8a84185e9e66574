#pragma once

#include <QString>

namespace velkor {

struct Installation {
    QString startFolder;
    QString dataFolder;    ///< cdata under the start folder when empty
    QString county;        ///< of a new office
    QString programFolder; ///< where the programs lie, apart from the start folder; this program's own when empty
};

enum class Installed { NewOffice, Joined, TakenOver };

/// Makes a start folder. Its data folder gets a new office, or is joined if it has one, or has its DBF tables taken
/// over. Nothing that exists is overwritten, and a failure leaves no half-made database.
Installed install(const Installation& installation);

} // namespace velkor
