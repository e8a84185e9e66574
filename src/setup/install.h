#pragma once

#include <QString>

namespace velkor {

struct Installation {
    QString startFolder;
    QString dataFolder; ///< cdata under the start folder when empty
    QString county;     ///< of a new office
};

enum class Installed { NewOffice, Joined, TakenOver };

/// Makes a start folder. Its data folder gets a new office, or is joined if it has one, or has its DBF tables taken
/// over. Nothing that exists is overwritten, and a failure leaves no half-made database.
Installed install(const Installation& installation);

} // namespace velkor
