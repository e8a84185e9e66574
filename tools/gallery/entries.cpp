#include "admin/screens/backup_screen.h"
#include "admin/screens/older_update_screen.h"
#include "admin/screens/program_update_screen.h"
#include "admin/screens/upload_window.h"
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
        {"camort2", [](Gallery& g) { previewSchedule(g, "camort2"); }},
        {"camort2a", [](Gallery& g) { previewSchedule(g, "camort2a"); }},
        {"camorta", [](Gallery& g) { previewSchedule(g, "camorta"); }},
        {"camort2kestrow", [](Gallery& g) { previewSchedule(g, "camort2kestrow"); }},
        {"camort2tiverane", [](Gallery& g) { previewSchedule(g, "camort2tiverane"); }},
    };
    return entries;
}

} // namespace velkor::gallery
