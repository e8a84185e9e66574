/*
 * Asks for a folder and options, packs a backup there and, if wanted, sends the archive by FTP.
 * The Perform button runs perform, which settles the folder, asks for confirmation and makes the
 * archive; upload then takes over when Internet Backup is ticked. The archive is written locally
 * first in either case, so a failed or cancelled upload still ends with a message that tells where
 * it lies.
 */
#include "admin/screens/backup_screen.h"

#include "admin/backup.h"
#include "admin/screens/upload_window.h"
#include "forms/notices.h"

#include <QDir>
#include <QFileInfo>

namespace velkor {

// The full and Internet options start ticked and passive mode does not; perform and upload read
// the boxes when they run, so later changes count.
BackupScreen::BackupScreen(Desk desk)
    : Screen(desk.window, "backup", "Backup", Dialog), desk_(desk),
      folder_(new TextField(254, TextField::Plain, QDir::toNativeSeparators(defaultBackupFolder(desk.session)))),
      full_(checkBox("Full Backup", true)), internet_(checkBox("Internet Backup", true)),
      passive_(checkBox("Passive FTP Mode", false))
{
    folder_->setObjectName("backupLocation");
    folder_->setMinimumWidth(420);
    setBody(
        column({label("Program Backup", "title"),
                captioned({{"Backup Location:",
                            row({growing(folder_), button("...", [this] { folder_->setValue(chooseFolder()); })})}}),
                group({}, column({row({full_, spare}), row({internet_, spare}), row({passive_, spare})}))}));
    setWayBack("Return to main screen");
    addAction(button(
        "Perform Backup", [this] { perform(); }, "primary"));
}

QString BackupScreen::chooseFolder()
{
    const QString chosen = desk_.window.outside().chooseFolder(
        this, "Select Backup Directory: Please select the backup directory that you want to use.", QDir::rootPath());
    return QDir::toNativeSeparators(chosen.trimmed());
}

void BackupScreen::perform()
{
    if (folder_->value().trimmed().isEmpty()) {
        // A blank folder brings up the chooser once; if the box is still empty after it, nothing
        // is done.
        folder_->setValue(chooseFolder());
        if (folder_->value().isEmpty())
            return;
    }
    // A folder typed without its drive or root is one of the start folder, as the workstation's folders are.
    const QString folder = backupFolder(desk_.session.folders.absolute(folder_->value()));
    // Written back so that the box shows the folder actually used, the same one the question
    // names.
    folder_->setValue(QDir::toNativeSeparators(folder));
    const QString question = "This will perform a file backup. The file will be created in "
                             + QDir::toNativeSeparators(folder) + "\n \nAre you sure you want to perform a backup?";
    if (desk_.window.message(question, "Perform File Backup", Icon::Question, {"Yes", "No"}, "No") != "Yes")
        return;

    // Declared outside the block so that it outlives the notice, which ends with the block, before
    // any upload window or message appears.
    QString archive;
    {
        WaitNotice compressing(&desk_.window, "Compressing files...");
        archive = makeBackup(desk_.session, folder, full_->isChecked());
    }
    if (internet_->isChecked())
        upload(archive);
    else
        desk_.window.inform("Backup file complete. File is located here: " + QDir::toNativeSeparators(archive),
                            "Backup Complete");
}

void BackupScreen::upload(const QString& archive)
{
    const QFileInfo file(archive);
    UploadWindow progress(desk_.window);
    // QFileInfo::path() gives the folder without a closing slash, so one is added: an archive in
    // /data/backup is passed as its file name and "/data/backup/".
    const Uploaded uploaded =
        FtpUpload(uploadAccount(desk_.session), file.fileName(), file.path() + '/', passive_->isChecked(), progress);
    progress.hide();
    const QString where = QDir::toNativeSeparators(archive);
    // Only a result of 1 counts as uploaded; any other goes on to the warning below.
    if (uploaded.result == 1)
        return desk_.window.inform("Backup file complete. File is located here: " + where, "Backup Complete");
    if (!uploaded.text.isEmpty())
        desk_.window.message(uploaded.text, uploaded.title, Icon::Warning);
    // The archive is sound; the person must know that it stayed here.
    const QString why =
        uploaded.cancelled ? QString("The upload was cancelled.")
        : uploaded.result < 0
            ? QString("The upload failed: Error %1 %2").arg(uploaded.error.code).arg(uploaded.error.text)
            : QString("The backup file was not uploaded.");
    desk_.window.message(why + "\n\nThe backup file is located here: " + where, "Backup Not Uploaded", Icon::Warning);
}

} // namespace velkor
