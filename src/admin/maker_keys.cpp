/*
 * Collects the public keys in order, the built-in one first and then the lines of the key file,
 * skipping blank lines and those starting with "#".
 */
#include "admin/maker_keys.h"

#include "base/files.h"

#include <QDir>

#ifndef VELKOR_MAKER_PUBLIC_KEY
#define VELKOR_MAKER_PUBLIC_KEY ""
#endif

namespace velkor {

QStringList trustedMakerKeys(const QString& programFiles)
{
    QStringList keys;
    if (const QString builtIn = QString(VELKOR_MAKER_PUBLIC_KEY).trimmed(); !builtIn.isEmpty())
        keys << builtIn;
    // QDir takes an empty path for the working directory, where the key file must not be looked
    // for.
    if (programFiles.isEmpty())
        return keys;
    const QString added = QString::fromLatin1(readFile(QDir(programFiles).filePath(makerKeysFile)));
    for (const QString& line : added.split('\n')) {
        if (const QString key = line.trimmed(); !key.isEmpty() && !key.startsWith('#'))
            keys << key;
    }
    return keys;
}

} // namespace velkor
