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
    const QString shortcut = createShortcut(sharedDesktop(), "Velkor Installment Contract System",
                                            session.folders.program + '/' + programFileName());
    if (shortcut.isEmpty())
        throw Refusal("The desktop shortcut could not be written to " + sharedDesktop() + ".", "Shortcut");
    return shortcut;
}

} // namespace velkor
