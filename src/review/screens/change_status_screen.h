#pragma once

#include "forms/fields.h"
#include "forms/screen.h"
#include "review/status_change.h"
#include "shell/screens/desk.h"

#include <QRadioButton>

namespace velkor {

/// `change_status`: the contract's default, paid-in-full, bankruptcy, deferral, pending and closing states, one
/// titled section each. Every option is stored as soon as it is clicked; there is no save button.
class ChangeStatusScreen : public Screen {
public:
    ChangeStatusScreen(Desk desk, WorkingCopy& copy);

private:
    struct Section {
        QRadioButton* on;
        QRadioButton* off;
        QLabel* state;
    };
    QRadioButton* option(const QString& caption, const char* name, Handler clicked);
    QWidget* section(const QString& title, Section& shown, Item extra = {});
    void pending();
    void active();

    Desk desk_;
    WorkingCopy& copy_;
    StatusChange change_;
    DateField* defaultDate_;
    DateField* executionDate_;
    Section default_{};
    Section paid_{};
    Section bankrupt_{};
    Section deferred_{};
    Section execution_{};
};

} // namespace velkor
