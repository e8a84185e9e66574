/*
 * Starts a pyftpdlib server as a child process, with a temporary folder as its root and its faults
 * chosen by Options. The constructor returns only once the server has reported that it is ready,
 * so a test can connect at once. put() and file() work on that folder directly and bypass FTP,
 * which lets a test check a transfer independently of the client.
 */
#include "platform/ftp_test_server.h"

#include "base/files.h"

#include <QDir>
#include <QTcpServer>

#include <stdexcept>

namespace velkor::testing {
namespace {

// The script takes eight arguments by position, in the order in which the constructor passes them,
// so both must change together. Sending through sendfile is off so that downloads pass through
// send(), where the bytes are counted. A drop closes the control connection as well as the data
// connection. The word "ready" is printed after the server has bound its port, and flushed because
// a pipe would hold it back.
constexpr const char* script = R"(
import logging, socket, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)
root, port, user, password, refuse_active, rate, drop, stall = sys.argv[1:9]
accounts = DummyAuthorizer()
accounts.add_user(user, password, root, perm='elradfmwMT')

class Data(ThrottledDTPHandler):
    read_limit = int(rate)
    write_limit = int(rate)

    def __init__(self, sock, cmd_channel):
        # What the network buffers would make a throttled upload look finished long before it is.
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 65536)
        super().__init__(sock, cmd_channel)

    def _dropping(self, moved):
        if int(drop) and moved > int(drop):
            self.cmd_channel.close()
            self.close()
            return True
        return False

    def writable(self):
        # A stalled server opens the data connection and then sends nothing.
        return stall != '1' and super().writable()

    def handle_read(self):
        super().handle_read()
        self._dropping(self.tot_bytes_received)

    handle_read_event = handle_read

    def send(self, data):
        sent = super().send(data)
        self._dropping(self.tot_bytes_sent)
        return sent

class Control(FTPHandler):
    authorizer = accounts
    dtp_handler = Data
    use_sendfile = False
    auth_failed_timeout = 0.1
    if refuse_active == '1':
        def ftp_PORT(self, line):
            self.respond('501 Active data connections are not allowed here.')
        def ftp_EPRT(self, line):
            self.respond('501 Active data connections are not allowed here.')

server = FTPServer(('127.0.0.1', int(port)), Control)
print('ready', flush=True)
server.serve_forever()
)";

} // namespace

quint16 FtpTestServer::freePort()
{
    // Listening without a port number lets the system pick one; the probe closes when it goes out
    // of scope and frees it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        throw std::runtime_error("no port is free on loopback");
    return probe.serverPort();
}

FtpTestServer::FtpTestServer(const Options& options) : options_(options), port_(freePort())
{
    // Debian's packages belong to Debian's own interpreter, which need not be the first on the path.
    server_.start("/usr/bin/python3",
                  {"-c", script, root_.path(), QString::number(port_), options.user, options.password,
                   options.refuseActive ? "1" : "0", QString::number(options.bytesPerSecond),
                   QString::number(options.dropAfter), options.stall ? "1" : "0"});
    if (!server_.waitForReadyRead(15'000) || !server_.readAllStandardOutput().startsWith("ready"))
        throw std::runtime_error("the FTP server did not start: " + server_.readAllStandardError().toStdString());
}

FtpTestServer::~FtpTestServer()
{
    // The wait lets the process end before the members are destroyed and its folder is removed.
    server_.kill();
    server_.waitForFinished(5'000);
}

QString FtpTestServer::address() const
{
    return QString("127.0.0.1:%1").arg(port_);
}

FtpServer FtpTestServer::account() const
{
    return {.address = address(),
            .user = options_.user,
            .password = options_.password,
            .passive = true,
            .patience = std::chrono::seconds(3)};
}

void FtpTestServer::put(const QString& path, const QByteArray& content) const
{
    const QString full = root_.filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    writeFile(full, content);
}

QByteArray FtpTestServer::file(const QString& path) const
{
    return readFile(root_.filePath(path));
}

QByteArray patterned(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Multiplying alone would repeat every 256 bytes; the at / 251 term breaks that. Byte 0 is 0,
    // while byte 256 is 1, so a lost block of 256 bytes shows.
    for (qsizetype at = 0; at < size; ++at)
        bytes[at] = char((at * 7919 + at / 251) & 0xFF);
    return bytes;
}

} // namespace velkor::testing
