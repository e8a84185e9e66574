/*
 * Runs an SMTP server as a child Python process and reads back the mails it took. The constructor
 * picks a port, hands the script, a temporary folder and that port to the interpreter, and blocks
 * until the script reports that it is up. From then on the two sides share the folder: for each
 * accepted mail the script writes an .eml file with the content and a .json file with the
 * envelope, and received() joins each pair again. The destructor ends the script through its
 * standard input.
 */
#include "shell/mail_relay.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <stdexcept>

namespace velkor::testing {
namespace {

constexpr const char* server = R"(
import json, os, sys
from aiosmtpd.controller import Controller

folder, port = sys.argv[1], int(sys.argv[2])

class Keeper:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith('refused'):
            return '550 5.1.1 No such mailbox here'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        name = os.path.join(folder, '%03d' % len(os.listdir(folder)))
        with open(name + '.eml', 'wb') as mail:
            mail.write(envelope.original_content)
        with open(name + '.json', 'w') as told:
            json.dump({'helo': session.host_name, 'sender': envelope.mail_from, 'recipients': envelope.rcpt_tos}, told)
        return '250 Message accepted'

relay = Controller(Keeper(), hostname='127.0.0.1', port=port)
relay.start()
print('ready', flush=True)
sys.stdin.read()
relay.stop()
)";

} // namespace

quint16 MailRelay::freePort()
{
    // The system chooses the port, as listen() is given none. The probe closes on return, which
    // leaves the number for the caller to listen on.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        throw std::runtime_error("no port is free on loopback");
    return probe.serverPort();
}

MailRelay::MailRelay() : port_(freePort())
{
    // Debian's packages belong to Debian's own interpreter, which need not be the first on the path.
    server_.start("/usr/bin/python3", {"-c", server, folder_.path(), QString::number(port_)});
    // The script prints its line after relay.start() has returned, so a test that gets past here
    // can connect at once.
    if (!server_.waitForReadyRead(15'000) || !server_.readAllStandardOutput().startsWith("ready"))
        throw std::runtime_error("the mail relay did not start: " + server_.readAllStandardError().toStdString());
}

MailRelay::~MailRelay()
{
    // The script waits in sys.stdin.read(), which returns at end of file; closing the channel is
    // what lets it go on to relay.stop().
    server_.closeWriteChannel();
    if (!server_.waitForFinished(5'000))
        server_.kill();
}

std::vector<MailRelay::Received> MailRelay::received() const
{
    std::vector<Received> mails;
    const QDir folder(folder_.path());
    // The script names a mail by the number of files already there, two per mail: 000, 002, 004.
    // Sorting by name therefore gives the order of arrival.
    for (const QString& name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile told(folder.filePath(name));
        QFile content(folder.filePath(QString(name).replace(".json", ".eml")));
        if (!told.open(QIODevice::ReadOnly) || !content.open(QIODevice::ReadOnly))
            throw std::runtime_error("a received mail cannot be read");
        const QJsonObject envelope = QJsonDocument::fromJson(told.readAll()).object();
        QStringList recipients;
        for (const auto& each : envelope["recipients"].toArray())
            recipients << each.toString();
        mails.push_back({envelope["helo"].toString(), envelope["sender"].toString(), recipients, content.readAll()});
    }
    return mails;
}

} // namespace velkor::testing
