#pragma once

#include "platform/ftp_client.h"

#include <QProcess>
#include <QTemporaryDir>

namespace velkor::testing {

/// A real FTP server on loopback, run by Debian's pyftpdlib, serving a temporary folder to one account.
class FtpTestServer {
public:
    struct Options {
        QString user = "county";
        QString password = "s3cret-Pa55";
        bool refuseActive = false; ///< answers PORT and EPRT with an error, so only passive transfers work
        qint64 bytesPerSecond = 0; ///< of every transfer; 0 for as fast as it goes
        qint64 dropAfter = 0;      ///< closes the connection once a transfer has moved this many bytes
        bool stall = false;        ///< opens the data connection of a download and sends nothing
    };

    FtpTestServer() : FtpTestServer(Options()) {}
    explicit FtpTestServer(const Options& options);
    ~FtpTestServer();

    /// "127.0.0.1:port"
    [[nodiscard]] QString address() const;
    /// The account, passive, with a patience that suits a test.
    [[nodiscard]] FtpServer account() const;
    /// The folder that the account starts in.
    [[nodiscard]] QString root() const { return root_.path(); }
    /// Writes a file under the root, making its folders.
    void put(const QString& path, const QByteArray& content) const;
    [[nodiscard]] QByteArray file(const QString& path) const;

    /// A port on loopback that nothing listens on.
    [[nodiscard]] static quint16 freePort();

private:
    Options options_;
    QTemporaryDir root_;
    QProcess server_;
    quint16 port_ = 0;
};

/// Bytes that are not all alike, so that a transfer that loses or garbles some shows.
[[nodiscard]] QByteArray patterned(qsizetype size);

} // namespace velkor::testing
