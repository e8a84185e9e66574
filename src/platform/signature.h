#pragma once

#include <QString>

namespace velkor {

/// Whether `signature` holds the detached Ed25519 signature of the whole of `file` by the holder of the public key,
/// given as 32 bytes in base64. A missing file, signature or key, or a key of the wrong form, is never a yes.
[[nodiscard]] bool isSignedBy(const QString& file, const QString& signature, const QString& publicKey);

} // namespace velkor
