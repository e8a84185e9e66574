#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace velkor {

/// Where an FTP conversation goes, and as whom. The address is a host name, optionally followed by ":port".
struct FtpServer {
    QString address;
    QString user;
    QString password; ///< sent to the server and nowhere else: the log shows it masked
    bool passive = true;
    QString log; ///< a file that the conversation is appended to; none when empty
    /// How long a connection, an answer of the server or a stalled transfer is waited for.
    std::chrono::milliseconds patience = std::chrono::seconds(30);
};

/// Why the last operation failed: a negative code and a text for a person.
struct FtpError {
    int code = 0;
    QString text;
};

/// A name of a server's listing that stays in the folder it is stored to: no folder part, no "..".
[[nodiscard]] bool isPlainFileName(const QString& name);

/// One connection to an FTP server: log on, list, download, upload step by step, log off when destroyed.
/// Folders on the server are taken from the account's starting folder, with either kind of slash.
class FtpClient {
public:
    explicit FtpClient(FtpServer server);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    /// Active mode lets the server connect back for each transfer; passive mode connects out to it.
    void setPassive(bool passive);
    [[nodiscard]] bool passive() const { return server_.passive; }

    /// Logs on. False when the server cannot be reached or refuses the account.
    [[nodiscard]] bool connect();

    /// The long listing of a folder, one line per entry.
    [[nodiscard]] std::optional<QString> list(const QString& folder);

    /// Downloads a file into the local folder under its own name. A broken download leaves no file behind.
    [[nodiscard]] bool get(const QString& folder, const QString& name, const QString& localFolder);

    /// Starts an upload of the local file; `step` carries it on. It is sent as "<name>.part" and renamed to its own
    /// name once whole, so a failed or abandoned upload leaves only the ".part" file.
    [[nodiscard]] bool startPut(const QString& localFile, const QString& folder = {});
    /// Carries the upload on for a moment: above 0 while it runs, 0 when it has finished, else a negative code.
    [[nodiscard]] int step();
    /// Bytes sent by the running upload so far.
    [[nodiscard]] qint64 bytesMoved() const;
    /// Abandons the running upload.
    void abort();

    [[nodiscard]] const FtpError& error() const { return error_; }

private:
    struct Handles;

    [[nodiscard]] QString url(const QString& folder, const QString& name = {}) const;
    void prepare(const QString& url);
    bool perform();
    bool fail(int code, const QString& text);

    FtpServer server_;
    std::unique_ptr<Handles> handles_;
    FtpError error_;
};

} // namespace velkor
