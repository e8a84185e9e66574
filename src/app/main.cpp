#include "app/start_up.h"
#include "forms/theme.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    using namespace velkor;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    theme::apply(application);
    Outside outside;
    MainWindow window(outside);
    cstart(window, QDir::currentPath(), Machine::of(QDir::currentPath()));
    return 0; // said, since on Windows Qt renames this function, which is then main no longer
}
