#pragma once

#include "shell/session.h"

#include <QDateTime>

namespace velkor {

/// The tables of a backup without "Full Backup", those an office cannot do without.
[[nodiscard]] const QStringList& partialBackupTables();

/// The archive's name without ".zip": "bakFULL" or "bak", the first eight characters of the county without blanks,
/// the moment as 14 digits; no dots and no characters that could lead into another folder.
[[nodiscard]] QString backupName(const QString& county, bool full, const QDateTime& moment);

/// A typed backup folder, trimmed, with `/` for separators and exactly one at its end. Empty stays empty.
[[nodiscard]] QString backupFolder(const QString& typed);
/// Where backups go unless the person says otherwise: "backups" in the data folder.
[[nodiscard]] QString defaultBackupFolder(Session& session);

/// Packs the data folder into an archive in the backup folder, which is made if needed, and answers its path.
/// contract.db goes in as a checked snapshot of one moment, never as the file being worked in; a partial backup holds
/// only the partial tables. A Refusal when there is no archiver or it fails; then there is no archive.
[[nodiscard]] QString makeBackup(Session& session, const QString& folder, bool full);

} // namespace velkor
