#pragma once

#include <QStringList>

namespace velkor {

/// The file of the program's own folder in which an administrator may add a maker's public key, one a line.
inline constexpr const char* makerKeysFile = "maker_keys.txt";

/// The maker's public keys that an installer may be signed by, each 32 bytes in base64: the one built into the
/// program, then those of `maker_keys.txt` in the program's own folder. Nothing in the shared data folder, which
/// every workstation writes, can add to them.
[[nodiscard]] QStringList trustedMakerKeys(const QString& programFiles);

} // namespace velkor
