/*
 * Joins text without looking at the disk: folder "out\" and name "may.XLS" give "out\may.XLS".
 */
#include "reports/excel_export.h"

namespace velkor {

QString workbookPath(const QString& folder, QString name)
{
    if (!name.endsWith(".xls", Qt::CaseInsensitive))
        name += ".xls";
    if (folder.endsWith('/') || folder.endsWith('\\'))
        return folder + name;
    return folder + '/' + name;
}

} // namespace velkor
