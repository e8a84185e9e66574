#pragma once

#include <QString>

namespace velkor {

/// An Argon2id hash with a salt of its own, as text of at most 128 characters.
[[nodiscard]] QString hashPassword(const QString& password);
[[nodiscard]] bool isPasswordHash(const QString& stored);
/// False for anything that is not a hash, so that an unset secret matches nothing.
[[nodiscard]] bool matchesHash(const QString& password, const QString& hash);

} // namespace velkor
