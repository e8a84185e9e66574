/*
 * Builds paths inside a workstation's folders and searches those folders in a fixed order.
 */
#include "platform/folders.h"

#include "base/files.h"

#include <QDir>

namespace velkor {

QString fileIn(const QString& folder, const QString& name)
{
    return resolvedPath(folder + '/' + name);
}

QString Folders::absolute(const QString& stored) const
{
    return resolvedPath(QDir(start).absoluteFilePath(stored.trimmed().replace('\\', '/')));
}

QString Folders::find(const QString& name) const
{
    for (const QString& folder : {start, program, data, local, county}) {
        // An unset folder would turn the path into "/name" at the root, so it is skipped.
        if (QString path = fileIn(folder, name); !folder.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace velkor
