#include "admin/fenmark.h"
#include "admin/screens/admin_menu.h"
#include "admin/screens/backup_screen.h"
#include "admin/screens/fenmark_screen.h"
#include "admin/screens/older_update_screen.h"
#include "admin/screens/parcel_number_screen.h"
#include "admin/screens/program_update_screen.h"
#include "admin/screens/record_editor.h"
#include "admin/screens/settings_screens.h"
#include "admin/screens/table_browser.h"
#include "admin/screens/upload_window.h"
#include "app/main_menu.h"
#include "app/start_up_screens.h"
#include "corrections/bounced.h"
#include "corrections/screens/add_adjustment_screen.h"
#include "corrections/screens/change_payment_screen.h"
#include "corrections/screens/delete_payment_screen.h"
#include "corrections/screens/make_adjustment_window.h"
#include "corrections/screens/repay_nsf_dialog.h"
#include "corrections/screens/reverse_payment_screen.h"
#include "corrections/screens/review_deletion_screen.h"
#include "documents/receipt.h"
#include "engine/payment_calculation.h"
#include "engine/screens/maintenance_screen.h"
#include "engine/screens/payment_calculation_screen.h"
#include "engine/screens/worksheet_screen.h"
#include "forms/progress.h"
#include "gallery/gallery.h"
#include "payments/batches.h"
#include "payments/down_payment.h"
#include "payments/screens/batch_screen.h"
#include "payments/screens/down_payment_screen.h"
#include "payments/screens/multiple_payments_screen.h"
#include "payments/screens/rapid_payment_screen.h"
#include "review/screens/find_contract_screen.h"
#include "shell/screens/error_handler.h"
#include "shell/screens/guarded_prompt.h"
#include "shell/screens/log_in.h"
#include "shell/screens/user_editor_screen.h"
#include "shell/screens/user_setup_screen.h"
#include "shell/settings.h"

// One line for each screen and each layout: a new one is added where its subsystem's entries stand.
namespace velkor::gallery {
namespace {

const Error sampleError(ErrorCode::DiskFull, "There is no room left on the disk for the table payhist.", "csavecon",
                        212);

/// A contract of two parcels on its way to being entered, as the payment calculation screen gets it.
WorkingCopy sampleContract()
{
    const Contract contract{.ctl_no = "2417",
                            .last_name = "HALVERSEN",
                            .first_name = "MARGIT",
                            .execution_ = QDate(2026, 3, 2),
                            .p_start_da = QDate(2026, 4, 30),
                            .tot_del_am = 6250.40_usd,
                            .down_p = 1562.60_usd,
                            .owed_aft_d = 4687.80_usd,
                            .term_of_ag = 24,
                            .pay_freq = "Monthly",
                            .num_p = 24,
                            .int_rate = 12_dec};
    return WorkingCopy(contract, {{.ctl_no = "2417",
                                   .parcel_no = "104.12-3-18",
                                   .town_name = "Ashby",
                                   .tot_del_am = 4180.25_usd,
                                   .down_payme = 1045.06_usd,
                                   .owed_after = 3135.19_usd},
                                  {.ctl_no = "2417",
                                   .parcel_no = "104.12-3-19.1",
                                   .town_name = "Ashby",
                                   .tot_del_am = 2070.15_usd,
                                   .down_payme = 517.54_usd,
                                   .owed_after = 1552.61_usd}});
}

/// The schedule reports of the sample contract, in the layout of that name.
void previewSchedule(Gallery& g, const QString& layout)
{
    WorkingCopy copy = sampleContract();
    PaymentCalculation terms(copy, g.desk().session.common(), QDate(2026, 3, 2), {});
    std::vector<Report> reports = terms.scheduleReports();
    Report& report = layout.startsWith("camort2") ? reports.front() : reports.back();
    report.layout = layout;
    g.desk().preview(std::move(report));
}

/// The sample contract stored, with its down payment and two instalments taken at the counter under batch MAR02, and
/// a second contract that has not paid its down payment yet.
WorkingCopy counterContract(Gallery& g, bool paid = true)
{
    Session& session = g.desk().session;
    Database& db = session.db();
    if (session.userRecno == 0) {
        if (const auto user = db.first(tables::partlist))
            session.userRecno = user->recno;
    }
    if (!db.first(tables::contract, {"ctl_no = '2417'", {}})) {
        WorkingCopy copy = sampleContract();
        copy.temp_con.owner = ownerName(copy.temp_con.last_name, copy.temp_con.first_name);
        copy.temp_con.addr_1 = "1204 Quarry Hill Road";
        copy.temp_con.city_town = "Ashby";
        copy.temp_con.state = "NY";
        copy.temp_con.zip5 = "12804";
        copy.temp_con.phone = "555-240-3318";
        copy.temp_con.balance_du = copy.temp_con.tot_del_am;
        for (const auto& [number, last, first] :
             {std::tuple("2417", "HALVERSEN", "MARGIT"), std::tuple("2418", "PEMBERTON", "AMOS")}) {
            Contract row = copy.temp_con;
            row.ctl_no = number;
            row.last_name = last;
            row.first_name = first;
            row.owner = ownerName(last, first);
            db.insert(tables::contract, row);
            for (Parcel parcel : copy.temp_prop) {
                parcel.ctl_no = number;
                parcel.balance_du = parcel.owed_after;
                db.insert(tables::prop_det, parcel);
            }
            db.insert(tables::amtsowed, TaxLine{.ctl_no = number,
                                                .parcel_no = "104.12-3-18",
                                                .yr_owed = 2025,
                                                .tax_owed = 5400_usd,
                                                .int_owed = 742.40_usd,
                                                .other_owed = 108_usd});
        }
        db.set(tables::partlist, {"recno = ?", {session.userRecno}}, {{"mybatch", "MAR02"}});
        db.insert(tables::batches, OpenBatch{.batch = "MAR02", .username = "MASTER"});
        WorkingCopy stored = *WorkingCopy::load(db, "2417");
        Ledger ledger = Ledger::load(db, stored);
        DownPayment down(session, stored, ledger);
        down.the_dwn_dat = QDate(2026, 3, 2);
        down.collect();
        session.date_paid_var = QDate(2026, 4, 28);
        RapidPayment entry(session, stored, preparePayment(session, stored));
        entry.the_paid_by = "Owner";
        for (const QDate paid : {QDate(2026, 4, 28), QDate(2026, 6, 3)}) {
            (void)entry.changeInterestDate(paid);
            entry.the_check = postedAmounts(entry.next(), entry.proposed(), session.profile()).total();
            entry.post(entry.proposed());
        }
    }
    session.date_paid_var = QDate(2026, 6, 29);
    return *WorkingCopy::load(db, paid ? "2417" : "2418");
}

/// The receipt of the sample contract's last payment, in the layout of that name.
void previewReceipt(Gallery& g, const QString& layout)
{
    WorkingCopy copy = counterContract(g);
    const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
    Report receipt = paymentReceipt(setUp.ledger.makepay, setUp.amort, copy.temp_con, copy.temp_prop,
                                    g.desk().session.profile(), ReceiptPath::PaymentScreen);
    receipt.layout = layout;
    g.desk().preview(std::move(receipt));
}

} // namespace

const std::vector<Entry>& screens()
{
    static const std::vector<Entry> entries{
        // forms
        {"message",
         [](Gallery& g) {
             g.window().message("Save changes?", "Contract", Icon::Question, {"Yes", "No"});
         }},
        {"SHOWPROGRESS_17162834242",
         [](Gallery& g) {
             ProgressWindow progress(&g.window());
             (void)progress.ShowProgress(40, "Selecting past-due contracts ...");
             g.photograph(progress);
         }},
        // shell
        {"cmain", [](Gallery& g) { cmain(g.desk()); }},
        {"userlogin", [](Gallery& g) { cchekpas(g.desk()); }},
        {"pword", [](Gallery& g) { (void)passGuard(g.desk(), GuardedAction::DeleteContract); }},
        {"usersetup", [](Gallery& g) { UserSetupScreen(g.desk()).run(); }},
        {"usermodpriv", [](Gallery& g) { UserEditorScreen(g.desk(), std::nullopt).run(); }},
        {"contractError", [](Gallery& g) { perror(g.desk(), sampleError); }},
        {"errorlog", [](Gallery& g) { browseErrorLog(g.desk()); }},
        {"diskwarn", [](Gallery& g) { diskwarn(g.window(), 120'000'000); }},
        {"vnonet", [](Gallery& g) { vnonet(g.desk()); }},
        {"fix_path",
         [](Gallery& g) {
             g.through("vnonet", "Click Here to Modify  Directory Paths");
             vnonet(g.desk());
         }},
        {"mustup", [](Gallery& g) { mustup(g.window()); }},
        {"preview",
         [](Gallery& g) {
             g.through("contractError", "Print Report");
             perror(g.desk(), sampleError);
         }},
        // engine
        {"cwrksheet", [](Gallery& g) { WorksheetScreen(g.desk()).run(); }},
        {"cpaycalc",
         [](Gallery& g) {
             WorkingCopy copy = sampleContract();
             PaymentCalculationScreen(g.desk(), copy, {}).run();
         }},
        {"cspecup", [](Gallery& g) { openSpecialUpdate(g.desk()); }},
        {"reindex", [](Gallery& g) { openReindex(g.desk()); }},
        // payments
        {"cpayrap",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             RapidPaymentScreen(g.desk(), copy, preparePayment(g.desk().session, copy)).run();
         }},
        {"cmultpayment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             RapidPayment entry(g.desk().session, copy, preparePayment(g.desk().session, copy));
             (void)entry.changeOtherAmount(500_usd);
             MultiplePaymentsScreen(g.desk(), entry.multiplePayment()).run();
         }},
        // corrections
        {"reverse_payment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             ReversePaymentScreen(g.desk(), setUp.ledger.makepay, "NSF ", g.desk().session.date_paid_var,
                                  [](size_t, Money, const QString&, QDate) {})
                 .run();
         }},
        {"cpaynsf",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             RapidPayment entry(g.desk().session, copy, preparePayment(g.desk().session, copy));
             if (repayable(entry.makepay()).empty())
                 entry.reverse(entry.makepay().size() - 1, 25_usd, "NSF ", entry.the_date_paid);
             RepayNsfDialog(g.desk(), repayable(entry.makepay()), Money(), "NSF ", entry.the_date_paid).run();
         }},
        {"delete_a_payment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             DeletePaymentScreen(g.desk(), copy.the_contract(), setUp.ledger.makepay.back(), [](const QString&) {
             }).run();
         }},
        {"add_adjustment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             const QDate today = g.desk().session.clock.today();
             AddAdjustmentScreen(g.desk(), copy.the_contract(), proposeAdjustment(setUp.ledger.makepay, today, today),
                                 [](const AdjustmentEntry&) {})
                 .run();
         }},
        {"change_a_payment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             ChangePaymentScreen(g.desk(), setUp.ledger.makepay.back(), [](const SummaryRow&) { return 0; }).run();
         }},
        {"make_adjustment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             MakeAdjustmentWindow(g.desk(), copy).run();
         }},
        {"cdelpay",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             Ledger ledger = Ledger::load(g.desk().session.db(), copy);
             const auto lines = g.desk().session.db().all(tables::payhist, {"ctl_no = ?", {copy.the_contract()}});
             ReviewDeletionScreen(g.desk(), copy, ledger,
                                  summarise(lines, SummaryShape::correction, copy.temp_con.tot_del_am))
                 .run();
         }},
        {"cdwnrap",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g, false);
             Ledger ledger = Ledger::load(g.desk().session.db(), copy);
             DownPaymentScreen(g.desk(), copy, ledger).run();
         }},
        {"cpaydwn",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g, false);
             (void)payOlderDownPayment(g.desk(), copy);
         }},
        {"cbatch",
         [](Gallery& g) {
             (void)counterContract(g);
             BatchScreen(g.desk()).run();
         }},
        {"batchpick",
         [](Gallery& g) {
             (void)counterContract(g);
             BatchPickScreen(g.desk(), false).run();
         }},
        {"batchpick3",
         [](Gallery& g) {
             (void)counterContract(g);
             BatchPickScreen(g.desk(), true).run();
         }},
        // review
        {"csearch",
         [](Gallery& g) {
             (void)counterContract(g);
             const ContractSearch search(g.desk().session.db(), contractsOffered(ContractLoopUse::RapidPayment));
             FindContractScreen(g.desk(), search).run();
         }},
        {"cbrowse",
         [](Gallery& g) {
             (void)counterContract(g);
             const ContractSearch search(g.desk().session.db(), contractsOffered(ContractLoopUse::Review));
             ContractListScreen(g.desk(), search, search.byOwner("H")).run();
         }},
        // admin
        {"backup", [](Gallery& g) { BackupScreen(g.desk()).run(); }},
        {"showupload",
         [](Gallery& g) {
             UploadWindow progress(g.window());
             (void)progress.show({.first = "Uploading 'bakFULLOTHERCOU20260310093000.zip'  (2 of 3 Attempts)",
                                  .mode = "Using PASSIVE Mode",
                                  .speed = "Approximate speed of 412.37 Kbs",
                                  .amount = "3.18 of 7.42 MBytes",
                                  .percent = 42});
             g.photograph(progress);
         }},
        {"contractupdate", [](Gallery& g) { ProgramUpdateScreen(g.desk(), "1.0.0").run(); }},
        {"ftpdload",
         [](Gallery& g) {
             OlderUpdate update{.localdir = "C:/"};
             OlderUpdateScreen(g.desk(), update).run();
         }},
        {"caltstp2",
         [](Gallery& g) {
             caltstp2(g.desk(), "https://updates.maker.example/home/contractexe.exe",
                      "https://updates.maker.example/home/updates.html");
         }},
        {"cadmin", [](Gallery& g) { cadmin(g.desk()); }},
        {"cinfo", [](Gallery& g) { openInformation(g.desk()); }},
        {"cfenletr", [](Gallery& g) { openLetterhead(g.desk()); }},
        {"cspecial", [](Gallery& g) { openSpecialFeatures(g.desk()); }},
        {"glcodes", [](Gallery& g) { openLedgerCodes(g.desk()); }},
        {"cord_set", [](Gallery& g) { openDataPaths(g.desk()); }},
        {"cfenmark", [](Gallery& g) { cfenmark(g.desk()); }},
        {"view_contract",
         [](Gallery& g) {
             g.through("cfenmark", "View Files");
             cfenmark(g.desk());
         }},
        {"brow_prop",
         [](Gallery& g) {
             (void)counterContract(g);
             browseParcels(g.desk());
         }},
        {"brow_amt", [](Gallery& g) { browseTaxesOwed(g.desk()); }},
        {"brow_payhist",
         [](Gallery& g) {
             (void)counterContract(g);
             browsePayments(g.desk());
         }},
        {"brow_contract",
         [](Gallery& g) {
             (void)counterContract(g);
             browseContracts(g.desk());
         }},
        {"payhist_editor",
         [](Gallery& g) {
             (void)counterContract(g);
             storeSetting(g.desk().session, setting::servicePassword, "GALLERY");
             const auto line = g.desk().session.db().first(tables::payhist);
             editPaymentLine(g.desk(), line.value_or(PaymentLine{}), "GALLERY");
         }},
        {"changeparcelnumbers", [](Gallery& g) { changeparcelnumbers(g.desk()); }},
    };
    return entries;
}

const std::vector<Entry>& layouts()
{
    static const std::vector<Entry> entries{
        {"perror",
         [](Gallery& g) {
             g.through("contractError", "Print Report");
             perror(g.desk(), sampleError);
         }},
        {"camort", [](Gallery& g) { previewSchedule(g, "camort"); }},
        {"clist",
         [](Gallery& g) {
             std::vector<ListedContract> rows;
             for (int i = 0; i < 40; ++i)
                 rows.push_back({.ctl_no = 2400 + i * 3, .cdate = QDate(2026, 1, 5).addDays(i * 2)});
             g.desk().preview({"clist", reportTable(tables::clist, rows), {}});
         }},
        {"fix_payments",
         [](Gallery& g) {
             std::vector<RecomputedPayment> payments;
             for (int i = 0; i < 30; ++i) {
                 const Money total = Money::fromCents(41'250 + i * 1'375);
                 payments.push_back({.paid = {.ctl_no = QString::number(2400 + i),
                                              .pmnt = PaymentNumber(3 + i % 5),
                                              .cash_rcpt_ = "Timely Payment",
                                              .rcpt_dt = QDate(2004, 10, 4).addDays(i * 3),
                                              .sprin = total - 12.50_usd,
                                              .sint = 12.50_usd,
                                              .stot = total},
                                     .Nprin = total - 61.20_usd,
                                     .Nint = 61.20_usd,
                                     .Ntot = total,
                                     .Npen = 2.05_usd,
                                     .Nlat = Money::fromCents(412 + i * 14)});
             }
             g.desk().preview(overpaymentReport(payments));
         }},
        {"cpayhisttmp",
         [](Gallery& g) {
             auto lines = g.desk().session.db().select(tables::payhist, {{}, "recno", 60});
             g.desk().preview(latePenaltyReport(lines));
         }},
        {"camort2", [](Gallery& g) { previewSchedule(g, "camort2"); }},
        {"camort2a", [](Gallery& g) { previewSchedule(g, "camort2a"); }},
        {"camorta", [](Gallery& g) { previewSchedule(g, "camorta"); }},
        {"camort2kestrow", [](Gallery& g) { previewSchedule(g, "camort2kestrow"); }},
        {"camort2tiverane", [](Gallery& g) { previewSchedule(g, "camort2tiverane"); }},
        {"creceipt", [](Gallery& g) { previewReceipt(g, "creceipt"); }},
        {"fenmark_receipt2", [](Gallery& g) { previewReceipt(g, "fenmark_receipt2"); }},
        {"carrw_receipt", [](Gallery& g) { previewReceipt(g, "carrw_receipt"); }},
        {"kstwreceipt", [](Gallery& g) { previewReceipt(g, "kstwreceipt"); }},
        {"ashvanereceipt", [](Gallery& g) { previewReceipt(g, "ashvanereceipt"); }},
        {"cmakepay",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             g.desk().preview(
                 paymentHistory(setUp.ledger.makepay, copy.temp_con, copy.temp_prop, g.desk().session.profile()));
         }},
        {"batchtemp",
         [](Gallery& g) {
             (void)counterContract(g);
             g.desk().preview(Batches(g.desk().session).batchReport("MAR02"));
         }},
        {"batchsummary",
         [](Gallery& g) {
             (void)counterContract(g);
             g.desk().preview(Batches(g.desk().session).summaryReport());
         }},
    };
    return entries;
}

} // namespace velkor::gallery
