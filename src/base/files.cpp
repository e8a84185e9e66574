/*
 * Looks up, reads and replaces files. Only resolvedPath forgives letter case; readFile and
 * writeFile take the path exactly as given.
 */
#include "base/files.h"

#include "base/error.h"
#include "base/text.h"

#include <QDir>
#include <QSaveFile>

namespace velkor {

QString resolvedPath(const QString& path)
{
    QString clean = QDir::cleanPath(QString(path).replace('\\', '/'));
    const QFileInfo wanted(clean);
    // An exact match wins over one in another case. A root or a lone "." also ends the recursion,
    // having no parent left to resolve.
    if (wanted.exists() || wanted.fileName().isEmpty() || wanted.path() == clean)
        return clean;

    const QDir folder(resolvedPath(wanted.path()));
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (equalIgnoringCase(name, wanted.fileName()))
            return folder.filePath(name);
    }
    return folder.filePath(wanted.fileName());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // The content goes to a temporary file until commit, so a failed open or write leaves the old
    // file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw Error(
            ErrorCode::File,
            QString("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

} // namespace velkor
