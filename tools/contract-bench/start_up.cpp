// Measures how long the program takes to show its main menu, against an empty Qt window.
//
// Both are started as new processes of this one program, so that loading the same libraries costs both the same,
// and timed from the start of the process to the end of the first paint. The main menu is reached by the program's
// own start-up, in a newly installed office without log-in.

#include "app/start_up.h"
#include "bench.h"
#include "forms/screen.h"
#include "forms/theme.h"
#include "setup/install.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <iostream>

namespace velkor::bench {
namespace {

/// Pairs of turns, and starts of each side in a pair, of which the fastest counts.
constexpr int pairs = 21;
constexpr int runs = 5;

/// Says so on standard output once the paint that is under way has ended, and ends the process.
void sayPaintedAndEnd()
{
    QTimer::singleShot(0, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    });
}

class PaintWatcher : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            sayPaintedAndEnd();
        return false;
    }
};

/// The person, as far as the bench needs one: it waits for the main menu to be painted.
class BenchOutside : public Outside {
public:
    void waitFor(Screen& screen) override
    {
        if (screen.objectName() == "cmain")
            screen.installEventFilter(&watcher_);
        Outside::waitFor(screen);
    }

private:
    PaintWatcher watcher_;
};

int showEmptyWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    PaintWatcher watcher;
    window.installEventFilter(&watcher);
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}

int showMainMenu(int argc, char* argv[], const QString& startFolder)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    theme::apply(application);
    BenchOutside outside;
    MainWindow window(outside);
    cstart(window, startFolder, Machine::of(startFolder));
    return 1; // the menu was never painted
}

/// Milliseconds from starting the process to its word that it has painted.
double timeToPaint(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    while (process.waitForReadyRead(30'000)) {
        if (process.readAllStandardOutput().contains("painted")) {
            const double elapsed = double(clock.nsecsElapsed()) / 1e6;
            process.waitForFinished();
            return elapsed;
        }
    }
    throw std::runtime_error(QString("%1 %2 painted nothing.").arg(program, arguments.join(' ')).toStdString());
}

std::vector<double> mainMenuPainted()
{
    const QTemporaryDir office;
    const QString startFolder = office.filePath("office");
    install({.startFolder = startFolder, .county = "LARKMOOR COUNTY", .newOffice = true});

    const QString self = QCoreApplication::applicationFilePath();
    timeToPaint(self, {"--main-menu", startFolder}); // the first run fills the disk cache for both
    auto ratios = byTurns(
        "main menu, from process start to its first paint",
        [&] {
            return timeToPaint(self, {"--main-menu", startFolder});
        },
        "an empty window", [&] { return timeToPaint(self, {"--empty-window"}); }, pairs, runs, Side::fastest);
    std::cout << "  on the " << QGuiApplication::platformName().toStdString() << " platform\n";
    return ratios;
}

} // namespace

std::vector<Measure> startUpMeasures()
{
    return {{"main_menu_painted", 2.0, mainMenuPainted}};
}

bool runAsChild(int argc, char* argv[], int& exitCode)
{
    if (argc == 2 && argv[1] == std::string_view("--empty-window"))
        exitCode = showEmptyWindow(argc, argv);
    else if (argc == 3 && argv[1] == std::string_view("--main-menu"))
        exitCode = showMainMenu(argc, argv, QString::fromLocal8Bit(argv[2]));
    else if (argc == 3 && argv[1] == std::string_view("--unpaid-pair"))
        exitCode = unpaidSearchPair(QString::fromLocal8Bit(argv[2]));
    else
        return false;
    return true;
}

} // namespace velkor::bench
