#pragma once

#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// A screen in front of work that needs every other workstation out of the program: it warns, and on the clerk's
/// word shows that it is busy, does the work and says when it is complete.
class MaintenanceScreen : public Screen {
public:
    struct Wording {
        QString name;
        QString heading;
        QStringList warning;
        QString action;
        QString busy;
        QString complete;
    };

    /// `work` is told of the status window, in which it can name what it is busy with.
    MaintenanceScreen(Desk desk, Wording wording, std::function<void(QLabel& status)> work);

private:
    void start();

    Desk desk_;
    Wording wording_;
    std::function<void(QLabel&)> work_;
    QWidget* warning_;
    QWidget* busy_;
    QLabel* status_;
};

/// "Update Data Files", `cspecup`.
void openSpecialUpdate(Desk desk);
/// "Reindexing Files", `reindex`. Every reindex leaves a mark in the error log.
void openReindex(Desk desk);

} // namespace velkor
