#pragma once

#include "engine/terms_form.h"
#include "forms/fields.h"
#include "forms/grid.h"

#include <QComboBox>
#include <QLabel>

namespace velkor {

/// The controls of a TermsForm that the worksheet and the payment calculation screen share: down payment, term,
/// frequency, and the figures that follow from them.
class TermsPanel {
public:
    /// `changed` runs after every change the person makes, so that the screen can show the figures again.
    /// The figures stand in one column or two.
    TermsPanel(TermsForm& form, Handler changed, int figureColumns);

    void show();

    [[nodiscard]] QLabel* percentage() const { return percentage_; }
    [[nodiscard]] MoneyField* down() const { return down_; }
    [[nodiscard]] QLayout* term() const { return term_; }
    [[nodiscard]] QComboBox* frequency() const { return frequency_; }
    [[nodiscard]] QWidget* figures() const { return figures_; }

    /// The grid of a schedule: pay #, principal, interest, payment, balance.
    [[nodiscard]] static Grid<ScheduleRow>* scheduleGrid();

private:
    TermsForm& form_;
    Handler changed_;
    QLabel* percentage_;
    MoneyField* down_;
    QComboBox* termChoice_;
    TextField* months_;
    QLayout* term_;
    QComboBox* frequency_;
    Readout* payments_;
    Readout* perYear_;
    Readout* rate_;
    Readout* balance_;
    Readout* payment_;
    Readout* interest_;
    Readout* totalPayments_;
    QWidget* figures_;
};

} // namespace velkor
