#pragma once

#include "admin/program_update.h"
#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// "Program Update": finds the newest installer on the update server half a second after it opens, and downloads,
/// checks and starts it, ending the program so that it can replace the program's files.
class ProgramUpdateScreen : public Screen {
public:
    explicit ProgramUpdateScreen(Desk desk, QString runningVersion);

private:
    void check();
    void show(const UpdateEntry& entry);
    void download();
    /// Checks and starts the installer of the shown name that already lies in the destination.
    void installPresent();
    void install(const QString& installer);
    void enable(bool all);

    Desk desk_;
    QString running_;
    Readout* name_;
    Readout* version_;
    Readout* date_;
    Readout* size_;
    TextField* destination_;
    QPushButton* browse_;
    QPushButton* download_;
    QPushButton* install_;
    QLabel* latest_;
    QLabel* wait_;
};

/// `cupdate`: the update check alone, told in message boxes, for trying an update server out. No menu opens it.
void cupdate(Desk desk);

} // namespace velkor
