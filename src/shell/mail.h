#pragma once

#include <QString>

namespace velkor {

struct MailRelay {
    QString host;
    quint16 port = 25;
    int patienceMs = 20'000; ///< for the connection, and for each reply
};

struct Mail {
    QString recipient;
    QString sender;
    QString subject;
    QByteArray body;
};

/// Hands one mail to the relay in plain SMTP. True only when the relay has accepted it.
[[nodiscard]] bool SendEmail(const MailRelay& relay, const Mail& mail);

} // namespace velkor
