#pragma once

#include "engine/payment_summary.h"
#include "engine/working_copy.h"
#include "print/report.h"
#include "review/review_actions.h"
#include "store/office_tables.h"

// The notices printed for the contract in hand from the review screens: the final default notice, the defaulted
// report and the DLQT letter.
namespace velkor {

class Session;

/// The final default notice of the customer's layout over the contract row, dated `the_date`. The detail screen,
/// which only Kestrow uses, knows no Wendmere branch. The balance, the last payment and the next installment it
/// states are the payment history's; `fell_due` tells the layout whether that installment is past by the notice's
/// date.
[[nodiscard]] Report finalDefaultNotice(Session& session, const WorkingCopy& copy, QDate the_date,
                                        ReviewScreenKind screen);

/// What the defaulted report works out from a contract's payments, as it names them for its layout.
struct DefaultFigures {
    Money principle_paid_to_date; ///< every payment's principal: down payment and reversals included
    Money my_balance;             ///< the running balance after the last payment
    QDate my_last_payment_date;
    QDate todays_date;       ///< the default date when the contract has one, else today
    int interest_months = 0; ///< from the last payment's month to that date's; days do not count
    Money default_interest;  ///< a flat 1 % of the balance for each month
    Money default_penalty;   ///< the penalty setting, as a fraction, of balance and interest
    Money total_owed;        ///< the taxes owed of every parcel and year
};

/// The defaulted report `prop_bal`: the contract's taxes owed by parcel and year, each year's `tax_owed` replaced by
/// its share of the principal paid and its `int_owed` by its share of the default interest.
struct DefaultedBalance {
    PaymentSummary makepay;
    DefaultFigures figures;
    Report report;
};
[[nodiscard]] DefaultedBalance defaultedReport(Database& db, const CommonSettings& office, const Contract& temp_con,
                                               QDate today);

/// The body of the DLQT letter, in rich text: the contract must be brought current by `the_date`.
[[nodiscard]] QByteArray dlqtLetter(const Contract& temp_con, QDate the_date);
/// The DLQT letter in the customer's layout, which prints the body `temp.rtf` within its letterhead.
[[nodiscard]] Report dlqtNotice(const CommonSettings& office, const Contract& temp_con, QDate the_date);

} // namespace velkor
