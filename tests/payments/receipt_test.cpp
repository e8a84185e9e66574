/*
 * Posts payments at a test counter, prints receipts to PDF and looks for the expected words in the
 * text read back. The usual path is to post an entry, call preparePayment for the ledger and
 * schedule that result, build the report with paymentReceipt or paymentHistory, and pass it to
 * printed(). A set-up prepared before the post would not hold the new payment. The choice of
 * layout, payer's name and address is also checked directly, without printing.
 */
#include "documents/receipt.h"
#include "payments/counter.h"
#include "print/document.h"
#include "support/pdf_text.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

namespace velkor::testing {
namespace {
using ::testing::HasSubstr;

/// The receipt's words as pdftotext reads them, printed as the preview prints it.
std::string printed(Counter& counter, Report report)
{
    // Today's date and the office's common record are not among the arguments of paymentReceipt or
    // paymentHistory, so they are added here. That has to come before Document::of, which takes
    // the report by move.
    report.values["today"] = counter.office.session().clock.today();
    report.give("ccommon", tables::ccommon, counter.office.common());
    QTemporaryDir folder;
    const QString pdf = folder.filePath("receipt.pdf");
    Document::of(std::move(report), counter.office.session().folders)->saveAsPdf(pdf);
    return pdfPages(pdf).join('\n').toStdString();
}

TEST(Receipt, AnOfficeCanHandItOver)
{
    Counter counter("LARKMOOR COUNTY", {{"countyname", "Larkmoor County Treasurer"}, {"address_1", "14 Court Street"}});
    counter.copy.temp_con.addr_1 = "12 Mill Pond Road";
    counter.copy.temp_con.city_town = "Ashby";
    counter.copy.temp_con.state = "NY";
    counter.copy.temp_con.zip5 = "12345";
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    entry.the_paid_by = "owner";
    // Check and cash make 100.00 + 6.62 = 106.62, the same total as the 94.62 and 12.00 that the
    // receipt must show.
    entry.the_check = 100_usd;
    entry.the_cash = 6.62_usd;
    entry.the_check_number = "2231";
    entry.post(PaymentKind::Timely);
    const PaymentSetUp setUp = preparePayment(counter.office.session(), counter.copy);

    // The entry says only "owner", and the row must turn that into the name on the contract. Its
    // third address line is put together from town, state and zip code.
    const SummaryRow row = receiptRow(setUp.ledger.makepay, counter.copy.temp_con, ReceiptPath::PaymentScreen);
    EXPECT_EQ(row.paid_by, "JANE DOE");
    EXPECT_EQ(row.addr_3, "Ashby, NY 12345");

    const std::string text = printed(counter, paymentReceipt(setUp.ledger.makepay, setUp.amort, counter.copy.temp_con,
                                                             counter.copy.temp_prop, Profile("LARKMOOR COUNTY"),
                                                             ReceiptPath::PaymentScreen));
    for (const char* expected :
         {"Larkmoor County Treasurer", "14 Court Street", "JANE DOE", "12 Mill Pond Road", "Contract 1001",
          "Parcels: 100.1-1-7, 100.2-1-14, 100.3-1-21", "Timely Payment", "94.62", "12.00", "106.62", "Check 2231",
          "100.00", "6.62", "1,105.38", "03/31/2026", "Payment Receipt"})
        EXPECT_THAT(text, HasSubstr(expected)) << text;
}

TEST(Receipt, EachOfficeHasItsLayoutAndAStrangerKeepsHisAddressOnlyWhenWhole)
{
    EXPECT_EQ(receiptLayout(Profile("FENMARK COUNTY")), "fenmark_receipt2");
    EXPECT_EQ(receiptLayout(Profile("CARROWDALE COUNTY")), "carrw_receipt");
    EXPECT_EQ(receiptLayout(Profile("VILLAGE OF ORVALE")), "kstwreceipt");
    EXPECT_EQ(receiptLayout(Profile("KESTROW COUNTY")), "kstwreceipt");
    EXPECT_EQ(receiptLayout(Profile("ASHVANE COUNTY")), "ashvanereceipt");
    EXPECT_EQ(receiptLayout(Profile("TIVERANE TOWN")), "creceipt");

    const Contract owner{.last_name = "DOE",
                         .first_name = "JANE",
                         .addr_1 = "1 Elm",
                         .city_town = "Corfe",
                         .state = "NY",
                         .zip5 = "13000"};
    // The payer gives a street but no town, state or zip code, so his address is incomplete. The
    // payment screen's receipt keeps his name but takes the owner's address, 1 Elm, while the down
    // payment's receipt keeps 9 Oak as it stands.
    const PaymentSummary paid{{.rcpt_dt = QDate(2026, 2, 2), .paid_by = "HARRY LIME", .addr_1 = "9 Oak"}};
    EXPECT_EQ(receiptRow(paid, owner, ReceiptPath::PaymentScreen).addr_1, "1 Elm");
    EXPECT_EQ(receiptRow(paid, owner, ReceiptPath::PaymentScreen).paid_by, "HARRY LIME");
    EXPECT_EQ(receiptRow(paid, owner, ReceiptPath::DownPayment).addr_1, "9 Oak");
    // No entry_date is set on the row, so it has to come from rcpt_dt.
    EXPECT_EQ(receiptRow(paid, owner, ReceiptPath::DownPayment).entry_date, QDate(2026, 2, 2));
}

TEST(Receipt, SaysWhatFallsDueNextAndWhoTookItOnlyWhenItIsKnown)
{
    Counter counter;
    // No instalment is posted, so the schedule still starts with the one due 02/28/2026, and all
    // cases share it. A payoff must therefore say that nothing more is due because of its own row,
    // not because the schedule is empty.
    const PaymentSetUp setUp = preparePayment(counter.office.session(), counter.copy);
    struct Case {
        const char* what;
        SummaryRow paid;
        std::vector<const char*> shown;
        std::vector<const char*> notShown;
    };
    const SummaryRow down{.pmnt = PaymentNumber(0), .cash_rcpt_ = "Down Payment", .rcpt_dt = QDate(2026, 1, 15)};
    SummaryRow atTheCounter = down;
    atTheCounter.username = "CLERK1";
    atTheCounter.batch = "B-7";
    // The label "Received by" prints even when no user is known, so only the label with a name is
    // ruled out, whereas the word Batch must be missing altogether.
    for (const Case& c : {
             Case{"a down payment taken without a batch or user",
                  down,
                  {"Next installment due: 02/28/2026 amount 106.62", "Received by"},
                  {"Batch", "Received by CLERK1"}},
             Case{"one taken in a batch", atTheCounter, {"Received by CLERK1", "Batch B-7"}, {}},
             Case{"a payoff",
                  {.pmnt = PaymentNumber(99), .cash_rcpt_ = "Payoff", .rcpt_dt = QDate(2026, 3, 20)},
                  {"No further installment is scheduled."},
                  {"Next installment due", "amount 0.00"}},
         }) {
        SCOPED_TRACE(c.what);
        // Line breaks and runs of blanks become single blanks, so that a phrase is found even
        // where the PDF text splits or spaces it out.
        const std::string text =
            QString::fromStdString(
                printed(counter, paymentReceipt({c.paid}, setUp.amort, counter.copy.temp_con, counter.copy.temp_prop,
                                                Profile("LARKMOOR COUNTY"), ReceiptPath::DownPayment)))
                .simplified()
                .toStdString();
        for (const char* expected : c.shown)
            EXPECT_THAT(text, HasSubstr(expected)) << text;
        for (const char* unexpected : c.notShown)
            EXPECT_THAT(text, ::testing::Not(HasSubstr(unexpected))) << text;
    }
}

TEST(Receipt, EveryLayoutPrints)
{
    Counter counter;
    RapidPayment entry = counter.open(QDate(2026, 2, 20));
    // Posted as open() filled it in: no amount is set here, yet each receipt must show 106.62.
    entry.post(PaymentKind::Timely);
    const PaymentSetUp setUp = preparePayment(counter.office.session(), counter.copy);
    for (const char* county : {"FENMARK COUNTY", "CARROWDALE COUNTY", "KESTROW COUNTY", "ASHVANE COUNTY"}) {
        const std::string text =
            printed(counter, paymentReceipt(setUp.ledger.makepay, setUp.amort, counter.copy.temp_con,
                                            counter.copy.temp_prop, Profile(county), ReceiptPath::PaymentScreen));
        EXPECT_THAT(text, HasSubstr("Receipt")) << county;
        EXPECT_THAT(text, HasSubstr("106.62")) << county;
    }
    const std::string history = printed(counter, paymentHistory(setUp.ledger.makepay, counter.copy.temp_con,
                                                                counter.copy.temp_prop, Profile("LARKMOOR COUNTY")));
    EXPECT_THAT(history, HasSubstr("Monthly Installment History Status Report"));
    EXPECT_THAT(history, HasSubstr("Down Payment"));
    EXPECT_THAT(history, HasSubstr("94.62"));
}

} // namespace
} // namespace velkor::testing
