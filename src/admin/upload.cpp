#include "admin/upload.h"

#include "admin/update_settings.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <optional>

namespace velkor {
namespace {

struct Account {
    SettingName user;
    SettingName password;
};

constexpr ByProfile<Account> uploadAccounts{
    {{Fenmark, {setting::uploadUserFenmark, setting::uploadPassFenmark}},
     {Kestrow, {setting::uploadUserKestrow, setting::uploadPassKestrow}},
     {Carrowdale, {setting::uploadUserCarrowdale, setting::uploadPassCarrowdale}},
     {Tiverane, {setting::uploadUserTiverane, setting::uploadPassTiverane}},
     {Wendmere, {setting::uploadUserWendmere, setting::uploadPassWendmere}},
     // Ashvane uploads with the older update server's account.
     {Ashvane, {setting::ftpuser, setting::ftppass}}},
    otherwise(Account{setting::uploadUser, setting::uploadPass})};

constexpr double startSeconds = 0.1; // while the network fills its buffers
constexpr double spanSeconds = 0.25; // the least time a speed is worked out over

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1024 / 1024, 'f', 2);
}

} // namespace

FtpServer uploadAccount(Session& session)
{
    const Account account = uploadAccounts(session.profile());
    return {.address = readSetting(session, setting::updateServer),
            .user = readSetting(session, account.user),
            .password = readSetting(session, account.password)};
}

int ShowUpload(FtpClient& client, const QString& firstLine, qint64 fileSize, bool passive, UploadWatcher& watcher,
               bool& cancelled)
{
    cancelled = false;
    QString speed = "0.00";
    QElapsedTimer clock;
    clock.start();
    qint64 lastShown = 0;
    std::optional<std::pair<double, qint64>> settled; ///< the moment and the bytes moved once the start was over
    bool shownYet = false;
    const auto show = [&](qint64 moved) {
        return watcher.show({.first = firstLine,
                             .mode = passive ? "Using PASSIVE Mode" : "Using ACTIVE Mode",
                             .speed = "Approximate speed of " + speed + " Kbs",
                             .amount = megabytes(moved) + " of " + megabytes(fileSize) + " MBytes",
                             .percent = fileSize > 0 ? int(double(moved) / double(fileSize) * 100) : 0});
    };
    int result = 1;
    for (int calls = 1; result > 0 && !cancelled; ++calls) {
        // The counters are read before two of every ten steps, and the window redrawn only when 2000 bytes moved.
        if (calls == 1 || calls % 10 <= 1) {
            const qint64 moved = client.bytesMoved();
            if (moved > lastShown + 2000 || !shownYet) {
                // The bytes counted as moved are those the network has taken, and at the start it takes its
                // buffers' worth at once: the speed is what moved since the start was over, over the time since.
                const double seconds = double(clock.nsecsElapsed()) / 1e9;
                if (!settled && seconds >= startSeconds)
                    settled = std::pair(seconds, moved);
                else if (settled && seconds - settled->first >= spanSeconds)
                    speed =
                        QString::number(double(moved - settled->second) / 1024 / (seconds - settled->first), 'f', 2);
                lastShown = moved;
                shownYet = true;
                if (!show(moved)) {
                    cancelled = true;
                    break;
                }
            } else if (!watcher.stillWanted()) {
                // The window answers even while the server takes in what the network has buffered.
                cancelled = true;
                break;
            }
        }
        result = client.step();
        if (result < 0)
            return result;
    }
    if (cancelled) {
        client.abort();
        return 0;
    }
    // Once the server has it all, the whole upload's speed is known.
    if (const double seconds = double(clock.nsecsElapsed()) / 1e9; seconds > 0) {
        speed = QString::number(double(fileSize) / 1024 / seconds, 'f', 2);
        (void)show(fileSize);
    }
    return result;
}

int UploadFile(FtpClient& client, const QString& fileName, const QString& localFolder, int attempts, bool& passive,
               UploadWatcher& watcher, bool& cancelled)
{
    const QString path = localFolder + fileName;
    const qint64 size = QFileInfo(path).size();
    cancelled = false;
    if (!client.startPut(path))
        return client.error().code;
    int result = 1;
    for (int attempt = 1; result != 0 && !cancelled; ++attempt) {
        if (result > 0) {
            const QString first =
                QString("Uploading '%1'  (%2 of %3 Attempts)").arg(fileName).arg(attempt).arg(attempts);
            result = ShowUpload(client, first, size, passive, watcher, cancelled);
        }
        if (result >= 0 || cancelled || attempt >= attempts)
            break;
        // A failed transfer is tried again in passive mode, which more firewalls let through.
        client.setPassive(true);
        passive = true;
        result = client.startPut(path) ? 1 : client.error().code;
    }
    if (cancelled)
        return 0;
    return result == 0 ? 1 : result;
}

Uploaded FtpUpload(const FtpServer& account, const QString& fileName, const QString& localFolder, bool passive,
                   UploadWatcher& watcher)
{
    const QString notUploaded = "FILES HAVE NOT BEEN UPLOADED! ";
    if (account.address.trimmed().isEmpty() || account.user.trimmed().isEmpty())
        return {.title = "FTP Error",
                .text = notUploaded + "The upload server or account is not set up on this workstation."};
    if (!QFileInfo(localFolder.trimmed()).isDir())
        return {.title = "FTP Error", .text = notUploaded + "Cannot set local directory"};

    FtpServer server = account;
    server.passive = passive;
    FtpClient client(server);
    if (!client.connect())
        return {.title = "FTP Error",
                .text = notUploaded
                        + "Please confirm that you are connected to the internet.  Also check your user name and "
                          "password.",
                .error = client.error()};
    Uploaded uploaded;
    uploaded.result = UploadFile(client, fileName, localFolder.trimmed(), 3, passive, watcher, uploaded.cancelled);
    if (uploaded.result < 0)
        uploaded.error = client.error();
    return uploaded;
}

} // namespace velkor
