#pragma once

#include "engine/working_copy.h"
#include "forms/fields.h"

#include <QPlainTextEdit>

namespace velkor {

/// The owner of the contract in hand, as both review screens show it: names, mailing and residence address, phone,
/// second contact and notes. Each field writes the working copy's contract as it is left; nothing is stored here.
class OwnerPanel : public QWidget {
public:
    /// `edited` hears of every change the clerk makes.
    OwnerPanel(Contract& temp_con, Handler edited, const QString& notesCaption = "Notes");

private:
    TextField* bind(QString Contract::*member, TextField* field, const char* name);

    Contract& temp_con_;
    Handler edited_;
};

} // namespace velkor
