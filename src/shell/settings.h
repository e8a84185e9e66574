#pragma once

#include "shell/session.h"

namespace velkor {

/// A setting of the installation, which `contract-setup set` stores. None has a built-in value.
struct SettingName {
    enum Keeping {
        Plain,  ///< in contract.db
        Hashed, ///< in contract.db, only as a hash
        Secret, ///< in the environment as VELKOR_<NAME>, or in clocal/secrets.ini
    };

    const char* name;
    Keeping keeping;
    const char* meaning;
};

namespace setting {
inline constexpr SettingName mailRelay{"mail_relay", SettingName::Plain, "host name of the relay for error reports"};
inline constexpr SettingName mailPort{"mail_port", SettingName::Plain, "its port, when not 25"};
inline constexpr SettingName mailDomain{"mail_domain", SettingName::Plain, "domain of the reports' sender address"};
inline constexpr SettingName supportAddress{"support_address", SettingName::Plain, "where error reports go"};
inline constexpr SettingName servicePassword{"service_password", SettingName::Hashed, "a guard word, in capitals"};
inline constexpr SettingName supportPassword{"support_password", SettingName::Hashed, "a guard word"};
inline constexpr SettingName masterOverride{"master_override", SettingName::Hashed, "a guard word, in capitals"};
inline constexpr SettingName dailyCodeLetters{"daily_code_letters", SettingName::Hashed,
                                              "the daily code's first and last letter"};
inline constexpr SettingName ftpserver{"ftpserver", SettingName::Plain, "address of the older update server"};
inline constexpr SettingName ftpuser{"ftpuser", SettingName::Plain, "the account on it"};
inline constexpr SettingName ftppass{"ftppass", SettingName::Secret, "that account's password"};

inline constexpr std::array all{mailRelay,       mailPort,        mailDomain,     supportAddress,
                                servicePassword, supportPassword, masterOverride, dailyCodeLetters,
                                ftpserver,       ftpuser,         ftppass};
} // namespace setting

/// Empty when unset. Of a hashed setting, the hash.
[[nodiscard]] QString readSetting(Session& session, const SettingName& setting);
/// An empty value unsets it.
void storeSetting(Session& session, const SettingName& setting, const QString& value);

/// What the environment holds for the setting.
[[nodiscard]] QString fromEnvironment(const SettingName& setting);

} // namespace velkor
