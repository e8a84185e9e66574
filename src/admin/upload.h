#pragma once

#include "platform/ftp_client.h"
#include "shell/session.h"

namespace velkor {

/// The customer's upload account on the update server. Its user is empty when it has not been set up.
[[nodiscard]] FtpServer uploadAccount(Session& session);

/// What the upload window shows of a running transfer.
struct UploadShown {
    QString first; ///< the file and the attempt
    QString mode;
    QString speed;
    QString amount;
    int percent = 0;
};

/// The window of a running upload, as the upload sees it. It stays open over the attempts; its owner closes it.
class UploadWatcher {
public:
    virtual ~UploadWatcher() = default;
    /// Shows the figures and lets the person act. False once the person has cancelled.
    [[nodiscard]] virtual bool show(const UploadShown& shown) = 0;
    /// Lets the person act without a redraw. False once the person has cancelled.
    [[nodiscard]] virtual bool stillWanted() = 0;
};

/// How an upload ended: `FtpUpload`'s 1 when finished, 0 when not made or cancelled, else a negative code.
struct Uploaded {
    int result = 0;
    bool cancelled = false;
    QString title; ///< with the text, what the person is told when the upload was not made; else empty
    QString text;
    FtpError error; ///< of a failed transfer
};

/// Uploads a file of the local folder to the customer's upload account, in up to three attempts; the first in the
/// mode asked for, the others passive.
[[nodiscard]] Uploaded FtpUpload(const FtpServer& account, const QString& fileName, const QString& localFolder,
                                 bool passive, UploadWatcher& watcher);

/// Carries out the attempts of an upload started on a connected client. Sets `passive` once it has switched.
[[nodiscard]] int UploadFile(FtpClient& client, const QString& fileName, const QString& localFolder, int attempts,
                             bool& passive, UploadWatcher& watcher, bool& cancelled);

/// Drives one transfer to its end while the watcher shows it: 0 when it finished, a negative code when it failed.
[[nodiscard]] int ShowUpload(FtpClient& client, const QString& firstLine, qint64 fileSize, bool passive,
                             UploadWatcher& watcher, bool& cancelled);

} // namespace velkor
