#include "forms/main_window.h"

#include "forms/notices.h"
#include "forms/screen.h"
#include "forms/theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>

#include <algorithm>

namespace velkor {
namespace {

/// A flat round sign in the theme's colours: "i", "?", "!" or a cross.
QLabel* iconLabel(Icon icon)
{
    auto* shown = new QLabel;
    shown->setAlignment(Qt::AlignTop);
    if (icon == Icon::None)
        return shown;
    constexpr int size = 36;
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap sign(QSize(size, size) * ratio);
    sign.setDevicePixelRatio(ratio);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(icon == Icon::Warning ? QColor(0xC9, 0x8A, 0x00)
                     : icon == Icon::Stop  ? QColor(0xB3, 0x26, 0x1E)
                                           : theme::accent);
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    painter.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    if (icon == Icon::Stop) {
        painter.drawLine(QPointF(12, 12), QPointF(24, 24));
        painter.drawLine(QPointF(24, 12), QPointF(12, 24));
    } else {
        QFont glyph = painter.font();
        glyph.setPixelSize(22);
        glyph.setBold(true);
        painter.setFont(glyph);
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter,
                         icon == Icon::Information ? "i"
                         : icon == Icon::Question  ? "?"
                                                   : "!");
    }
    painter.end();
    shown->setPixmap(sign);
    return shown;
}

/// "&Yes" for "Yes" when no other button begins with Y; a caption that has its key already keeps it.
QString withAccessKey(const QString& caption, const QStringList& buttons)
{
    if (caption.contains('&') || caption.isEmpty() || !caption.front().isLetterOrNumber())
        return caption;
    const QChar first = caption.front().toLower();
    const auto sameStart = std::ranges::count_if(
        buttons, [&](const QString& each) { return !each.isEmpty() && each.front().toLower() == first; });
    return sameStart == 1 ? '&' + caption : caption;
}

} // namespace

MainWindow::MainWindow(Outside& outside) : outside_(outside), pages_(new QStackedWidget)
{
    setCentralWidget(pages_);
    resize(1280, 720);
}

MainWindow& MainWindow::of(const QWidget* widget)
{
    for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* window = dynamic_cast<MainWindow*>(ancestor))
            return *window;
    }
    throw Error(ErrorCode::Internal, "A control was used before it was placed on a screen.");
}

void MainWindow::guard(const Handler& handler, const QString& action)
{
    const auto stored = [this] { return busyHandler_.stored ? busyHandler_.stored() : 0; };
    for (;;) {
        // The report waits for a person, so it is made after the catch, when every transaction has been rolled back.
        // It answers whether to run the action again.
        std::function<bool()> report;
        const qint64 storedBefore = stored();
        const auto reportError = [&](const Error& failure) {
            // The log names where the person was, not the helper deep down that noticed the failure.
            const Screen* screen = topScreen();
            const QString place = !screen            ? action
                                  : action.isEmpty() ? screen->objectName()
                                                     : screen->objectName() + ": " + action;
            const Error error = place.isEmpty() ? failure : failure.during(place);
            if (error.code() == ErrorCode::DatabaseLocked && busyHandler_.answer) {
                report = [this, error, mayRetry = stored() == storedBefore] {
                    return busyHandler_.answer(error, mayRetry);
                };
                return;
            }
            report = [this, error] {
                if (errorHandler_)
                    errorHandler_(error);
                else
                    message(error.message(), "Program Error", Icon::Stop);
                return false;
            };
        };
        try {
            return handler();
        } catch (const ProgramEnding&) {
            return;
        } catch (const Refusal& refusal) {
            report = [this, refusal] {
                message(refusal.text(), refusal.title(), refusal.icon());
                return false;
            };
        } catch (const Error& error) {
            reportError(error);
        } catch (const std::exception& failure) {
            reportError(Error(ErrorCode::Internal, failure.what()));
        }

        try {
            if (!report())
                return;
        } catch (const ProgramEnding&) {
            return;
        } catch (const std::exception& failure) {
            qCritical("A failure could not be reported: %s", failure.what());
            return;
        }
    }
}

void MainWindow::endProgram()
{
    ending_ = true;
    for (Screen* screen : open_)
        screen->finish();
    throw ProgramEnding();
}

QString MainWindow::message(const QString& text, const QString& title, Icon icon, const QStringList& buttons,
                            const QString& preselected)
{
    Screen box(*this, "message", title.isEmpty() ? "Velkor" : title, Screen::Dialog);
    QString answer = buttons.last();
    auto* words = paragraph(text);
    words->setObjectName("text");
    // Words wrap at 400 pixels, but a path is a word that cannot be broken, so the box is as wide as its longest
    // word, up to most of the screen.
    words->ensurePolished();
    int width = 400;
    for (const QString& word : text.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts))
        width = std::max(width, words->fontMetrics().horizontalAdvance(word) + 2);
    words->setFixedWidth(std::min(width, screen()->availableGeometry().width() * 3 / 4));
    box.setBody(row({iconLabel(icon), words}));
    for (const QString& caption : buttons) {
        auto* choice = box.addAction(button(withAccessKey(caption, buttons), [&, caption] {
            answer = caption;
            box.finish();
        }));
        if (caption == preselected || caption == buttons.first())
            box.startAt(choice);
        // A box has nothing to type into, so the letter alone answers too: Y for Yes, N for No.
        if (const QString key = choice->text(); key.contains('&'))
            new QShortcut(QKeySequence(key.at(key.indexOf('&') + 1)), choice, [choice] { choice->click(); });
    }
    box.onEscape([&] { box.finish(); });
    box.run();
    return answer;
}

void MainWindow::flash(const QString& text)
{
    showTransientNotice(this, text);
}

void MainWindow::setStatus(const QString& text)
{
    // A label of the bar's own, not a message: a message gives way to every status tip under the mouse.
    if (!status_) {
        status_ = new QLabel;
        statusBar()->addWidget(status_);
    }
    status_->setText(text);
    statusBar()->setVisible(!text.isEmpty());
}

QString MainWindow::status() const
{
    return status_ ? status_->text() : QString();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(open_.empty()); // the way out is the main menu's quit button
}

void MainWindow::present(Screen& screen)
{
    open_.push_back(&screen);
    if (screen.isWindow()) {
        screen.ensurePolished();
        screen.adjustSize();
        screen.move(geometry().center() - screen.rect().center());
    } else {
        screen.setProperty("maximisedUnder", isMaximized());
        pages_->addWidget(&screen);
        showPage(screen);
    }
    showOpenDialogs();
}

void MainWindow::showPage(QWidget& page)
{
    // The window's least size is that of the page shown, not of the largest page open beneath it.
    for (int i = 0; i < pages_->count(); ++i) {
        QWidget* each = pages_->widget(i);
        each->setSizePolicy(each == &page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            each == &page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    pages_->setCurrentWidget(&page);
}

void MainWindow::withdraw(Screen& screen)
{
    std::erase(open_, &screen);
    screen.hide();
    if (!screen.isWindow()) {
        pages_->removeWidget(&screen);
        if (QWidget* below = pages_->widget(pages_->count() - 1))
            showPage(*below);
        // A window manager un-maximises a window whose page needed more than the screen's room; once that page
        // has gone, the window is maximised again.
        if (screen.property("maximisedUnder").toBool() && !isMaximized() && !ending_)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (!ending_)
        showOpenDialogs();
}

void MainWindow::showOpenDialogs()
{
    // A dialog that opened a page steps aside until that page has closed.
    const auto abovePages =
        std::find_if(open_.rbegin(), open_.rend(), [](Screen* each) { return !each->isWindow(); }).base();
    for (auto each = open_.begin(); each != open_.end(); ++each) {
        if ((*each)->isWindow())
            (*each)->setVisible(each >= abovePages);
    }
    if (Screen* top = topScreen())
        top->activateWindow();
}

} // namespace velkor
