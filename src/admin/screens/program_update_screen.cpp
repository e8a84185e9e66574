/*
 * Shows the newest installer that the update server offers, then downloads, checks and starts it.
 * A timer begins the check once the screen is up; check() passes a found entry to show(), which
 * fills the read-outs and unlocks the controls. download() fetches the named file into the
 * destination, installPresent() takes one already there, and both end in install(), which ends the
 * program. cupdate() runs the same server check alone and tells its result in message boxes.
 */
#include "admin/screens/program_update_screen.h"

#include "forms/notices.h"
#include "platform/launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace velkor {

ProgramUpdateScreen::ProgramUpdateScreen(Desk desk, QString runningVersion)
    : Screen(desk.window, "contractupdate", "Program Update"), desk_(desk), running_(std::move(runningVersion)),
      name_(new Readout("File Name")), version_(new Readout("Version")), date_(new Readout("Date")),
      size_(new Readout("Size")),
      destination_(new TextField(254, TextField::Plain, QDir::toNativeSeparators(desk.session.folders.local))),
      latest_(label("You have the latest version of the program.", "warning")),
      wait_(label("Please wait while I download the new program.", "warning"))
{
    destination_->setObjectName("destination");
    name_->setObjectName("updateFile");
    version_->setObjectName("updateVersion");
    browse_ = button("...", [this] {
        const QString chosen = desk_.window.outside().chooseFolder(
            this,
            "Download Directory: Please select the directory that you want to have the update file downloaded to.",
            documentsFolder());
        destination_->setValue(QDir::toNativeSeparators(chosen.trimmed()));
    });
    download_ = button(
        "Download && Install Latest Version", [this] { download(); }, "primary");
    // Nothing shows it: for an installer that was brought to the destination by other means.
    install_ = button("Install Update", [this] { installPresent(); });
    install_->setObjectName("installUpdate");
    install_->hide();
    latest_->hide();
    wait_->hide();
    auto* current = new Readout(running_);
    current->setObjectName("currentVersion");
    auto* page = new QWidget;
    page->setLayout(column(
        {label("Download the current version of the Contract Installment Program", "title"),
         group("Versions", captioned({{"Current Version:", current},
                                      {"Update File:", name_},
                                      {"Update Version:", version_},
                                      {"Update Date:", date_},
                                      {"Update File Size:", size_}})),
         group("Download", captioned({{"Destination for downloaded file:", row({growing(destination_), browse_})}})),
         latest_, wait_}));
    page->layout()->setContentsMargins({});
    setBody(centred(page, 760));
    setWayBack("Return to Previous Screen");
    addAction(install_);
    addAction(download_);
    // Until show() has an entry there is no file name to download or install, so the controls
    // start locked; if the check fails they remain so.
    enable(false);
    // The callback comes from the event loop and not from a button, hence the guard around
    // check(). With this as its context the timer is dropped if the screen is destroyed within the
    // half second.
    QTimer::singleShot(500, this, [this] { desk_.window.guard([this] { check(); }); });
}

void ProgramUpdateScreen::enable(bool all)
{
    for (QWidget* control : std::initializer_list<QWidget*>{destination_, browse_, download_, install_})
        control->setEnabled(all);
}

namespace {

/// The update check with its wait message; a server that cannot be reached is told.
std::optional<UpdateEntry> checkForUpdate(Desk desk)
{
    // Declared outside the block so that the result outlasts the wait notice, which is gone before
    // the error box opens.
    UpdateCheck found;
    {
        WaitNotice checking(&desk.window, "\r \n     Checking for updates     \n     Please wait ...     \n \r");
        found = GetUpdateFile(updateServer(desk.session));
    }
    if (!found.entry)
        desk.window.inform(QString("Error on connected to the update server. Please try again later.\n\nError %1 %2")
                               .arg(found.error.code)
                               .arg(found.error.text),
                           "Connection Error");
    return found.entry;
}

} // namespace

void ProgramUpdateScreen::check()
{
    const auto entry = checkForUpdate(desk_);
    if (!entry) {
        // On a failed connection this follows the error box that checkForUpdate() has already
        // shown.
        desk_.window.inform("Unable to connect to update server or there are no updates avaliable", "No Update");
        return;
    }
    show(*entry);
}

void cupdate(Desk desk)
{
    Screen screen(desk.window, "cupdate", "Update Check");
    screen.setBody(label("The update server is asked for its newest installer."));
    QTimer::singleShot(500, &screen, [desk, &screen] {
        desk.window.guard([desk] {
            const auto entry = checkForUpdate(desk);
            // An entry with a blank name counts as no update.
            if (!entry || entry->name.trimmed().isEmpty()) {
                desk.window.inform("Unable to connect to update server or there is no updates avaliable", "No Update");
                return;
            }
            desk.window.inform(entry->name.trimmed(), "File Name");
            desk.window.inform(entry->version.trimmed(), "Version");
            desk.window.inform(entry->date.trimmed(), "File Date");
            desk.window.inform(entry->size.trimmed(), "File Size");
        });
        // Stands outside the guarded part, so the screen closes after the early return as well.
        screen.finish();
    });
    screen.run();
}

// Hides QWidget::show() within this class, so the widget's own show() has to be called through a
// base class.
void ProgramUpdateScreen::show(const UpdateEntry& entry)
{
    name_->setValue(entry.name.trimmed());
    version_->setValue(entry.version.trimmed());
    date_->setValue(entry.date.trimmed());
    size_->setValue(entry.size.trimmed());
    // Has to come before the comparison, which locks the download button again; the other way
    // round it would be unlocked for a version already running.
    enable(true);
    // Only the very same version is up to date: an older one on the server is offered too.
    if (entry.version.trimmed() == running_.trimmed()) {
        // The trimmed texts are compared, not numbers: with 4.2 running, 4.1 and 4.20 on the
        // server both leave the download open.
        latest_->show();
        download_->setEnabled(false);
    }
}

void ProgramUpdateScreen::download()
{
    const QString name = name_->text().trimmed();
    wait_->show();
    if (destination_->value().trimmed().isEmpty())
        return;
    const QString destination = desk_.session.folders.absolute(destination_->value());
    // mkpath() creates missing parent folders too and accepts a folder that is already there.
    QDir().mkpath(destination);

    FtpServer server = updateServer(desk_.session);
    // Set here whatever updateServer() returned, so this transfer asks for passive mode, in which
    // the client opens the data connection.
    server.passive = true;
    std::optional<QString> failure;
    {
        WaitNotice downloading(&desk_.window, "Now downloading file '" + name + "' to local directory '"
                                                  + QDir::toNativeSeparators(destination) + "'");
        failure = contractGetfile(server, name, destination, "\\contract");
    }
    if (failure)
        desk_.window.message(*failure, "Error", Icon::Stop);
    const QString installer = destination + '/' + name;
    if (!isPlainFileName(name) || !QFileInfo(installer).isFile())
        throw Refusal("File: " + name + " did not download correctly. Please check your internet connection.", "Error");
    install(installer);
}

void ProgramUpdateScreen::installPresent()
{
    const QString name = name_->text().trimmed();
    // Put together before the tests because the refusal quotes it.
    const QString installer = desk_.session.folders.absolute(destination_->value().trimmed()) + '/' + name;
    if (destination_->value().trimmed().isEmpty() || !isPlainFileName(name) || !QFileInfo(installer).isFile())
        throw Refusal("Can not find the update file (" + QDir::toNativeSeparators(installer)
                          + ") Please download the update.",
                      "Can Not Update", Icon::Stop);
    install(installer);
}

// Common end of both routes. The installer is started only after checkInstaller() returns Good,
// and the program is ended only once it has started; either refusal leaves the program open.
void ProgramUpdateScreen::install(const QString& installer)
{
    if (const InstallerCheck check = checkInstaller(desk_.session, installer); check != InstallerCheck::Good)
        throw Refusal(refusalOf(check, installer), "Can Not Update");
    if (!startInstaller(installer))
        throw Refusal("The update file " + QDir::toNativeSeparators(installer) + " could not be started.",
                      "Can Not Update");
    desk_.window.flash("Please wait...");
    desk_.window.endProgram();
}

} // namespace velkor
