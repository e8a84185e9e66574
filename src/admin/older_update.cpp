/*
 * Fetches the older installer over FTP and words the failures. The server's settings come from
 * olderServer, ftpdload goes through clean-up, folder check, log-on and download in that order and
 * stops at the first step that fails, and ftpErrorMessage turns an FtpError into text for the
 * person.
 */
#include "admin/older_update.h"

#include "admin/update_settings.h"

#include <QFileInfo>

namespace velkor {

FtpServer olderServer(Session& session)
{
    return {.address = readSetting(session, setting::ftpserver),
            .user = readSetting(session, setting::ftpuser),
            .password = readSetting(session, setting::ftppass),
            .passive = true,
            .log = session.folders.local + "/ftpdload.LOG"};
}

QString ftpErrorMessage(const FtpError& error)
{
    // libcurl's codes for a host that cannot be found, reached or that does not answer.
    constexpr std::array unreachable{-6, -7, -28};
    const QString text = QString("Error %1 %2").arg(error.code).arg(error.text.trimmed());
    if (std::ranges::find(unreachable, error.code) == unreachable.end())
        return text;
    return "Please confirm that you are connected to the internet.\n\n" + text;
}

OlderDownload ftpdload(const FtpServer& server, const OlderUpdate& update,
                       const std::function<void(const QString&)>& say)
{
    // Removed first so that a failed run cannot leave an earlier installer to be taken for the new
    // one.
    QFile::remove(update.update_file());
    QFile::remove(update.update_file() + ".sig");
    say("Beginning ftp-download of Velkor Tax Program process");
    if (!QFileInfo(update.localdir).isDir())
        return {OlderDownload::FolderRefused};
    say("Connecting to server");
    // The code -1 is not among those listed in ftpErrorMessage, so this text appears without the
    // hint about the internet.
    if (server.address.trimmed().isEmpty())
        return {OlderDownload::LogOnFailed, {-1, "The older update server is not set up on this workstation."}};
    FtpClient client(server);
    if (!client.connect())
        return {OlderDownload::LogOnFailed, client.error()};
    say("Connected to server, changing directories");
    say("Please wait while the Update file is downloaded");
    OlderDownload result;
    // Done depends on the installer alone; the result of fetching the signature does not change
    // it.
    if (!client.get(update.ftpdirectory, update.dfilename, update.localdir))
        result = {OlderDownload::DownloadFailed, client.error()};
    else
        (void)client.get(update.ftpdirectory, update.dfilename + ".sig", update.localdir);
    say("Logging off");
    return result;
}

} // namespace velkor
