#pragma once

#include "entry/pending_entry.h"
#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/screens/desk.h"

#include <QTabWidget>

class QPlainTextEdit;

namespace velkor {

/// `addcontract`: the new-contract wizard. Owner, parcels with their taxes, review with the payments, and adding the
/// contract with its agreement, schedule, coupons and down payment. The entry it works on outlives it.
class AddContractScreen : public Screen {
public:
    AddContractScreen(Desk desk, PendingEntry& entry);

    /// Opens the wizard from the main menu, unless another workstation has it.
    static void open(Desk desk);

protected:
    /// A step's label is underlined while the mouse is over it, and stays so only when its page is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* ownerPage();
    QWidget* parcelPage();
    QWidget* reviewPage();
    QWidget* reportsPage();
    QWidget* steps();

    /// `addcontractupdate`: the screen into the entry, and the steps repainted.
    void update();
    /// The entry onto the screen.
    void display();
    void goToPage(int page);
    void pageShown(int page);
    void showParcels();
    void showTaxLines();
    void chooseTerm(int months);

    void saveWork();
    void showSavedWork();
    void resetWork(bool ask);
    void afterReplacingEntry();
    void addContract();
    void leave();

    void printAgreement();
    void printTaxAgreement();
    void printSchedule();
    void printCoupons();
    void makeDownPayment();

    Desk desk_;
    PendingEntry& entry_;
    QTabWidget* pages_;
    std::array<QPushButton*, 4> stepLabels_{};
    std::array<QCheckBox*, 4> stepMarks_{};
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;

    // Owner page
    std::vector<std::pair<TextField*, QString PendingContract::*>> ownerTexts_;
    QPlainTextEdit* comments_ = nullptr;
    DateField* execution_ = nullptr;
    DateField* start_ = nullptr;
    Field<Decimal>* rate_ = nullptr;
    QComboBox* term_ = nullptr;
    TextField* customTerm_ = nullptr;
    QComboBox* frequency_ = nullptr;
    Readout* payments_ = nullptr;

    // Parcel page
    TextField* parcelId_ = nullptr;
    QComboBox* town_ = nullptr;
    TextField* account_ = nullptr;
    TextField* serial_ = nullptr;
    TextField* property_ = nullptr;
    Grid<Parcel>* parcels_ = nullptr;
    QLabel* selected_ = nullptr;
    Field<qint64>* year_ = nullptr;
    MoneyField* tax_ = nullptr;
    MoneyField* interest_ = nullptr;
    MoneyField* other_ = nullptr;
    std::vector<QWidget*> interestAndOther_;
    QWidget* taxPanel_ = nullptr;
    Grid<TaxLine>* taxLines_ = nullptr;
    std::vector<size_t> shownLines_;
    std::optional<size_t> parcel_;

    // Review page
    QPlainTextEdit* ownerSummary_ = nullptr;
    QPlainTextEdit* contactSummary_ = nullptr;
    QPlainTextEdit* termsSummary_ = nullptr;
    QPlainTextEdit* parcelSummary_ = nullptr;
    std::array<Readout*, 4> reviewTotals_{};
    Readout* delinquent_ = nullptr;
    MoneyField* down_ = nullptr;
    Readout* balance_ = nullptr;
    Readout* payment_ = nullptr;

    // Reports page
    QPushButton* add_ = nullptr;
    QPushButton* taxAgreement_ = nullptr;
    QPushButton* downPayment_ = nullptr;
    QPushButton* schedule_ = nullptr;
    QPushButton* coupons_ = nullptr;
    QLabel* addedLabel_ = nullptr;
    bool downPaymentTaken_ = false;
};

} // namespace velkor
