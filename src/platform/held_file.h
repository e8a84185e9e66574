#pragma once

#include <QString>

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

private:
    struct Hold; ///< the operating system's open file, which carries the lock
    struct Release {
        void operator()(Hold* hold) const; // closing lets go of the lock
    };
    explicit HeldFile(std::unique_ptr<Hold, Release> hold) : hold_(std::move(hold)) {}

    std::unique_ptr<Hold, Release> hold_;
};

} // namespace velkor
