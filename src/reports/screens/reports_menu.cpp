/*
 * Builds the reports menu from the catalogue and runs what stands behind each button. A click goes
 * to runReport, which opens some entries' own screens by caption and takes the others through
 * presets, dialog, selection, preview and, when ticked, export. A busy entry runs its selection
 * with the menu's controls locked and a progress window open. A selection that throws leaves
 * runReport before its report is previewed or exported.
 */
#include "reports/screens/reports_menu.h"

#include "forms/progress.h"
#include "platform/launcher.h"
#include "print/screens/parameter_dialog.h"
#include "print/workbook.h"
#include "reports/excel_export.h"
#include "reports/screens/agreement_master_view.h"
#include "reports/screens/transaction_file_screen.h"
#include "review/screens/ready_to_close_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QUrl>

namespace velkor {
namespace {

/// While a long selection runs, only the way back stays as it was; afterwards every control is as before.
class BusyLock {
public:
    // Disabling a parent makes its children report themselves disabled, so children met later are
    // skipped and come back with the parent. Widgets that were off beforehand are skipped too, so
    // the destructor does not switch them on.
    BusyLock(QWidget* screen, QWidget* spared)
    {
        for (QWidget* each : screen->findChildren<QWidget*>()) {
            if (each == spared || !each->isEnabled() || qobject_cast<QLayout*>(each))
                continue;
            disabled_.push_back(each);
            each->setEnabled(false);
        }
    }
    // Runs when a selection throws as well, since select() holds the lock as a local; a refused or
    // cancelled report thus gives the controls back.
    ~BusyLock()
    {
        for (QWidget* each : disabled_)
            each->setEnabled(true);
    }
    BusyLock(const BusyLock&) = delete;
    BusyLock& operator=(const BusyLock&) = delete;

private:
    std::vector<QWidget*> disabled_;
};

} // namespace

void openReadyToClose(Desk desk)
{
    ReadyToCloseScreen(desk).run();
}

ReportsMenu::ReportsMenu(Desk desk)
    : Screen(desk.window, "creports", "Reports"), desk_(desk), the_msgs_(new QPlainTextEdit(defaultDescription)),
      exportToExcel_(checkBox("Export to Excel", false)), townlist_(new QListWidget),
      chkAlltowns_(checkBox("All Towns", false))
{
    the_msgs_->setObjectName("the_msgs");
    the_msgs_->setReadOnly(true);
    the_msgs_->setFocusPolicy(Qt::NoFocus);
    the_msgs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    the_msgs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    townlist_->setObjectName("townlist");
    chkAlltowns_->setObjectName("chkAlltowns");
    for (const Town& town : desk.session.towns)
        townlist_->addItem(town.townname);

    const Profile profile = desk.session.profile();
    auto* buttons = new QGridLayout;
    int place = 0;
    for (const ReportEntry& entry : reportCatalogue()) {
        // The buttons that are never shown are built all the same, behind hidden buttons, where they have work.
        const bool hidden = entry.shown == ReportEntry::Shown::Never;
        if (hidden && (entry.select || entry.unfinished)) {
            QPushButton* kept = button(entry.caption, [this, &entry] { runReport(entry); });
            // This button goes into no layout that would give it a parent, so it gets one here and
            // is deleted with the menu.
            kept->setParent(this);
            kept->hide();
            continue;
        }
        if (!entry.isShown(profile))
            continue;
        QPushButton* each = button(entry.caption, [this, &entry] { runReport(entry); });
        each->installEventFilter(this);
        entryOf_[each] = &entry;
        constexpr int across = 3;
        // Only shown buttons are counted, so a skipped entry leaves no gap: place 4 goes to row 1,
        // column 1.
        buttons->addWidget(each, place / across, place % across);
        ++place;
    }
    setBody(row(
        {growing(group("Reports", buttons), 3),
         growing(column({growing(group("Description", the_msgs_)), group({}, row({exportToExcel_, spare})),
                         growing(group("Click on Town to display", column({townlist_, row({chkAlltowns_, spare})})))}),
                 1)}));
    wayBack_ = setWayBack("Return to Main Screen");
}

// Swaps the description text as the pointer enters or leaves a button. An entry without a
// description, such as Interest by Date, changes nothing on either event. The event then goes on
// to Screen, whose answer decides whether it is filtered out.
bool ReportsMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const auto found = entryOf_.find(watched);
        if (found != entryOf_.end() && found->second->description)
            the_msgs_->setPlainText(event->type() == QEvent::Enter ? *found->second->description
                                                                   : QString(defaultDescription));
    }
    return Screen::eventFilter(watched, event);
}

void ReportsMenu::runReport(const ReportEntry& entry)
{
    if (entry.caption == "Ready to Close") {
        openReadyToClose(desk_);
        return;
    }
    if (entry.caption == "Agreement Master Entry ASC.") {
        showAgreementMaster(desk_);
        return;
    }
    if (entry.unfinished) {
        desk_.window.message("Not finished.  (questions)", "Velkor", Icon::None);
        return;
    }
    if (entry.caption == "Payment Transaction File") {
        TransactionFileScreen(desk_).run();
        return;
    }
    if (!entry.select) // only the buttons that are never shown have neither a screen nor a selection
        throw Error(ErrorCode::Internal, "The report \"" + entry.caption + "\" has nothing to run.");
    Session& session = desk_.session;
    ReportContext context{session.db(), session.common(), session.clock.today()};
    Parameters parameters;
    if (entry.presets)
        entry.presets(context, parameters);
    velkor::Dialog dialog = entry.dialog;
    // Two offices print their reminders without a choice of notice type.
    if (dialog == velkor::Dialog::creminderenter && context.profile().is(Fenmark | Carrowdale))
        dialog = velkor::Dialog::cparam;
    if (!askParameters(desk_.window, dialog, parameters))
        return;
    // A list can have a current item that is not selected, so both are checked; without a selected
    // town `the_town` keeps the value it had.
    if (const QListWidgetItem* town = townlist_->currentItem(); town && town->isSelected())
        parameters.the_town = town->text().trimmed();
    parameters.allTowns = chkAlltowns_->isChecked();
    Report report = select(entry, context, parameters);
    const bool exporting = exportToExcel_->isChecked() && !entry.workbook.isEmpty();
    // Taken before the preview, because the report is moved away there. For Principal Installment
    // Agreement `exported` sums the parcels per contract, so the workbook differs from the print.
    const ReportTable table = !exporting ? ReportTable{} : entry.exported ? entry.exported(report.table) : report.table;
    desk_.preview(std::move(report));
    if (exporting)
        exportToExcel(table, entry.workbook);
    if (entry.followedBy)
        desk_.preview(entry.followedBy(context, parameters));
}

Report ReportsMenu::select(const ReportEntry& entry, ReportContext& context, const Parameters& parameters)
{
    if (!entry.busy)
        return entry.select(context, parameters);
    BusyLock lock(this, wayBack_);
    // Declared after the lock and so destroyed before it: the progress window is gone when the
    // controls come back.
    ProgressWindow progress(&desk_.window);
    QString title = entry.busyTitle;
    progress.setCancellable(false);
    (void)progress.ShowProgress(0, title);
    progress.setCancellable(entry.cancellable);
    // Both callbacks refer to `progress` and `title`, which end with this method, so nothing may
    // call them through the context afterwards. The one entry with `followedBy` is not busy and
    // keeps the default callbacks.
    context.progress = [&](double percent) {
        if (progress.ShowProgress(percent, title))
            return true;
        (void)progress.ShowProgress(0, "Canceling...");
        // False only asks the selection to stop; the selection itself has to end by throwing its
        // Refusal.
        return false;
    };
    // Later percentages appear under the new title too, since the progress callback reads the same
    // variable.
    context.stage = [&](const QString& doing) {
        title = doing;
        (void)progress.ShowProgress(0, title);
    };
    return entry.select(context, parameters);
}

void ReportsMenu::exportToExcel(const ReportTable& table, const QString& name)
{
    const QString folder = desk_.window.outside().chooseFolder(
        this, "Save Excel File: Browse to the location to save the exported Excel file.", documentsFolder());
    // Without a folder the export ends here and no workbook is written; a `followedBy` report is
    // still previewed afterwards.
    if (folder.isEmpty())
        return;
    const QString path = workbookPath(folder, name);
    writeWorkbook(table, path);
    if (desk_.window.message("File exported to " + path + ".  Open file now?", "Export Complete", Icon::Question,
                             {"Yes", "No"}, "No")
        == "Yes")
        desk_.window.outside().openAddress(QUrl::fromLocalFile(path));
}

} // namespace velkor
