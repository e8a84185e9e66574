#pragma once

#include "gallery/gallery.h"

#include <random>
#include <set>

namespace velkor::gallery {

/// A clerk who presses and types at random through every screen of the gallery: empty, huge, negative and impossible
/// values, quotes, braces and letters beyond ASCII, keys, clicks and choices; who answers every message box at
/// random, and who leaves each screen by Escape. Whenever a screen waits, no lock on the office may be held; after
/// each screen the database must be sound, and no contract that agreed with its payment history may disagree.
class Monkey : public Gallery {
public:
    Monkey(Session& session, const QString& folder, quint32 seed);

    struct Outcome {
        QStringList faults; ///< a lock held while a person is waited for, damage, a failure of the program itself
        QStringList notes;  ///< the messages a clerk would have been shown, such as of a contract the monkey removed
    };
    /// Works through the screens. Each screen's name goes to `said` before it is opened, so that a hang or a crash
    /// can be placed.
    [[nodiscard]] Outcome work(const std::vector<Entry>& entries, const std::function<void(const QString&)>& said);

    QString chooseFileToSave(QWidget*, const QString&, const QString& proposal, const QString&) override;
    QString chooseFolder(QWidget*, const QString&, const QString&) override;
    QColor chooseColour(QWidget*, const QColor&) override;

protected:
    void visit(Screen& screen) override;
    void failed(const QString& entry, const Error& error) override;

private:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    [[nodiscard]] QString someText();
    void act(Screen& screen);
    void leave(Screen& screen);
    /// Another workstation's attempt to write, which must not have to wait.
    void requireNoLock(const Screen& screen);
    void checkOffice(const QString& entry);
    /// The contracts that agree with their payment history.
    [[nodiscard]] std::set<QString> agreeing();

    Session& session_;
    QString folder_;
    std::mt19937 random_;
    int depth_ = 0;
    int actions_ = 0; ///< left for the entry in hand
    std::set<QString> agreeing_;
    QStringList findings_;
};

} // namespace velkor::gallery
