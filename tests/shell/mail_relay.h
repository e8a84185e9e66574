#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace velkor::testing {

/// A real SMTP server on loopback, run by Debian's aiosmtpd. It refuses every recipient whose address begins with
/// "refused", and keeps what it accepts.
class MailRelay {
public:
    struct Received {
        QString helo;
        QString sender;
        QStringList recipients;
        QByteArray content; ///< as the relay took it, with the dots of the transfer removed
    };

    MailRelay();
    ~MailRelay();

    [[nodiscard]] quint16 port() const { return port_; }
    [[nodiscard]] std::vector<Received> received() const;

    /// A port on loopback that nothing listens on.
    [[nodiscard]] static quint16 freePort();

private:
    QTemporaryDir folder_;
    QProcess server_;
    quint16 port_ = 0;
};

} // namespace velkor::testing
