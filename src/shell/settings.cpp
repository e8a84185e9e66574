#include "shell/settings.h"

#include "platform/password_hash.h"
#include "platform/private_file.h"

#include <QSettings>

namespace velkor {
namespace {

void storeSecret(const QString& path, const SettingName& setting, const QString& value)
{
    // The file is closed to others before the secret goes in, and rewritten in place: a replacement would take the
    // folder's permissions on Windows.
    const bool guarded = closeToOthers(path);
    QSettings secrets(path, QSettings::IniFormat);
    secrets.setAtomicSyncRequired(false);
    if (guarded) {
        secrets.setValue(setting.name, value);
        secrets.sync();
    }
    if (!guarded || secrets.status() != QSettings::NoError)
        throw Error(ErrorCode::File, QString("The file %1 cannot be written.").arg(path));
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
