#pragma once

#include <QFile>

#include <memory>
#include <optional>

namespace velkor {

/// A file that one program at a time holds, on this computer or another sharing the folder. The operating system
/// lets go of it when the holder ends, also when it crashes, so a stale hold can never lock the others out.
/// The holder writes who it is into the file, for the others to be told.
class HeldFile {
public:
    /// Takes hold of the file, creating it when missing, and writes the holder's name into it.
    /// Nothing when another holds it.
    [[nodiscard]] static std::optional<HeldFile> take(const QString& path, const QString& holder);
    /// Who holds or last held the file; empty when nobody ever did.
    [[nodiscard]] static QString holderOf(const QString& path);

    HeldFile(HeldFile&&) noexcept = default;
    HeldFile& operator=(HeldFile&&) noexcept = default;
    ~HeldFile();

private:
    explicit HeldFile(std::unique_ptr<QFile> file) : file_(std::move(file)) {}

    std::unique_ptr<QFile> file_;
};

} // namespace velkor
