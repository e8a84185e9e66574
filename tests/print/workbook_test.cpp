/*
 * Writes tables as workbooks and has other programs read them back, so that the file itself is
 * judged and not the writer's own view of it. A Python script prints each cell with its type for
 * most tests, and an office suite converts one workbook to text. The tests therefore need Python
 * with xlrd, and soffice, on the machine that runs them.
 */
#include "print/workbook.h"
#include "store/independent.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velkor {
namespace {

// Each cell as xlrd reads it: its type number (0 empty, 1 text, 2 number, 3 date, 4 flag) and its value, dates as
// the date xlrd makes of them.
const char* readBack = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
for sheet in book.sheets():
    print('sheet', sheet.name, sheet.nrows)
    for r in range(min(sheet.nrows, int(sys.argv[2]))):
        cells = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == 3:
                y, m, d, *_ = xlrd.xldate_as_tuple(cell.value, book.datemode)
                cells.append('3:%02d/%02d/%04d' % (m, d, y))
            else:
                cells.append('%d:%r' % (cell.ctype, cell.value))
        print(' '.join(cells))
)";

TEST(Workbook, IsReadBackCellByCellWithItsTypes)
{
    QTemporaryDir folder;
    // The second row holds the edge cases: an empty text and a null date both read back as type 0,
    // an empty cell, while false stays a flag with value 0. The first row's curly quotes and euro
    // sign check characters beyond ASCII.
    const ReportTable table{{"ctl_no", "owner", "entry_yr", "tot_del_am", "execution_", "paid_in_fu"},
                            {{"1001", "O’BRIEN, “JANE” €", 2024, 1250.75_usd, QDate(2024, 3, 15), true},
                             {"1002", "", 2025, -3.10_usd, QDate(), false}}};
    const QString path = folder.filePath("TotalAgreements.xls");
    writeWorkbook(table, path);
    // The second argument caps the rows printed per sheet. Sheet1 reports 3 rows because the names
    // take the first one, and whole numbers come back as 2024.0 since xlrd gives numbers as
    // floats.
    EXPECT_EQ(test::python(readBack, {path, "10"}),
              "sheet Sheet1 3\n"
              "1:'ctl_no' 1:'owner' 1:'entry_yr' 1:'tot_del_am' 1:'execution_' 1:'paid_in_fu'\n"
              "1:'1001' 1:'O’BRIEN, “JANE” €' 2:2024.0 2:1250.75 3:03/15/2024 4:1\n"
              "1:'1002' 0:'' 2:2025.0 2:-3.1 0:'' 4:0");
}

TEST(Workbook, OpensInASpreadsheetProgram)
{
    QTemporaryDir folder;
    const ReportTable table{{"ctl_no", "owner", "tot_del_am", "execution_"},
                            {{"1001", "ABBOTT, JANE", 1250.75_usd, QDate(2024, 3, 15)}}};
    const QString path = folder.filePath("TotalAgreements.xls");
    writeWorkbook(table, path);
    // The office suite opens the file and saves its first sheet as comma-separated text, as it shows the cells.
    test::run("soffice", {"-env:UserInstallation=file://" + folder.filePath("profile"), "--headless", "--convert-to",
                          "csv", "--outdir", folder.path(), path});
    // The converter names its output after the workbook, with the ending changed to csv.
    QFile csv(folder.filePath("TotalAgreements.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Only the owner is quoted, because of the comma within it; the date must show as month, day
    // and year.
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).trimmed(), "ctl_no,owner,tot_del_am,execution_\n"
                                                          "1001,\"ABBOTT, JANE\",1250.75,03/15/2024");
}

TEST(Workbook, RowsBeyondOneSheetGoOnToTheNextUnderTheSameNames)
{
    QTemporaryDir folder;
    ReportTable table{{"n"}, {}};
    // Each sheet gives one of its rows to the names. With 16,384 rows a sheet that leaves 16,383
    // for data, so 2 * 16,383 + 5 = 32,771 rows fill two sheets and put 5 on a third.
    const int rows = 2 * (rowsPerSheet - 1) + 5;
    for (int each = 1; each <= rows; ++each)
        table.rows.push_back({each});
    const QString path = folder.filePath("big.xls");
    writeWorkbook(table, path);
    // Prints just the names, the first data row and the last row of each sheet, enough to show
    // that no row is lost or repeated at a boundary: Sheet1 ends with 16383 and Sheet2 begins with
    // 16384. The replaced text must match the script letter for letter, or the row cap of 0 would
    // print nothing.
    const QString script =
        QString(readBack).replace("range(min(sheet.nrows, int(sys.argv[2])))", "[0, 1, sheet.nrows - 1]");
    EXPECT_EQ(test::python(script, {path, "0"}), "sheet Sheet1 16384\n1:'n'\n2:1.0\n2:16383.0\n"
                                                 "sheet Sheet2 16384\n1:'n'\n2:16384.0\n2:32766.0\n"
                                                 "sheet Sheet3 6\n1:'n'\n2:32767.0\n2:32771.0");
}

TEST(Workbook, AnEmptyTableStillHasItsNames)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("empty.xls");
    writeWorkbook({{"ctl_no", "owner"}, {}}, path);
    EXPECT_EQ(test::python(readBack, {path, "5"}), "sheet Sheet1 1\n1:'ctl_no' 1:'owner'");
}

} // namespace
} // namespace velkor
