/*
 * Collects the options for a payment transaction file, then makes the file and flags its payment
 * lines as sent. The constructor fills the fields from the remembered settings and wires the
 * button to create(), which works strictly in sequence: mend parcel numbers, settle the path,
 * select, preview, ask, write, flag. A Refusal thrown on the way ends the run, so the later steps
 * never start. The selection made before the preview is also what is written and flagged, so the
 * three agree even if payments are entered meanwhile.
 */
#include "reports/screens/transaction_file_screen.h"

#include "base/dates.h"
#include "base/files.h"
#include "forms/notices.h"
#include "platform/launcher.h"
#include "reports/transaction_file.h"

#include <QDir>

namespace velkor {
namespace {

// Shared by the two places where the disk can fail: making the folder and writing the file.
const QString fileNotCreated =
    "There was a problem creating the payment transaction file. Please make sure you have file write access.";

} // namespace

// The range starts on 1 January two years back: with a session date of 10 May 2024 it opens as 1
// January 2022 to 10 May 2024.
TransactionFileScreen::TransactionFileScreen(Desk desk)
    : Screen(desk.window, "cPaymentTransactions", "Create Payment Transaction File", Screen::Dialog), desk_(desk),
      useRange_(checkBox("Use Entry Date Range", false)),
      start_(new DateField(QDate(desk.session.clock.today().year() - 2, 1, 1))),
      end_(new DateField(desk.session.clock.today())), to_(label("to")),
      all_(new QRadioButton("All payment transactions (sent or unsent)")),
      unsent_(new QRadioButton("Unsent payment transactions")), folder_(new TextField(120)), name_(new TextField(120)),
      timeStamp_(checkBox("Append timestamp to filename", true))
{
    const Session& session = desk.session;
    const TransactionSettings remembered = readTransactionSettings(session.folders.publicIni(), documentsFolder());
    useRange_->setToolTip("Use a payment range when creating the transaction file");
    start_->setObjectName("start");
    start_->setToolTip("Start date");
    end_->setObjectName("end");
    end_->setToolTip("End date");
    // The range box starts unticked and toggled fires only on a change, so the starting state has
    // to be set here by hand.
    for (QWidget* each : std::initializer_list<QWidget*>{start_, end_, to_})
        each->setEnabled(false);
    connect(useRange_, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* each : std::initializer_list<QWidget*>{start_, end_, to_})
            each->setEnabled(on);
    });
    // create() reads only this button; all_ serves to switch it off.
    unsent_->setChecked(true);
    folder_->setObjectName("Output file directory");
    folder_->setToolTip("Enter in the directory and file name of the output file");
    folder_->setValue(remembered.Dir);
    folder_->setMinimumWidth(360);
    name_->setObjectName("Output file");
    name_->setToolTip("Enter in the directory and file name of the output file");
    // Splitting and rejoining gives a remembered name without a point its extension: "payments" is
    // shown as "payments.txt".
    const SplitName split = splitFileName(remembered.FileName);
    name_->setValue(split.base + split.extension);
    name_->onLeft([this] { name_->setValue(withExtension(name_->value())); });
    timeStamp_->setChecked(remembered.TimeStamp);
    QPushButton* browse = button("...", [this] {
        // The lambda runs long after the constructor's parameter is gone, hence the member desk_.
        // An empty answer from the chooser puts the local folder in the field, whatever stood
        // there before.
        const QString local = desk_.session.folders.local;
        const QString chosen = desk_.window.outside().chooseFolder(
            this, "Select Output Directory: Browse to the directory where the transaction file will be made.", local);
        folder_->setValue(chosen.isEmpty() ? local : chosen);
    });
    browse->setToolTip("Browse");

    setBody(column({group("Entry Date Range", column({row({useRange_, spare}), row({start_, to_, end_, spare})})),
                    group("Payment Resend", column({all_, unsent_})),
                    captioned({{"Output file directory", row({growing(folder_), browse})}, {"Output file", name_}}),
                    row({timeStamp_, spare})}));
    setWayBack("Quit")->setToolTip("Quit and return to previous screen");
    addAction(button(
                  "Create Payment Transaction File", [this] { create(); }, "primary"))
        ->setToolTip("Create transaction file with the options selected");
}

void TransactionFileScreen::create()
{
    Session& session = desk_.session;
    Database& db = session.db();
    (void)correct_payhist_for_penny(session); // refuses a read-only user before anything is written
    // This also stores the folder, name and time-stamp choice, so they are remembered even when
    // the clerk later answers No. The stamp takes its date from the session's clock and its time
    // from the system, at this moment rather than when the file is written.
    const QString path =
        transactionPath(session.folders.publicIni(), documentsFolder(), folder_->value(), name_->value(),
                        timeStamp_->isChecked(), QDateTime(session.clock.today(), QTime::currentTime()));
    // mkpath also succeeds when the folder already exists. It runs before the selection, so an
    // unusable folder is reported before the clerk has waited.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Refusal(fileNotCreated, "File Not Created", Icon::Stop);

    TransactionSelection selection;
    {
        // The inner block limits the notice's life to the query, so that it is gone before a
        // message or the preview appears.
        WaitNotice wait(&desk_.window, "Please wait while file is created...");
        // The dates are passed even with the range off; selectTransactions ignores them unless
        // useRange is set.
        selection = selectTransactions(db, {.useRange = useRange_->isChecked(),
                                            .start = start_->value(),
                                            .end = end_->value(),
                                            .unsentOnly = unsent_->isChecked()});
    }
    if (selection.tempPayments.rows.empty())
        throw Refusal("No payment transactions found with the options selected.", "No Payment Transactions",
                      Icon::Information);

    // The report gets its own copy of the table, because the selection is still needed for writing
    // and flagging after the report has been moved away.
    Report report{"PaymentTransactions", selection.tempPayments};
    report.values["psFile"] = path;
    report.values["psDateRange"] =
        useRange_->isChecked() ? "Date Range: " + formatDate(start_->value()) + " - " + formatDate(end_->value())
                               : QString();
    desk_.preview(std::move(report));

    // Any answer other than "Yes" leaves without a file and without flags.
    if (desk_.window.message("Mark these transactions as sent and create transaction file?", "Send Transactions",
                             Icon::Question, {"Yes", "No"}, "No")
        != "Yes") {
        desk_.window.message("Payment transaction file has NOT been created!", "File Not Created", Icon::Warning);
        return;
    }
    // The file is written before the lines are flagged. If writing fails, the lines stay unsent
    // and the next unsent run picks them up again; flagged first, they would drop out of it
    // without having reached a file.
    try {
        writeFile(path, transactionText(selection.tempPayments));
    } catch (const Error&) {
        throw Refusal(fileNotCreated, "File Not Created", Icon::Stop);
    }
    {
        WaitNotice wait(&desk_.window, "Please wait while the sent flag is being set...");
        markSent(session, selection);
    }
    desk_.window.inform("Payment transaction file created at\n" + path, "File Created");
}

} // namespace velkor
