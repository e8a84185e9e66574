#pragma once

#include "forms/main_window.h"
#include "print/document.h"
#include "shell/screens/desk.h"

#include <QDir>

namespace velkor::gallery {

class Gallery;

/// One picture of the gallery: a screen by its objectName, or a layout by its name.
struct Entry {
    QString name;
    std::function<void(Gallery&)> show;
};

/// Every screen of the program. A screen's entry opens it as its callers do; the gallery photographs the first
/// screen that waits for a person, and then closes them all.
[[nodiscard]] const std::vector<Entry>& screens();
/// Every built-in layout. A layout's entry previews it over sample rows; the gallery saves what the preview shows.
[[nodiscard]] const std::vector<Entry>& layouts();

/// What the gallery shows the sample contract as, besides an ordinary contract that pays its instalments: each state
/// adds or changes controls that must fit too.
enum class State {
    Ordinary,
    Batches,      ///< payment batches in use, with a current batch
    UnsettledNsf, ///< with batches, and its last payment bounced and not yet repaid
    PaidOff,      ///< paid in full by a payoff
    Defaulted,    ///< with a default date
    Pending,      ///< without an execution date
};

/// The state of its name, as `scripts/gallery` gives it: "ordinary", "batches", "nsf", "paid", "defaulted", "pending".
[[nodiscard]] std::optional<State> stateNamed(const QString& name);

/// Shows each entry in a fresh main window of 1280 by 720, in place of the person who would work it.
class Gallery : public Outside {
public:
    Gallery(Session& session, const QString& folder, State state = State::Ordinary);
    ~Gallery() override;

    [[nodiscard]] Desk desk() { return {session_, *window_}; }
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] MainWindow& window() { return *window_; }

    /// When the screen of that name waits, the gallery presses its button of that caption instead, to reach a screen
    /// that opens from it.
    void through(const QString& screen, const QString& caption) { through_[screen] = caption; }
    /// Saves a document that is opened outside the program, such as a rich-text agreement, as layouts/<name>.
    void saveDocument(const QString& name, const QByteArray& contents);
    /// Saves a picture of a window of the program, with the main window behind it, as screens/<objectName>.png.
    void photograph(QWidget& shown);

    /// Shows each entry, and answers what went wrong.
    [[nodiscard]] QStringList show(const std::vector<Entry>& entries, bool layouts);
    /// The entries that the state refuses, each with what it says.
    [[nodiscard]] const QStringList& refused() const { return refused_; }

    void waitFor(Screen& screen) override;
    QString chooseFileToSave(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QColor chooseColour(QWidget*, const QColor&) override { return {}; }
    void openAddress(const QUrl&) override {}
    void print(QWidget*, const QString&, int, const PrintJob&) override {}

protected:
    /// What is done with a screen that waits once the gallery's button, if any, is pressed: it is photographed, a
    /// preview's document saved, and every screen closed.
    virtual void visit(Screen& screen);
    /// A failure that reached the error handler while the entry was shown.
    virtual void failed(const QString& entry, const Error& error) { faults_ << entry + ": " + error.message(); }
    /// Counts the screen as shown by the entry.
    void seen(const QString& name) { photographed_ << name; }

private:
    void save(const Document& document);

    Session& session_;
    QDir folder_;
    State state_;
    std::unique_ptr<MainWindow> window_;
    std::map<QString, QString> through_;
    QStringList photographed_;
    QStringList saved_;
    QStringList faults_;
    QStringList refused_;
};

} // namespace velkor::gallery
