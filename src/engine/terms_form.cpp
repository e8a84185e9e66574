/*
 * Works out a level instalment while a clerk varies the down payment, the term and the frequency.
 * A setter stores its input, refreshes the balance or counts that depend on it and then reprices,
 * because reprice() reads those derived fields. terms() and writeTerms() hand the outcome to the
 * schedule and to a contract.
 */
#include "engine/terms_form.h"

#include <cmath>

namespace velkor {

Money TermsForm::payment() const
{
    // the_pay stays unrounded in the form. Rounding to cents happens here, halves away from zero,
    // so 123.456 becomes 12346 cents.
    return Money::fromCents(std::llround(the_pay * 100));
}

Terms TermsForm::terms() const
{
    return {.my_start_date = the_pstart,
            .the_bal = the_bal,
            .the_rate = the_rate,
            .num_annual_p = num_annual_p,
            .the_num_pay = the_num_pay,
            .the_freq = the_freq,
            .the_num_parcel = the_num_parcel,
            .the_total = the_total,
            .the_down = the_down,
            .the_offset = the_offset};
}

void TermsForm::writeTerms(Contract& contract) const
{
    contract.term_of_ag = months();
    contract.pay_freq = the_freq;
    contract.num_p = the_num_pay;
    contract.down_p = the_down;
    contract.owed_aft_d = the_bal;
    contract.execution_ = the_exe;
    contract.p_start_da = the_pstart;
    contract.next_due_d = the_nex;
    contract.int_rate = the_rate;
    contract.payment_am = payment();
}

QString TermsForm::percentageText() const
{
    return "Down Payment = " + the_down.asPercentOf(the_total).toString() + "%";
}

void TermsForm::setDown(Money down)
{
    the_down = down;
    the_bal = the_total - the_down;
    reprice();
}

void TermsForm::setTerm(const QString& months)
{
    the_toa = months.trimmed();
    recountPayments(false);
    if (the_bal.isPositive())
        reprice();
}

void TermsForm::setFrequency(const QString& frequency)
{
    the_freq = frequency;
    recountPayments(true);
    if (the_bal.isPositive())
        reprice();
}

void TermsForm::recountPayments(bool fromFrequency)
{
    // A text other than these three leaves both counts as they were.
    const QString text = the_freq.trimmed();
    if (text != "Monthly" && text != "Quarterly" && text != "SemiAnnual")
        return;
    const Frequency frequency = frequencyOf(text);
    num_annual_p = paymentsPerYear(frequency);
    the_num_pay = paymentsOverTerm(months(), frequency);
    if (fromFrequency && shortQuarters && frequency == Frequency::Quarterly)
        --the_num_pay;
}

void TermsForm::reprice()
{
    the_pay = levelPayment(the_bal, the_rate, num_annual_p, the_num_pay);
}

QString downButtonCaption(Decimal downpamt)
{
    QString shown;
    // Drops decimals until the text fits: 25.00 goes through "25.00" and "25.0" to "25", while
    // 7.50 stops at "7.5".
    for (int decimals = 2; decimals >= 0; --decimals) {
        shown = QString::number(double(downpamt.hundredths()) / 100, 'f', decimals);
        if (shown.size() <= 3)
            break;
    }
    // Zeros are cut only behind a decimal point, so "5.0" becomes "5" but "20" stays "20".
    if (shown.contains('.')) {
        while (shown.endsWith('0'))
            shown.chop(1);
        if (shown.endsWith('.'))
            shown.chop(1);
    }
    return "Set " + shown + "% Down";
}

} // namespace velkor
