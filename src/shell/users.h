#pragma once

#include "shell/session.h"

namespace velkor {

inline constexpr int longestCredential = 60;

/// Not a hash and never compared: the password of a user who has not been given one yet.
inline constexpr const char* noUsablePassword = "*NO PASSWORD SET*";

/// Alphabetically, whatever the letter case.
[[nodiscard]] std::vector<User> usersByName(Database& db);

enum class LogIn { Accepted, UnknownUser, WrongPassword };

/// Checks a name and password, and makes that user the session's when they are right.
[[nodiscard]] LogIn logIn(Session& session, const QString& name, const QString& password);

/// Sets the user and privileges of a run without log-in. False when the office wants one.
[[nodiscard]] bool enterWithoutLogIn(Session& session);

/// Stores a new user (one without `recno`), or the changes to an existing one, who keeps the password when none is
/// given.
void saveUser(Session& session, const User& before, User after, const QString& password);

/// False, and nothing is deleted, for a user who may modify passwords.
[[nodiscard]] bool deleteUser(Session& session, const User& user);

/// Refuses to turn log-in on while that would lock every system administrator out.
void setLogInEnabled(Session& session, bool enabled);

} // namespace velkor
