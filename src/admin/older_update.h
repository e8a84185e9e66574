#pragma once

#include "platform/ftp_client.h"
#include "shell/session.h"

namespace velkor {

/// The older update server's installer, its folder there, and the folder it is downloaded to. The destination stays
/// as the person last chose it for the rest of the run.
struct OlderUpdate {
    QString ftpdirectory = "/home";
    QString dfilename = "contractexe.exe";
    QString localdir; ///< with its ending "/"

    [[nodiscard]] QString update_file() const { return localdir + dfilename; }
};

/// The older update server with its account, passive, and its conversation logged into the local folder.
[[nodiscard]] FtpServer olderServer(Session& session);

/// "Error", the code and the text; a failure to reach the server begins with the hint to check the connection.
[[nodiscard]] QString ftpErrorMessage(const FtpError& error);

/// How the older download went.
struct OlderDownload {
    enum Outcome { FolderRefused, LogOnFailed, DownloadFailed, Done } outcome = Done;
    FtpError error;
};

/// Downloads the installer and its signature, after removing an earlier download. `say` tells what it is doing.
[[nodiscard]] OlderDownload ftpdload(const FtpServer& server, const OlderUpdate& update,
                                     const std::function<void(const QString&)>& say);

} // namespace velkor
