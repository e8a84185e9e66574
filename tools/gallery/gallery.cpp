/*
 * Opens each entry in a new main window and records what came of it. show() runs the entry, and a
 * screen that comes to wait is handed to waitFor(), which presses a button arranged by through()
 * or passes the screen on to visit(). There the screen is photographed, a preview's document is
 * saved, and the program in the window is ended, which brings control back to show(). The names
 * gathered on the way are compared with the entry's own name, and whatever went wrong is collected
 * as text and returned instead of stopping the run.
 */
#include "gallery/gallery.h"

#include "forms/screen.h"
#include "forms/theme.h"
#include "print/screens/preview_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace velkor::gallery {
namespace {

constexpr QSize windowSize(1280, 720);
constexpr int titleBarHeight = 30;

// One round may not be enough: laying out a widget can post new layout requests for its parents or
// children, so the pass is repeated three times. Input from a real user is held back meanwhile.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// The caption is compared without its mnemonic mark and outer spaces, so "&Print " is found as
// "Print", and callers pass the plain form. Buttons on a hidden page do not count, and the first
// match wins.
QAbstractButton* buttonCaptioned(QWidget& screen, const QString& caption)
{
    for (auto* each : screen.findChildren<QAbstractButton*>()) {
        if (QString(each->text()).remove('&').trimmed() == caption && each->isVisibleTo(&screen))
            return each;
    }
    return nullptr;
}

} // namespace

// The match is exact, so "Paid" finds nothing and gives an empty optional.
std::optional<State> stateNamed(const QString& name)
{
    static const std::map<QString, State> named{{"ordinary", State::Ordinary},   {"batches", State::Batches},
                                                {"nsf", State::UnsettledNsf},    {"paid", State::PaidOff},
                                                {"defaulted", State::Defaulted}, {"pending", State::Pending}};
    const auto found = named.find(name);
    return found == named.end() ? std::nullopt : std::optional(found->second);
}

Gallery::Gallery(Session& session, const QString& folder, State state)
    : session_(session), folder_(folder), state_(state)
{
    folder_.mkpath("screens");
    folder_.mkpath("layouts");
}

Gallery::~Gallery() = default;

void Gallery::photograph(QWidget& shown)
{
    settle();
    // Any size other than 1280 by 720 after settling is a fault; the minimum size hint in the
    // message tells how much room the layout asks for.
    if (window_->size() != windowSize)
        faults_ << QString("%1 does not fit in %2 by %3: it needs %4 by %5.")
                       .arg(shown.objectName())
                       .arg(windowSize.width())
                       .arg(windowSize.height())
                       .arg(window_->minimumSizeHint().width())
                       .arg(window_->minimumSizeHint().height());
    QImage picture = window_->grab().toImage();
    // Grabbing the main window takes in its child widgets but not a separate top-level window, so
    // a dialog has to be painted over the dimmed picture by hand.
    if (shown.isWindow() && &shown != window_.get()) {
        // Offscreen windows have no frame, so the picture gives the dialog one.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(picture.rect(), QColor(20, 30, 45, 70));
        const QPoint at = shown.pos() - window_->pos();
        // The frame leaves one pixel round the dialog and a title bar above it. A dialog of 400 by
        // 300 at (440, 210) gets a frame of 402 by 332 from (439, 179).
        const QRect frame(at - QPoint(1, titleBarHeight + 1), shown.size() + QSize(2, titleBarHeight + 2));
        if (!window_->rect().contains(frame))
            faults_ << shown.objectName() + " stands out of the main window.";
        // A translucent window gets no painted frame or title, though the check above still
        // measures it with one.
        if (!shown.testAttribute(Qt::WA_TranslucentBackground)) {
            painter.fillRect(frame, QColor(0x1B, 0x36, 0x55));
            painter.setPen(Qt::white);
            painter.drawText(
                frame.adjusted(theme::gap, 0, 0, 0).translated(0, 1).marginsRemoved({0, 0, 0, shown.height()}),
                Qt::AlignVCenter | Qt::AlignLeft, shown.windowTitle());
        }
        painter.drawPixmap(at, shown.grab());
    }
    const QString name = shown.objectName();
    if (!picture.save(folder_.filePath("screens/" + name + ".png")))
        faults_ << "The picture of " + name + " could not be saved.";
    // The name is recorded even when saving failed, so that show() does not also report the entry
    // as having shown nothing.
    photographed_ << name;
}

void Gallery::saveDocument(const QString& name, const QByteArray& contents)
{
    QFile file(folder_.filePath("layouts/" + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        faults_ << "The document " + name + " could not be saved.";
    // Only the last suffix is dropped, so "terms.v2.rtf" is recorded as "terms.v2", and the entry
    // must bear that name to match.
    saved_ << QFileInfo(name).completeBaseName();
}

void Gallery::save(const Document& document)
{
    document.saveAsPdf(folder_.filePath("layouts/" + document.layoutName() + ".pdf"));
    saved_ << document.layoutName();
}

void Gallery::waitFor(Screen& screen)
{
    settle();
    if (const auto step = through_.find(screen.objectName()); step != through_.end()) {
        const QString caption = step->second;
        // The step is removed before the click, because the click may open a screen that waits and
        // so enters this method again. The caption is copied first, since erasing invalidates the
        // iterator.
        through_.erase(step);
        if (QAbstractButton* pressed = buttonCaptioned(screen, caption)) {
            pressed->click();
            // A screen closed by its button is not visited; one that stays open is, with whatever
            // the button changed.
            if (!screen.isOpen())
                return;
        } else {
            faults_ << QString("%1 has no button \"%2\".").arg(screen.objectName(), caption);
        }
    }
    visit(screen);
}

void Gallery::visit(Screen& screen)
{
    photograph(screen);
    if (const auto* preview = dynamic_cast<PreviewScreen*>(&screen))
        save(preview->document());
    window_->endProgram();
}

QStringList Gallery::show(const std::vector<Entry>& entries, bool layouts)
{
    // Faults start afresh with each call, so a caller that makes several must keep each result.
    // Refusals are not cleared and add up over the calls.
    faults_.clear();
    for (const Entry& entry : entries) {
        window_ = std::make_unique<MainWindow>(*this);
        // The handler holds the entry by reference, which works because the window is destroyed
        // before the loop moves on.
        window_->setErrorHandler([this, &entry](const Error& error) { failed(entry.name, error); });
        window_->show();
        photographed_.clear();
        saved_.clear();
        // Cleared before the entry runs, since the entry itself calls through() to lay out its
        // path.
        through_.clear();
        try {
            entry.show(*this);
        } catch (const ProgramEnding&) {
        } catch (const Refusal& refusal) {
            // A contract paid off is refused a payoff: in a state of its own, that is the screen's answer.
            if (state_ == State::Ordinary)
                faults_ << entry.name + ": " + refusal.text();
            else
                refused_ << entry.name + ": " + refusal.text();
            // Skipping the comparison below keeps a refusal from being reported a second time as
            // an entry that showed nothing.
            window_.reset();
            continue;
        } catch (const std::exception& failure) {
            faults_ << entry.name + ": " + failure.what();
        }
        const QStringList& made = layouts ? saved_ : photographed_;
        // Just the first name has to match, and value(0) gives an empty string when the list is
        // empty.
        if (made.value(0) != entry.name)
            faults_ << QString("The entry %1 showed %2.")
                           .arg(entry.name, made.isEmpty() ? QString("nothing") : made.join(", "));
        window_.reset();
    }
    return faults_;
}

} // namespace velkor::gallery
