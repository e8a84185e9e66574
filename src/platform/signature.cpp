/*
 * Checks a file against a detached signature with libsodium. Input of the wrong form is answered
 * with false before any verification, while a library that cannot start throws.
 */
#include "platform/signature.h"

#include "base/error.h"
#include "base/files.h"

#include <QFile>
#include <sodium.h>

namespace velkor {

bool isSignedBy(const QString& file, const QString& signature, const QString& publicKey)
{
    if (sodium_init() < 0)
        throw Error(ErrorCode::Internal, "The signature library cannot be started.");
    // Strict decoding fails on a stray character instead of skipping it; only white space around
    // the key is forgiven.
    const auto key =
        QByteArray::fromBase64Encoding(publicKey.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray signed_ = readFile(signature);
    // The verification takes bare pointers and reads fixed lengths, so both sizes must be right
    // beforehand.
    if (!key || key.decoded.size() != crypto_sign_PUBLICKEYBYTES || signed_.size() != crypto_sign_BYTES
        || !QFile::exists(file))
        return false;
    const QByteArray content = readFile(file);
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signed_.constData()),
                                       reinterpret_cast<const unsigned char*>(content.constData()),
                                       quint64(content.size()),
                                       reinterpret_cast<const unsigned char*>(key.decoded.constData()))
           == 0;
}

} // namespace velkor
