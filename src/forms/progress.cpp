/*
 * Draws a segmented progress bar and the window that carries it during a long task. The task runs
 * on the same thread and drives everything through ShowProgress(), which sets the bar, handles
 * waiting events and reports whether Cancel was pressed, so the task must call it often and stop
 * when it answers false.
 */
#include "forms/progress.h"

#include "forms/arrange.h"
#include "forms/theme.h"

#include <QCoreApplication>
#include <QPainter>

namespace velkor {

ProgressBar::ProgressBar(const Look& look) : look_(look)
{
    setMinimumSize(200, 20);
}

void ProgressBar::setValue(double value)
{
    value_ = value;
    update();
}

int ProgressBar::segmentsShown() const
{
    // Fractions are cut off: with 30 bars, 50% shows 15 and 99% shows 29, so the last segment
    // waits for 100%. The clamp holds values outside the range to an empty or a full bar.
    return std::clamp(int(percentage() * look_.bars / 100), 0, look_.bars);
}

QColor ProgressBar::colour() const
{
    const int code = look_.barcolor;
    switch (code) {
    case 1: return {255, 0, 0};
    case 2: return {0, 255, 0};
    case 3: return {0, 0, 255};
    // 255128000 splits into 255, 128 and 0, and 160 into 0, 0 and 160. Zero and negative codes
    // fall to grey.
    default: return code < 5 ? QColor(192, 192, 192) : QColor(code / 1'000'000, code / 1000 % 1000, code % 1000);
    }
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme::desk);
    const int gap = look_.solidbar ? 0 : 2;
    // Each edge is computed from the full width, so rounding does not add up: 200 pixels in 30
    // bars give edges at 6, 13 and 20, and the last falls exactly on 200.
    const auto edge = [&](int segment) { return width() * segment / look_.bars; };
    for (int segment = 0; segment < segmentsShown(); ++segment)
        painter.fillRect(edge(segment), 0, edge(segment + 1) - edge(segment) - gap, height(), colour());
    if (!look_.showpercentage)
        return;

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(colour());
    painter.drawText(rect(), Qt::AlignCenter, caption());
    // The caption is drawn again in white over the filled part only, so that it can be read on
    // both sides of the bar's end.
    painter.setClipRect(0, 0, edge(segmentsShown()), height());
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, caption());
}

ProgressWindow::ProgressWindow(QWidget* window)
    : QWidget(window, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(label("Please wait ...")),
      bar_(new ProgressBar({.barcolor = 160, .bars = 30, .showpercentage = true, .solidbar = true})),
      cancel_(new QPushButton("Cancel"))
{
    setObjectName("SHOWPROGRESS_17162834242");
    setWindowTitle("Please Wait...");
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(378, 77);
    cancel_->setToolTip("Cancel the progress");
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The first press only records the wish, which ShowProgress() passes on to the task. A
        // second press hides the window until the next ShowProgress() shows it again.
        if (std::exchange(cancelled_, true))
            hide();
    });

    auto* frame = new QFrame;
    theme::setRole(frame, "progress");
    frame->setLayout(column({title_, row({growing(bar_), cancel_})}));
    frame->layout()->setContentsMargins(theme::gap, theme::tight, theme::gap, theme::tight);
    frame->layout()->setSpacing(theme::tight);
    setLayout(column({frame}));
    move(window->geometry().center() - rect().center());
}

bool ProgressWindow::ShowProgress(double percent, const QString& title)
{
    if (!title.isEmpty()) {
        setWindowTitle(title);
        title_->setText(title);
    }
    bar_->setValue(percent);
    show();
    QCoreApplication::processEvents();
    return !cancelled_;
}

} // namespace velkor
