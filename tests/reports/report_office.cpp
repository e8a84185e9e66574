/*
 * Fills a test office with a small, fixed set of contracts, parcels, receipts and tax lines, and
 * turns reports into text that tests can compare. The constructor writes the rows straight into
 * the tables; the two functions after it read results back, one through a printed PDF and the
 * other from the table in memory. Tests elsewhere expect exact amounts, counts and row orders
 * worked out from these rows, so changing a figure here means working those expectations out
 * again.
 */
#include "reports/report_office.h"

#include "print/document.h"
#include "support/pdf_text.h"

#include <QTemporaryDir>

namespace velkor::testing {

ReportOffice::ReportOffice(const QString& county) : TestOffice(county)
{
    Database& db = this->db();
    auto contract = [&](const Contract& row) { db.insert(tables::contract, row); };
    auto parcel = [&](const Parcel& row) { db.insert(tables::prop_det, row); };
    // Takes its row by value because it completes it before storing: 20.00 of principal and 6.00
    // of interest are stored with a total of 26.00, so callers never write the total themselves.
    auto line = [&](PaymentLine row) {
        row.tot_rcvd = row.prin_rcvd + row.int_rcvd + row.penalty_la;
        // A line given neither date stays without both, since the missing receipt date is what
        // gets copied.
        if (row.entry_date.isNull())
            row.entry_date = row.rcpt_dt;
        db.insert(tables::payhist, row);
    };
    // Unlike a payment line, a tax line is stored as given, so its yearly total must be written
    // out and kept equal to its parts.
    auto taxes = [&](const TaxLine& row) { db.insert(tables::amtsowed, row); };

    // The stored balance of 1.00 and next due date in 2030 disagree on purpose with the payment
    // lines below, which give 840.00 and 04/30/2024. A report that trusted the stored copies would
    // show it at once.
    contract({.entry_yr = 2024,
              .ctl_no = "1001",
              .last_name = "ABBOTT",
              .first_name = "JANE",
              .addr_1 = "12 MILL ROAD",
              .city_town = "ASHBY",
              .state = "NY",
              .zip5 = "12000",
              .execution_ = QDate(2024, 1, 5),
              .p_start_da = QDate(2024, 2, 15),
              .tot_del_am = 1200_usd,
              .down_p = 300_usd,
              .next_due_d = QDate(2030, 1, 31),
              .owed_aft_d = 900_usd,
              .term_of_ag = 24,
              .pay_freq = "Monthly",
              .num_p = 24,
              .int_rate = 12_dec,
              .payment_am = 42.37_usd,
              .balance_du = 1_usd,
              .owner = "ABBOTT, JANE"});
    // The two parcels split the contract's money between them: 800.00 + 400.00 = 1,200.00 in all,
    // 200.00 + 100.00 = 300.00 down and 600.00 + 300.00 = 900.00 left after it.
    parcel({.ctl_no = "1001",
            .parcel_no = "P-1",
            .town_name = "ASHBY",
            .tot_del_am = 800_usd,
            .down_payme = 200_usd,
            .owed_after = 600_usd});
    parcel({.ctl_no = "1001",
            .parcel_no = "P-2",
            .town_name = "BRIDGE",
            .tot_del_am = 400_usd,
            .down_payme = 100_usd,
            .owed_after = 300_usd});
    // Eight quarterly payments fill the 24 months of the term. No payment line is added for this
    // contract, so its last payment number counts as 0 and the whole 500.00 stays owed.
    contract({.entry_yr = 2025,
              .ctl_no = "1002",
              .last_name = "BAKER",
              .first_name = "TOM",
              .execution_ = QDate(2025, 6, 1),
              .p_start_da = QDate(2025, 7, 31),
              .tot_del_am = 500_usd,
              .owed_aft_d = 500_usd,
              .term_of_ag = 24,
              .pay_freq = "Quarterly",
              .num_p = 8,
              .int_rate = 12_dec,
              .payment_am = 68.10_usd,
              .owner = "BAKER, TOM"});
    parcel({.ctl_no = "1002", .parcel_no = "Q-9", .town_name = "ASHBY", .tot_del_am = 500_usd, .owed_after = 500_usd});
    contract({.entry_yr = 2023,
              .ctl_no = "1003",
              .last_name = "CARTER",
              .first_name = "ANN",
              .execution_ = QDate(2023, 1, 1),
              .tot_del_am = 300_usd,
              .down_p = 300_usd,
              .paid_in_fu = true,
              .owner = "CARTER, ANN"});
    parcel({.ctl_no = "1003", .parcel_no = "R-1", .tot_del_am = 300_usd, .down_payme = 300_usd});
    // Without an execution date the contract counts as pending; a test that sets one finds no
    // pending contract left.
    contract(
        {.entry_yr = 2026, .ctl_no = "1004", .tot_del_am = 250_usd, .down_p = 62.50_usd, .owed_aft_d = 187.50_usd});
    parcel({.ctl_no = "1004", .parcel_no = "S-1", .tot_del_am = 250_usd});
    // Half of its 100.00 is still owed, yet the past-due tests expect only 1001 and 1002: the
    // default date is what sets this contract apart.
    contract({.entry_yr = 2024,
              .ctl_no = "1005",
              .last_name = "EVANS",
              .first_name = "KIM",
              .execution_ = QDate(2024, 5, 1),
              .p_start_da = QDate(2024, 6, 30),
              .tot_del_am = 100_usd,
              .owed_aft_d = 100_usd,
              .term_of_ag = 12,
              .pay_freq = "Monthly",
              .num_p = 12,
              .owner = "EVANS, KIM",
              .default_ = QDate(2025, 1, 1)});
    parcel({.ctl_no = "1005", .parcel_no = "T-1", .tot_del_am = 100_usd, .owed_after = 100_usd});

    // Lines go in by date of receipt, not by contract, with P-1 before P-2 each time. The yearly
    // count of parcel changes depends on that alternation: 2024 runs P-1, P-2, P-1, P-2 and counts
    // four.
    line({.ctl_no = "1003",
          .parcel_no = "R-1",
          .cash_rcpt_ = "Down Payment",
          .rcpt_dt = QDate(2023, 1, 1),
          .prin_rcvd = 300_usd,
          .paid_in_fu = true});
    line({.ctl_no = "1001",
          .parcel_no = "P-1",
          .cash_rcpt_ = "Down Payment",
          .rcpt_dt = QDate(2024, 1, 5),
          .prin_rcvd = 200_usd,
          .balance_du = 600_usd});
    line({.ctl_no = "1001",
          .parcel_no = "P-2",
          .cash_rcpt_ = "Down Payment",
          .rcpt_dt = QDate(2024, 1, 5),
          .prin_rcvd = 100_usd,
          .balance_du = 300_usd});
    line({.ctl_no = "1001",
          .parcel_no = "P-1",
          .pmnt = PaymentNumber(1),
          .cash_rcpt_ = "Timely Payment",
          .rcpt_dt = QDate(2024, 2, 10),
          .prin_rcvd = 20_usd,
          .int_rcvd = 6_usd,
          .balance_du = 580_usd});
    line({.ctl_no = "1001",
          .parcel_no = "P-2",
          .pmnt = PaymentNumber(1),
          .cash_rcpt_ = "Timely Payment",
          .rcpt_dt = QDate(2024, 2, 10),
          .prin_rcvd = 10_usd,
          .int_rcvd = 3_usd,
          .balance_du = 290_usd});
    // The undated line stands between those of 2024 and 2025, where a yearly report has to pass
    // over it without counting it.
    line({.ctl_no = "1005",
          .parcel_no = "T-1",
          .pmnt = PaymentNumber(1),
          .cash_rcpt_ = "Timely Payment",
          .prin_rcvd = 50_usd,
          .balance_du = 50_usd});
    line({.ctl_no = "1001",
          .parcel_no = "P-1",
          .pmnt = PaymentNumber(2),
          .cash_rcpt_ = "Late Payment",
          .rcpt_dt = QDate(2025, 3, 1),
          .prin_rcvd = 20_usd,
          .int_rcvd = 5_usd,
          .balance_du = 560_usd});
    // Each line carries the balance of its own parcel. Taking this last 0.00 for the whole
    // contract would make it look settled, while its principal gives 900.00 - 30.00 - 30.00 =
    // 840.00.
    line({.ctl_no = "1001",
          .parcel_no = "P-2",
          .pmnt = PaymentNumber(2),
          .cash_rcpt_ = "Late Payment",
          .rcpt_dt = QDate(2025, 3, 1),
          .prin_rcvd = 10_usd,
          .int_rcvd = 2_usd,
          .balance_du = 0_usd});

    taxes({.ctl_no = "1001",
           .parcel_no = "P-1",
           .yr_owed = 2022,
           .tax_owed = 500_usd,
           .int_owed = 50_usd,
           .other_owed = 10_usd,
           .tot_by_yr_ = 560_usd});
    taxes({.ctl_no = "1001",
           .parcel_no = "P-1",
           .yr_owed = 2023,
           .tax_owed = 200_usd,
           .int_owed = 20_usd,
           .tot_by_yr_ = 220_usd});
    taxes({.ctl_no = "1002",
           .parcel_no = "Q-9",
           .yr_owed = 2023,
           .tax_owed = 450_usd,
           .int_owed = 40_usd,
           .other_owed = 10_usd,
           .tot_by_yr_ = 500_usd});
    taxes({.ctl_no = "1004", .parcel_no = "S-1", .yr_owed = 2022, .tax_owed = 250_usd, .tot_by_yr_ = 250_usd});
}

// Adds the printing date and the office's common row, which the notice tests also have to supply
// themselves before they print. The report is taken by value, so these additions never reach the
// caller's copy.
QString printedText(Report report, ReportOffice& office)
{
    report.values["today"] = office.session().clock.today();
    report.give("ccommon", tables::ccommon, office.session().common());
    // The folder and the PDF in it are deleted on return, so the text must be read before then.
    QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    Document::of(std::move(report), office.session().folders)->saveAsPdf(pdf);
    // Page breaks become single blanks like any other white space, so the result cannot tell on
    // which page a text stands.
    return pdfPages(pdf).join('\n').simplified();
}

// An empty cell keeps its place, so a contract without an owner gives "1004||250.00|62.50|187.50".
QStringList shownRows(const ReportTable& table)
{
    QStringList rows;
    for (const auto& row : table.rows) {
        QStringList cells;
        for (const Value& cell : row)
            cells << cell.toString();
        rows << cells.join('|');
    }
    return rows;
}

} // namespace velkor::testing
