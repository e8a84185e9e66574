/*
 * Runs the two-step update: the first step picks a folder and downloads the installer into it, the
 * second checks that file, starts it and ends the program. Both steps meet in the caller's
 * OlderUpdate record, whose folder chooseDestination() changes and which download() and install()
 * read. As another way, alternate() leads to caltstp2(), a small dialog with a link to the update
 * site. Refused input leaves the methods as a Refusal, while download results are told in message
 * boxes.
 */
#include "admin/screens/older_update_screen.h"

#include "admin/program_update.h"
#include "admin/update_settings.h"
#include "base/files.h"
#include "forms/fields.h"
#include "forms/notices.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velkor {
namespace {

constexpr const char* failedTitle = "There has been an error";

} // namespace

// Keeps a reference to update, so the caller's record must outlive the screen, and a newly chosen
// folder is seen there too. The destination button carries the current folder as its caption.
OlderUpdateScreen::OlderUpdateScreen(Desk desk, OlderUpdate& update)
    : Screen(desk.window, "ftpdload", "Download the current version of the Contract Program"), desk_(desk),
      update_(update), destination_(button(QDir::toNativeSeparators(update.localdir), [this] { chooseDestination(); }))
{
    destination_->setObjectName("destination");
    auto* file = new Readout(update.dfilename);
    file->setObjectName("dfilename");
    auto* step1 = column({captioned({{"File that will be downloaded:", file},
                                     {"Destination for downloaded file:", row({destination_, spare})}}),
                          label("You must be connected to the internet for download", "note"),
                          row({button(
                                   "Download Update", [this] { download(); }, "primary"),
                               spare})});
    auto* step2 = column(
        {label("Install the downloaded update file"), label("After the program closes, press the unzip button", "note"),
         label("Finally, close winzip and restart the program.  Your update is complete.", "note"),
         row({button("Close the contract program and launch the installer", [this] { install(); }), spare})});
    setBody(column({row({growing(group("Step 1", step1)), growing(group("Step 2", step2))}), spare}));
    setWayBack("Back to main screen");
    addAction(button("Alternate Program Update Option", [this] { alternate(); }));
}

void OlderUpdateScreen::chooseDestination()
{
    const QString chosen =
        desk_.window.outside().chooseFolder(this, "Browse for Folder: Download Directory", desk_.session.folders.local);
    // An empty choice keeps the folder that was set before.
    if (chosen.trimmed().isEmpty())
        return;
    const QString folder = QDir::fromNativeSeparators(chosen.trimmed());
    // The installer must not lie among the files that it replaces.
    const auto same = [](const QString& a, const QString& b) {
        // cleanPath() drops a trailing slash and the comparison ignores case, so c:/contract/
        // counts as the same folder as C:/CONTRACT.
        return QDir::cleanPath(resolvedPath(a)).compare(QDir::cleanPath(resolvedPath(b)), Qt::CaseInsensitive) == 0;
    };
    if (same(folder, desk_.session.folders.program) || same(folder, "C:/CONTRACT"))
        throw Refusal("You may not download to the program directory", "Bad Directory");
    // The chosen folder is kept with a slash at its end: D:/updates becomes D:/updates/, while D:/
    // stays as it is. The refusal above comes first, so a refused folder does not get into the
    // record.
    update_.localdir = folder.endsWith('/') ? folder : folder + '/';
    destination_->setText(QDir::toNativeSeparators(update_.localdir));
}

void OlderUpdateScreen::download()
{
    OlderDownload done;
    {
        // The notice lives only inside this block and is gone before a message box opens below.
        WaitNotice notice(&desk_.window, {});
        done = ftpdload(olderServer(desk_.session), update_, [&](const QString& text) { notice.say(text); });
    }
    switch (done.outcome) {
    case OlderDownload::FolderRefused:
        desk_.window.message("UPDATE HAS NOT BEEN DOWNLOADED!\n\nCannot set local directory.\n\nPlease change "
                             "the destination for downloaded file option.",
                             failedTitle, Icon::Warning);
        return;
    case OlderDownload::LogOnFailed:
        // Two messages in a row: what the FTP transfer reported, then what the user can look into.
        desk_.window.message(ftpErrorMessage(done.error), failedTitle, Icon::Warning);
        desk_.window.message("UPDATE HAS NOT BEEN DOWNLOADED! Please confirm that you are connected to the "
                             "internet.  Also check your user name and password.",
                             failedTitle, Icon::Warning);
        return;
    case OlderDownload::DownloadFailed:
        desk_.window.message(ftpErrorMessage(done.error), failedTitle, Icon::Warning);
        desk_.window.message("-Unable to download update 1- ", failedTitle, Icon::Warning);
        return;
    case OlderDownload::Done:
        desk_.window.inform("The Velkor Program Update was downloaded successfully", "Dunmore Quill Corp.");
        return;
    }
}

// The irreversible step comes last: the file must exist, pass checkInstaller() and start before
// endProgram() is reached. A failure on the way leaves the program running.
void OlderUpdateScreen::install()
{
    const QString installer = update_.update_file();
    if (!QFileInfo(installer).isFile())
        return desk_.window.inform("I cannot find the update file, please do step 1 first", "Velkor");
    if (const InstallerCheck check = checkInstaller(desk_.session, installer); check != InstallerCheck::Good)
        throw Refusal(refusalOf(check, installer), "Can Not Update");
    if (!startInstaller(installer))
        throw Refusal("The update file " + QDir::toNativeSeparators(installer) + " could not be started.",
                      "Can Not Update");
    desk_.window.endProgram();
}

void OlderUpdateScreen::alternate()
{
    const QString site = readSetting(desk_.session, setting::manualUpdateSite).trimmed();
    if (site.isEmpty())
        throw Refusal("The address of the manual update site is not set up on this workstation.",
                      "Alternate Program Update Option", Icon::Information);
    // One slash at the end is cut off, because the paths joined on below begin with their own.
    const QString base = site.endsWith('/') ? site.chopped(1) : site;
    const QString page = base + "/home/updates.html";
    // The link is captioned with the page in both cases. It opens the installer itself when a file
    // name is known, so setup.exe gives base + /home/setup.exe, and the page otherwise.
    caltstp2(desk_, update_.dfilename.isEmpty() ? page : base + "/home/" + update_.dfilename, page);
}

void caltstp2(Desk desk, const QString& address, const QString& shown)
{
    Screen window(desk.window, "caltstp2", "Alternate Program Update Option", Screen::Dialog);
    // Captures address by reference, which holds because run() below does not return before the
    // dialog is closed.
    auto* link = button(shown, [&] { desk.window.outside().openAddress(QUrl(address)); });
    link->setObjectName("link");
    auto* how = paragraph("Clicking on the above link will initialize a download of the update file.\n"
                          "You may run/open this file or save it to your computer and then run/open it.\n\n"
                          "After you run the file choose the unzip option.  When it is finished unzipping, close the "
                          "updator.  Your program is now updated to the latest version. (The Velkor program must be "
                          "closed while unzipping.)");
    how->setFixedWidth(460);
    window.setBody(column({row({link, spare}), how}));
    window.setWayBack("Close");
    window.run();
}

} // namespace velkor
