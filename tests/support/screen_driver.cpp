/*
 * Works the program's screens from a script, as a person would with mouse and keys. Calls such as
 * `click` and `type` only queue steps; `run` then opens a screen, and a timer calls `pump`, which
 * acts on the front step once the screen it belongs to is active, or gives up when patience runs
 * out. `TestOutside` answers file, folder, colour and printer prompts from queues that the test
 * fills beforehand. The first failure is reported at the script line it belongs to, with a
 * description of the screens, after which the rest of the script is dropped and the screens are
 * closed so that `run` can return.
 */
#include "support/screen_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velkor::testing {
namespace {

using namespace std::chrono;

// The pause before each look at the front step, and so also how often a `waitUntil` condition is
// tried.
constexpr auto pumpInterval = milliseconds(5);
// The object name by which a message box is told from every other screen.
const QString messageBox = "message";

/// A control that the script names is missing, ambiguous or cannot be used.
class DriverFailure : public std::runtime_error {
public:
    // Thrown while a step acts, it is caught by `pump`, which reports it at the line that queued
    // the step.
    explicit DriverFailure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

/// "&Save as PDF" is captioned "Save as PDF".
QString withoutAccessKey(QString caption)
{
    // The doubled ampersand is set aside first, as it stands for a real one: "Save && &Close"
    // becomes "Save & Close".
    caption.replace("&&", "\x01").remove('&').replace('\x01', '&');
    return caption.trimmed();
}

// What a script may call a control by when it does not use the object name. Widgets other than
// buttons and labels go by their accessible name.
QString captionOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return withoutAccessKey(button->text());
    if (qobject_cast<const QLabel*>(widget))
        return {}; // a field's caption names the field, not its label
    return widget->accessibleName().trimmed();
}

// Falls back from object name to caption to class name, and accepts null, so a failure message can
// always say something.
QString nameOf(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (const QString caption = captionOf(widget); !caption.isEmpty())
        return '"' + caption + '"';
    return widget->metaObject()->className();
}

// Returns an empty line for kinds of widget it does not know and for blank labels, which
// `describe` leaves out.
QString describeControl(const QWidget* control)
{
    const QString focus = control == QApplication::focusWidget() ? " (focus)" : "";
    const QString disabled = control->isEnabled() ? "" : " (disabled)";
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return QString("[%1]%2%3").arg(withoutAccessKey(button->text()), disabled, focus);
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().trimmed().isEmpty() ? QString() : "label: " + label->text().simplified();
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return QString("%1 = \"%2\"%3%4%5")
            .arg(nameOf(control), box->text(), box->isReadOnly() ? " (read-only)" : "", disabled, focus);
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return QString("%1 = \"%2\"%3%4").arg(nameOf(control), list->currentText(), disabled, focus);
    if (const auto* grid = qobject_cast<const QTableView*>(control)) {
        // Keeps a failure message short; the heading still gives the full number of rows.
        constexpr int rowsShown = 5;
        const QAbstractItemModel& model = *grid->model();
        QStringList lines{QString("grid %1: %2 rows%3").arg(nameOf(control)).arg(model.rowCount()).arg(focus)};
        for (int row = 0; row < std::min(model.rowCount(), rowsShown); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.index(row, column).data().toString();
            lines << "    " + cells.join(" | ");
        }
        return lines.join('\n');
    }
    return {};
}

} // namespace

// The screen is recorded before the wait begins, so steps worked during the wait already find it
// in `shown`.
void TestOutside::waitFor(Screen& screen)
{
    const auto* words = screen.findChild<QLabel*>("text");
    shown.push_back({screen.objectName(), screen.windowTitle(), words ? words->text() : QString()});
    Outside::waitFor(screen);
}

// Answers are used in the order they were queued. A prompt without one is a failure that does not
// stop the test, and it returns an empty name. The proposal is recorded in either case.
QString TestOutside::chooseFileToSave(QWidget*, const QString& caption, const QString& proposal, const QString&)
{
    savePrompts.push_back(proposal);
    if (saveAnswers_.empty()) {
        ADD_FAILURE() << "A prompt \"" << caption.toStdString() << "\" for a file to save came unexpectedly.";
        return {};
    }
    const QString answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

QString TestOutside::chooseFolder(QWidget*, const QString& caption, const QString& start)
{
    folderPrompts.push_back({"folder", caption, start});
    if (folderAnswers_.empty()) {
        ADD_FAILURE() << "A prompt \"" << caption.toStdString() << "\" for a folder came unexpectedly.";
        return {};
    }
    const QString answer = folderAnswers_.front();
    folderAnswers_.pop_front();
    return answer;
}

// Without a queued answer the colour returned is an invalid QColor.
QColor TestOutside::chooseColour(QWidget*, const QColor&)
{
    if (colourAnswers_.empty()) {
        ADD_FAILURE() << "A prompt for a colour came unexpectedly.";
        return {};
    }
    const QColor answer = colourAnswers_.front();
    colourAnswers_.pop_front();
    return answer;
}

void TestOutside::print(QWidget*, const QString& title, int pages, const PrintJob& job)
{
    if (printAnswers_.empty()) {
        ADD_FAILURE() << "A printer prompt for \"" << title.toStdString() << "\" came unexpectedly.";
        return;
    }
    const PrintAnswer answer = printAnswers_.front();
    printAnswers_.pop_front();
    // An answer without a PDF path prints nothing and leaves no entry in `printed`.
    if (answer.pdf.isEmpty())
        return;
    // A bound of zero means the end of the document on that side: of 5 pages, an answer with first
    // 2 and last 0 prints pages 2 to 5.
    const int first = answer.first > 0 ? answer.first : 1;
    const int last = answer.last > 0 ? answer.last : pages;
    printed.push_back({title, pages, first, last});
    QPdfWriter printer(answer.pdf);
    job(printer, first, last);
}

// `defaultPrinter` is the path of the PDF that takes the printer's place. While it is empty, any
// printing without a prompt is a failure.
void TestOutside::printOnDefault(const QString& title, int pages, const PrintJob& job)
{
    if (defaultPrinter.isEmpty()) {
        ADD_FAILURE() << "\"" << title.toStdString() << "\" was printed on the default printer unexpectedly.";
        return;
    }
    printedWithoutPrompt.push_back({title, pages, 1, pages});
    QPdfWriter printer(defaultPrinter);
    job(printer, 1, pages);
}

ScreenDriver::ScreenDriver(milliseconds patience) : window_(std::make_unique<MainWindow>(outside_)), patience_(patience)
{
    window_->show();
    window_->activateWindow();
    // Lets the activation take effect before the first step, since `isActive` asks for an active
    // window.
    QApplication::processEvents();
}

ScreenDriver::~ScreenDriver() = default;

// The step keeps the screen named last, so it waits for that screen however much later it is
// worked. `where` travels with it so that a failure points into the test.
ScreenDriver& ScreenDriver::add(QString what, std::function<void()> act, Where where, std::function<bool()> ready)
{
    steps_.push_back({screen_, std::move(what), std::move(ready), std::move(act), where});
    return *this;
}

// Names the screen for all steps queued after it. Its own step has no action and is done as soon
// as that screen is active.
ScreenDriver& ScreenDriver::on(const QString& screen, Where where)
{
    screen_ = screen;
    return add("see the screen " + screen, {}, where);
}

// Leaves "csearch" as the current screen, so the script must call `on` for whatever opens next.
ScreenDriver& ScreenDriver::findContract(const QString& number, Where where)
{
    return on("csearch", where).type("Contract Number", number, where).key(Qt::Key_Enter, {}, where);
}

ScreenDriver& ScreenDriver::leaveReview(Where where)
{
    return click("Return to Main Screen", where).on("csearch", where).click("Return to Previous Screen", where);
}

ScreenDriver& ScreenDriver::type(const QString& control, const QString& text, Where where)
{
    return add(
        QString("type \"%1\" into %2").arg(text, control),
        [this, control, text] {
            // The click below can run code that destroys the control. QPointer then becomes null,
            // where a plain pointer would dangle.
            QPointer<QWidget> box = find(control);
            if (!box->isEnabled())
                throw DriverFailure(control + " is disabled.");
            if (QApplication::focusWidget() != box)
                QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            if (!box || QApplication::focusWidget() != box)
                throw DriverFailure(
                    QString("A click on %1 left the focus on %2.").arg(control, nameOf(QApplication::focusWidget())));
            // Selects the old text, so that what is typed replaces it. With no new text, Delete
            // empties the box.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty())
                QTest::keyClick(box, Qt::Key_Delete);
            else
                QTest::keyClicks(box, text);
        },
        where);
}

// Unlike `type`, this neither clicks nor selects, so the letters go to whatever has the focus at
// that moment.
ScreenDriver& ScreenDriver::keys(const QString& text, Where where)
{
    return add(
        QString("type \"%1\"").arg(text),
        [this, text] {
            // A key may move the focus, as the first key typed on a grid's cell opens its editor.
            for (const QChar letter : text) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClicks(focus ? focus : active(), letter);
            }
        },
        where);
}

ScreenDriver& ScreenDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers, Where where)
{
    return add(
        "press " + QKeySequence(int(key) | int(modifiers)).toString(),
        [this, key, modifiers] {
            QWidget* focus = QApplication::focusWidget();
            // A focus left outside the active screen must not receive the key, so the screen
            // itself gets it instead.
            QTest::keyClick(focus && active()->isAncestorOf(focus) ? focus : active(), key, modifiers);
        },
        where);
}

ScreenDriver& ScreenDriver::click(const QString& control, Where where)
{
    return add(
        "click " + control,
        [this, control] {
            // Looked up when the step is worked, not when it is queued, as the screen may not
            // exist until then.
            QWidget* target = find(control);
            if (!target->isEnabled())
                throw DriverFailure(control + " is disabled.");
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        },
        where);
}

ScreenDriver& ScreenDriver::choose(const QString& list, const QString& entry, Where where)
{
    return add(
        QString("choose \"%1\" from %2").arg(entry, list),
        [this, list, entry] {
            QPointer<QComboBox> box = find<QComboBox>(list);
            // The entry's index is also the number of times Down is pressed after Home: index 2
            // takes two.
            const int place = box->findText(entry);
            if (place < 0)
                throw DriverFailure(QString("%1 offers no \"%2\".").arg(list, entry));
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QAbstractItemView* entries = box->view();
            if (!entries->isVisible())
                throw DriverFailure(list + " did not open.");
            // The list takes no click so soon after it opened, so the entry is reached by keys, as a person may.
            QTest::keyClick(entries, Qt::Key_Home);
            for (int step = 0; step < place; ++step)
                QTest::keyClick(entries, Qt::Key_Down);
            QTest::keyClick(entries, Qt::Key_Return);
            // Qt's offscreen windows activate the list late, after it has closed, and do not give the activation
            // back as a desktop does.
            QApplication::processEvents();
            if (box && !box->window()->isActiveWindow())
                box->window()->activateWindow();
        },
        where);
}

ScreenDriver& ScreenDriver::clickCell(const QString& grid, int row, int column, bool twice, Where where)
{
    return add(
        QString("click row %1, column %2 of %3").arg(row).arg(column).arg(grid),
        [this, grid, row, column, twice] {
            auto* view = find<QTableView>(grid);
            const QModelIndex at = view->model()->index(row, column);
            if (!at.isValid())
                throw DriverFailure(QString("%1 has no row %2, column %3.").arg(grid).arg(row).arg(column));
            // The cell must be in view before its rectangle is taken, or the click would land
            // outside the viewport.
            view->scrollTo(at);
            const QPoint middle = view->visualRect(at).center();
            if (twice)
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, middle);
            else
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
        },
        where);
}

ScreenDriver& ScreenDriver::answer(const QString& button, const QString& containing, Where where)
{
    // Ties this one step to the message box. The former screen is put back below, so the script
    // goes on where it was without another `on`.
    const QString screen = std::exchange(screen_, messageBox);
    add(
        QString("answer \"%1\" to a message box").arg(button),
        [this, button, containing, where] {
            // A wrong text is reported, but the button is still pressed, so the box closes and the
            // script continues.
            if (!messageText().contains(containing))
                GTEST_MESSAGE_AT_(where.file_name(), int(where.line()),
                                  QString("The message box says \"%1\", and not \"%2\".")
                                      .arg(messageText(), containing)
                                      .toStdString()
                                      .c_str(),
                                  ::testing::TestPartResult::kNonFatalFailure);
            QTest::mouseClick(find(button), Qt::LeftButton);
        },
        where);
    screen_ = screen;
    return *this;
}

// The step runs while the screen is open, so it can look at `cell`, `rows` or `messageText`. A
// fatal assertion in it ends the script.
ScreenDriver& ScreenDriver::then(std::function<void()> step, Where where)
{
    return add("run a step of the test", std::move(step), where);
}

// The condition is asked again at each look until it holds, so it should change nothing itself. It
// is asked only while the step's screen is active.
ScreenDriver& ScreenDriver::waitUntil(std::function<bool()> condition, const QString& what, Where where)
{
    return add("wait until " + what, {}, where, std::move(condition));
}

void ScreenDriver::run(const std::function<void()>& opening, Where where)
{
    runWhere_ = where;
    running_ = true;
    waitingSince_ = steady_clock::now();
    // Must come before `opening`, which does not return until its screens have closed.
    schedule();
    try {
        opening();
    } catch (const ProgramEnding&) {
    }
    // A timer that is still pending then finds nothing to do.
    running_ = false;
    if (!abandoned_ && !steps_.empty())
        fail("The screens closed before the script was done. The next step was to " + steps_.front().what + '.',
             steps_.front().where);
    steps_.clear();
    screen_.clear();
}

// A visible modal widget comes before the window's own top screen, since it blocks that screen.
// The result can be null.
QWidget* ScreenDriver::active() const
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    return window_->topScreen();
}

bool ScreenDriver::isActive(const QString& screen) const
{
    QWidget* shown = active();
    // A step queued before any `on` may run on any screen, or on none, but not on a message box.
    if (screen.isEmpty())
        return !shown || shown->objectName() != messageBox;
    const auto* open = dynamic_cast<Screen*>(shown);
    // The window must be active as well, or typed keys and the focus would go astray.
    return shown && shown->objectName() == screen && shown->isVisible() && shown->window()->isActiveWindow()
           && (!open || open->isOpen());
}

QWidget* ScreenDriver::find(const QString& control) const
{
    QWidget* shown = active();
    if (!shown)
        throw DriverFailure("No screen is open to find " + control + " on.");
    std::vector<QWidget*> found;
    for (QWidget* each : shown->findChildren<QWidget*>()) {
        if (each->isVisibleTo(shown) && (each->objectName() == control || captionOf(each) == control.trimmed()))
            found.push_back(each);
    }
    // Two matches are as much an error as none, since picking one could work the wrong control
    // unnoticed.
    if (found.size() != 1)
        throw DriverFailure(QString("%1 has %2 visible controls named or captioned \"%3\".")
                                .arg(nameOf(shown), found.empty() ? "no" : QString::number(found.size()), control));
    return found.front();
}

QString ScreenDriver::cell(const QString& grid, int row, int column) const
{
    const QAbstractItemModel* model = find<QTableView>(grid)->model();
    const QModelIndex at = model->index(row, column);
    if (!at.isValid())
        throw DriverFailure(QString("%1 has no row %2, column %3.").arg(grid).arg(row).arg(column));
    // A cell with a check box reads as "Yes" or "No" in place of its text, and a partly checked
    // one as "No".
    if (const QVariant check = at.data(Qt::CheckStateRole); check.isValid())
        return check.toInt() == Qt::Checked ? "Yes" : "No";
    return at.data().toString();
}

// Counts the model's rows, including those scrolled out of view.
int ScreenDriver::rows(const QString& grid) const
{
    return find<QTableView>(grid)->model()->rowCount();
}

std::pair<int, int> ScreenDriver::rowsInView(const QString& grid) const
{
    const auto* table = find<QTableView>(grid);
    QRect room = table->viewport()->rect();
    // The totals cover the lower part of the viewport, so the room for rows ends one pixel above
    // them: totals that start at 180 leave 179 as the last line.
    if (const auto* totals = table->findChild<QWidget*>("totals"); totals && totals->isVisible())
        room.setBottom(table->viewport()->mapFrom(table, totals->geometry().topLeft()).y() - 1);
    // If no row is in view the answer is -1 and -2, so that last - first + 1 still gives 0.
    int first = -1;
    int last = -2;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QRect place = table->visualRect(table->model()->index(row, 0));
        // A row that is only partly visible does not count.
        if (!place.isValid() || place.top() < room.top() || place.bottom() > room.bottom())
            continue;
        if (first < 0)
            first = row;
        last = row;
    }
    return {first, last};
}

QString ScreenDriver::messageText() const
{
    QWidget* shown = active();
    const auto* words = shown && shown->objectName() == messageBox ? shown->findChild<QLabel*>("text") : nullptr;
    return words ? words->text() : QString();
}

QString ScreenDriver::describe() const
{
    QStringList lines;
    QStringList open;
    for (const Screen* screen : window_->openScreens())
        open << QString("%1 \"%2\"").arg(screen->objectName(), screen->windowTitle());
    lines << "Open screens: " + (open.isEmpty() ? QString("none") : open.join(" > "));
    QWidget* shown = active();
    if (!shown)
        return lines.join('\n');
    lines << QString("Active: %1 \"%2\"%3")
                 .arg(shown->objectName(), shown->windowTitle(),
                      shown->window()->isActiveWindow() ? "" : " (its window is not active)");
    for (const QWidget* control : shown->findChildren<QWidget*>()) {
        if (const QString line = control->isVisibleTo(shown) ? describeControl(control) : QString(); !line.isEmpty())
            lines << "  " + line;
    }
    return lines.join('\n');
}

void ScreenDriver::schedule()
{
    // Keeps at most one timer pending. The window is its context, so it cannot fire after the
    // window is gone.
    if (!std::exchange(scheduled_, true))
        QTimer::singleShot(pumpInterval, window_.get(), [this] { pump(); });
}

void ScreenDriver::pump()
{
    // Cleared first, or the `schedule` below would take this very call for a pending timer and the
    // script would stop.
    scheduled_ = false;
    if (!running_ || abandoned_)
        return;
    // Scheduled before the step acts, so that the next steps are worked from inside the screen the step opens.
    schedule();
    // Patience is counted from the last step worked, not from the start of the script.
    const bool waitedTooLong = steady_clock::now() - waitingSince_ > patience_;
    QWidget* shown = active();
    const bool box = shown && shown->objectName() == messageBox;
    // After the last step the screens get the same patience to close, but a message box fails at
    // once, as nothing is left to answer it.
    if (steps_.empty()) {
        if (box)
            fail("A message box came after the script was done.", runWhere_);
        else if (waitedTooLong)
            fail("The script is done, and a screen still waits.", runWhere_);
        return;
    }

    // Waiting would not help here: the box blocks the screen that the step needs.
    if (box && steps_.front().screen != messageBox)
        return fail("A message box came when the next step was to " + steps_.front().what + '.', steps_.front().where);
    if (!isActive(steps_.front().screen) || (steps_.front().ready && !steps_.front().ready())) {
        if (waitedTooLong)
            fail(QString("Waited %1 ms in vain to %2.").arg(patience_.count()).arg(steps_.front().what),
                 steps_.front().where);
        return;
    }

    // Taken off the queue before it acts, because the action may open a screen and work later
    // steps before it returns. A step still in front would then be worked again.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    waitingSince_ = steady_clock::now();
    // A fatal failure from before this step must not end the script; only a new one does.
    const bool failedBefore = ::testing::Test::HasFatalFailure();
    try {
        if (step.act)
            step.act();
    } catch (const ProgramEnding&) {
    } catch (const std::exception& failure) {
        return fail(QString("Could not %1: %2").arg(step.what, failure.what()), step.where);
    }
    // Google Test has already reported the assertion, so the script is ended without a second
    // message.
    if (!failedBefore && ::testing::Test::HasFatalFailure())
        abandon();
    // Counted anew, so that the time the action itself took is not held against the next step.
    waitingSince_ = steady_clock::now();
}

void ScreenDriver::fail(const QString& why, const Where& where)
{
    // Only the first failure is reported; those that follow from closing the screens would only
    // hide it.
    if (abandoned_)
        return;
    // Describes the screens while they are still open, which is why `abandon` comes after it.
    GTEST_MESSAGE_AT_(where.file_name(), int(where.line()), (why + '\n' + describe()).toStdString().c_str(),
                      ::testing::TestPartResult::kNonFatalFailure);
    abandon();
}

void ScreenDriver::abandon()
{
    // Set before anything closes, so a timer that fires meanwhile works no further step.
    abandoned_ = true;
    steps_.clear();
    // Closes every screen, so that whatever waits for one returns.
    window_->guard([this] { window_->endProgram(); });
}

} // namespace velkor::testing
