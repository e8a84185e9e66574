#pragma once

#include "print/report.h"
#include "store/database.h"

#include <array>

// The installment payment worksheet: what a contract owed for this tax year and the five before it, how much of
// each amount the down payment covered and how much was financed.
namespace velkor {

/// One of the worksheet's tables. Rows 0 to 5 are the tax years from this year back, row 6 the totals; the columns
/// tax, interest, other charges and their total. A year without taxes owed has no amounts.
struct WorksheetTable {
    static constexpr int years = 6;
    using Amounts = std::array<std::optional<Money>, 4>;
    std::array<Amounts, years + 1> rows;
};

struct PaymentWorksheet {
    int year = 0;             ///< the current tax year, of row 0
    WorksheetTable aamts;     ///< the taxes owed; its totals count every year, outside the window too
    WorksheetTable adwnpmnt;  ///< what the down payment covered
    WorksheetTable afinanced; ///< what was financed
    Money downpmnt;           ///< the down payment available
};

/// `InstallmentPaymentWorksheet` for the stored contract of exactly that number. Several parcels are summed: each
/// year's taxes owed over every parcel, and every down-payment line. The down payment covers first the other
/// charges of every year, newest first, then year by year the interest and the tax.
[[nodiscard]] PaymentWorksheet paymentWorksheet(Database& db, const QString& ctl_no, QDate today);

/// The worksheet on its layout `InstallPayWorkSheet`: the contract's row, its parcels and the three tables, each
/// cell as `{{aamts.2.1}}` (row 2, column 1: the year, "$" amounts after it), counted from 1.
[[nodiscard]] Report worksheetReport(Database& db, const QString& ctl_no, QDate today);

} // namespace velkor
