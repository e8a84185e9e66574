#include "forms/theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPixmapCache>
#include <QThreadPool>
#include <QWidget>

namespace velkor::theme {
namespace {

constexpr const char* styleSheet = R"(
[role="headingBar"] { background: #1B3655; }
[role="heading"] { color: white; font-size: 19px; font-weight: 600; }
[role="footer"] { background: #E9EDF2; border-top: 1px solid #D0D7E0; }
[role="card"], [role="progress"] { background: white; border: 1px solid #D0D7E0; border-radius: 8px; }
[role="title"] { color: #1B3655; font-size: 14px; font-weight: 600; }
[role="note"] { color: #5A6675; }
[role="warning"] { color: #B3261E; font-size: 15px; font-weight: 600; }
[role="proposal"] { color: #1B3655; font-size: 22px; font-weight: 700; }
[role="notice"] { background: #FFF6D6; border: 1px solid #C9A93A; border-radius: 6px; padding: 12px 20px; font-size: 15px; }
QPushButton { background: white; border: 1px solid #B4BFCC; border-radius: 5px; padding: 7px 16px; outline: none; }
QPushButton:hover { background: #EAF2FB; }
QPushButton:pressed { background: #D3E3F6; }
QPushButton:focus { border: 2px solid #1F5FA8; padding: 6px 15px; }
QPushButton[role="primary"] { background: #1F5FA8; border-color: #1F5FA8; color: white; font-weight: 600; }
QPushButton[role="primary"]:hover, QPushButton[role="primary"]:pressed { background: #194E8B; }
QPushButton[role="primary"]:focus { border-color: #0B2545; }
QPushButton[role="tile"] { font-size: 15px; font-weight: 600; color: #1B3655; min-height: 34px; text-align: left; }
QPushButton[proposed="true"] { background: #1F5FA8; border-color: #1F5FA8; color: white; font-weight: 600; }
QPushButton:disabled, QPushButton[role="primary"]:disabled { background: #EEF1F5; border-color: #D0D7E0; color: #8E99A7; }
QLineEdit, QPlainTextEdit { background: white; border: 1px solid #B4BFCC; border-radius: 4px; padding: 4px 8px; }
QLineEdit:focus, QPlainTextEdit:focus { border-color: #1F5FA8; background: #FBFDFF; }
QLineEdit:read-only, QLineEdit:disabled { background: #EEF1F5; border-color: #EEF1F5; }
QComboBox { min-height: 24px; }
QTableView { border: 1px solid #D0D7E0; selection-background-color: #CFE2F8; selection-color: #14202E; }
QTableView QLineEdit { padding: 0; border-radius: 0; }
QTabWidget::pane { background: #F4F6F9; border: 1px solid #D0D7E0; border-radius: 6px; top: -1px; }
QTabBar::tab { background: #E9EDF2; color: #3A4656; border: 1px solid #D0D7E0; border-bottom: none; border-top-left-radius: 5px; border-top-right-radius: 5px; padding: 6px 14px; margin-right: 2px; }
QTabBar::tab:selected { background: #F4F6F9; color: #1B3655; border-top: 2px solid #1F5FA8; }
QTabBar::tab:hover:!selected { background: #EAF2FB; }
QHeaderView::section { background: #E9EDF2; border: none; border-bottom: 1px solid #D0D7E0; padding: 5px 8px; font-weight: 600; }

)";

/// The first text measured makes the font database read the system's font configuration and list every font, which
/// takes longer than anything else before the first screen is painted. A thread of Qt's pool does it meanwhile, while
/// start-up opens the office; the font database serves every thread, and the application waits for the thread before
/// it takes the database down. Only where the fonts come from the font configuration: on Windows, text laid out on
/// several threads at once was seen to crash, and its font database is read without it.
void prepareFonts([[maybe_unused]] const QFont& font)
{
#ifndef Q_OS_WIN
    QThreadPool::globalInstance()->start([font] { QFontMetrics(font).height(); });
    qAddPostRoutine([] { QThreadPool::globalInstance()->waitForDone(); });
#endif
}

} // namespace

void apply(QApplication& application)
{
    // The style keeps what it draws of a combo box and the like in the pixmap cache, and each screen opened adds its
    // own pictures anew (sixty payment screens, sixty of each), which no later screen finds. Over a day at the counter
    // they filled Qt's 10 MB, held beside every report's rows; a screen's own need is far less.
    QPixmapCache::setCacheLimit(2048);
    QApplication::setStyle("Fusion");
    QPalette palette(QColor(0xF4, 0xF6, 0xF9), QColor(0xF4, 0xF6, 0xF9));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF9, 0xFB));
    QApplication::setPalette(palette);

    QFont font(QStringList{"Segoe UI", "Liberation Sans"});
    font.setPixelSize(14);
    QApplication::setFont(font);
    prepareFonts(font);
    application.setStyleSheet(styleSheet);
}

void setRole(QWidget* widget, const char* role)
{
    widget->setProperty("role", role);
}

} // namespace velkor::theme
