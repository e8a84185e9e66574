#include "app/start_up.h"

#include "app/main_menu.h"
#include "app/start_up_screens.h"
#include "base/text.h"
#include "platform/held_file.h"
#include "platform/ini_file.h"
#include "shell/screens/error_handler.h"
#include "shell/screens/log_in.h"
#include "shell/users.h"
#include "shell/version.h"
#include "store/contract_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QStatusBar>
#include <QSysInfo>

namespace velkor {
namespace {

/// A window's place, moved and cut to lie within the room the screen gives windows, and no wider than 1600.
QRect withinScreen(const QWidget& window, QRect place)
{
    constexpr int widest = 1600;
    // The window manager's frame and title bar need room too.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QRect room = window.screen()->availableGeometry().marginsRemoved({0, frame.height(), frame.width(), 0});
    place.setWidth(std::min({place.width(), room.width(), widest}));
    place.setHeight(std::min(place.height(), room.height()));
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
    return place;
}

QString runningLock(const QString& startFolder)
{
    return fileIn(startFolder, "clocal/running.lock");
}

/// The start folder's lock, held while the program runs. The operating system lets go of it when the program ends,
/// also when it crashes, and nothing is synced to disk for it. It names the holder as a lock file of earlier versions
/// did, process, program and computer on a line each, so that such a version takes it for stale once it is let go.
std::optional<HeldFile> holdRunningLock(const QString& startFolder)
{
    return HeldFile::take(runningLock(startFolder),
                          QString("%1\n%2\n%3\n")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName()));
}

/// The lock could not be taken although it can be written: another copy holds it. A start folder that does not let
/// the lock be written does not stop the program.
bool anotherCopyHolds(const QString& startFolder)
{
    QFile lock(runningLock(startFolder));
    return lock.open(QIODevice::ReadWrite);
}

void restoreWindow(MainWindow& window, Database& db)
{
    db.ensure(tables::screen);
    const WindowState saved = db.first(tables::screen).value_or(WindowState());
    if (saved.width != 0)
        window.setGeometry(withinScreen(window, QRect(saved.left, saved.top, saved.width, saved.height)));
    // Maximised, the window fills the screen, however wide; only its normal size keeps within 1600.
    if (saved.state == 2 || window.screen()->size().width() >= 1280)
        window.setWindowState(Qt::WindowMaximized);
    window.show();
}

void saveWindow(const MainWindow& window, Database& db)
{
    const WindowState before = db.first(tables::screen).value_or(WindowState());
    // The size it has when not maximised, and never larger than the screen, so that the next start shows it whole.
    const QRect place = withinScreen(window, window.isMaximized() ? window.normalGeometry() : window.geometry());
    const WindowState now{.state = window.isMinimized()   ? 1
                                   : window.isMaximized() ? 2
                                                          : 0,
                          .width = place.width(),
                          .height = place.height(),
                          .top = place.top(),
                          .left = place.left()};
    if (before.recno == 0)
        db.insert(tables::screen, now);
    else
        db.update(tables::screen, before, now);
}

void removeStaleBatchList(const QString& formerFolder, const Folders& folders)
{
    if (formerFolder.isEmpty() || QDir(formerFolder) == QDir(folders.data))
        return;
    for (const char* name : {"batches.dbf", "batches.cdx"})
        QFile::remove(fileIn(formerFolder, name));
}

void requireWriteAccess(const Folders& folders)
{
    // Workstations start at the same time on the shared folder, so each probes with a file of its own.
    QFile probe(
        fileIn(folders.data,
               QString("test-%1-%2.txt").arg(QSysInfo::machineHostName()).arg(QCoreApplication::applicationPid())));
    if (!probe.open(QIODevice::WriteOnly)) {
        throw Refusal("The program does not have write access to the data folder.  Please contract your IT department "
                      "to get write access to "
                          + QDir::toNativeSeparators(folders.data) + " in order to use this program.",
                      "Write Access Denied");
    }
    probe.remove();
}

void tidyWorkstationRecord(Session& session)
{
    Database& db = session.workstationDb();
    const QString batch = session.workstation().mybatch.trimmed();
    if (!batch.isEmpty() && !QFile::exists(fileIn(session.folders.data, "openbatches/" + batch + ".dbf")))
        db.set(tables::cetupfil, {}, {{"mybatch", ""}});
    db.addColumn(tables::cetupfil.name, *findColumn(tables::cetupfil.columns, "taxbfile"));
}

bool needsSpecialUpdate(Database& db)
{
    return !db.hasColumn("ccommon", "let_name6") || !db.hasColumn("partlist", "mybatch")
           || !db.hasColumn("payhist", "batclose") || !db.hasColumn("payhist", "ccard");
}

void upgradeAdjustPayment(Session& session)
{
    const QString ini = session.folders.publicIni();
    if (ReadIni(ini, "[Updates]", "AdjustPayment") == "true")
        return;
    session.db().addColumn(tables::contract.name, *findColumn(tables::contract.columns, "adjpmt"));
    WriteIni(ini, "Updates", "AdjustPayment", "true");
}

/// The report scratch tables that older report code leaves in the start folder, in any letter case and extension.
void removeScratchTables(const QString& startFolder)
{
    const QDir folder(startFolder);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        const QString name = file.completeBaseName().toLower();
        if (name.size() == 5 && name.startsWith("temp") && name[4] >= 'a' && name[4] <= 'h')
            QFile::remove(file.filePath());
    }
}

/// What "Quit to Windows" leaves behind it.
void quit(Desk desk)
{
    setCapsLock(false);
    setInsertMode(true);
    saveWindow(desk.window, desk.session.workstationDb());
    if (!desk.session.debugging)
        removeScratchTables(desk.session.folders.start);
}

void work(Desk desk, const Machine& machine)
{
    Session& session = desk.session;
    requireWriteAccess(session.folders);
    desk.window.setWindowTitle(desk.window.windowTitle() + " - Version " + programVersion());
    if (!session.openOffice())
        return vnonet(desk);
    handleBusyOffice(desk);

    setNumLock(!QFile::exists(fileIn(session.folders.start, "cdata/laptop.txt")));
    session.debugging = QFile::exists(machine.debugMarker);
    if (session.debugging)
        desk.window.setStatus("Debugging is on: no log-in, every privilege, scratch tables kept.");
    const bool publicAccess = equalIgnoringCase(session.workstation().ws_type, u"PUBACCESS");
    if (!publicAccess && !enterWithoutLogIn(session))
        cchekpas(desk);

    tidyWorkstationRecord(session);
    if (needsSpecialUpdate(session.db()))
        mustup(desk.window);
    session.towns = townsOf(session.profile(), session.db());
    session.db().ensure(tables::clist);
    desk.window.guard([&] { upgradeAdjustPayment(session); });
    if (publicAccess)
        return desk.window.inform("This system does not have a public access module at this time", "Velkor");

    cmain(desk);
    quit(desk);
}

} // namespace

void cstart(MainWindow& window, const QString& startFolder, const Machine& machine)
{
    window.setWindowTitle("Velkor Installment Contract System");
    window.guard([&] {
        if (const Folders folders{.start = startFolder}; !QFile::exists(folders.workstationDatabase())) {
            throw Refusal(QString("%1 is no workstation of the program: it has no clocal/workstation.db. Install it "
                                  "with contract-setup install, or start the program in the folder that was "
                                  "installed.")
                              .arg(QDir::toNativeSeparators(QDir(startFolder).absolutePath())),
                          "Not Installed");
        }
        const auto running = holdRunningLock(startFolder);
        if (!running && anotherCopyHolds(startFolder)) {
            window.message("A copy of the program is already running.", {}, Icon::Stop, {"Exit to Windows"});
            return;
        }
        Session session(startFolder);
        restoreWindow(window, session.workstationDb());
        if (machine.freeBytes >= 0 && machine.freeBytes < megabytesNeeded * bytesPerMegabyte)
            diskwarn(window, machine.freeBytes);
        removeStaleBatchList(machine.formerFolder, session.folders);

        const Desk desk{session, window};
        window.setErrorHandler([desk](const Error& error) { perror(desk, error); });
        window.guard([&] { work(desk, machine); });
        window.setErrorHandler({});
        window.setBusyHandler({});
    });
}

} // namespace velkor
