#pragma once

#include "engine/terms_form.h"
#include "print/report.h"

namespace velkor {

/// The what-if worksheet: terms tried on a contract that is never stored.
class Worksheet : public TermsForm {
public:
    /// As the main menu prepares it: 24 monthly payments at the office's rate from the end of next month.
    Worksheet(const CommonSettings& office, QDate today);

    /// The "Set 25% Down" button: the office's down-payment percentage of the delinquent amount.
    void setDownByPercent();
    [[nodiscard]] QString downCaption() const { return downButtonCaption(office_.downpamt); }

    /// "Calculate Payments": the terms go into the worksheet's contract and the schedule is built.
    void calculate();
    [[nodiscard]] bool calculated() const { return calculated_; }
    [[nodiscard]] const Schedule& myAmort() const { return myAmort_; }
    [[nodiscard]] const Contract& temp_con() const { return temp_con_; }

    /// "Print Payment Schedule": the projected schedule in the office's layout.
    [[nodiscard]] Report projectedSchedule() const;

private:
    CommonSettings office_;
    QDate today_;
    Contract temp_con_;
    Schedule myAmort_;
    bool calculated_ = false;
};

} // namespace velkor
