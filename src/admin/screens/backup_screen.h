#pragma once

#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

namespace velkor {

/// "Backup": packs the data folder into a time-stamped archive and, when asked, uploads it.
class BackupScreen : public Screen {
public:
    explicit BackupScreen(Desk desk);

private:
    [[nodiscard]] QString chooseFolder();
    void perform();
    void upload(const QString& archive);

    Desk desk_;
    TextField* folder_;
    QCheckBox* full_;
    QCheckBox* internet_;
    QCheckBox* passive_;
};

} // namespace velkor
