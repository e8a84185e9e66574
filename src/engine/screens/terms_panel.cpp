/*
 * Ties a set of controls to a TermsForm. A change by the person is written to the form first and
 * then reported through `changed_`; the screen answers by calling show(), which copies the form
 * back into the controls. The panel places nothing itself: the screen takes the pieces from the
 * accessors and lays them out. It keeps a reference to the form, which must therefore outlive it.
 */
#include "engine/screens/terms_panel.h"

#include "forms/arrange.h"
#include "forms/controls.h"

namespace velkor {

// The term has two controls, a list of usual terms and a field for other numbers of months. Both
// end in setTerm(), and show() sets both from `the_toa`, so they cannot disagree after a refresh.
TermsPanel::TermsPanel(TermsForm& form, Handler changed, int figureColumns)
    : form_(form), changed_(std::move(changed)), percentage_(label({})), down_(new MoneyField),
      termChoice_(choice({"24", "36", "48", "60"},
                         [this](const QString& months) {
                             form_.setTerm(months);
                             changed_();
                         })),
      months_(new TextField(3, TextField::Digits)), frequency_(choice({"Monthly", "Quarterly", "SemiAnnual"},
                                                                      [this](const QString& frequency) {
                                                                          form_.setFrequency(frequency);
                                                                          changed_();
                                                                      })),
      payments_(new Readout), perYear_(new Readout), rate_(new Readout), balance_(new Readout), payment_(new Readout),
      interest_(new Readout), totalPayments_(new Readout)
{
    down_->setObjectName("the_down");
    termChoice_->setObjectName("the_toa");
    months_->setObjectName("months");
    months_->setFixedWidth(80);
    frequency_->setObjectName("the_freq");
    down_->onLeft([this] {
        form_.setDown(down_->value());
        changed_();
    });
    months_->onLeft([this] {
        // Passing through the field without a change must not set the term again. With `the_toa`
        // at "36", leaving "36" does nothing, while "30" goes to setTerm(); show() then finds no
        // "30" in the list and clears its choice.
        if (months_->value() != form_.the_toa) {
            form_.setTerm(months_->value());
            changed_();
        }
    });
    term_ = row({termChoice_, label("or"), months_, spare});
    figures_ = new QWidget;
    const std::vector<std::pair<QString, Item>> first{{"Total # of Payments", payments_},
                                                      {"# of Payments per year", perYear_},
                                                      {"Interest Rate", rate_},
                                                      {"Balance Due", balance_}};
    const std::vector<std::pair<QString, Item>> second{
        {"Payment Amount", payment_}, {"Total Interest", interest_}, {"Total Payments", totalPayments_}};
    // Two columns hold four figures and three; any other number gives one column with all seven,
    // in the same order.
    if (figureColumns == 2) {
        figures_->setLayout(row({column({captioned(first), spare}), column({captioned(second), spare})}));
    } else {
        std::vector<std::pair<QString, Item>> all = first;
        all.insert(all.end(), second.begin(), second.end());
        figures_->setLayout(captioned(all));
    }
}

void TermsPanel::show()
{
    percentage_->setText(form_.percentageText());
    down_->setValue(form_.the_down);
    // A term the list does not offer leaves the list without a choice, not on the last one shown.
    termChoice_->setCurrentIndex(termChoice_->findText(form_.the_toa));
    months_->setValue(form_.the_toa);
    // Trimmed because the list is matched on the whole text: "Monthly" with trailing blanks would
    // not be found. Unlike the term, a frequency that is not offered leaves the list where it was.
    if (const int place = frequency_->findText(form_.the_freq.trimmed()); place >= 0)
        frequency_->setCurrentIndex(place);
    payments_->setValue(qint64(form_.the_num_pay));
    perYear_->setValue(qint64(form_.num_annual_p));
    rate_->setValue(form_.the_rate);
    balance_->setValue(form_.the_bal);
    payment_->setValue(form_.payment());
    interest_->setValue(form_.the_int);
    totalPayments_->setValue(form_.the_total_pay);
}

// Needs no panel, so a screen can call it while its members are being initialised. The grid comes
// without a parent, and the caller has to place it.
Grid<ScheduleRow>* TermsPanel::scheduleGrid()
{
    return new Grid<ScheduleRow>({{"Pay #", &ScheduleRow::pay_num, 70},
                                  {"Principal", &ScheduleRow::app_to_p},
                                  {"Interest", &ScheduleRow::int_},
                                  {"Payment", &ScheduleRow::payment},
                                  {"Balance", &ScheduleRow::remain_bal}});
}

} // namespace velkor
