#include "admin/program_update.h"

#include "admin/maker_keys.h"
#include "admin/update_settings.h"
#include "base/text.h"
#include "platform/launcher.h"
#include "platform/signature.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <span>

namespace velkor {
namespace {

constexpr int installerPrefix = 14; // "contractupdate"

struct Version {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 build = 0;
    auto operator<=>(const Version&) const = default; // NOLINT(modernize-use-nullptr): its own zero
};

bool isInstallerName(const QString& name)
{
    return name.trimmed().startsWith("contractupdate", Qt::CaseInsensitive);
}

QString versionText(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.mid(installerPrefix, std::max<qsizetype>(0, trimmed.size() - installerPrefix - 4));
}

Version versionOf(const QString& text)
{
    return {leadingNumber(text.section('.', 0, 0)), leadingNumber(text.section('.', 1, 1)),
            leadingNumber(text.section('.', 2))};
}

} // namespace

std::optional<ListingRow> parseListingLine(QString line)
{
    line = line.replace("  ", " ").trimmed();
    if (!line.right(3).toUpper().endsWith("EXE"))
        return std::nullopt;

    // Backwards from the third-last character to the eightieth-last: each blank ends a field.
    std::array<QString, 5> fields; // name, time, day, month, size
    size_t found = 0;
    qsizetype end = line.size();
    for (qsizetype at = line.size() - 3; at >= 0 && at >= line.size() - 80 && found < fields.size(); --at) {
        if (line[at] == ' ') {
            fields.at(found++) = line.mid(at + 1, end - at - 1).trimmed();
            end = at;
        }
    }
    const auto& [name, time, day, month, size] = fields;
    const double megabytes = std::round(size.toDouble() / 1024 / 1024 * 100) / 100;
    return ListingRow{.name = name,
                      .date = month + ' ' + day.rightJustified(2, '0') + "  " + time,
                      .size = (QString("%1").arg(megabytes, 6, 'f', 2).trimmed() + " MB").rightJustified(9, ' ')};
}

std::vector<ListingRow> listingRows(const QString& listing)
{
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    std::vector<ListingRow> rows;
    for (const QString& line : listing.split(lineEnd)) {
        if (auto row = parseListingLine(line))
            rows.push_back(std::move(*row));
    }
    if (rows.empty())
        rows.push_back({"No Files Found", " ", " "});
    return rows;
}

UpdateEntry newestInstaller(const std::vector<ListingRow>& rows)
{
    const auto entryOf = [](const ListingRow& row) {
        return UpdateEntry{row.name, row.date, row.size, isInstallerName(row.name) ? versionText(row.name) : ""};
    };
    UpdateEntry newest = entryOf(rows.front());
    Version greatest = versionOf(newest.version);
    for (const ListingRow& row : std::span(rows).subspan(1)) {
        if (!isInstallerName(row.name))
            continue;
        if (const Version version = versionOf(versionText(row.name)); version > greatest) {
            newest = entryOf(row);
            greatest = version;
        }
    }
    return newest;
}

FtpServer updateServer(Session& session)
{
    return {.address = readSetting(session, setting::updateServer),
            .user = readSetting(session, setting::updateUser),
            .password = readSetting(session, setting::updatePass)};
}

UpdateCheck GetUpdateFile(const FtpServer& server)
{
    if (server.address.trimmed().isEmpty())
        return {.error = {-1, "The update server is not set up on this workstation."}};
    FtpServer passive = server;
    passive.passive = true;
    FtpClient client(passive);
    if (!client.connect())
        return {.error = client.error()};
    const std::optional<QString> listing = client.list(updateFolder);
    if (!listing)
        return {.error = client.error()};
    return {.entry = newestInstaller(listingRows(*listing))};
}

std::optional<QString> contractGetfile(FtpServer server, const QString& fileName, const QString& localFolder,
                                       const QString& serverFolder)
{
    const QString name = fileName.trimmed();
    const QString local = localFolder.trimmed();
    if (!QFileInfo(local).isDir())
        return "Cannot set local directory " + QDir::toNativeSeparators(local);
    const auto failed = [](const FtpError& error) { return QString("Error %1 %2").arg(error.code).arg(error.text); };
    if (!isPlainFileName(name))
        return failed({-1, QString("The server named a file \"%1\" that cannot be stored safely.").arg(name)});
    // An earlier download under these names must not pass for this one.
    QFile::remove(local + '/' + name);
    QFile::remove(local + '/' + name + ".sig");

    FtpClient client(std::move(server));
    if (!client.connect())
        return failed(client.error());
    if (!client.get(serverFolder.trimmed(), name, local))
        return failed(client.error());
    // An installer without its signature is kept, and is then refused when it is to start.
    (void)client.get(serverFolder.trimmed(), name + ".sig", local);
    return std::nullopt;
}

InstallerCheck checkInstaller(Session& session, const QString& installer)
{
    const QStringList keys = trustedMakerKeys(session.programFiles);
    if (keys.isEmpty())
        return InstallerCheck::NoKey;
    const bool signedByOne =
        std::ranges::any_of(keys, [&](const QString& key) { return isSignedBy(installer, installer + ".sig", key); });
    return signedByOne ? InstallerCheck::Good : InstallerCheck::NotSigned;
}

QString refusalOf(InstallerCheck check, const QString& installer)
{
    const QString shown = QDir::toNativeSeparators(installer);
    if (check == InstallerCheck::NoKey)
        return QString("The update file %1 was not started: without the maker's public key it cannot be checked. "
                       "Please call support.")
            .arg(shown);
    return QString("The update file %1 was not started: it does not carry the maker's signature, or it was changed "
                   "after signing. Please download it again or call support.")
        .arg(shown);
}

bool startInstaller(const QString& installer)
{
    return launchInstaller(installer);
}

} // namespace velkor
