#pragma once

#include "engine/terms_form.h"
#include "engine/working_copy.h"
#include "print/report.h"

namespace velkor {

/// Setting or revising the terms of the contract in hand: execution and start dates, term, frequency and down
/// payment. It changes only the working copy; the caller saves.
class PaymentCalculation : public TermsForm {
public:
    struct Opening {
        bool found_payments = false; ///< the contract has payments, so its terms may not be recalculated
        bool adding_contract = false;
    };

    /// From the working copy's terms and its parcels not paid in full. Refused when every parcel is paid.
    PaymentCalculation(WorkingCopy& copy, const CommonSettings& office, QDate today, Opening opening);

    [[nodiscard]] const WorkingCopy& copy() const { return copy_; }
    /// `master_amort`: the parcels of the last schedule built.
    [[nodiscard]] const Schedule& parcels() const { return master_; }

    /// The names as the boxes hold them, in capitals and at most 20 characters. A name is changed only when the clerk
    /// changed it: one that still reads as the box showed it keeps its whole stored text.
    void setNames(const QString& first, const QString& last);
    /// Leaving "Execution Date", and "Enter today's date here": the start date follows it.
    void setExecutionDate(QDate date);
    void setStartDate(QDate date);
    /// "Set 25% Down", which Tiverane makes 10%.
    void setDownByShare();
    [[nodiscard]] QString downShareCaption() const;

    /// "Calculate Payments": the down payment shared over the parcels, each parcel's instalment, the schedule.
    void calculate();
    /// "Payment Schedule Report": the parcels' schedule when there are several, then the contract's.
    [[nodiscard]] std::vector<Report> scheduleReports();
    /// "Return to Previous Screen". True when the contract was stored without an execution date, which the clerk
    /// is to be told of.
    [[nodiscard]] bool leave(Database& db);

private:
    void buildSchedule();

    WorkingCopy& copy_;
    CommonSettings office_;
    QDate today_;
    Opening opening_;
    Schedule amort_;
    Schedule master_;
    bool sevenPayments_ = false;
};

} // namespace velkor
