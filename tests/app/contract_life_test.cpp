/*
 * Takes one contract through its whole life in the database of a test office, once for each county
 * or village profile. It is entered, its down payment is collected, an instalment is posted,
 * bounced and repaid, one parcel and then the rest are paid off, and finally reports, batch
 * closing and backup run over the result. The steps depend on each other: each works on what the
 * previous ones stored, and the working copy is loaded again after a payment before the next stage
 * starts. soundLedger is asked after nearly every step, so a broken ledger is reported close to
 * the step that caused it.
 */
#include "admin/archive_reader.h"
#include "admin/backup.h"
#include "corrections/bounced.h"
#include "corrections/payoff.h"
#include "corrections/summary_printing.h"
#include "engine/payment_summary.h"
#include "entry/contract_numbers.h"
#include "entry/new_contract.h"
#include "payments/batches.h"
#include "payments/down_payment.h"
#include "payments/payment_entry.h"
#include "payments/rapid_payment.h"
#include "reports/report_catalogue.h"
#include "support/sound_ledger.h"
#include "support/test_office.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::Contains;

// One contract's life at each customer's office, through the rules that the screens call. Two parcels owe 500.00
// and 700.00 (of which 40.00 interest and 10.00 other charges each), a down payment of 20% (100.00 and 140.00)
// leaves 960.00 to pay over 12 monthly instalments at 12% from 02/28/2026.
const Money delinquent = 1200_usd;
// 1200.00 owed less the 240.00 down payment. A fee on the down payment is not taken off here, so
// the tests subtract it where they need the real balance.
const Money financed = 960_usd;

struct Profiled {
    const char* county;
    /// Brackwater's processing fee on the down payment, which lowers the balance as well (as the office has it).
    Money downFee;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Profiled. Failures then name the county instead of printing the raw bytes of the struct.
void PrintTo(const Profiled& profile, std::ostream* out)
{
    *out << profile.county;
}

class ContractLife : public ::testing::TestWithParam<Profiled> {
protected:
    // The office is built from the profile's county first. switch04 turns batches on, which the
    // checks on each payment line's batch rely on.
    ContractLife() : office(GetParam().county) { office.setCommon({{"switch04", "Y"}}); }

    /// The contract as the wizard hands it over: executed, with its parcels and their taxes owed.
    QString enter()
    {
        Contract contract{.last_name = "DOE",
                          .first_name = "JANE",
                          .addr_1 = "12 MILL ROAD",
                          .execution_ = QDate(2026, 1, 15),
                          .p_start_da = QDate(2026, 2, 28),
                          .tot_del_am = delinquent,
                          .down_p = 240_usd,
                          .owed_aft_d = financed,
                          .term_of_ag = 12,
                          .pay_freq = "Monthly",
                          .num_p = 12,
                          .int_rate = 12_dec,
                          .owner = "DOE, JANE"};
        // The parcels must add up to the contract: 500 + 700 = 1200 owed, 100 + 140 = 240 down and
        // 400 + 560 = 960 left.
        std::vector<Parcel> parcels{
            {.parcel_no = "100.1-1-7",
             .town_name = "Ashby",
             .tot_del_am = 500_usd,
             .down_payme = 100_usd,
             .owed_after = 400_usd},
            {.parcel_no = "100.2-1-14",
             .town_name = "Ashby",
             .tot_del_am = 700_usd,
             .down_payme = 140_usd,
             .owed_after = 560_usd},
        };
        // One tax line per parcel, joined to it by parcel_no. Each total is tax, interest and
        // other charges together: 450 + 40 + 10 = 500 and 650 + 40 + 10 = 700.
        std::vector<TaxLine> taxes{
            {.parcel_no = "100.1-1-7",
             .yr_owed = 2025,
             .tax_owed = 450_usd,
             .int_owed = 40_usd,
             .other_owed = 10_usd,
             .tot_by_yr_ = 500_usd},
            {.parcel_no = "100.2-1-14",
             .yr_owed = 2025,
             .tax_owed = 650_usd,
             .int_owed = 40_usd,
             .other_owed = 10_usd,
             .tot_by_yr_ = 700_usd},
        };
        const QString number = GetNewContractNumber(office.db());
        storeNewContract(office.db(), number, contract, parcels, taxes);
        return number;
    }

    // The result is dereferenced unchecked, so the contract must already be stored under that
    // number.
    WorkingCopy load(const QString& number) { return *WorkingCopy::load(office.db(), number); }

    RapidPayment open(WorkingCopy& copy, QDate paid)
    {
        // The date has to be in the session before preparePayment runs, because that call is given
        // only the session and the copy.
        office.session().date_paid_var = paid;
        return RapidPayment(office.session(), copy, preparePayment(office.session(), copy));
    }

    /// Calculates a payoff on that date the way the office's payoff screen offers.
    static void calculate(Payoff& payoff, QDate on)
    {
        // The date is set before either calculation, since neither of them takes one.
        payoff.changePayoffDate(on);
        if (payoff.isAshvane())
            payoff.calculateAshvane();
        else
            payoff.calculate();
    }

    TestOffice office;
};

TEST_P(ContractLife, RunsFromEntryToBackupAndEndsPaidInFullWithNothingLogged)
{
    Session& session = office.session();
    Database& db = office.db();
    Batches batches(session);
    // The batch must exist before the first payment, because at the end every payment line is
    // expected to carry its name.
    batches.create("LIFE1");

    const QString number = enter();
    WorkingCopy copy = load(number);
    ASSERT_EQ(copy.temp_prop.size(), 2U);
    EXPECT_EQ(copy.temp_con.tot_del_am, delinquent);
    EXPECT_EQ(copy.temp_con.owed_aft_d, financed);
    EXPECT_TRUE(soundLedger(db, number)) << "entered";

    // The down payment, all of it on a cheque.
    {
        Ledger ledger = Ledger::load(db, copy);
        DownPayment down(session, copy, ledger);
        // Only a date and a cheque number are given, no amount. The 240.00 checked below is what
        // the down payment rules work out themselves.
        down.the_dwn_dat = QDate(2026, 1, 15);
        down.check_num = "501";
        down.leaveCard();
        down.collect();
    }
    // The copy was loaded before the down payment was collected, so it is read again to see the
    // new balance.
    copy = load(number);
    const Money fee = GetParam().downFee;
    EXPECT_EQ(sum(office.lines(number), &PaymentLine::tot_rcvd), 240_usd) << "the parcels' shares, without a fee";
    // The fee lowers the balance although it is missing from the 240.00 received. For Brackwater
    // that is 1200 - 240 - 50 = 910.00, for the other profiles 960.00.
    EXPECT_EQ(copy.temp_con.balance_du, delinquent - 240_usd - fee);
    EXPECT_TRUE(soundLedger(db, number)) << "down payment";

    // Instalment 1, in time.
    {
        RapidPayment entry = open(copy, QDate(2026, 2, 20));
        ASSERT_EQ(entry.the_pay_num, PaymentNumber(1));
        entry.the_paid_by = "JANE DOE";
        entry.post(entry.proposed());
        // Two rows: the down payment and instalment 1. The reversal below picks the instalment as
        // the last row, index 1.
        ASSERT_EQ(entry.makepay().size(), 2U);
        EXPECT_LT(entry.makepay().back().sbal, financed);
        EXPECT_TRUE(soundLedger(db, number)) << "instalment 1";

        // It bounces with a fee of 25.00 and is paid again, fee and all.
        entry.reverse(entry.makepay().size() - 1, 25_usd, "NSF ", QDate(2026, 3, 1));
        EXPECT_TRUE(entry.hasUnsettledNsf());
        // The 25.00 bounce fee is not part of this balance, which returns exactly to where it
        // stood after the down payment.
        EXPECT_EQ(entry.makepay().back().sbal, financed - fee) << "the reversal owes the instalment's principal again";
        EXPECT_TRUE(soundLedger(db, number)) << "reversal";
        for (const SummaryRow& chosen : repayable(entry.makepay())) {
            // A reversal row carries a negative total, so its sign is turned to get the amount
            // tendered. Cash and card are cleared so that the cheque alone covers the row and
            // nothing is left over from an earlier entry.
            entry.the_check = -chosen.stot;
            entry.the_cash = entry.the_card = Money();
            entry.repay(chosen, Money(), "NSF ", QDate(2026, 3, 2));
            EXPECT_TRUE(soundLedger(db, number)) << "repayment of " << chosen.pmnt.toString().toStdString();
        }
        EXPECT_FALSE(entry.hasUnsettledNsf());
        EXPECT_LT(entry.makepay().back().sbal, financed - fee);
    }

    // The first parcel is paid off on its own, then the rest of the contract.
    copy = load(number);
    {
        RapidPayment entry = open(copy, QDate(2026, 3, 10));
        ASSERT_TRUE(entry.parcelPayoffOffered());
        const auto parcels = entry.parcelsToPayOff();
        ASSERT_EQ(parcels.size(), 2U);
        // Single mode needs the parcel to pay off; the contract mode used further down takes none.
        Payoff payoff = entry.payoff(PayoffMode::Single, parcels.front());
        calculate(payoff, QDate(2026, 3, 10));
        payoff.post();
        EXPECT_TRUE(db.first(tables::prop_det, {"parcel_no = ?", {parcels.front().parcel_no}})->paid_in_fu);
        // Paying off one of two parcels must mark that parcel alone and leave the contract open,
        // or the second payoff would have nothing to do.
        EXPECT_FALSE(db.first(tables::contract, {"ctl_no = ?", {number}})->paid_in_fu);
        EXPECT_TRUE(soundLedger(db, number)) << "parcel payoff";
    }
    // The parcel payoff changed the stored contract, so the second payoff starts from a fresh
    // copy.
    copy = load(number);
    {
        RapidPayment entry = open(copy, QDate(2026, 3, 10));
        ASSERT_TRUE(entry.payoffOffered());
        Payoff payoff = entry.payoff(PayoffMode::Contract);
        calculate(payoff, QDate(2026, 3, 10));
        payoff.post();
        EXPECT_TRUE(payoff.paid_off);
        EXPECT_TRUE(soundLedger(db, number)) << "contract payoff";
    }

    // Reports over the office, as the menu runs them, find the contract paid in full.
    ReportContext context{.db = db, .common = session.common(), .today = session.clock.today()};
    // Looks a report up by its caption and runs it for the year 2026. An unknown caption throws
    // here, because the end iterator must not be dereferenced.
    const auto report = [&](const QString& caption) {
        const auto entry = std::ranges::find(reportCatalogue(), caption, &ReportEntry::caption);
        if (entry == reportCatalogue().end())
            throw std::runtime_error("no report " + caption.toStdString());
        Parameters parameters;
        // Not every report has presets. They run first so that the two dates set below win over
        // any dates they fill in.
        if (entry->presets)
            entry->presets(context, parameters);
        parameters.a_date = QDate(2026, 1, 1);
        parameters.b_date = QDate(2026, 12, 31);
        return entry->select(context, parameters).table;
    };
    const auto cell = [](const ReportTable& table, size_t row, const QString& column) {
        // A column that is not in the table gives index -1, which turns into a huge size_t that no
        // row can hold, so a misspelt name cannot quietly read another column.
        return table.rows.at(row).at(size_t(table.columns.indexOf(column))).toString();
    };
    const ReportTable paidInFull = report("Paid In Full Agreements");
    ASSERT_EQ(paidInFull.rows.size(), 1U);
    EXPECT_EQ(cell(paidInFull, 0, "ctl_no"), number);
    const ReportTable paymentsMade = report("Contract Payments Made");
    ASSERT_EQ(paymentsMade.rows.size(), 1U);
    EXPECT_EQ(cell(paymentsMade, 0, "ctl_no"), number);
    EXPECT_EQ(paymentsMade.rows[0].at(size_t(paymentsMade.columns.indexOf("PIF"))).as<bool>(), true);
    EXPECT_FALSE(report("Deposit Summary").rows.empty());

    // The administrator closes the batch and backs the office up.
    ASSERT_THAT(batches.listed(false), Contains(::testing::Field(&OpenBatch::batch, QString("LIFE1"))));
    // The batch has to be found among the listed ones before it is closed; closing it is what the
    // batclose check on the lines further down looks for.
    batches.close("LIFE1");
    QTemporaryDir backups;
    const QString archive = makeBackup(session, backups.path(), true);
    EXPECT_EQ(QFileInfo(archive).absolutePath(), backups.path()) << "in the folder given, with or without a last /";
    EXPECT_THAT(ArchiveReader{archive}.names(), Contains("contract.db"));
    EXPECT_TRUE(ArchiveReader{archive}.sound());
    EXPECT_TRUE(soundLedger(db, number)) << "batch closed and backed up";

    // Paid in full, every parcel too; the history rebuilt balances to nothing and adds up line by line.
    const Contract stored = *db.first(tables::contract, {"ctl_no = ?", {number}});
    EXPECT_TRUE(stored.paid_in_fu);
    for (const Parcel& parcel : db.all(tables::prop_det, {"ctl_no = ?", {number}}))
        EXPECT_TRUE(parcel.paid_in_fu) << parcel.parcel_no.toStdString();
    const auto lines = office.lines(number);
    // Rebuilds the history from the stored lines alone, starting at the 1200.00 originally owed,
    // so it does not lean on the summaries the payment screens held.
    const PaymentSummary summary = summarise(lines, SummaryShape::complete, stored.tot_del_am);
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary.back().sbal, Money());
    for (const SummaryRow& row : summary) {
        EXPECT_EQ(row.stot, row.sprin + row.sint + row.spen) << ::testing::PrintToString(row);
        // What was handed over as cheque, cash and card must equal the amount applied plus the
        // excess, on reversal rows as well.
        EXPECT_EQ(row.check + row.cash + row.ccard, row.stot + row.sexc)
            << "tendered " << ::testing::PrintToString(row);
    }
    Money principalAfterDown;
    for (const PaymentLine& line : lines) {
        EXPECT_EQ(line.batch, "LIFE1");
        EXPECT_TRUE(line.batclose);
        // A default PaymentNumber marks the down payment's lines, which are left out. In the rest
        // the bounced instalment's principal p enters as p, -p and p again, so it counts once, and
        // the sum is 960.00, or 910.00 for Brackwater.
        if (line.pmnt != PaymentNumber())
            principalAfterDown += line.prin_rcvd;
    }
    EXPECT_EQ(principalAfterDown, financed - fee) << "what the down payment left is paid once, the bounce undone";
    // Once a check has failed, the whole history is printed with it. This adds output only to a
    // test that is failing anyway.
    if (HasFailure()) {
        for (const SummaryRow& row : summary)
            ADD_FAILURE() << ::testing::PrintToString(row);
    }
    EXPECT_TRUE(db.all(tables::errorlog).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, ContractLife,
                         ::testing::Values(Profiled{"FENMARK COUNTY"}, Profiled{"CARROWDALE COUNTY"},
                                           Profiled{"ASHVANE COUNTY"}, Profiled{"KESTROW COUNTY"},
                                           Profiled{"VILLAGE OF ORVALE"}, Profiled{"VILLAGE OF BRACKWATER", 50_usd},
                                           Profiled{"VILLAGE OF NARROWBY"}, Profiled{"VILLAGE OF GLIMMERTON"},
                                           Profiled{"VILLAGE OF HARROWVALE"}, Profiled{"VILLAGE OF MISTLEFORD"},
                                           Profiled{"LARKMOOR COUNTY"}, Profiled{"PELLINOR COUNTY"},
                                           Profiled{"WENDMERE COUNTY"}, Profiled{"TIVERANE COUNTY"}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in a parameter's name, so
                             // "VILLAGE OF ORVALE" becomes "VILLAGEOFORVALE". The names must also
                             // stay distinct once the spaces are gone.
                             QString name = info.param.county;
                             return name.remove(' ').toStdString();
                         });

} // namespace
} // namespace velkor::testing
