#include "admin/fenmark.h"
#include "admin/screens/admin_menu.h"
#include "admin/screens/fenmark_screen.h"
#include "admin/screens/parcel_number_screen.h"
#include "admin/screens/record_editor.h"
#include "admin/screens/settings_screens.h"
#include "admin/screens/table_browser.h"
#include "app/main_menu.h"
#include "app/start_up_screens.h"
#include "engine/payment_calculation.h"
#include "engine/screens/maintenance_screen.h"
#include "engine/screens/payment_calculation_screen.h"
#include "engine/screens/worksheet_screen.h"
#include "forms/progress.h"
#include "gallery/gallery.h"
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
        // admin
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
        {"brow_prop", [](Gallery& g) { browseParcels(g.desk()); }},
        {"brow_amt", [](Gallery& g) { browseTaxesOwed(g.desk()); }},
        {"brow_payhist", [](Gallery& g) { browsePayments(g.desk()); }},
        {"brow_contract", [](Gallery& g) { browseContracts(g.desk()); }},
        {"payhist_editor",
         [](Gallery& g) {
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
    };
    return entries;
}

} // namespace velkor::gallery
