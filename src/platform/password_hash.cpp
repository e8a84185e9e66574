/*
 * Turns passwords into Argon2id texts and checks passwords against them, using libsodium. The text
 * carries its salt and cost settings, so matchesHash needs nothing else, and hashes made with
 * other settings still match.
 */
#include "platform/password_hash.h"

#include "base/error.h"

#include <sodium.h>

#include <array>

namespace velkor {
namespace {

void startSodium()
{
    // Repeated calls do no harm: libsodium answers 1 when it is already running, and only a
    // negative number is a failure.
    if (sodium_init() < 0)
        throw Error(ErrorCode::Internal, "The password library cannot be started.");
}

} // namespace

QString hashPassword(const QString& password)
{
    startSodium();
    const QByteArray bytes = password.toUtf8();
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    if (crypto_pwhash_argon2id_str(hash.data(), bytes.constData(), bytes.size(),
                                   crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE)
        != 0)
        throw Error(ErrorCode::Internal, "There is not enough memory to store the password.");
    return QString::fromLatin1(hash.data());
}

bool isPasswordHash(const QString& stored)
{
    // Looks at the prefix alone; a damaged remainder is refused by the verification in
    // matchesHash.
    return stored.startsWith(crypto_pwhash_argon2id_STRPREFIX);
}

bool matchesHash(const QString& password, const QString& hash)
{
    startSodium();
    const QByteArray bytes = password.toUtf8();
    return isPasswordHash(hash)
           && crypto_pwhash_argon2id_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

} // namespace velkor
