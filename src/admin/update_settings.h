/*
 * Declares the names under which the update and upload settings are stored, each with its kind and
 * a description. uploadAccount() combines the server with the user and password chosen for the
 * customer's profile and reads their values through readSetting().
 */
#pragma once

#include "shell/settings.h"

namespace velkor {

// The maker's servers and the customers' upload accounts. Passwords are secrets; nothing has a built-in value.
namespace setting {
// Every upload account is used with this one address. If it is blank, FtpUpload() gives up before
// it connects.
inline constexpr SettingName updateServer{"update_server", SettingName::Plain,
                                          "the update server, as host or host:port; uploads go there too"};
inline constexpr SettingName updateUser{"update_user", SettingName::Plain, "the update account on it"};
inline constexpr SettingName updatePass{"update_pass", SettingName::Secret, "that account's password"};
inline constexpr SettingName manualUpdateSite{"manual_update_site", SettingName::Plain,
                                              "address of the web site for updates by hand"};
// Each upload user is paired with its password in the uploadAccounts table, so a new customer pair
// takes effect only once it is entered there.
inline constexpr SettingName uploadUserFenmark{"upload_user_fenmark", SettingName::Plain, "Fenmark's upload account"};
inline constexpr SettingName uploadPassFenmark{"upload_pass_fenmark", SettingName::Secret, "its password"};
inline constexpr SettingName uploadUserKestrow{"upload_user_kestrow", SettingName::Plain, "Kestrow's upload account"};
inline constexpr SettingName uploadPassKestrow{"upload_pass_kestrow", SettingName::Secret, "its password"};
inline constexpr SettingName uploadUserCarrowdale{"upload_user_carrowdale", SettingName::Plain,
                                                  "Carrowdale's upload account"};
inline constexpr SettingName uploadPassCarrowdale{"upload_pass_carrowdale", SettingName::Secret, "its password"};
inline constexpr SettingName uploadUserTiverane{"upload_user_tiverane", SettingName::Plain,
                                                "Tiverane's upload account"};
inline constexpr SettingName uploadPassTiverane{"upload_pass_tiverane", SettingName::Secret, "its password"};
inline constexpr SettingName uploadUserWendmere{"upload_user_wendmere", SettingName::Plain,
                                                "Wendmere's upload account"};
inline constexpr SettingName uploadPassWendmere{"upload_pass_wendmere", SettingName::Secret, "its password"};
// Used when a profile has no entry in uploadAccounts. One profile does have an entry but takes
// ftpuser and ftppass instead of a pair from this list.
inline constexpr SettingName uploadUser{"upload_user", SettingName::Plain, "every other customer's upload account"};
// FtpUpload() checks only the address and the user for blanks, so a missing password shows up no
// sooner than the connection.
inline constexpr SettingName uploadPass{"upload_pass", SettingName::Secret, "its password"};

// The array's size follows from its elements, but a new setting must be added here by hand to be
// part of the list.
inline constexpr std::array updates{updateServer,         updateUser,           updatePass,         manualUpdateSite,
                                    uploadUserFenmark,    uploadPassFenmark,    uploadUserKestrow,  uploadPassKestrow,
                                    uploadUserCarrowdale, uploadPassCarrowdale, uploadUserTiverane, uploadPassTiverane,
                                    uploadUserWendmere,   uploadPassWendmere,   uploadUser,         uploadPass};
} // namespace setting

} // namespace velkor
