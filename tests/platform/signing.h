#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sodium.h>

#include <array>
#include <stdexcept>

namespace velkor::testing {

/// A maker's Ed25519 key pair of the test's own, made with libsodium.
class Signer {
public:
    Signer()
    {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium did not start");
        crypto_sign_keypair(public_.data(), secret_.data());
    }

    /// The detached signature of the bytes, as the maker's signing writes it into the ".sig" file.
    [[nodiscard]] QByteArray sign(const QByteArray& bytes) const
    {
        std::array<unsigned char, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()),
                             quint64(bytes.size()), secret_.data());
        return {reinterpret_cast<const char*>(signature.data()), qsizetype(signature.size())};
    }

    /// The public key as the setting holds it.
    [[nodiscard]] QString publicKey() const
    {
        return QByteArray(reinterpret_cast<const char*>(public_.data()), qsizetype(public_.size())).toBase64();
    }

    /// Adds the public key to the program's own folder, as an administrator gives one.
    void trustIn(const QString& programFiles) const
    {
        QDir().mkpath(programFiles);
        QFile file(QDir(programFiles).filePath("maker_keys.txt"));
        if (!file.open(QIODevice::Append) || file.write(publicKey().toLatin1() + '\n') < 0)
            throw std::runtime_error("the maker's key could not be added");
    }

private:
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_{};
};

} // namespace velkor::testing
