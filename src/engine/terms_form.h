#pragma once

#include "engine/schedule.h"
#include "store/contract_tables.h"

namespace velkor {

/// The terms that the worksheet and the payment calculation screen let a clerk try: a delinquent amount, a down
/// payment, a term and a frequency, and what follows from them.
struct TermsForm {
    Money the_total; ///< delinquent amount
    Money the_down;
    Money the_bal; ///< balance financed
    Decimal the_rate;
    QString the_toa = "24"; ///< term in months
    QString the_freq = "Monthly";
    int num_annual_p = 12;
    int the_num_pay = 24;
    double the_pay = 0; ///< the level payment, not rounded
    Money the_int;
    Money the_total_pay;
    QDate the_exe;
    QDate the_pstart;
    QDate the_nex;
    int the_offset = 0;
    QString the_num_parcel = "0";

    /// Carrowdale makes a quarterly term one payment shorter when the frequency is chosen.
    bool shortQuarters = false;

    [[nodiscard]] Money payment() const;
    /// "Down Payment = 25.00%"
    [[nodiscard]] QString percentageText() const;

    /// The balance is what is left of the delinquent amount, and the instalment is worked out again.
    void setDown(Money down);
    /// A new term keeps the frequency's count of payments a year.
    void setTerm(const QString& months);
    void setFrequency(const QString& frequency);

    [[nodiscard]] int months() const { return the_toa.trimmed().toInt(); }
    /// What the schedule is built from.
    [[nodiscard]] Terms terms() const;
    /// Puts the terms into a contract: term, frequency, count, down payment, balance, dates, rate and instalment.
    void writeTerms(Contract& contract) const;
    void recountPayments(bool fromFrequency);
    void reprice();
};

/// "Set 25% Down", with the percentage in as many decimals as fit in three characters.
[[nodiscard]] QString downButtonCaption(Decimal downpamt);

} // namespace velkor
