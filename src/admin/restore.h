#pragma once

#include "platform/folders.h"

#include <QDateTime>
#include <QStringList>

namespace velkor {

/// What a restore did.
struct Restored {
    bool full = false;
    QStringList tables; ///< the tables that were replaced
    QStringList files;  ///< the data folder's other files that were replaced or added
    QString kept;       ///< the folder that holds what they replaced
};

/// Restores a backup archive of either kind into the office of the data folder, wholly or not at all.
/// A full backup replaces the whole database and the data folder's files that it holds; a partial one replaces only
/// the contract tables it holds and keeps every other table (batches, pending contracts, archives, settings...).
/// What is replaced is first kept in a folder "before-restore-<moment>" of the data folder.
/// A Refusal, changing nothing, when the archive cannot be read, is not an office's backup, or is damaged.
[[nodiscard]] Restored restoreBackup(const Folders& folders, const QString& archive, const QDateTime& now);

} // namespace velkor
