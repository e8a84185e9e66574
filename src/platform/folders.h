#pragma once

#include <QString>

namespace velkor {

/// The file of that name in a folder, in whatever letter case it exists.
[[nodiscard]] QString fileIn(const QString& folder, const QString& name);

/// A workstation's folders, as absolute paths.
struct Folders {
    QString start; ///< where the program runs; holds clocal
    QString program;
    QString data; ///< shared by all workstations
    QString local;
    QString county;

    /// A folder as the workstation record names it, which may be relative to the start folder.
    [[nodiscard]] QString absolute(const QString& stored) const;

    /// The first file of that name along the search path (start, program, data, local, county); empty when none.
    [[nodiscard]] QString find(const QString& name) const;

    [[nodiscard]] QString database() const { return fileIn(data, "contract.db"); }
    [[nodiscard]] QString publicIni() const { return fileIn(data, "contractPublic.ini"); }
    [[nodiscard]] QString workstationDatabase() const { return fileIn(start, "clocal/workstation.db"); }
    [[nodiscard]] QString secrets() const { return fileIn(start, "clocal/secrets.ini"); }
};

} // namespace velkor
