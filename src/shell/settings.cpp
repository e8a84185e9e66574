#include "shell/settings.h"

#include "platform/password_hash.h"
#include "platform/private_file.h"

#include <QFile>
#include <QSettings>

#include <map>

namespace velkor {
namespace {

/// A value as the settings file reads it back whatever it holds: quoted, with its quotes and backslashes escaped.
QString quoted(QString value)
{
    return '"' + value.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

void storeSecret(const QString& path, const SettingName& setting, const QString& value)
{
    // The file is closed to others before the secret goes in, and rewritten in place: QSettings would replace it
    // with a new file, which on Windows takes the folder's permissions.
    const auto refused = [&] { return Error(ErrorCode::File, QString("The file %1 cannot be written.").arg(path)); };
    if (!closeToOthers(path))
        throw refused();
    std::map<QString, QString> secrets;
    {
        const QSettings before(path, QSettings::IniFormat);
        for (const QString& key : before.childKeys())
            secrets[key] = before.value(key).toString();
    }
    secrets[setting.name] = value;
    QString text = "[General]\n";
    for (const auto& [key, secret] : secrets)
        text += key + '=' + quoted(secret) + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) != text.toUtf8().size()
        || !file.flush())
        throw refused();
    file.close();
    if (QSettings(path, QSettings::IniFormat).value(setting.name).toString() != value)
        throw refused();
}

} // namespace

QString fromEnvironment(const SettingName& setting)
{
    return qEnvironmentVariable(("VELKOR_" + QByteArray(setting.name).toUpper()).constData());
}

QString readSetting(Session& session, const SettingName& setting)
{
    if (setting.keeping != SettingName::Secret)
        return session.db().first(tables::settings, {"name = ?", {setting.name}}).value_or(Setting()).value;
    if (QString given = fromEnvironment(setting); !given.isEmpty())
        return given;
    return QSettings(session.folders.secrets(), QSettings::IniFormat).value(setting.name).toString();
}

void storeSetting(Session& session, const SettingName& setting, const QString& value)
{
    if (setting.keeping == SettingName::Secret)
        return storeSecret(session.folders.secrets(), setting, value);

    const QString stored = setting.keeping == SettingName::Hashed && !value.isEmpty() ? hashPassword(value) : value;
    Database& db = session.db();
    Transaction transaction(db);
    if (db.set(tables::settings, {"name = ?", {setting.name}}, {{"value", stored}}) == 0)
        db.insert(tables::settings, {.name = setting.name, .value = stored});
    transaction.commit();
}

} // namespace velkor
