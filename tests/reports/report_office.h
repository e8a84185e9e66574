#pragma once

#include "reports/report_catalogue.h"
#include "support/test_office.h"

namespace velkor::testing {

/// Five contracts whose reports are worked out by hand in the tests:
/// - 1001 ABBOTT, executed 01/05/2024, monthly from 02/15/2024 over 24 months, 1,200.00 owed on parcels P-1 (800.00)
///   and P-2 (400.00), 300.00 down; instalment 1 paid 02/10/2024 and instalment 2 on 03/01/2025, whose last line
///   leaves P-2 settled while the contract still owes 840.00;
/// - 1002 BAKER, executed 06/01/2025, quarterly from 07/31/2025, 500.00 on Q-9, nothing paid;
/// - 1003 CARTER, entered 2023 and paid in full by its down payment of 300.00 on R-1;
/// - 1004, pending, whose owner is not typed yet: 250.00 on S-1 with 62.50 proposed down;
/// - 1005 EVANS, in default since 01/01/2025, 100.00 on T-1, with one line that has no receipt date.
/// Lines are entered on the day they are received.
/// Taxes owed: P-1 for 2022 (560.00) and 2023 (220.00), Q-9 for 2023 (500.00), S-1 for 2022 (250.00).
class ReportOffice : public TestOffice {
public:
    explicit ReportOffice(const QString& county = "LARKMOOR COUNTY");

    [[nodiscard]] ReportContext context() { return {db(), common(), session().clock.today()}; }
};

/// What a report prints from the office, as the independent pdftotext reads it, its blanks run together.
[[nodiscard]] QString printedText(Report report, ReportOffice& office);

/// The rows of a report table as texts, as a listing shows them, one line per row with "|" between cells.
[[nodiscard]] QStringList shownRows(const ReportTable& table);

} // namespace velkor::testing
