#include "shell/mail.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace velkor {
namespace {

/// Without line breaks, by which a value could add a header or a command of its own.
QByteArray oneLine(const QString& text)
{
    return QString(text).replace('\r', ' ').replace('\n', ' ').toUtf8();
}

/// With CR LF line ends, and a leading dot doubled so that no line passes for the end of the mail.
QByteArray transparent(QByteArray text)
{
    return text.replace("\r\n", "\n").replace('\r', '\n').replace("\n.", "\n..").replace('\n', "\r\n");
}

class Tsmtp {
public:
    explicit Tsmtp(MailRelay relay) : relay_(std::move(relay)) {}

    bool SendMail(const Mail& mail)
    {
        const QByteArray sender = oneLine(mail.sender);
        const QByteArray recipient = oneLine(mail.recipient);
        const QByteArray message =
            "From: " + sender + "\nTo: " + recipient + "\nSubject: " + oneLine(mail.subject) + "\n\n" + mail.body;

        socket_.connectToHost(relay_.host, relay_.port);
        const bool accepted = socket_.waitForConnected(relay_.patienceMs) && replyIs('2')
                              && say("HELO " + oneLine(relay_.host), '2') && say("MAIL FROM:<" + sender + '>', '2')
                              && say("RCPT TO:<" + recipient + '>', '2') && say("DATA", '3')
                              && say(transparent(message) + "\r\n.", '2');
        if (accepted)
            say("QUIT", '2');
        return accepted;
    }

private:
    bool say(const QByteArray& line, char expected) { return socket_.write(line + "\r\n") >= 0 && replyIs(expected); }

    /// Reads a reply to its last line, the one without a hyphen after the code, and judges the code's first digit.
    bool replyIs(char expected)
    {
        const QDeadlineTimer deadline(relay_.patienceMs);
        while (!deadline.hasExpired()) {
            if (socket_.canReadLine()) {
                if (const QByteArray line = socket_.readLine(); line.mid(3, 1) != "-")
                    return line.startsWith(expected);
            } else if (!socket_.waitForReadyRead(int(deadline.remainingTime()))) {
                break;
            }
        }
        return false;
    }

    MailRelay relay_;
    QTcpSocket socket_;
};

} // namespace

bool SendEmail(const MailRelay& relay, const Mail& mail)
{
    if (relay.host.isEmpty() || mail.recipient.isEmpty() || mail.sender.isEmpty()
        || (mail.subject.isEmpty() && mail.body.isEmpty()))
        return false;
    return Tsmtp(relay).SendMail(mail);
}

} // namespace velkor
