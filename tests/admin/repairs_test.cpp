/*
 * Tests the maintenance functions that mend, rename, archive or replace the rows of an office
 * database. The fixture starts each test with three contracts, to which the test adds the rows it
 * needs. It then calls the function with the session and reads the tables back, checking the rows
 * that should change as well as their neighbours. Many functions return the number of rows they
 * changed, so a wrong count gives away a row touched or missed. The last test also writes staged
 * dBASE files through a Python script.
 */
#include "admin/contract_list.h"
#include "admin/contract_removal.h"
#include "admin/fenmark.h"
#include "admin/office_settings.h"
#include "admin/overpaid_contract.h"
#include "admin/parcel_rename.h"
#include "admin/repairs.h"
#include "store/independent.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {

using ::testing::ElementsAre;
using testing::TestOffice;

// A payment line's total and the three means it was paid by, reduced to what the tender tests
// compare. In a line that is right the three add up to the total.
struct Tender {
    Money total;
    Money cash;
    Money check;
    Money card;

    bool operator==(const Tender&) const = default;
    // Lets a failed comparison print the amounts, where GoogleTest would otherwise print the raw
    // bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const Tender& t)
    {
        return out << t.total.toString().toStdString() << " = " << t.cash.toString().toStdString() << " cash + "
                   << t.check.toString().toStdString() << " cheque + " << t.card.toString().toStdString() << " card";
    }
};

class Repairs : public ::testing::Test {
protected:
    Repairs()
    {
        // 12 is the beginning of 120, so a function that matches numbers by their beginning would
        // touch the wrong contract and be caught.
        for (const char* number : {"12", "120", "7"})
            office.db().insert(tables::contract, {.ctl_no = number, .last_name = "DOE"});
    }

    /// A payment line of a parcel, tendered as given.
    void line(const QString& ctl_no, const QString& parcel, int family, Tender tender, const QString& comment = {})
    {
        // The whole total is booked as principal, so interest, penalty and excess stay empty and
        // the total agrees with its parts.
        office.db().insert(tables::payhist, PaymentLine{.ctl_no = ctl_no,
                                                        .parcel_no = parcel,
                                                        .pmnt = PaymentNumber(family),
                                                        .cash_rcpt_ = comment,
                                                        .rcpt_dt = QDate(2026, 2, 27),
                                                        .prin_rcvd = tender.total,
                                                        .tot_rcvd = tender.total,
                                                        .check = tender.check,
                                                        .cash = tender.cash,
                                                        .ccard = tender.card});
    }

    // Reads the lines back in the order in which office.lines gives them, which the ElementsAre
    // checks depend on.
    std::vector<Tender> tenders(const QString& ctl_no)
    {
        std::vector<Tender> all;
        for (const PaymentLine& each : office.lines(ctl_no))
            all.push_back({each.tot_rcvd, each.cash, each.check, each.ccard});
        return all;
    }

    TestOffice office;
};

TEST_F(Repairs, TenderStoredWholeOnEachParcelLineIsSharedByTheLinesTotals)
{
    // A cheque of 300.00 over three parcels, each line carrying all of it.
    for (auto [parcel, total] : {std::pair{"A", 100.00_usd}, {"B", 120.00_usd}, {"C", 80.00_usd}})
        line("12", parcel, 1, {total, {}, 300.00_usd, {}});
    // 60.00 cash and 40.00 card over two lines of 50.00.
    line("7", "A", 1, {50.00_usd, 60.00_usd, {}, 40.00_usd});
    line("7", "B", 1, {50.00_usd, 60.00_usd, {}, 40.00_usd});
    // Already right: left alone.
    line("7", "A", 2, {50.00_usd, 10.00_usd, 40.00_usd, {}});
    // No tender at all, and a negative line without any: paid by cheque, whatever the sign.
    line("120", "A", 1, {70.00_usd, {}, {}, {}});
    // Nothing is entered under any of the means, so the total goes to the cheque with its sign
    // kept: -25.00 stays -25.00.
    line("120", "A", 2, {-25.00_usd, {}, {}, {}});

    // 3 lines of contract 12, 2 of contract 7 and 2 of contract 120. The line that was already
    // right is not counted.
    EXPECT_EQ(fixpaymentamounts(office.session()), 7);

    // The three totals add up to the cheque, 100 + 120 + 80 = 300, so each line's share equals its
    // own total.
    EXPECT_THAT(tenders("12"),
                ElementsAre(Tender{100.00_usd, {}, 100.00_usd, {}}, Tender{120.00_usd, {}, 120.00_usd, {}},
                            Tender{80.00_usd, {}, 80.00_usd, {}}));
    // The payment is 60 + 40 = 100.00 and each line is half of it, so each gets 30.00 cash and
    // 20.00 card. The split between the means is the same on both lines.
    EXPECT_THAT(tenders("7"),
                ElementsAre(Tender{50.00_usd, 30.00_usd, {}, 20.00_usd}, Tender{50.00_usd, 30.00_usd, {}, 20.00_usd},
                            Tender{50.00_usd, 10.00_usd, 40.00_usd, {}}));
    EXPECT_THAT(tenders("120"),
                ElementsAre(Tender{70.00_usd, {}, 70.00_usd, {}}, Tender{-25.00_usd, {}, -25.00_usd, {}}));
    // A second run finds each line adding up and changes nothing, so the repair can be repeated.
    EXPECT_EQ(fixpaymentamounts(office.session()), 0);
}

TEST_F(Repairs, APaymentGroupOfSeveralLinesHoldsItsTenderOnceAmongThem)
{
    // Two lines of one parcel and payment number, each with the whole 90.00 cheque of the payment.
    line("12", "A", 3, {60.00_usd, {}, 90.00_usd, {}});
    // Parcel and payment number are the same as in the line before, so these are not two parcels
    // sharing a payment but one group: 60 + 30 = 90.00, the cheque that both lines carry whole.
    line("12", "A", 3, {30.00_usd, {}, 90.00_usd, {}});
    EXPECT_EQ(fixpaymentamounts(office.session()), 2);
    EXPECT_THAT(tenders("12"), ElementsAre(Tender{60.00_usd, {}, 60.00_usd, {}}, Tender{30.00_usd, {}, 30.00_usd, {}}));
}

TEST_F(Repairs, PayoffLinesWithoutANumberTakeThatOfTheFirstParcelRowAndOtherLinesKeepTheirs)
{
    // The same parcel number stands in two contracts. 120 is stored first and is the one taken, so
    // it is the order of the rows that decides and not the lower number.
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "120", .parcel_no = "55.1-2-3"});
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "12", .parcel_no = "55.1-2-3"});
    office.db().insert(tables::payhist, PaymentLine{.parcel_no = "55.1-2-3", .pmnt = PaymentNumber::contractPayoff()});
    // An ordinary payment without a contract number. The first run leaves it alone, as it might
    // belong to either contract.
    office.db().insert(tables::payhist, PaymentLine{.parcel_no = "55.1-2-3", .pmnt = PaymentNumber(4)});
    office.db().insert(tables::payhist, PaymentLine{.parcel_no = "no such parcel", .pmnt = PaymentNumber(99)});

    // Of the three lines without a number, one is both a payoff and of a known parcel.
    EXPECT_EQ(fixmissingctlno(office.session()), 1);
    const auto lines = office.db().all(tables::payhist);
    EXPECT_EQ(lines[0].ctl_no, "120");
    EXPECT_EQ(lines[1].ctl_no, "");
    EXPECT_EQ(lines[2].ctl_no, "");

    // With the second argument true, ordinary payment lines are filled in as well. The count is 1
    // again: the payoff line already has its number, and the line of the unknown parcel has no row
    // to take one from.
    EXPECT_EQ(fixmissingctlno(office.session(), true), 1);
    EXPECT_EQ(office.db().all(tables::payhist)[1].ctl_no, "120");
}

TEST_F(Repairs, PaidAmountsAndEntryDatesAreMendedOnlyWhereWrong)
{
    // The parts come to 80 + 15 + 4 + 1 = 100.00 against a stored total of 99.00, and there is no
    // entry date. This line needs both repairs.
    office.db().insert(tables::payhist, PaymentLine{.ctl_no = "12",
                                                    .rcpt_dt = QDate(2026, 1, 5),
                                                    .prin_rcvd = 80.00_usd,
                                                    .int_rcvd = 15.00_usd,
                                                    .penalty_la = 4.00_usd,
                                                    .excess = 1.00_usd,
                                                    .tot_rcvd = 99.00_usd});
    // Right in both respects. Its entry date is a day after the receipt, so overwriting it with
    // the receipt date would show.
    office.db().insert(tables::payhist, PaymentLine{.ctl_no = "12",
                                                    .rcpt_dt = QDate(2026, 2, 5),
                                                    .prin_rcvd = 50.00_usd,
                                                    .tot_rcvd = 50.00_usd,
                                                    .entry_date = QDate(2026, 2, 6)});
    EXPECT_EQ(fixPaidAmounts(office.session()), 1);
    EXPECT_EQ(fillEntryDates(office.session()), 1);
    const auto lines = office.lines("12");
    EXPECT_EQ(lines[0].tot_rcvd, 100.00_usd);
    // A missing entry date is taken from the date of receipt.
    EXPECT_EQ(lines[0].entry_date, QDate(2026, 1, 5));
    EXPECT_EQ(lines[1].tot_rcvd, 50.00_usd);
    EXPECT_EQ(lines[1].entry_date, QDate(2026, 2, 6));
}

TEST_F(Repairs, DeletingAContractArchivesAllItsRowsAndNoOtherContracts)
{
    // Both contracts get the same parcel number, so rows picked by parcel instead of by contract
    // would be lost from 120 as well.
    for (const char* number : {"12", "120"}) {
        office.db().insert(tables::prop_det, Parcel{.ctl_no = number, .parcel_no = "9.9-9-9"});
        office.db().insert(tables::amtsowed, TaxLine{.ctl_no = number, .parcel_no = "9.9-9-9", .yr_owed = 2024});
        line(number, "9.9-9-9", 1, {10.00_usd, 10.00_usd, {}, {}});
    }
    // There is no contract 1, though 12 and 120 begin with it. Both this and a blank number must
    // be refused before anything is removed.
    EXPECT_THROW(deleteContract(office.session(), "1"), Refusal);
    EXPECT_THROW(deleteContract(office.session(), "  "), Refusal);
    // Blanks around the number are dropped before the search.
    deleteContract(office.session(), "  12 ");

    Database& db = office.db();
    EXPECT_EQ(db.count(tables::contract, {"ctl_no = '12'"}), 0);
    for (const TableDefinition* table : std::initializer_list<const TableDefinition*>{
             &tables::contract, &tables::prop_det, &tables::amtsowed, &tables::payhist}) {
        SCOPED_TRACE(table->name.toStdString());
        EXPECT_EQ(db.count(*table, {"ctl_no = '120'"}), 1);
        EXPECT_EQ(db.count(*table, {"ctl_no = '12'"}), 0);
        // Contracts 120 and 7 remain in the contract table, and in each of the others the one row
        // of contract 120.
        EXPECT_EQ(db.count(*table), table == &tables::contract ? 2 : 1);
    }
    // Each table has an archive of its own, and the deleted rows are found there with their
    // values.
    EXPECT_EQ(db.all(tables::dcontract).at(0).ctl_no, "12");
    EXPECT_EQ(db.all(tables::dprop_det).at(0).parcel_no, "9.9-9-9");
    EXPECT_EQ(db.all(tables::damtsowed).at(0).yr_owed, 2024);
    EXPECT_EQ(db.all(tables::dpayhist).at(0).tot_rcvd, 10.00_usd);
    // Marked deleted, and there to be brought back until the reindex.
    EXPECT_EQ(db.select(tables::payhist, {{"ctl_no = '12'"}, "recno", -1, true}).at(0).deleted, true);
}

TEST_F(Repairs, BlankContractsGoAndTheirParcelsStay)
{
    // A contract row without a number, and a parcel row that is blank in the same way. The parcel
    // is kept because the removal is confined to the contract table.
    office.db().insert(tables::contract, {.ctl_no = "", .last_name = "NOBODY"});
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "", .parcel_no = "1.1-1-1"});
    EXPECT_EQ(removeBlankContracts(office.session()), 1);
    // The three contracts of the fixture.
    EXPECT_EQ(office.db().count(tables::contract), 3);
    EXPECT_EQ(office.db().count(tables::prop_det), 1);
}

TEST_F(Repairs, AParcelIsRenamedInItsContractOnlyAndNeverJoinedOrBlanked)
{
    // The parcel OLD exists in both contracts, so a rename that looked at the parcel number alone
    // would change 120 too.
    for (const char* number : {"12", "120"}) {
        office.db().insert(tables::prop_det, Parcel{.ctl_no = number, .parcel_no = "OLD"});
        office.db().insert(tables::amtsowed, TaxLine{.ctl_no = number, .parcel_no = "OLD"});
        line(number, "OLD", 1, {10.00_usd, 10.00_usd, {}, {}});
    }
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "12", .parcel_no = "OTHER"});
    // An archived row of the same contract and parcel. It records what was deleted and must keep
    // the old number, as the last check shows.
    office.db().insert(tables::dprop_det, Archived<Parcel>{{.ctl_no = "12", .parcel_no = "OLD"}});
    Session& session = office.session();

    EXPECT_THAT(parcelNumbersOf(session, " 12 "), ElementsAre("OLD", "OTHER"));
    // Refused are an empty old number, which names no parcel, a blank new one, and one that the
    // contract already holds, which would merge two parcels into one.
    EXPECT_THROW(changeParcelNumber(session, "12", "", "NEW"), Refusal);
    EXPECT_THROW(changeParcelNumber(session, "12", "OLD", "  "), Refusal);
    EXPECT_THROW(changeParcelNumber(session, "12", "OLD", "OTHER"), Refusal);
    // The contract and the new number come with blanks around them, as they might be typed. They
    // are dropped from both the stored rows and the message.
    const ParcelRenamed renamed = changeParcelNumber(session, " 12", "OLD", " NEW ");
    EXPECT_EQ(renameTold(renamed, " 12", "OLD", " NEW "),
              "Parcel number updated.\n\nParcel OLD of contract 12 is now NEW: 1 parcel row, 1 row of taxes owed and "
              "1 payment line.");
    // The contract no longer holds the old number: nothing changes, and the person is told so.
    const ParcelRenamed again = changeParcelNumber(session, "12", "OLD", "NEWER");
    // Zero rows is a result and not a Refusal, so the caller has to look at the count, as
    // renameTold does, to tell the user that nothing changed.
    EXPECT_EQ(again.rows(), 0);
    EXPECT_EQ(renameTold(again, "12", "OLD", "NEWER"),
              "No parcel number was changed: contract 12 holds no parcel OLD. Search the contract again.");

    EXPECT_THAT(parcelNumbersOf(session, "12"), ElementsAre("NEW", "OTHER"));
    EXPECT_THAT(parcelNumbersOf(session, "120"), ElementsAre("OLD"));
    EXPECT_EQ(office.db().all(tables::amtsowed, {"ctl_no = '12'"}).at(0).parcel_no, "NEW");
    EXPECT_EQ(office.lines("12").at(0).parcel_no, "NEW");
    EXPECT_EQ(office.lines("120").at(0).parcel_no, "OLD");
    EXPECT_EQ(office.db().all(tables::dprop_det).at(0).parcel_no, "OLD");
}

TEST_F(Repairs, LedgerCodesGetTheirRowsOnceAndAreStoredTrimmed)
{
    Session& session = office.session();
    // The first reading of an empty table already gives four codes that are blank but present. A
    // code whose row is missing comes back as an empty optional instead.
    EXPECT_THAT(ledgerCodes(session), ElementsAre(QString(), QString(), QString(), QString()));
    storeLedgerCodes(session, {" 100-200 ", "300", "", "400"});
    // Takes one of the four rows away to tell a blank code from a missing one: codes[2] was stored
    // blank and now has no value at all.
    office.db().remove(tables::glcode, {"id = 3"});
    const LedgerCodes codes = ledgerCodes(session);
    EXPECT_EQ(codes[0], "100-200");
    EXPECT_EQ(codes[1], "300");
    EXPECT_FALSE(codes[2].has_value());
    storeLedgerCodes(session, {"1", "2", "3", "4"});
    // Storing four codes fills the three rows that exist and does not bring back the removed one.
    EXPECT_EQ(office.db().count(tables::glcode), 3);
    EXPECT_EQ(office.db().all(tables::glcode).at(0).desc, "Contract Principal");
}

TEST_F(Repairs, SwitchesTakeYOrNInEitherCaseAndNothingElse)
{
    Session& session = office.session();
    // The letter is stored as a capital whatever case it came in, so readers of the switch need to
    // compare with "Y" alone.
    storeSwitch(session, "switch03", "y");
    EXPECT_EQ(office.common().switch03, "Y");
    EXPECT_THROW(storeSwitch(session, "switch03", "x"), Refusal);
    EXPECT_THROW(storeSwitch(session, "switch03", ""), Refusal);
    // The refused values left the earlier setting in place.
    EXPECT_EQ(office.common().switch03, "Y");
    EXPECT_THROW(storeCommon(session, "penalty", 12.5_dec), Refusal); // at most .99
    // The number is trimmed and then compared whole: 120 is in use, 1 is not, although two numbers
    // begin with it.
    EXPECT_TRUE(contractNumberUsed(session, " 120 "));
    EXPECT_FALSE(contractNumberUsed(session, "1"));
}

TEST_F(Repairs, TheContractListPrintsOnlyNumbersThatAreNotDeleted)
{
    office.db().insert(tables::clist, {.ctl_no = 31, .cdate = QDate(2026, 1, 2)});
    // No condition means all rows, and they are marked as deleted. The report then has nothing to
    // print and comes back empty, not as a page without lines.
    office.db().remove(tables::clist, {});
    EXPECT_FALSE(contractListReport(office.session()));
    office.db().insert(tables::clist, {.ctl_no = 32, .cdate = QDate(2026, 1, 3)});
    const auto report = contractListReport(office.session());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->layout, "clist");
    // The deleted 31 does not appear beside the new 32.
    ASSERT_EQ(report->table.rows.size(), 1U);
    EXPECT_EQ(report->table.rows[0][0], Value(32));
}

TEST_F(Repairs, FenmarkConversionLeavesTablesInTheCurrentLayoutAsTheyAre)
{
    // The name has 33 characters. The older layout, as staged further down, holds 20, so a
    // conversion run on current tables would cut it and the comparison would show that.
    office.db().insert(tables::contract, {.ctl_no = "4711", .last_name = "A NAME LONGER THAN TWENTY LETTERS"});
    const auto before = office.db().all(tables::contract);
    EXPECT_FALSE(convertFenmarkData(office.session()));
    EXPECT_EQ(office.db().all(tables::contract), before);
}

TEST_F(Repairs, FenmarkNamesInCapitalsAndAmountsAtCreationFromThePresentOnes)
{
    // The amount at creation is already filled with 700.00, against a present total of 900.00, to
    // show that it is replaced and not just filled in when empty.
    office.db().insert(tables::contract, {.ctl_no = "55",
                                          .last_name = "o'brien",
                                          .contact_no = "called twice",
                                          .tot_del_am = 900.00_usd,
                                          .down_p = 100.00_usd,
                                          .owed_aft_d = 800.00_usd,
                                          .orgtot = 700.00_usd});
    office.db().insert(tables::prop_det, Parcel{.ctl_no = "55", .tot_del_am = 900.00_usd, .owed_after = 800.00_usd});
    // Counts the one contract that changed. The three of the fixture are in capitals already.
    EXPECT_EQ(upperCaseNames(office.session()), 1);
    fillOriginalAmounts(office.session());
    const Contract contract = *office.db().first(tables::contract, {"ctl_no = '55'"});
    EXPECT_EQ(contract.last_name, "O'BRIEN");
    EXPECT_EQ(contract.contact_no, "CALLED TWICE");
    EXPECT_EQ(std::tuple(contract.orgtot, contract.orgdwn, contract.orgowd),
              std::tuple(900.00_usd, 100.00_usd, 800.00_usd));
    const Parcel parcel = office.db().all(tables::prop_det).at(0);
    EXPECT_EQ(std::tuple(parcel.orgtot, parcel.orgowd), std::tuple(900.00_usd, 800.00_usd));
}

TEST_F(Repairs, OverpaymentsAreListedWithTheirSplitWorkedOutAgain)
{
    // Stores contract 900 with its down payment and first instalment. The line added next is an
    // instalment of exactly 88.85, 81.00 + 7.85.
    testing::storeOverpaidContract(office.db());
    testing::payContract900(office.db(), 2, QDate(2004, 12, 31), 81.00_usd, 7.85_usd, 819.00_usd);

    const auto payments = recomputeOverpayments(office.session());
    // Three payment lines are stored, but the down payment is no instalment and is left out.
    ASSERT_EQ(payments.size(), 2U);
    // 12% a year is 1% a month. One month is charged, though the first instalment comes almost
    // three months after the down payment. Of the 500.00 received, 10.00 is interest and the
    // remaining 490.00 principal.
    EXPECT_EQ(payments[0].Nint, 10.00_usd); // 1% of the 1,000.00 owed after the down payment
    EXPECT_EQ(payments[0].Nprin, 490.00_usd);
    EXPECT_EQ(payments[0].Nlat, 5.00_usd);
    // The interest starts from the balance stored with the first payment. Had the reworked
    // principal been carried forward, 1,000.00 - 490.00 = 510.00 would be owed and the interest
    // would be 5.10.
    EXPECT_EQ(payments[1].Nint, 9.00_usd); // 1% of the 900.00 the first payment left
    const Report report = overpaymentReport(payments);
    ASSERT_EQ(report.table.rows.size(), 2U); // 81.00 against the 79.85 that 88.85 leaves after 9.00 of interest
    EXPECT_EQ(report.table.rows[0][5], Value(490.00_usd));
}

TEST_F(Repairs, AStagedContractReplacesAllItsRowsAndItsStagedFilesGo)
{
    Database& db = office.db();
    // Both contracts hold old rows in each table, so the replacement must clear those of 12 and
    // leave those of 120.
    for (const char* number : {"12", "120"}) {
        db.insert(tables::prop_det, Parcel{.ctl_no = number, .parcel_no = "OLD"});
        db.insert(tables::amtsowed, TaxLine{.ctl_no = number, .parcel_no = "OLD"});
        db.insert(tables::payhist, PaymentLine{.ctl_no = number, .parcel_no = "OLD"});
    }
    const QString start = office.session().folders.start;
    // Staged in the older Fenmark types, numbers as numbers; the fourth payment line names `fourth`, and a fifth,
    // which is never taken, another contract.
    const auto stage = [&](const QString& fourth) {
        // Writes the four files with Python's dbf module, with the folder and the fourth contract
        // number as arguments. A table with a memo field, here FCON, is made in the FoxPro type
        // and the others as dBASE III. FCON is in capitals and the rest in small letters, so the
        // files must be found in either case.
        test::python(R"(
import dbf, sys
folder, fourth = sys.argv[1], sys.argv[2]
def table(name, fields, rows):
    t = dbf.Table(folder + '/' + name, fields, dbf_type='fp' if ' M' in fields else 'db3')
    t.open(dbf.READ_WRITE)
    for row in rows:
        t.append(row)
    t.close()
table('FCON', 'ctl_no N(10,0); last_name C(20); contact_no M; tot_del_am N(12,2)', [(12, 'STAGED', 'CALLED IN MAY', 640.5)])
table('fprop', 'ctl_no N(10,0); parcel_no C(30); tot_del_am N(12,2)', [(12, 'NEW-1', 640.5)])
table('famts', 'ctl_no N(10,0); parcel_no C(30); yr_owed N(4,0)', [(12, 'NEW-1', y) for y in (2003, 2004, 2005)])
table('fpay', 'ctl_no C(10); parcel_no C(30); pmnt N(10,2)',
      [('12', 'NEW-1', 0), ('12', 'NEW-1', 1), ('12', 'NEW-1', 2), (fourth, 'NEW-1', 3), ('999', 'NEW-1', 4)])
)",
                     {start, fourth});
    };
    // Works for any table whose rows have a parcel_no. The order found is that of the query.
    const auto parcels = [&]<class Row>(const Table<Row>& table, const char* ctl_no = "12") {
        QStringList found;
        for (const Row& row : db.all(table, {"ctl_no = ?", {QString(ctl_no)}}))
            found << row.parcel_no;
        return found;
    };

    // One payment line belongs to another contract, so the whole replacement has to be refused.
    stage("120");
    EXPECT_EQ(stagedContract(office.session()), "12");
    try {
        (void)replaceStagedContract(office.session());
        // Reached when no Refusal was thrown. Without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "a line of contract 120 was taken for contract 12";
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.text().toStdString(), ::testing::HasSubstr("is not of contract 12; nothing was changed"));
    }
    // The old rows are all still there, so the staged lines are checked before anything is
    // replaced for good. The files stay too, and the staging can be corrected and tried again.
    EXPECT_EQ(parcels(tables::payhist), QStringList{"OLD"});
    EXPECT_EQ(db.all(tables::contract, {"ctl_no = '12'"}).at(0).last_name, "DOE");
    EXPECT_TRUE(QFile::exists(start + "/fpay.dbf"));

    // Clears the first staging, memo file included, before the tables are written anew under the
    // same names.
    for (const QString& name : QDir(start).entryList({"f*.*", "F*.*"}, QDir::Files))
        QFile::remove(start + '/' + name);
    stage("12");
    // One contract, one parcel, two rows of taxes and four payment lines. Three tax rows and five
    // payment lines were staged; the last of each is not taken.
    EXPECT_EQ(replaceStagedContract(office.session()), 1 + 1 + 2 + 4);
    const auto contracts = db.all(tables::contract, {"ctl_no = '12'"});
    ASSERT_EQ(contracts.size(), 1U);
    // The staged row took the place of DOE and was not added beside it: contract 12 is still a
    // single row. Its number was staged as a number and is stored as the text "12".
    EXPECT_EQ(contracts[0].last_name, "STAGED");
    EXPECT_EQ(contracts[0].contact_no, "CALLED IN MAY");
    EXPECT_EQ(contracts[0].tot_del_am, 640.50_usd);
    EXPECT_EQ(parcels(tables::prop_det), QStringList{"NEW-1"});
    EXPECT_EQ(parcels(tables::amtsowed), QStringList({"NEW-1", "NEW-1"}));
    EXPECT_EQ(parcels(tables::payhist), QStringList({"NEW-1", "NEW-1", "NEW-1", "NEW-1"}));
    EXPECT_EQ(parcels(tables::payhist, "120"), QStringList{"OLD"}); // contract 120 is not contract 12
    // The files are removed once their rows are in, so the same staging cannot be applied twice.
    // With none left, the staged contract number is empty.
    EXPECT_EQ(QDir(start).entryList({"f*.*", "F*.*"}, QDir::Files), QStringList());
    EXPECT_EQ(stagedContract(office.session()), "");
}

} // namespace
} // namespace velkor
