#include "app/main_menu.h"
#include "app/start_up_screens.h"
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
    };
    return entries;
}

} // namespace velkor::gallery
