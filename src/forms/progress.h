#pragma once

#include <QLabel>
#include <QPushButton>

namespace velkor {

/// A bar of segments with its percentage.
class ProgressBar : public QWidget {
public:
    struct Look {
        int barcolor = 2; ///< 1 red, 2 green, 3 blue, 4 grey; from 5 on, the digits RRRGGGBBB
        int bars = 20;
        bool showpercentage = false;
        bool solidbar = false;
        double min = 0;
        double max = 100;
    };

    explicit ProgressBar(const Look& look);

    void setValue(double value);
    [[nodiscard]] double percentage() const { return value_ / std::max(look_.max - look_.min, 1.0) * 100; }
    [[nodiscard]] int segmentsShown() const;
    [[nodiscard]] QString caption() const { return QString("%1%").arg(percentage(), 6, 'f', 2); }
    [[nodiscard]] QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    double value_ = 0;
};

/// The small rounded window of a long task. It shows while it lives, and keeps the person off the screens behind it.
class ProgressWindow : public QWidget {
public:
    explicit ProgressWindow(QWidget* window);

    /// Moves the bar, changes the title when one is given, and lets the window answer. False once Cancel was pressed.
    [[nodiscard]] bool ShowProgress(double percent, const QString& title = {});
    void setCancellable(bool cancellable) { cancel_->setEnabled(cancellable); }

private:
    QLabel* title_;
    ProgressBar* bar_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};

} // namespace velkor
