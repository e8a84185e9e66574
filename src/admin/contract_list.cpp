#include "admin/contract_list.h"

#include "platform/machine.h"

namespace velkor {

std::optional<Report> contractListReport(Session& session)
{
    const auto rows = session.db().all(tables::clist);
    if (rows.empty())
        return std::nullopt;
    return Report{"clist", reportTable(tables::clist, rows), {}};
}

QString makeDesktopShortcut(Session& session)
{
    // The program lies where users may not write, so it starts in this workstation's start folder.
    const QString program = session.folders.program + '/' + programFileName();
    const QStringList tried = desktops();
    for (const QString& desktop : tried) {
        if (QString shortcut =
                createShortcut(desktop, "Velkor Installment Contract System", program, session.folders.start);
            !shortcut.isEmpty())
            return shortcut;
    }
    throw Refusal("The desktop shortcut could not be written to " + tried.first() + ".", "Shortcut");
}

} // namespace velkor
