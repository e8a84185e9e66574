/*
 * Moves files to and from an FTP server through one libcurl easy handle, which all operations
 * share. Each operation first has its options set afresh by prepare. Connecting, listing and
 * downloading run to their end inside perform, while an upload is begun by startPut and then
 * driven by repeated calls of step until it no longer returns 1. Failures land in error_, with
 * libcurl's codes negated.
 */
#include "platform/ftp_client.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>

#include <mutex>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace velkor {
namespace {

/// Codes of our own, beyond libcurl's, which are negated.
constexpr int localFileCode = -1001;
constexpr int nameCode = -1002;

void startCurl()
{
    // The global set-up must run before any handle is made and just once per process, however many
    // clients there are.
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t toBytes(char* data, size_t size, size_t count, void* target)
{
    // libcurl ends the transfer with an error when a write callback returns any count but the one
    // it was handed, so the full count goes back.
    const size_t bytes = size * count;
    static_cast<QByteArray*>(target)->append(data, qsizetype(bytes));
    return bytes;
}

size_t toFile(char* data, size_t size, size_t count, void* target)
{
    const size_t bytes = size * count;
    // A failed write gives -1, which as size_t can't equal the count handed over, so a full disk
    // ends the download instead of losing bytes.
    return size_t(static_cast<QIODevice*>(target)->write(data, qint64(bytes)));
}

size_t fromFile(char* data, size_t size, size_t count, void* source)
{
    const size_t room = size * count;
    const qint64 read = static_cast<QIODevice*>(source)->read(data, qint64(room));
    // Zero means the end of the file to libcurl, so a read error needs the abort code to be told
    // apart from it.
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

/// A small send buffer keeps the bytes counted as moved close to those the server has taken, so the progress is
/// true and the wait for the server's last answer, which libcurl spends without returning, stays short.
int smallSendBuffer(void*, curl_socket_t socket, curlsocktype)
{
    constexpr int bytes = 64 * 1024;
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes);
    return CURL_SOCKOPT_OK;
}

} // namespace

// Keeps what libcurl refers to by pointer during a transfer: the error buffer, the log, the file
// being sent and the rename commands. These must outlive the transfer that uses them.
struct FtpClient::Handles {
    CURL* easy = curl_easy_init();
    CURLM* multi = nullptr;
    std::array<char, CURL_ERROR_SIZE> detail{};
    QFile log;
    QString password;
    std::unique_ptr<QFile> uploading;
    curl_slist* renaming = nullptr; ///< the commands that give an upload its real name once it is whole

    ~Handles()
    {
        curl_slist_free_all(renaming);
        // The easy handle has to leave the multi handle before either is cleaned up.
        if (multi) {
            curl_multi_remove_handle(multi, easy);
            curl_multi_cleanup(multi);
        }
        curl_easy_cleanup(easy);
    }

    /// What the server and we said, with the password masked wherever it appears.
    static int note(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        auto& handles = *static_cast<Handles*>(self);
        // Only the conversation is logged; the contents of the files moved come as other types and
        // are dropped.
        if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
            return 0;
        QByteArray line(data, qsizetype(size));
        if (line.startsWith("PASS "))
            line = "PASS ****\r\n";
        // Replacing an empty pattern would insert the mask between all characters, hence the test.
        if (!handles.password.isEmpty())
            line.replace(handles.password.toUtf8(), "****");
        const char* who = type == CURLINFO_HEADER_OUT ? "> " : type == CURLINFO_HEADER_IN ? "< " : "* ";
        handles.log.write(who + line);
        return 0;
    }
};

bool isPlainFileName(const QString& name)
{
    static const QString forbidden = "/\\:*?\"<>|";
    // Path separators, "." and ".." are refused because the name is appended to a local folder and
    // must stay inside it; control characters are refused too.
    return !name.isEmpty() && name != "." && name != ".."
           && std::ranges::none_of(name, [](QChar each) { return each.unicode() < 32 || forbidden.contains(each); });
}

FtpClient::FtpClient(FtpServer server) : server_(std::move(server))
{
    startCurl();
    handles_ = std::make_unique<Handles>();
    handles_->password = server_.password;
    if (!server_.log.isEmpty()) {
        handles_->log.setFileName(server_.log);
        (void)handles_->log.open(QIODevice::Append | QIODevice::Text);
    }
}

FtpClient::~FtpClient() = default;

void FtpClient::setPassive(bool passive)
{
    server_.passive = passive;
}

QString FtpClient::url(const QString& folder, const QString& name) const
{
    QString path;
    // Each part is encoded by itself so that the slashes between parts survive: "in\may 1" becomes
    // "in/may%201/". Empty parts vanish, so leading or doubled slashes make no difference.
    for (const QString& part : QString(folder).replace('\\', '/').split('/', Qt::SkipEmptyParts))
        path += QUrl::toPercentEncoding(part) + '/';
    return "ftp://" + server_.address.trimmed() + '/' + path + QUrl::toPercentEncoding(name);
}

void FtpClient::prepare(const QString& url)
{
    CURL* easy = handles_->easy;
    const auto patience = long(server_.patience.count());
    // Clears what the last operation set, such as the upload or no-body option, but keeps the live
    // connection for reuse.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, server_.user.toUtf8().constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, server_.password.toUtf8().constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, handles_->detail.data());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, patience);
    curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, patience);
    // Patience is in milliseconds and this option in seconds. Division rounds down, so 500 would
    // give 0; at least 1 is kept.
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, patience / 1000));
    // A transfer that moves nothing for as long as we are patient is a stalled one.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, patience / 1000));
    // A null port means passive mode; "-" asks for active mode with the address libcurl picks
    // itself.
    curl_easy_setopt(easy, CURLOPT_FTPPORT, server_.passive ? nullptr : "-");
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &smallSendBuffer);
    if (handles_->log.isOpen()) {
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Handles::note);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, handles_.get());
    }
    // An empty buffer lets a failure without detail fall back to libcurl's general text for the
    // code.
    handles_->detail[0] = 0;
}

bool FtpClient::fail(int code, const QString& text)
{
    // Returns false so that a caller can record the error and leave in one statement.
    error_ = {code, text};
    return false;
}

bool FtpClient::perform()
{
    const CURLcode result = curl_easy_perform(handles_->easy);
    if (handles_->log.isOpen())
        handles_->log.flush();
    if (result == CURLE_OK)
        return true;
    const QString detail = QString::fromUtf8(handles_->detail.data()).trimmed();
    return fail(-int(result), detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail);
}

bool FtpClient::connect()
{
    prepare(url({}));
    // Without a body, this only connects and logs in; no listing is fetched.
    curl_easy_setopt(handles_->easy, CURLOPT_NOBODY, 1L);
    return perform();
}

std::optional<QString> FtpClient::list(const QString& folder)
{
    QByteArray listing;
    prepare(url(folder)); // ends with "/", so the server lists the folder
    curl_easy_setopt(handles_->easy, CURLOPT_WRITEFUNCTION, &toBytes);
    curl_easy_setopt(handles_->easy, CURLOPT_WRITEDATA, &listing);
    if (!perform())
        return std::nullopt;
    return QString::fromUtf8(listing);
}

bool FtpClient::get(const QString& folder, const QString& name, const QString& localFolder)
{
    if (!isPlainFileName(name))
        return fail(nameCode, QString("The server named a file \"%1\" that cannot be stored safely.").arg(name));
    // The file appears under its name only once all of it has arrived.
    QSaveFile file(localFolder + '/' + name);
    if (!file.open(QIODevice::WriteOnly))
        return fail(localFileCode, QString("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
    prepare(url(folder, name));
    curl_easy_setopt(handles_->easy, CURLOPT_WRITEFUNCTION, &toFile);
    curl_easy_setopt(handles_->easy, CURLOPT_WRITEDATA, static_cast<QIODevice*>(&file));
    if (!perform()) {
        // Drops the partial download; a file already there under that name stays as it was.
        file.cancelWriting();
        return false;
    }
    // Only commit moves the data to the real name, so its failure is a failure of the download
    // even though the transfer went well.
    if (!file.commit())
        return fail(localFileCode, QString("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
    return true;
}

bool FtpClient::startPut(const QString& localFile, const QString& folder)
{
    // An earlier upload still uses the easy handle and must be off it before prepare resets it.
    abort();
    auto file = std::make_unique<QFile>(localFile);
    if (!file->open(QIODevice::ReadOnly))
        return fail(localFileCode, QString("%1 cannot be read: %2").arg(localFile, file->errorString()));
    // The file goes up under a name of its own and takes its real name only once it is whole, so that a broken or
    // cancelled upload never leaves a truncated file under the real name.
    const QString name = localFile.section('/', -1);
    const QString partial = name + ".part";
    prepare(url(folder, partial));
    CURL* easy = handles_->easy;
    // The old list can go now, since the reset in prepare has made the handle forget it. libcurl
    // doesn't copy the new one, so handles_ keeps it.
    curl_slist_free_all(handles_->renaming);
    handles_->renaming = curl_slist_append(nullptr, ("RNFR " + partial).toUtf8().constData());
    handles_->renaming = curl_slist_append(handles_->renaming, ("RNTO " + name).toUtf8().constData());
    // These commands run only after the transfer has succeeded. For "a.txt" they are "RNFR
    // a.txt.part" and "RNTO a.txt".
    curl_easy_setopt(easy, CURLOPT_POSTQUOTE, handles_->renaming);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(file->size()));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &fromFile);
    curl_easy_setopt(easy, CURLOPT_READDATA, static_cast<QIODevice*>(file.get()));
    // Keeps the file open for fromFile between steps, and marks an upload as under way for step
    // and abort.
    handles_->uploading = std::move(file);
    if (!handles_->multi)
        handles_->multi = curl_multi_init();
    if (curl_multi_add_handle(handles_->multi, easy) != CURLM_OK)
        return fail(-int(CURLE_FAILED_INIT), "The upload could not be started.");
    return true;
}

// Returns 1 while the upload goes on, 0 when it is done or there is none, and the negative error
// code when it failed.
int FtpClient::step()
{
    if (!handles_->uploading)
        return 0;
    int running = 0;
    curl_multi_perform(handles_->multi, &running);
    if (running > 0) {
        constexpr int moment = 20; // ms; short enough for the window to answer between steps
        // Waits for the sockets at most this long, so a loop over step doesn't spin.
        curl_multi_poll(handles_->multi, nullptr, 0, moment, nullptr);
        return 1;
    }
    CURLcode result = CURLE_OK;
    int left = 0;
    // The result of a finished transfer comes only through the message queue. It must be read
    // before the handle is removed, which discards its messages.
    while (CURLMsg* message = curl_multi_info_read(handles_->multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    curl_multi_remove_handle(handles_->multi, handles_->easy);
    // From here on step returns 0 until the next startPut, so a failure is returned once but stays
    // in error_.
    handles_->uploading.reset();
    if (handles_->log.isOpen())
        handles_->log.flush();
    if (result == CURLE_OK)
        return 0;
    const QString detail = QString::fromUtf8(handles_->detail.data()).trimmed();
    fail(-int(result), detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail);
    return error_.code;
}

qint64 FtpClient::bytesMoved() const
{
    curl_off_t sent = 0;
    curl_easy_getinfo(handles_->easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    return qint64(sent);
}

void FtpClient::abort()
{
    // Makes a call with nothing under way harmless, as in startPut.
    if (!handles_->uploading)
        return;
    // The transfer is detached before the file it reads from is destroyed.
    curl_multi_remove_handle(handles_->multi, handles_->easy);
    handles_->uploading.reset();
}

} // namespace velkor
