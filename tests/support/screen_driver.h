#pragma once

#include "forms/main_window.h"
#include "forms/screen.h"
#include "support/printing.h"

#include <QColor>
#include <QPointer>

#include <chrono>
#include <deque>
#include <source_location>

class QTableView;

namespace velkor::testing {

/// The outside world as a test sees it: every screen that waited for a person is noted, a save prompt takes the
/// answers given beforehand, and the printer prompt prints into a PDF file.
class TestOutside : public Outside {
public:
    struct Shown {
        QString name;  ///< the screen's objectName; "message" for a message box
        QString title; ///< its heading or window title
        QString text;  ///< a message box's words
    };
    struct Printed {
        QString title;
        int pages = 0;
        int first = 0;
        int last = 0;
    };

    void waitFor(Screen& screen) override;
    QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& proposal,
                             const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    QColor chooseColour(QWidget* parent, const QColor& initial) override;
    void openAddress(const QUrl& address) override { opened.push_back(address.toString()); }
    void print(QWidget* parent, const QString& title, int pages, const PrintJob& job) override;
    /// Prints into the PDF file `defaultPrinter` and counts it among `printedWithoutPrompt`.
    void printOnDefault(const QString& title, int pages, const PrintJob& job) override;

    /// The answer to the next save prompt; an empty one cancels it. A prompt without an answer fails the test.
    void willSaveAs(const QString& path) { saveAnswers_.push_back(path); }
    /// The answer to the next folder prompt; an empty one cancels it. A prompt without an answer fails the test.
    void willChooseFolder(const QString& path) { folderAnswers_.push_back(path); }
    /// The answer to the next colour prompt; an invalid one cancels it. A prompt without an answer fails the test.
    void willChooseColour(const QColor& colour) { colourAnswers_.push_back(colour); }
    /// The next printer prompt prints these pages (all when 0) into a PDF file; an empty path cancels it.
    void willPrintTo(const QString& pdf, int first = 0, int last = 0) { printAnswers_.push_back({pdf, first, last}); }

    std::vector<Shown> shown;
    std::vector<QString> savePrompts; ///< the proposals that the save prompts made
    std::vector<Shown> folderPrompts; ///< their captions as titles, and the folders they started in as texts
    std::vector<QString> opened;      ///< the addresses opened in the web browser
    std::vector<Printed> printed;
    std::vector<Printed> printedWithoutPrompt;
    QString defaultPrinter; ///< the PDF file the default printer prints into; none fails the test

private:
    struct PrintAnswer {
        QString pdf;
        int first;
        int last;
    };
    std::deque<QString> saveAnswers_;
    std::deque<QString> folderAnswers_;
    std::deque<QColor> colourAnswers_;
    std::deque<PrintAnswer> printAnswers_;
};

/// Works real, nested modal screens by keys and clicks, as a clerk would.
///
/// A test writes down a script of steps and then runs the code that opens the first screen. The steps are worked
/// one after another from inside whichever event loop is waiting, so a step that opens a further screen simply lets
/// the following steps work that one. A step waits until its screen is the active one; an unexpected message box, a
/// screen that does not come, or screens left open once the script is done fail the test with a description of
/// what is showing, and every screen is then closed so that nothing hangs.
///
///     driver.on("cfirst").type("Amount", "12.50").key(Qt::Key_Tab).click("&Open")
///           .on("csecond").then([&] { EXPECT_EQ(driver.cell("lines", 0, 1), "12.50"); }).click("Close")
///           .answer("Yes", "Are you sure").on("cfirst").key(Qt::Key_Escape);
///     driver.run([&] { FirstScreen(driver.window()).run(); });
class ScreenDriver {
public:
    using Where = std::source_location;

    explicit ScreenDriver(std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    [[nodiscard]] MainWindow& window() { return *window_; }
    [[nodiscard]] TestOutside& outside() { return outside_; }

    // The script. Each step acts on the screen named by the last on() before it.

    /// Waits until the screen, dialog or window of this objectName is the active one.
    ScreenDriver& on(const QString& screen, Where where = Where::current());
    /// Puts the cursor in the control (by a click, unless it has the focus already), selects what it holds and types.
    ScreenDriver& type(const QString& control, const QString& text, Where where = Where::current());
    /// On "Find a Contract", types the contract number and presses Enter, as a clerk opens a contract she knows.
    ScreenDriver& findContract(const QString& number, Where where = Where::current());
    /// From a contract's review, returns to the main screen and closes "Find a Contract", as a clerk ends a review.
    ScreenDriver& leaveReview(Where where = Where::current());
    /// Types into whichever control has the focus.
    ScreenDriver& keys(const QString& text, Where where = Where::current());
    /// Presses a key, such as Tab, Enter, Escape or Alt+S, in whichever control has the focus.
    ScreenDriver& key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, Where where = Where::current());
    /// Clicks a control found by its objectName or caption.
    ScreenDriver& click(const QString& control, Where where = Where::current());
    /// Opens a drop-down list with a click and picks the entry with the arrow keys and Enter.
    ScreenDriver& choose(const QString& list, const QString& entry, Where where = Where::current());
    /// Clicks a cell of a grid; twice quickly when asked.
    ScreenDriver& clickCell(const QString& grid, int row, int column, bool twice = false,
                            Where where = Where::current());
    /// Waits for a message box, checks that its words contain the text, and presses the button.
    ScreenDriver& answer(const QString& button, const QString& containing = {}, Where where = Where::current());
    /// Runs checks or actions of the test's own on the screen reached.
    ScreenDriver& then(std::function<void()> step, Where where = Where::current());
    /// Waits until the condition holds.
    ScreenDriver& waitUntil(std::function<bool()> condition, const QString& what, Where where = Where::current());

    /// Runs the code that opens the first screen and works the script while it waits. Fails when the code returns
    /// before the script is done.
    void run(const std::function<void()>& opening, Where where = Where::current());

    // What the steps use, and what a then() step may call.

    /// The innermost open screen, or a window such as the progress window that stands over it.
    [[nodiscard]] QWidget* active() const;
    /// A visible control of the active screen by objectName or caption. Throws when there is none or more than one.
    [[nodiscard]] QWidget* find(const QString& control) const;
    template <class Widget>
    [[nodiscard]] Widget* find(const QString& control) const
    {
        auto* found = qobject_cast<Widget*>(find(control));
        if (!found)
            throw std::runtime_error(control.toStdString() + " is not a " + Widget::staticMetaObject.className());
        return found;
    }
    /// What a cell of a grid shows; "Yes" or "No" for a check column.
    [[nodiscard]] QString cell(const QString& grid, int row, int column) const;
    [[nodiscard]] int rows(const QString& grid) const;
    /// The rows of a grid that are wholly in view, from the first to the last, clear of its row of totals;
    /// nothing when none is.
    [[nodiscard]] std::pair<int, int> rowsInView(const QString& grid) const;
    /// The words of the message box that is showing, empty when there is none.
    [[nodiscard]] QString messageText() const;
    /// Every open screen, innermost last, and the controls of the active one with their values.
    [[nodiscard]] QString describe() const;

private:
    struct Step {
        QString screen; ///< empty: whatever is showing, but no message box
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
        Where where;
    };

    ScreenDriver& add(QString what, std::function<void()> act, Where where, std::function<bool()> ready = {});
    void pump();
    void schedule();
    [[nodiscard]] bool isActive(const QString& screen) const;
    void fail(const QString& why, const Where& where);
    void abandon();

    TestOutside outside_;
    std::unique_ptr<MainWindow> window_;
    std::chrono::milliseconds patience_;
    std::deque<Step> steps_;
    QString screen_; ///< of the steps being added
    bool running_ = false;
    bool scheduled_ = false;
    bool abandoned_ = false;
    std::chrono::steady_clock::time_point waitingSince_;
    Where runWhere_;
};

} // namespace velkor::testing
