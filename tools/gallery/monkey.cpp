/*
 * Puts random input through the gallery's entries and checks the office after each one. work()
 * hands the entries to show() one at a time, and a waiting screen arrives in visit(), which tests
 * for locks, performs some random actions and leaves. An action may open another screen, which
 * comes back into visit() one level deeper and draws on the same allowance of actions. Choices
 * come from one seeded generator, so adding or reordering a draw changes everything that follows
 * it for a given seed. What breaks the office's rules goes to findings_, while ordinary messages
 * come back from show() as notes.
 */
#include "gallery/monkey.h"

#include "engine/ledger_check.h"
#include "forms/screen.h"
#include "shell/session.h"
#include "store/connection.h"
#include "store/contract_tables.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace velkor::gallery {
namespace {

/// What a clerk, or a cat on the keyboard, might put into a box.
const QStringList texts{"",
                        " ",
                        "0",
                        "-1",
                        "-999999.99",
                        "0.001",
                        "12,345.67",
                        "99999999999999999999",
                        "1e308",
                        "abc",
                        "'",
                        "\"; DROP TABLE payhist; --",
                        "' OR '1'='1",
                        "{{name}}",
                        "{",
                        "}}",
                        "{{#rows}}",
                        "{\\rtf1 \\b bold}",
                        "%s%n%x",
                        "\\\\server\\share",
                        "../../etc/passwd",
                        "Ærøskøbing Müller 漢字 🙂",
                        "02/30/2026",
                        "13/45/2026",
                        "00/00/0000",
                        "2026-02-30",
                        "12/31/9999",
                        "1/1/1",
                        "29/02/2025",
                        "\t\n"};

const std::vector<Qt::Key> keys{Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Space,
                                Qt::Key_Up,       Qt::Key_Down,    Qt::Key_Left,   Qt::Key_Right,  Qt::Key_PageUp,
                                Qt::Key_PageDown, Qt::Key_Home,    Qt::Key_End,    Qt::Key_Delete, Qt::Key_Backspace,
                                Qt::Key_F1,       Qt::Key_F2,      Qt::Key_F5,     Qt::Key_F10,    Qt::Key_Insert};

// Subclasses are found too, and so are inner parts such as the line edit of an editable combo box.
// The pointers hold only as long as the screen keeps those widgets, so the lists are made anew for
// each action.
template <class Widget>
std::vector<Widget*> usable(Screen& screen)
{
    std::vector<Widget*> found;
    for (Widget* each : screen.findChildren<Widget*>()) {
        if (each->isVisibleTo(&screen) && each->isEnabled())
            found.push_back(each);
    }
    return found;
}

/// Types text as keys, letters beyond ASCII too, which QTest's own typing does not know.
void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar letter : text) {
        // A key may close the screen or hide the box, and the rest of the text is then dropped.
        if (!widget->isVisible())
            return;
        if (letter == '\t' || letter == '\n') {
            QTest::keyClick(widget, letter == '\t' ? Qt::Key_Tab : Qt::Key_Return);
            continue;
        }
        // Qt's codes for letters and digits equal their upper-case ASCII values, so 'a' (97) is
        // sent as 65, and other ASCII signs keep their own code. Beyond ASCII the key is unknown
        // and the event's text carries the letter. An emoji is two UTF-16 units and so arrives as
        // two presses.
        const int key = letter.isLetterOrNumber() && letter.unicode() < 128 ? letter.toUpper().unicode()
                        : letter.unicode() < 128                            ? letter.unicode()
                                                                            : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

void settle()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// The state is left at ordinary, so show() returns a refusal among its faults, which work() takes
// as notes. The base class also creates its picture folders inside this folder.
Monkey::Monkey(Session& session, const QString& folder, quint32 seed)
    : Gallery(session, folder), session_(session), folder_(folder), random_(seed)
{
}

Monkey::Outcome Monkey::work(const std::vector<Entry>& entries, const std::function<void(const QString&)>& said)
{
    QStringList notes;
    // The baseline is taken before the first entry, so a contract that disagreed with its history
    // from the start is not blamed on the monkey.
    agreeing_ = agreeing();
    for (const Entry& entry : entries) {
        said(entry.name);
        // The allowance covers the entry as a whole, including screens opened from its first one.
        actions_ = 80;
        // What the gallery counts as faults (an entry that showed nothing, say) follow from the monkey's own work.
        notes += show({entry}, false);
        // By now show() has destroyed the window, so a transaction still open was left behind by
        // the entry.
        checkOffice(entry.name);
    }
    return {findings_, notes};
}

// Errors passed on to the base class land in the list that show() returns, and so end up as notes.
void Monkey::failed(const QString& entry, const Error& error)
{
    // An Error with its own code is the program telling the clerk what went wrong; an internal one is a fault.
    if (error.code() == ErrorCode::Internal)
        findings_ << entry + " failed inside the program: " + error.message();
    else
        Gallery::failed(entry, error);
}

QString Monkey::chooseFileToSave(QWidget*, const QString&, const QString& proposal, const QString&)
{
    // One time in three the clerk cancels, which an empty name stands for.
    if (between(0, 2) == 0)
        return {};
    // Only the file name of the proposal is kept, so "reports/may.csv" is saved as "may.csv"
    // directly in the monkey's folder.
    const QString name = QFileInfo(proposal).fileName();
    return QDir(folder_).filePath(name.isEmpty() ? "monkey.out" : name);
}

QString Monkey::chooseFolder(QWidget*, const QString&, const QString&)
{
    return between(0, 1) ? QString() : folder_;
}

QColor Monkey::chooseColour(QWidget*, const QColor&)
{
    // An invalid colour stands for a cancelled choice. Otherwise the number is read as red, green
    // and blue, so 0x1B3655 gives 27, 54 and 85.
    return between(0, 1) ? QColor() : QColor::fromRgb(quint32(between(0, 0xFFFFFF)));
}

// Six draws in ten take a text from the table; the other four make an overlong run of digits or of
// Cyrillic letters, an amount, or a date.
QString Monkey::someText()
{
    switch (between(0, 9)) {
    case 0: return QString(between(300, 5000), QChar('9'));
    case 1: return QString(between(300, 5000), QChar(u'Ж'));
    // The decimals are not padded: -250 and 7 give "-250.7".
    case 2: return QString::number(between(-100000, 100000)) + "." + QString::number(between(0, 99));
    case 3:
        // Days run from 0 to 40 whatever the month, so possible dates such as 2/14/1999 mix with
        // impossible ones such as 2/31/2024.
        return QString::number(between(1, 12)) + "/" + QString::number(between(0, 40)) + "/"
               + QString::number(between(0, 3000));
    default: return texts[between(0, int(texts.size()) - 1)];
    }
}

void Monkey::visit(Screen& screen)
{
    // Takes the place of the picture: show() compares the first name recorded with the entry's
    // name.
    seen(screen.objectName());
    // Tested before any action, so that a lock found here was held when the screen began to wait.
    requireNoLock(screen);
    ++depth_;
    // The guard lowers the depth on every way out, also when an exception passes through, so the
    // count stays right for the next entry.
    const auto back = qScopeGuard([this] { --depth_; });
    settle();
    if (screen.objectName() == "message") {
        // A message box is answered with any of its buttons.
        const auto choices = usable<QAbstractButton>(screen);
        if (!choices.empty())
            choices[size_t(between(0, int(choices.size()) - 1))]->click();
    } else if (depth_ <= 4) {
        // The number of actions is drawn once. The screen may close early, and actions in nested
        // screens may use up the allowance while act() is running, so both are tested before each
        // turn.
        for (int n = between(2, 12); n > 0 && screen.isOpen() && actions_ > 0; --n, --actions_)
            act(screen);
    }
    leave(screen);
}

void Monkey::act(Screen& screen)
{
    settle();
    const auto edits = usable<QLineEdit>(screen);
    const auto buttons = usable<QAbstractButton>(screen);
    const auto lists = usable<QComboBox>(screen);
    const auto grids = usable<QAbstractItemView>(screen);
    const auto spins = usable<QAbstractSpinBox>(screen);
    const auto pages = usable<QPlainTextEdit>(screen);
    const auto rich = usable<QTextEdit>(screen);
    const auto any = [&](const auto& widgets) { return widgets[size_t(between(0, int(widgets.size()) - 1))]; };
    // Line edits get three draws in ten, buttons two, and the other kinds one each. When the
    // screen has no widget of the kind drawn, the turn passes without input but still counts.
    switch (between(0, 9)) {
    case 0:
    case 1:
    case 2:
        if (!edits.empty()) {
            QLineEdit* edit = any(edits);
            if (edit->isReadOnly())
                break;
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            const QString text = someText();
            // Long texts go in at once, since up to 5000 separate key presses would take long.
            // insert() replaces the selection and still obeys the box's length limit and
            // validator.
            if (text.size() > 200)
                edit->insert(text);
            else
                typeInto(edit, text);
            // The typed text may itself hold a Tab or Return that closed the screen, so this is
            // checked before the final key. Tab is pressed two times in three, Return otherwise.
            if (screen.isOpen() && edit->isVisible())
                QTest::keyClick(edit, between(0, 2) ? Qt::Key_Tab : Qt::Key_Return);
        }
        break;
    case 3:
    case 4:
        if (!buttons.empty())
            any(buttons)->click();
        break;
    case 5:
        if (!lists.empty()) {
            QComboBox* list = any(lists);
            list->setFocus(Qt::MouseFocusReason);
            // Down is pressed three times in four, which moves the choice without opening the
            // list. The list may vanish after a key, hence the test on each turn.
            for (int n = between(1, 3); n > 0 && list->isVisible(); --n)
                QTest::keyClick(list, between(0, 3) ? Qt::Key_Down : Qt::Key_Up);
            if (list->isEditable() && list->isVisible())
                typeInto(list, someText().left(40));
        }
        break;
    case 6:
        if (!grids.empty()) {
            QAbstractItemView* grid = any(grids);
            const QAbstractItemModel* model = grid->model();
            // An empty model has to be skipped, because between() needs a lower bound that is not
            // above the upper one, and with no rows it would be asked for 0 to -1.
            if (model && model->rowCount() > 0 && model->columnCount() > 0) {
                const QModelIndex cell =
                    model->index(between(0, model->rowCount() - 1), between(0, model->columnCount() - 1));
                grid->setFocus(Qt::MouseFocusReason);
                // The cell is made current first, so that the Return or Down below acts on it; the
                // double click goes to the viewport because visualRect() is in its coordinates.
                grid->setCurrentIndex(cell);
                if (between(0, 1))
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                else
                    QTest::keyClick(grid, between(0, 1) ? Qt::Key_Return : Qt::Key_Down);
            }
        }
        break;
    case 7:
        if (!spins.empty()) {
            QAbstractSpinBox* spin = any(spins);
            spin->setFocus(Qt::MouseFocusReason);
            // Selecting all first makes the typed text replace the old value instead of joining
            // it.
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            typeInto(spin, someText().left(20));
            if (spin->isVisible())
                QTest::keyClick(spin, Qt::Key_Tab);
        }
        break;
    case 8:
        if (!pages.empty())
            typeInto(any(pages), someText().left(300));
        else if (!rich.empty() && !any(rich)->isReadOnly())
            typeInto(any(rich), someText().left(300));
        break;
    default:
        // The key goes to whatever has the focus, provided it lies inside this screen, so another
        // screen's widget is not pressed by mistake. One press in six is made with Alt.
        if (QWidget* focused = QApplication::focusWidget(); focused && screen.isAncestorOf(focused))
            QTest::keyClick(focused, keys[size_t(between(0, int(keys.size()) - 1))],
                            between(0, 5) ? Qt::NoModifier : Qt::AltModifier);
        break;
    }
}

void Monkey::leave(Screen& screen)
{
    // Escape as a clerk presses it; whatever it asks is answered at random, so it may take a few presses.
    for (int tries = 0; tries < 4 && screen.isOpen(); ++tries) {
        settle();
        QTest::keyClick(&screen, Qt::Key_Escape);
    }
    if (screen.isOpen())
        screen.finish();
}

// inTransaction() knows just the session's own connection, so a second one then asks for the
// exclusive lock from outside, with a waiting time of zero. The lock is given back at once by
// ROLLBACK and nothing is written. An Error from opening the second connection is reported as a
// lock too.
void Monkey::requireNoLock(const Screen& screen)
{
    Session& session = session_;
    if (session.db().inTransaction())
        findings_ << screen.objectName() + " waits for a person inside a transaction.";
    try {
        Connection other(session.db().path(), Connection::Open::Existing, std::chrono::milliseconds(0));
        other.run("BEGIN EXCLUSIVE");
        other.run("ROLLBACK");
    } catch (const Error& error) {
        findings_ << screen.objectName() + " waits for a person while the office is locked: " + error.message();
    }
}

void Monkey::checkOffice(const QString& entry)
{
    Database& db = session_.db();
    if (db.inTransaction())
        findings_ << entry + " left a transaction open.";
    QString verdict;
    // SQLite answers with the single row "ok" when it finds nothing wrong and with a row for each
    // problem otherwise, so the joined text equals "ok" only for a sound database.
    db.query("PRAGMA integrity_check", {}, [&](const Cursor& row) { verdict += row.get<QString>(0); });
    if (verdict != "ok")
        findings_ << entry + " left the database damaged: " + verdict;
    // The service editors of the stored tables write whatever they are given, balances too.
    static const QStringList rawEditors{"brow_prop", "brow_amt", "brow_payhist", "brow_contract", "payhist_editor"};
    const std::set<QString> now = agreeing();
    // After one of the raw editors an empty set is walked, so no contract is reported.
    for (const QString& number : rawEditors.contains(entry) ? std::set<QString>() : agreeing_) {
        // A contract that was deleted is no finding. If A1, A2 and A3 agreed before and only A1
        // does now, with A2 deleted, A3 alone is reported.
        if (!now.contains(number) && db.count(tables::contract, {"ctl_no = ?", {number}}) > 0) {
            findings_ << entry + " left contract " + number
                             + " disagreeing with its history: " + checkLedger(db, number).faults.join(" ");
        }
    }
    // The baseline is renewed after raw editors as well, so what they upset is not charged to the
    // next entry, and a contract already reported is not reported again unless it comes to agree
    // in between.
    agreeing_ = now;
}

// Checks the ledger of every stored contract, once before the first entry and once after each, so
// the length of a run grows with the number of contracts in the sample office.
std::set<QString> Monkey::agreeing()
{
    Database& db = session_.db();
    std::set<QString> found;
    for (const Contract& contract : db.all(tables::contract)) {
        if (checkLedger(db, contract.ctl_no).sound())
            found.insert(contract.ctl_no);
    }
    return found;
}

} // namespace velkor::gallery
