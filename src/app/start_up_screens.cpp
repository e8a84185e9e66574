/*
 * Holds the screens that start-up shows when something is amiss: too little disk space, no office
 * in the data folder, or data that needs the special update. Each builds its body, names its way
 * back and runs until the user leaves it. None reports a result, so the caller decides what
 * follows: start-up goes on after diskwarn and mustup, but ends after vnonet.
 */
#include "app/start_up_screens.h"

#include "forms/fields.h"
#include "forms/screen.h"

namespace velkor {
namespace {

constexpr int cardWidth = 720;

// Edits the four folder columns of the workstation record. There is no save step and no undo:
// leaving the screen keeps whatever was typed.
void fix_path(Desk desk)
{
    const Workstation record = desk.session.workstation();
    const auto folder = [&](const QString& column, const QString& path) {
        auto* box = new TextField(80, TextField::Plain, path);
        // Each edit writes its one column and leaves the other three alone. The handler copies
        // `column` and the box pointer, because the parameters of `folder` are gone when it runs.
        box->onEdited([=] { desk.session.workstationDb().set(tables::cetupfil, {}, {{column, box->value()}}); });
        return box;
    };
    Screen screen(desk.window, "fix_path", "Screen Name - vset");
    screen.setBody(centred(
        group({}, column({label("YOU SHOULD NOT BE HERE UNLESS YOU  ARE TALKING TO US ON THE PHONE!!", "warning"),
                          label("MAKE NO CHANGES!  CLICK ON EXIT SCREEN!", "warning"),
                          captioned({{"Prog_dir", folder("prog_dir", record.prog_dir)},
                                     {"Data_dir", folder("data_dir", record.data_dir)},
                                     {"Local_dir", folder("local_dir", record.local_dir)},
                                     {"County_dir", folder("county_dir", record.county_dir)}})})),
        cardWidth));
    screen.setWayBack("E&xit Screen");
    screen.run();
}

} // namespace

void diskwarn(MainWindow& window, qint64 freeBytes)
{
    // A megabyte is a million bytes here, and the figure is rounded to the nearest one:
    // 180,400,000 free bytes show as 180 mb, with 70 mb still needed.
    const qint64 megabytes = scaleRounded(freeBytes, 1, bytesPerMegabyte);
    Screen screen(window, "diskwarn", "WARNING!!! YOU HAVE INSUFFICIENT DISK SPACE!!!");
    screen.setBody(
        centred(group({}, column({label("TO RUN THIS PROGRAM AS WELL AS OTHER WINDOWS BASED PROGRAMS!!!!", "warning"),
                                  label("YOU MUST FREE UP DISK SPACE SO THAT YOUR PROGRAMS RUN CORRECTLY", "warning"),
                                  captioned({{"Available disk space is", label(QString("%1 mb").arg(megabytes))},
                                             {"Minimum free space required on this workstation is",
                                              label(QString("%1 mb.").arg(megabytesNeeded))},
                                             {"Additional disk space needed",
                                              label(QString("%1 mb").arg(megabytesNeeded - megabytes))}}),
                                  label("Please remove unneeded files from your hard disk.  If you do not know how to "
                                        "do this,\nplease contact your computer support person.")})),
                cardWidth));
    screen.setWayBack("Continue");
    screen.run();
}

void vnonet(Desk desk)
{
    Screen screen(desk.window, "vnonet", "Screen Name - vnonet");
    screen.setBody(
        centred(group({}, column({label("I cannot connect to your network.", "warning"),
                                  label("Please call your in-house computer technical support person."),
                                  label("You will be unable to use the program until this configuration or hardware "
                                        "problem is corrected."),
                                  label("You must restart the program after modifying directory paths.", "note")})),
                cardWidth));
    screen.setWayBack("Quit to Windows");
    // Once the folder editor is left, this screen closes too, changed paths or not. The office is
    // opened only during start-up, so new paths need a restart.
    screen.addAction(button("Click Here to Modify  Directory Paths", [&] {
        fix_path(desk);
        screen.finish();
    }));
    screen.run();
}

// Only informs. It must return to let start-up reach the main menu, since the update it asks for
// is made from there.
void mustup(MainWindow& window)
{
    Screen screen(window, "mustup", "Screen Name - mustup", Screen::Dialog);
    screen.setBody(column(
        {label("Your system needs a database update!", "warning"),
         label("After loggin on,  System Administration, then to\nSpecial Updates - Click on \"The Update Button\""),
         paragraph("Please note that all other computers must be out of the contract program or you will get an error "
                   "message.")}));
    screen.setWayBack("Continue");
    screen.run();
}

} // namespace velkor
