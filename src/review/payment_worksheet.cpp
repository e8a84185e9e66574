/*
 * Builds the installment worksheet in two steps: the tax lines are sorted into years, then the
 * down payment is spread over those amounts in a fixed order. The covered and financed tables get
 * a cell only where the owed table has one, so the three stay aligned. The report function runs
 * that calculation and flattens the tables into named cells for the layout.
 */
#include "review/payment_worksheet.h"

#include "documents/contract_documents.h"

namespace velkor {
namespace {

// These values index the columns of a table row, so their order must match the table's.
enum Amount { Tax, Interest, Other, Total };

/// Column 5 of a year, and row 7 of each column.
void addTotals(WorksheetTable& table, bool totalsRowToo)
{
    for (int row = 0; row < WorksheetTable::years; ++row) {
        auto& amounts = table.rows[size_t(row)];
        // Testing the tax alone is enough, because a year's three amounts are filled together or
        // not at all.
        if (amounts[Tax])
            amounts[Total] = *amounts[Tax] + *amounts[Interest] + *amounts[Other];
    }
    if (!totalsRowToo)
        return;
    // The fourth column is summed too, which is why the years' own totals must be filled in first.
    for (size_t column = 0; column < 4; ++column) {
        Money sum;
        for (int row = 0; row < WorksheetTable::years; ++row)
            sum += table.rows[size_t(row)][column].value_or(Money());
        table.rows[WorksheetTable::years][column] = sum;
    }
}

// A missing amount prints as an empty cell, while an amount of zero still prints with its dollar
// sign.
QString shown(const std::optional<Money>& amount)
{
    return amount ? "$" + amount->toPlainString() : QString();
}

} // namespace

PaymentWorksheet paymentWorksheet(Database& db, const QString& ctl_no, QDate today)
{
    const Where contract{"ctl_no = ?", {ctl_no.trimmed()}};
    PaymentWorksheet sheet;
    sheet.year = today.year();

    auto& owedTotals = sheet.aamts.rows[WorksheetTable::years];
    // The totals start at zero, not empty, so they can be dereferenced even when the contract has
    // no tax lines.
    owedTotals = {Money(), Money(), Money(), Money()};
    for (const TaxLine& line : db.all(tables::amtsowed, contract)) {
        owedTotals[Tax] = *owedTotals[Tax] + line.tax_owed;
        owedTotals[Interest] = *owedTotals[Interest] + line.int_owed;
        owedTotals[Other] = *owedTotals[Other] + line.other_owed;
        // In 2024 a line for 2024 goes to row 0 and one for 2019 to row 5. Lines for 2018 (6) or
        // 2025 (-1) have no row, but they are already in the totals above.
        const int row = sheet.year - line.yr_owed;
        if (row < 0 || row >= WorksheetTable::years)
            continue;
        auto& year = sheet.aamts.rows[size_t(row)];
        year[Tax] = year[Tax].value_or(Money()) + line.tax_owed;
        year[Interest] = year[Interest].value_or(Money()) + line.int_owed;
        year[Other] = year[Other].value_or(Money()) + line.other_owed;
    }
    owedTotals[Total] = *owedTotals[Tax] + *owedTotals[Interest] + *owedTotals[Other];
    // The totals row is left alone here: summing the six rows again would drop the years outside
    // them.
    addTotals(sheet.aamts, false);

    for (const PaymentLine& line : db.all(tables::payhist, contract && Where{"pmnt = 0", {}}))
        sheet.downpmnt += line.tot_rcvd;

    // The years' other charges first, newest first; then each year's interest and tax.
    std::vector<std::pair<int, Amount>> order;
    order.reserve(3 * WorksheetTable::years);
    for (int row = 0; row < WorksheetTable::years; ++row)
        order.emplace_back(row, Other);
    for (int row = 0; row < WorksheetTable::years; ++row) {
        order.emplace_back(row, Interest);
        order.emplace_back(row, Tax);
    }
    // A negative down payment covers nothing, though the sheet keeps the negative figure.
    Money left = std::max(sheet.downpmnt, Money());
    for (const auto& [row, column] : order) {
        const std::optional<Money> owed = sheet.aamts.rows[size_t(row)][column];
        if (!owed)
            continue;
        // With 150 left, charges of 100 are covered in full and leave 50; interest of 80 after
        // that gets 50 covered and 30 financed, and later amounts get 0. A negative amount owed is
        // covered by 0, so it can't increase what is left.
        const Money covered = std::clamp(left, Money(), std::max(*owed, Money()));
        left -= covered;
        sheet.adwnpmnt.rows[size_t(row)][column] = covered;
        sheet.afinanced.rows[size_t(row)][column] = *owed - covered;
    }
    addTotals(sheet.adwnpmnt, true);
    addTotals(sheet.afinanced, true);
    return sheet;
}

Report worksheetReport(Database& db, const QString& ctl_no, QDate today)
{
    const Where contract{"ctl_no = ?", {ctl_no.trimmed()}};
    const PaymentWorksheet sheet = paymentWorksheet(db, ctl_no, today);
    // If no contract has that number, the report still gets one row, that of an empty contract.
    const std::optional<Contract> myInfo = db.first(tables::contract, contract);
    const std::vector<Parcel> myProp = db.all(tables::prop_det, contract);

    // One worksheet for the contract, whatever its parcels and down payment: the tables are the contract's.
    Report report{"InstallPayWorkSheet", reportTable(tables::contract, std::vector{myInfo.value_or(Contract{})}), {}};
    report.values["taxmaps"] = taxmapsOf(myProp);
    report.values["downpmnt"] = sheet.downpmnt;
    const std::pair<const char*, const WorksheetTable*> tablesShown[]{
        {"aamts", &sheet.aamts}, {"afinanced", &sheet.afinanced}, {"adwnpmnt", &sheet.adwnpmnt}};
    for (const auto& [name, table] : tablesShown) {
        for (int row = 0; row <= WorksheetTable::years; ++row) {
            // Row and column shift by one, and the year takes column 1: the tax of row 0 becomes
            // "aamts.1.2". The totals row has an empty year cell.
            const QString cell = QString("%1.%2.").arg(name).arg(row + 1);
            report.values[cell + '1'] = row < WorksheetTable::years ? QString::number(sheet.year - row) : QString();
            for (size_t column = 0; column < 4; ++column)
                report.values[cell + QString::number(column + 2)] = shown(table->rows[size_t(row)][column]);
        }
    }
    return report;
}

} // namespace velkor
