#pragma once

#include "entry/pending_editor.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

class QPlainTextEdit;

namespace velkor {

/// `cadd`: completing a contract that is stored but not executed. It works on the working copy and saves it.
class PendingContractScreen : public Screen {
public:
    PendingContractScreen(Desk desk, WorkingCopy& copy);

private:
    void show();
    [[nodiscard]] std::optional<size_t> highlighted() const;
    void takeOwner();
    void taxesOwed();
    /// False when the save did not happen.
    bool save(bool leaving);
    void calculate();
    void printAgreement();
    void printTaxAgreement();
    void printCoupons();
    void leave();

    Desk desk_;
    WorkingCopy& copy_;
    PendingEditor editor_;
    std::vector<std::pair<TextField*, QString Contract::*>> owner_;
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* paid_ = nullptr;
    Grid<Parcel>* parcels_ = nullptr;
    QLabel* pending_ = nullptr;
    QPushButton* addParcel_ = nullptr;
    QPushButton* deleteParcel_ = nullptr;
    QPushButton* step3_ = nullptr;
    QPushButton* step4_ = nullptr;
    QPushButton* step5_ = nullptr;
    QPushButton* step6_ = nullptr;
    QPushButton* agreement_ = nullptr;
    QPushButton* taxAgreement_ = nullptr;
    QPushButton* coupons_ = nullptr;
};

} // namespace velkor
