/*
 * Checks the export of posted payments to a fixed-width text file, from the database rows to the
 * screen that writes it. Payment lines go into the history table, a selection gathers them into
 * records, the text is made from that selection, and the same selection then decides which lines
 * are flagged as sent. The penny repair has to run before the selection, since it gives a stray
 * line the parcel under which it is then summed. The remaining tests cover the file's name, its
 * remembered settings and the dialogue with the user.
 */
#include "platform/ini_file.h"
#include "reports/screens/transaction_file_screen.h"
#include "reports/transaction_file.h"
#include "support/columns.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include "support/printing.h"
#include <QFile>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {

// Pads but never cuts: text longer than the width comes back whole, so a caller must pass a value
// already cut to its field.
QString left(const QString& text, int width)
{
    return text.leftJustified(width, ' ');
}
QString right(const QString& text, int width)
{
    return text.rightJustified(width, ' ');
}

/// One record as the accounting office's documentation gives its fields.
QString record(const QString& contract, const QString& parcel, const QString& number, const QString& description,
               const QString& received, const QString& entered, const QStringList& amounts, const QString& paid,
               const QString& balance)
{
    // The widths add up to 218 characters before the line end: 10 + 20 + 20 + 30 for the texts and
    // the number, 8 + 8 for the dates, five amounts of 20, one for the paid flag, 20 for the
    // balance and one for the closing F.
    QString text =
        left(contract, 10) + left(parcel, 20) + right(number, 20) + left(description, 30) + received + entered;
    for (const QString& each : amounts)
        text += right(each, 20);
    return text + paid + right(balance, 20) + "F\r\n";
}

class TransactionFile : public ::testing::Test {
protected:
    // Takes the row by value and fills in the total, so callers give only the parts. The excess
    // stays out of it: 125.50 principal with an excess of -0.25 still totals 125.50.
    void line(PaymentLine row)
    {
        row.tot_rcvd = row.prin_rcvd + row.int_rcvd + row.penalty_la;
        office.db().insert(tables::payhist, row);
    }
    // Inserts five lines whose order matters: the penny has to follow P-2 to be joined to it, and
    // the list of sent flags is later compared in this same order.
    void paySome()
    {
        const QDate entered(2026, 3, 2);
        line({.ctl_no = "1001",
              .parcel_no = "P-1",
              .pmnt = PaymentNumber(1),
              .cash_rcpt_ = "Timely Payment",
              .rcpt_dt = QDate(2026, 3, 1),
              .prin_rcvd = 20_usd,
              .int_rcvd = 6_usd,
              .balance_du = 580_usd,
              .entry_date = entered});
        line({.ctl_no = "1001",
              .parcel_no = "P-2",
              .pmnt = PaymentNumber(1),
              .cash_rcpt_ = "Timely Payment",
              .rcpt_dt = QDate(2026, 3, 1),
              .prin_rcvd = 10_usd,
              .int_rcvd = 3_usd,
              .balance_du = 290_usd,
              .entry_date = entered});
        // The rounding penny posted without a parcel belongs with the line before it.
        line({.ctl_no = "1001",
              .pmnt = PaymentNumber(1),
              .cash_rcpt_ = "Timely Payment",
              .rcpt_dt = QDate(2026, 3, 1),
              .prin_rcvd = 0.01_usd,
              .entry_date = entered});
        // A parcel number longer than the field is cut, and a reversal with nothing received is never written.
        line({.ctl_no = "1002",
              .parcel_no = "052.00-01-017.000/0001-ABC",
              .pmnt = PaymentNumber(0),
              .cash_rcpt_ = "Down Payment",
              .rcpt_dt = QDate(2026, 2, 27),
              .prin_rcvd = 125.50_usd,
              .excess = -0.25_usd,
              .paid_in_fu = true,
              .entry_date = QDate(2026, 2, 28)});
        // The reversal has a payment number of its own, 0 with the suffix 70, so it does not fall
        // under the record of the down payment it undoes.
        line({.ctl_no = "1002",
              .parcel_no = "052.00-01-017.000/0001-ABC",
              .pmnt = PaymentNumber(0, 70),
              .cash_rcpt_ = "NSF Reversal",
              .rcpt_dt = QDate(2026, 3, 3),
              .prin_rcvd = -125.50_usd,
              .n_s_f = true,
              .entry_date = QDate(2026, 3, 3)});
    }

    // GoogleTest builds a new fixture for each test, so the lines of one test never reach another.
    TestOffice office;
};

TEST_F(TransactionFile, IsWrittenByteForByteAndFlagsOnlyWhatItSelected)
{
    paySome();
    // One line is repaired, the penny, which takes the parcel number P-2. That is why the record
    // expected below for P-2 has 10.00 + 0.01 = 10.01 principal and a total of 13.01, with the
    // balance of 290.00 from the full line.
    EXPECT_EQ(correct_payhist_for_penny(office.session()), 1);
    const TransactionSelection selection = selectTransactions(office.db(), {});
    const QByteArray expected = (record("1002", "052.00-01-017.000/00", "0.00", "Down Payment", "20260227", "20260228",
                                        {"125.50", "0.00", "125.50", "0.00", "-0.25"}, "T", "0.00")
                                 + record("1001", "P-1", "1.00", "Timely Payment", "20260301", "20260302",
                                          {"20.00", "6.00", "26.00", "0.00", "0.00"}, "F", "580.00")
                                 + record("1001", "P-2", "1.00", "Timely Payment", "20260301", "20260302",
                                          {"10.01", "3.00", "13.01", "0.00", "0.00"}, "F", "290.00"))
                                    .toLatin1();
    // Latin-1 maps each byte to one character and back, so comparing the strings still compares
    // every byte.
    EXPECT_EQ(QString::fromLatin1(transactionText(selection.tempPayments)), QString::fromLatin1(expected));
    EXPECT_EQ(expected.indexOf("\r\n"), 218) << "the documented width of a record";

    // A line posted meanwhile with the same key is not flagged with those that were written.
    line({.ctl_no = "1001",
          .parcel_no = "P-1",
          .pmnt = PaymentNumber(1),
          .cash_rcpt_ = "Timely Payment",
          .rcpt_dt = QDate(2026, 3, 1),
          .prin_rcvd = 1_usd,
          .entry_date = QDate(2026, 3, 2)});
    // Works from the selection made before the extra line was inserted. Looking the lines up again
    // by contract, parcel and payment number would flag that line too, and it would never be
    // exported.
    markSent(office.session(), selection);
    // The flags come in the order of insertion: P-1, P-2, the penny, the down payment, the
    // reversal, the late line. Three records thus flag four lines.
    const std::vector<bool> sent = column(office.db().all(tables::payhist), &PaymentLine::sent);
    // The reversal shares no record's payment number; the penny was written with P-2.
    EXPECT_THAT(sent, ::testing::ElementsAre(true, true, true, true, false, false));

    // The reversal is still unsent as well, but it yields no record, so the late line stands
    // alone.
    const TransactionSelection next = selectTransactions(office.db(), {});
    ASSERT_EQ(next.tempPayments.rows.size(), 1U) << "only the line posted meanwhile";
    EXPECT_TRUE(
        selectTransactions(office.db(),
                           {.useRange = true, .start = QDate(2026, 3, 1), .end = QDate(2026, 3, 2), .unsentOnly = true})
            .tempPayments.rows.size()
        == 1U);
    // Four lines fall in the range but make two records: the late line shares contract, parcel and
    // payment number with the first P-1 line, and the penny counts with P-2. The down payment and
    // the reversal lie outside the two days.
    EXPECT_EQ(
        selectTransactions(
            office.db(), {.useRange = true, .start = QDate(2026, 3, 1), .end = QDate(2026, 3, 2), .unsentOnly = false})
            .tempPayments.rows.size(),
        2U)
        << "sent lines are written again when asked";
}

TEST_F(TransactionFile, IsInTheCodePageThatTheAccountingProgramReads)
{
    line({.ctl_no = "1003",
          .parcel_no = "P-1",
          .pmnt = PaymentNumber(1),
          .cash_rcpt_ = "Cheque “№5” €",
          .rcpt_dt = QDate(2026, 3, 1),
          .prin_rcvd = 1_usd,
          .entry_date = QDate(2026, 3, 2)});
    // Windows-1252: curly quotes and the euro keep their own bytes; what it cannot hold becomes "?".
    const QByteArray text = transactionText(selectTransactions(office.db(), {}).tempPayments);
    // Each character has to become exactly one byte, or the fixed columns after the description
    // would shift. In UTF-8 the four special signs would take three bytes each and push everything
    // behind them eight bytes to the right.
    EXPECT_TRUE(text.contains("Cheque \x93?5\x94 \x80")) << text.toStdString();
}

TEST_F(TransactionFile, ThePennyRepairNeverTakesAnotherContractsParcel)
{
    // The two lines differ in contract but share the date and stand next to each other, so a
    // repair that looked only at the preceding line would wrongly give P-1 to contract 1002.
    line({.ctl_no = "1001", .parcel_no = "P-1", .rcpt_dt = QDate(2026, 3, 1), .prin_rcvd = 5_usd});
    line({.ctl_no = "1002", .rcpt_dt = QDate(2026, 3, 1), .prin_rcvd = 0.01_usd});
    EXPECT_EQ(correct_payhist_for_penny(office.session()), 0);
    EXPECT_EQ(office.lines("1002").front().parcel_no, "");
}

TEST(TransactionFileNames, SplitAtTheFirstPointAndGetTheirTimeStampBeforeIt)
{
    EXPECT_EQ(splitFileName("my.data.txt").base, "my");
    EXPECT_EQ(splitFileName("my.data.txt").extension, ".data.txt");
    EXPECT_EQ(splitFileName("export").extension, ".txt");
    // A point at the very end starts no extension: it stays in the base, and no .txt is added.
    EXPECT_EQ(splitFileName("name.").base, "name.");
    EXPECT_EQ(splitFileName("name.").extension, "");
    EXPECT_EQ(withExtension("export"), "export.txt");
    // An empty name stays empty rather than becoming a file called ".txt".
    EXPECT_EQ(withExtension(""), "");

    QTemporaryDir folder;
    const QString ini = folder.filePath("contractPublic.ini");
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 5, 7));
    // The stamp is year, month, day, hour, minute and second with leading zeros, so 9:05:07 gives
    // 090507. The blanks around the folder are trimmed.
    EXPECT_EQ(transactionPath(ini, "C:/velkor", " D:/out ", "my.data.txt", true, now),
              "D:/out/my20260310090507.data.txt");
    // Building the path also saves the settings. This has to be read before the next call, which
    // saves its own values over them.
    EXPECT_EQ(ReadIni(ini, "[TransactionFile]", "Dir"), "D:/out");
    // An empty folder falls back to the program folder passed in, and an empty name to the default
    // file name.
    EXPECT_EQ(transactionPath(ini, "C:/velkor", "", "", false, now), "C:/velkor/VelkorPaymentTransactions.txt");
    EXPECT_EQ(ReadIni(ini, "[TransactionFile]", "FileName"), "VelkorPaymentTransactions.txt");
    EXPECT_EQ(ReadIni(ini, "[TransactionFile]", "TimeStamp"), "False");
    EXPECT_FALSE(readTransactionSettings(ini, "C:/velkor").TimeStamp);
}

TEST_F(TransactionFile, TheScreenWritesTheFileIntoANewFolderAndRemembersIt)
{
    paySome();
    QTemporaryDir folder;
    const QString out = folder.filePath("accounting/march");
    // A plain file where a folder is wanted: "file/sub" cannot be created beneath it, which forces
    // the error message on the first attempt.
    QFile blocker(folder.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    ScreenDriver driver;
    // These steps are only queued here and play during run below, so the values they capture by
    // reference must live until then. Answering No leaves neither a file nor a sent flag, so the
    // second attempt finds the same payments; after Yes the third finds none. One click on the
    // timestamp box turns it off, which is why the file is plain export.txt.
    driver.on("cPaymentTransactions")
        .then([&] {
            EXPECT_EQ(driver.find<QLineEdit>("Output file")->text(), "VelkorPaymentTransactions.txt");
            EXPECT_FALSE(driver.find("start")->isEnabled());
        })
        .type("Output file directory", folder.filePath("file/sub"))
        .click("Create Payment Transaction File")
        .answer("OK", "There was a problem creating the payment transaction file.")
        .on("cPaymentTransactions")
        .type("Output file directory", out)
        .type("Output file", "export")
        .key(Qt::Key_Tab)
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("Output file")->text(), "export.txt"); })
        .click("Append timestamp to filename")
        .click("Create Payment Transaction File")
        .on("preview")
        .key(Qt::Key_Escape)
        .answer("No", "Mark these transactions as sent")
        .answer("OK", "Payment transaction file has NOT been created!")
        .on("cPaymentTransactions")
        .then([&] { EXPECT_FALSE(QFile::exists(out + "/export.txt")); })
        .click("Create Payment Transaction File")
        .on("preview")
        .key(Qt::Key_Escape)
        .answer("Yes", "Mark these transactions as sent")
        .answer("OK", "Payment transaction file created at\n" + out + "/export.txt")
        .on("cPaymentTransactions")
        .click("Create Payment Transaction File")
        .answer("OK", "No payment transactions found with the options selected.")
        .on("cPaymentTransactions")
        .click("Quit");
    driver.run([&] { TransactionFileScreen({office.session(), driver.window()}).run(); });
    QFile written(out + "/export.txt");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Three records, as in the byte-for-byte test, although nothing here calls the penny repair
    // directly.
    EXPECT_EQ(written.readAll().count("\r\n"), 3);
    const QString ini = office.session().folders.publicIni();
    EXPECT_EQ(ReadIni(ini, "[TransactionFile]", "Dir"), out);
    EXPECT_EQ(ReadIni(ini, "[TransactionFile]", "FileName"), "export.txt");
    EXPECT_EQ(ReadIni(ini, "[TransactionFile]", "TimeStamp"), "False");
}

} // namespace
} // namespace velkor::testing
