/*
 * Runs the contract-setup program's repair command as a child process against a temporary office
 * and checks what it printed and what it left in the tables. A test seeds rows through the
 * office's own database handle, starts the repair with its arguments and any typed answer, and
 * then reads the tables back through that same handle. Expected rows are compared in order, so the
 * order in which a test inserts them matters. The printed row count is part of the contract too,
 * because it shows which rows a repair really altered and which were already right.
 */
#include "store/contract_tables.h"
#include "store/independent.h"
#include "support/test_office.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TestOffice;

// What one run left behind. Both texts are trimmed, so a test can compare the whole of out with
// one sentence and ignore the closing newline.
struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class Repair : public ::testing::Test {
protected:
    /// Runs the real contract-setup program's repair on the office.
    Ran repair(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/contract-setup",
                      QStringList{"repair", office.folder()} << arguments);
        process.write(input);
        // Closing the channel gives the program an end of input after the given bytes. Without it,
        // a repair that reads an answer could wait until the timeout below.
        process.closeWriteChannel();
        // EXPECT and not ASSERT, since an ASSERT macro returns without a value and would not
        // compile in a function that returns Ran.
        EXPECT_TRUE(process.waitForFinished(60'000));
        return {process.exitCode(), process.readAllStandardOutput().trimmed().toStdString(),
                process.readAllStandardError().trimmed().toStdString()};
    }

    // Seeds one payment line. The parcel number is derived from the contract, so contract "7" gets
    // "P7", and the named payoffs below depend on that. Receipt date and entry date are the same
    // day, so a date range holds both or neither.
    void line(const QString& ctl_no, QDate entered, bool sent, PaymentNumber pmnt = PaymentNumber(1),
              Money principal = 10.00_usd)
    {
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = ctl_no,
                                                        .parcel_no = "P" + ctl_no,
                                                        .pmnt = pmnt,
                                                        .rcpt_dt = entered,
                                                        .prin_rcvd = principal,
                                                        .entry_date = entered,
                                                        .sent = sent});
    }

    std::vector<bool> sentFlags()
    {
        std::vector<bool> flags;
        for (const PaymentLine& each : office.db().all(tables::payhist))
            flags.push_back(each.sent);
        return flags;
    }

    TestOffice office;
};

// Lines inside the range are cleared and lines outside it are set. January 15 goes from false to
// true and February 10 from true to false. February 28 shows that the end date belongs to the
// range; it and March 1 already have the right flag, so the count is 2 and not 4.
TEST_F(Repair, SentFlagsOutsideARangeAreSetAndTheChangedRowsCounted)
{
    line("1", QDate(2026, 1, 15), false);
    line("1", QDate(2026, 2, 10), true);
    line("1", QDate(2026, 2, 28), false);
    line("1", QDate(2026, 3, 1), true);

    const Ran ran = repair({"fixsentflag2", "2026-02-01", "2026-02-28"});
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_EQ(ran.out, "fixsentflag2: 2 rows changed.");
    EXPECT_THAT(sentFlags(), ElementsAre(true, false, false, true));
}

// Each case must end with exit code 1 and its own complaint. The seeded line lies outside February
// and is unsent, so a fixsentflag2 that went ahead would turn its flag to true; the single check
// after the loop covers all the cases, and would also notice a deleted line.
TEST_F(Repair, ValuesAreRequiredAndCheckedBeforeAnythingChanges)
{
    line("1", QDate(2026, 1, 15), false);
    for (const auto& [arguments, complaint] : std::vector<std::pair<QStringList, const char*>>{
             {{"fixsentflag2", "2026-02-01"}, "fixsentflag2 takes 2 values: FROM TO"},
             {{"fixsentflag2", "soon", "2026-02-28"}, "\"soon\" is not a date"},
             {{"fixsentflag6", "2026-02-01", "P1", " "}, "An empty contract or parcel number names nothing"},
             {{"fixsentflag3", "2026-01-01", "2026-01-31", "1,P1", "1,P1,5.00", "1,P1,6.00"}, "does not name a payoff"},
             {{"nosuchrepair"}, "There is no repair nosuchrepair"},
         }) {
        const Ran ran = repair(arguments);
        EXPECT_EQ(ran.exitCode, 1);
        EXPECT_THAT(ran.err, HasSubstr(complaint));
    }
    EXPECT_THAT(sentFlags(), ElementsAre(false));
}

// fixsentflag3 deletes the payoffs it is given and fixsentflag4 restores them from the same list.
// The date range holds none of the lines and all of them are already sent, so the 3 rows counted
// are the three payoffs.
TEST_F(Repair, NamedPayoffLinesAreDeletedAndBroughtBack)
{
    line("7", QDate(2026, 1, 5), true, PaymentNumber::contractPayoff(), 100.00_usd);
    line("7", QDate(2026, 1, 6), true, PaymentNumber::contractPayoff(), 200.00_usd);
    line("8", QDate(2026, 1, 7), true, PaymentNumber::contractPayoff(), 300.00_usd);
    // Same contract, date and amount as the payoff above, but an ordinary payment number. It must
    // survive, which is why one row is left after the deletion.
    line("8", QDate(2026, 1, 7), true, PaymentNumber(3), 300.00_usd);
    // A payoff is named by contract, parcel and amount, with an optional date; the last one leaves
    // the date out.
    const QStringList named{"2030-01-01", "2030-01-02", "7,P7,100.00,2026-01-05", "7,P7,200.00,2026-01-06",
                            "8,P8,300.00"};

    Ran ran = repair(QStringList{"fixsentflag3"} << named);
    EXPECT_EQ(ran.out, "fixsentflag3: 3 rows changed.") << ran.err;
    EXPECT_EQ(office.db().count(tables::payhist), 1);
    ran = repair(QStringList{"fixsentflag4"} << named);
    EXPECT_EQ(ran.out, "fixsentflag4: 3 rows changed.") << ran.err;
    EXPECT_EQ(office.db().count(tables::payhist), 4);
}

// Each contract takes a different route to its tax rows: 21 gives two, 22 gives two, 23 none and
// 24 one, which makes the 5 rows reported.
TEST_F(Repair, ContractsWithoutTaxesOwedGetThemFromThePendingListOrFromTheirParcels)
{
    Database& db = office.db();
    db.ensure(tables::pendingAmtsOwedList); // the installation makes it; an older office may lack it
    // The pending list is filled with the column layout of amtsowed, so one TaxLine serves both
    // tables. The last argument stores the row as already deleted.
    const auto pending = [&](const QString& parcel, int year, Money total, const QString& id, bool deleted = false) {
        db.insertValues(
            "pendingAmtsOwedList", tables::amtsowed.columns,
            tables::amtsowed.values(
                TaxLine{.parcel_no = parcel, .yr_owed = year, .tax_owed = total, .tot_by_yr_ = total, .pendingId = id}),
            deleted);
    };
    const auto contract = [&](const QString& ctl_no, const QString& parcel, Money total) {
        db.insert(tables::contract, {.ctl_no = ctl_no, .tot_del_am = total});
        db.insert(tables::prop_det, Parcel{.ctl_no = ctl_no, .parcel_no = parcel, .tot_del_am = total});
    };
    // For 2024 the deleted 200.00 replaces the earlier 150.00, and with 100.00 for 2023 the rows
    // add up to the contract's 300.00.
    contract("21", "P-1", 300.00_usd); // by its parcel; the last row of a year wins, deleted or not
    pending("P-1", 2023, 100.00_usd, "A");
    pending("P-1", 2024, 150.00_usd, "A");
    pending("P-1", 2024, 200.00_usd, "B", true);
    // Nothing is pending for Q-9, but X-5 adds up to 250.00 + 250.00 = 500.00, the contract's
    // total. The new rows carry the parcel number X-5, not Q-9.
    contract("22", "Q-9", 500.00_usd); // by the total of a parcel that no contract holds
    pending("X-5", 2023, 250.00_usd, "C");
    pending("X-5", 2024, 250.00_usd, "C");
    contract("23", "R-3", 80.00_usd); // has taxes owed, if only deleted ones
    db.insert(tables::amtsowed, TaxLine{.ctl_no = "23", .parcel_no = "R-3"});
    // The row stays behind as deleted, which is enough for the repair to pass over contract 23.
    // Reading the table leaves such rows out, so 23 is absent from the expected list.
    db.remove(tables::amtsowed, {"ctl_no = '23'"});
    // The year of this row comes from the command's argument, 2025.
    contract("24", "S-4", 75.00_usd); // nothing pending: one year of the parcel's amount

    const Ran ran = repair({"fixamtsowed", "2025"});
    EXPECT_EQ(ran.out, "Complete: Process Complete (5 rows added).") << ran.err;
    std::vector<std::tuple<QString, QString, int, Money>> owed;
    for (const TaxLine& row : db.all(tables::amtsowed))
        owed.emplace_back(row.ctl_no, row.parcel_no, row.yr_owed, row.tot_by_yr_);
    EXPECT_THAT(owed, ElementsAre(std::tuple("21", "P-1", 2023, 100.00_usd), std::tuple("21", "P-1", 2024, 200.00_usd),
                                  std::tuple("22", "X-5", 2023, 250.00_usd), std::tuple("22", "X-5", 2024, 250.00_usd),
                                  std::tuple("24", "S-4", 2025, 75.00_usd)));
    // A second run finds tax rows for every contract and adds none, so the repair can be repeated.
    EXPECT_EQ(repair({"fixamtsowed", "2025"}).out, "Complete: Process Complete (0 rows added).");
}

// The three changes are contract 12 becoming paid in full, contract 7 losing its flag, and the
// 2026 line losing its flag because it still has a balance. The 2025 line has the same balance but
// falls before the given date, so it keeps its flag.
TEST_F(Repair, PaidInFullFlagsComeFromTheBackupCopyAndLaterLinesWithABalanceLoseTheirs)
{
    // Contract 120 is not in the backup and begins with "12", so it would show a match made on the
    // start of the number.
    for (const char* number : {"12", "120", "7"})
        office.db().insert(tables::contract, {.ctl_no = number, .paid_in_fu = QString(number) == "7"});
    office.db().insert(
        tables::payhist,
        PaymentLine{.ctl_no = "12", .rcpt_dt = QDate(2026, 2, 1), .balance_du = 5.00_usd, .paid_in_fu = true});
    office.db().insert(
        tables::payhist,
        PaymentLine{.ctl_no = "12", .rcpt_dt = QDate(2025, 2, 1), .balance_du = 5.00_usd, .paid_in_fu = true});
    const QString backup = office.session().folders.program + "/ContractPIFBackup";
    QDir().mkpath(backup);
    // The backup is a real dBase III table. Its "  12" has leading blanks that must not prevent
    // the match with contract 12, and 999 has no contract here, so it must add nothing to the
    // count.
    test::python(R"(
import dbf, sys
t = dbf.Table(sys.argv[1] + '/contract', 'ctl_no C(10); paid_in_fu L', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('  12', True))
t.append(('7', False))
t.append(('999', True))
t.close()
)",
                 {backup});
    const Ran ran = repair({"updatepif", "2026-01-01"}, "yes\n");
    EXPECT_THAT(ran.out, HasSubstr("Updating data. Please wait...\nupdatepif: 3 rows changed.")) << ran.err;
    std::vector<bool> contracts;
    for (const Contract& each : office.db().all(tables::contract))
        contracts.push_back(each.paid_in_fu);
    EXPECT_THAT(contracts, ElementsAre(true, false, false));
    EXPECT_THAT(office.lines("12"), ElementsAre(::testing::Field(&PaymentLine::paid_in_fu, false),
                                                ::testing::Field(&PaymentLine::paid_in_fu, true)));
}

// Declining is a normal outcome and not an error: the exit code is 0, and the "Please wait" notice
// that comes before the update must not appear.
TEST_F(Repair, TheOnceOnlyRepairChangesNothingWithoutAYes)
{
    const Ran ran = repair({"updatepif", "2026-01-01"}, "no\n");
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_THAT(ran.out, HasSubstr("Update Data?\nAre you sure you want to run this? This should only be run once."));
    EXPECT_THAT(ran.out, HasSubstr("Nothing was changed."));
    EXPECT_THAT(ran.out, ::testing::Not(HasSubstr("Please wait")));
}

// Interest is recomputed as total less principal less penalty where the comment contains "late" or
// "penalty". Lines that already hold that figure are neither counted nor archived.
TEST_F(Repair, OldLateAndPenaltyLinesGetTheInterestTheirTotalLeavesAndAreCopiedToTheArchive)
{
    const auto paid = [&](const QString& comment, Money interest) {
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = "5",
                                                        .pmnt = PaymentNumber(2),
                                                        .cash_rcpt_ = comment,
                                                        .prin_rcvd = 80.00_usd,
                                                        .int_rcvd = interest,
                                                        .penalty_la = 5.00_usd,
                                                        .tot_rcvd = 100.00_usd});
    };
    paid("Late payment", 20.00_usd);    // 100.00 - 80.00 - 5.00 leaves 15.00
    paid("PENALTY paid", 0.00_usd);     // any letter case
    paid("late, but right", 15.00_usd); // already what its total leaves
    paid("regular payment", 20.00_usd); // neither word
    office.db().ensure(tables::dpayhist);

    const Ran ran = repair({"updateoldcontractdata"});
    EXPECT_EQ(ran.out, "Data Updated: Data updated for old late and penalty payments.         2 records updated.")
        << ran.err;
    std::vector<Money> interest;
    for (const PaymentLine& line : office.lines("5"))
        interest.push_back(line.int_rcvd);
    EXPECT_THAT(interest, ElementsAre(15.00_usd, 15.00_usd, 15.00_usd, 20.00_usd));
    std::vector<Money> archived;
    for (const ArchivedPaymentLine& line : office.db().all(tables::dpayhist))
        archived.push_back(line.int_rcvd);
    // The archive holds the interest as it was before the repair, 20.00 and 0.00, so the copy has
    // to be taken before the line is overwritten.
    EXPECT_THAT(archived, ElementsAre(20.00_usd, 0.00_usd));
}

} // namespace
} // namespace velkor
