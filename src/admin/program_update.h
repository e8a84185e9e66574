#pragma once

#include "platform/ftp_client.h"
#include "shell/session.h"

namespace velkor {

/// One line of the update folder's listing that names a program: "EXE" at its end.
struct ListingRow {
    QString name;
    QString date; ///< "Mar 04  10:15"
    QString size; ///< "  1.25 MB", nine characters
};

/// The result of the update check: the newest installer on the server.
struct UpdateEntry {
    QString name;
    QString date;
    QString size;
    QString version; ///< empty when the name is not that of an installer
};

/// The update folder on the update server.
inline constexpr const char* updateFolder = "/contract/";

/// The row of a long listing's line, read from its last five fields within its last 80 characters.
[[nodiscard]] std::optional<ListingRow> parseListingLine(QString line);
/// The rows of a listing; one "No Files Found" row when no line names a program.
[[nodiscard]] std::vector<ListingRow> listingRows(const QString& listing);
/// The installer of the greatest version, "contractupdate" + major.minor.build + ".exe"; the first listed wins ties,
/// and the first row stands when no name is an installer's.
[[nodiscard]] UpdateEntry newestInstaller(const std::vector<ListingRow>& rows);

/// The update server with the update account, passive.
[[nodiscard]] FtpServer updateServer(Session& session);

/// The update check. No entry when the server could not be reached or refused the account; the error says why.
struct UpdateCheck {
    std::optional<UpdateEntry> entry;
    FtpError error;
};
[[nodiscard]] UpdateCheck GetUpdateFile(const FtpServer& server);

/// Downloads a file and its signature (the file's name followed by ".sig") into the local folder, after removing
/// whatever lay there under those names. Answers what went wrong, or nothing.
[[nodiscard]] std::optional<QString> contractGetfile(FtpServer server, const QString& fileName,
                                                     const QString& localFolder, const QString& serverFolder);

/// Whether an installer may be started: only when its signature proves it the maker's own, unaltered.
enum class InstallerCheck { Good, NoKey, NotSigned };
[[nodiscard]] InstallerCheck checkInstaller(Session& session, const QString& installer);
/// What the person is told when the check fails.
[[nodiscard]] QString refusalOf(InstallerCheck check, const QString& installer);

/// Starts a checked installer without waiting. False when it could not be started.
[[nodiscard]] bool startInstaller(const QString& installer);

} // namespace velkor
