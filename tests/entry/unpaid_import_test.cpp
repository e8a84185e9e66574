/*
 * Checks the import of delinquent parcels on two levels: the file readers and searches called
 * directly, and the add-contract screen worked from its search button to the entry it leaves
 * behind. writeUnpaidFiles fills a temporary folder, UnpaidTaxFiles reads it, and the counts and
 * amounts expected below belong to that generated set, so a change to the script has to be
 * followed here. In the screen tests the steps are queued on a ScreenDriver first and worked off
 * when run opens the screen. The stored result is then read back through a new PendingEntry. The
 * county given to the test office decides which of the two search screens the button opens.
 */
#include "entry/pending_entry.h"
#include "entry/screens/add_contract_screen.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace velkor {
namespace {
using testing::ScreenDriver;
using testing::TestOffice;

/// The tax files as the unpaid-tax program writes them, by the script that also gives the sample office its set.
QString writeUnpaidFiles(const QString& folder)
{
    // Debian's own interpreter, which has python3-dbf.
    QProcess python;
    // The script is found from the source folder fixed at compile time, so the test does not
    // depend on the directory it is started in.
    python.start("/usr/bin/python3", {QString(QT_TESTCASE_SOURCEDIR) + "/../tools/sample/unpaid_files.py", folder});
    // A minute is allowed, twice what QProcess waits by default. EXPECT is used because ASSERT
    // returns without a value and so cannot stand in a function that returns one; after a failure
    // the folder is still handed back.
    EXPECT_TRUE(python.waitForFinished(60'000) && python.exitCode() == 0)
        << python.readAllStandardError().toStdString();
    return folder;
}

TEST(UnpaidTaxFiles, SerialListSearchShowsEachParcelOnceByItsLatestYear)
{
    // Declared before the reader, so the folder is removed only after the reader is gone.
    QTemporaryDir folder;
    const UnpaidTaxFiles files(writeUnpaidFiles(folder.path()));
    const auto rows = files.serialList();
    // The checks below index into the rows, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 5U);

    // The last argument chooses what is searched: false the parcel key, true the owner. Five rows
    // become three parcels because AB12.1-1-1 has three of them, one for each year. The key is
    // typed in small letters and still found.
    auto found = searchSerialList(rows, "ab12.1-1-2", false);
    ASSERT_EQ(found.rows.size(), 3U);
    EXPECT_EQ(found.rows[found.found].key(), "AB12.1-1-2");
    EXPECT_EQ(found.rows[0].pidyr, 2025); // AB12.1-1-1 by its latest year, not 2007 alone
    EXPECT_EQ(found.rows[2].key(), "CD7.-2-3");

    found = searchSerialList(rows, "smi", true);
    EXPECT_EQ(found.rows[found.found].owner1, "SMITH JOHN A");
    // Without a match, found equals the number of rows, here 3. It is therefore no valid index
    // until it has been compared with the size.
    EXPECT_EQ(searchSerialList(rows, "ZZZ", true).found, 3U) << "past the end";

    const UnpaidParcel parcel = serialListParcel(rows, "AB12.1-1-1");
    ASSERT_EQ(parcel.years.size(), 3U);
    // The newest year stands first, so 2025 is at index 0.
    EXPECT_EQ(parcel.years[0].year, 2025);
    EXPECT_EQ(parcel.years[2].other, 5_usd);
}

TEST(UnpaidTaxFiles, TaxbaseSearchAndHistorySummedPerYear)
{
    QTemporaryDir folder;
    const UnpaidTaxFiles files(writeUnpaidFiles(folder.path()));
    const auto parcels = files.taxbase();
    // Unlike the serial list search, this one gives back the matching parcels themselves, here two
    // for one text, and an empty list when nothing matches.
    EXPECT_EQ(searchTaxbase(parcels, "4122 00 7.2", false).size(), 2U) << "blanks in the key are dropped";
    EXPECT_EQ(searchTaxbase(parcels, "o'brien", true).size(), 1U);
    EXPECT_TRUE(searchTaxbase(parcels, "X", false).empty());

    // The key is the swis code and the parcel number run together: 412000 and 100.1-1-7. The years
    // come from the history file, which is passed in beside the parcels.
    const UnpaidParcel parcel = taxbaseParcel(parcels, files.taxHistory(), "412000100.1-1-7");
    ASSERT_EQ(parcel.years.size(), 2U);
    EXPECT_EQ(parcel.years[1].year, 2024);
    // The year's three parts make 750.00 + 37.50 + 7.50 = 795.00, which is what 2024 adds to the
    // total in the screen test below.
    EXPECT_EQ(parcel.years[1].tax, 750_usd);
    EXPECT_EQ(parcel.years[1].interest, 37.50_usd);
    EXPECT_EQ(parcel.years[1].other, 7.50_usd);
}

TEST(UnpaidTaxFiles, OwnersAndAddresses)
{
    UnpaidParcel street{
        .owner1 = "SMITH JOHN A", .owner2 = "SMITH MARY", .address = {"12 MAIN ST", "ASHBY, NY 13021", "", ""}};
    // The name is split at its first blank, so the rest, "JOHN A", stays together as the first
    // name. The second owner becomes the contact. The last filled address line is taken apart into
    // town, state and zip and is not repeated in addr_2.
    ImportedOwner owner = importedOwner(street);
    EXPECT_EQ(owner.last_name, "SMITH");
    EXPECT_EQ(owner.first_name, "JOHN A");
    EXPECT_EQ(owner.contact, "SMITH MARY");
    EXPECT_EQ(owner.addr_1, "12 MAIN ST");
    EXPECT_EQ(owner.addr_2, "");
    EXPECT_EQ(owner.city_town, "ASHBY");
    EXPECT_EQ(owner.state, "NY");
    EXPECT_EQ(owner.zip5, "13021");

    UnpaidParcel careOf{.owner1 = "OBRIEN", .address = {"C/O JANE OBRIEN", "PO BOX 7", "BROOK, NY 13022-1234", ""}};
    // With no second owner, the C/O line becomes the contact and the lines after it move up, so
    // the box number lands in addr_1. Of the zip 13022-1234 only the first five digits are kept.
    owner = importedOwner(careOf);
    EXPECT_EQ(owner.last_name, "OBRIEN") << "an owner without a blank is all last name";
    EXPECT_EQ(owner.first_name, "");
    EXPECT_EQ(owner.contact, "C/O JANE OBRIEN");
    EXPECT_EQ(owner.addr_1, "PO BOX 7");
    EXPECT_EQ(owner.city_town, "BROOK");
    EXPECT_EQ(owner.zip5, "13022");
}

TEST(UnpaidTaxFiles, AMissingOrGarbledFileIsRefusedByName)
{
    QTemporaryDir folder;
    // An empty folder name is refused by the constructor. A folder that exists but lacks the files
    // is accepted, and the refusal comes only when a file is read.
    EXPECT_THROW(UnpaidTaxFiles(""), Refusal);
    const UnpaidTaxFiles files(folder.path());
    EXPECT_THROW((void)files.serialList(), Refusal);
    QFile garbled(folder.filePath("TAXBASE.DBF"));
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    // The file is there and can be opened, so the refusal has to come from reading its contents.
    garbled.write(QByteArray(40, '\x03') + "not a table");
    // Closing writes out the buffered bytes; before that the reader could find an empty file.
    garbled.close();
    // EXPECT_THROW would show only the type of the exception; the catch lets the test look at the
    // text, which must say which file failed.
    try {
        (void)files.taxbase();
        FAIL() << "a garbled file was read";
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.text().toStdString(), ::testing::HasSubstr("taxbase cannot be read"));
    }
}

// Prepares an office whose workstation already knows a filled unpaid-tax folder. The county is a
// constructor argument so that a derived fixture can change it before the office is built.
class Import : public ::testing::Test {
protected:
    explicit Import(const QString& county = "LARKMOOR COUNTY") : office(county)
    {
        // These settings stand behind the amounts expected below: 25 percent down on 1,595.00 is
        // 398.75.
        office.setCommon({{"downpamt", 25_dec}, {"rate", 9_dec}});
        office.session().workstationDb().set(tables::cetupfil, {}, {{"unpaid_dir", files.path()}});
        writeUnpaidFiles(files.path());
        // The screen tests expect this name as the parcel's town_name, once for a key that begins
        // with 412000 and once for one that begins with AB.
        office.db().insert(tables::swis, Municipality{.swis_code = 412000, .cty_twn_nm = "Alderdale", .town = "AB"});
    }

    // Members are destroyed in reverse order, so the folder outlasts the office whose settings
    // point to it.
    QTemporaryDir files;
    TestOffice office;
    ScreenDriver driver;
};

TEST_F(Import, ADelinquentParcelStartsAContractFromTaxbase)
{
    driver.on("addcontract")
        .type("first_name", "SOMEONE")
        .key(Qt::Key_Tab)
        .click("Unpaid Parcel Search")
        .on("sarnothsearch")
        .then([&] {
            // "Account" is offered to be seen, never to be chosen.
            const auto* by = driver.find<QComboBox>("searchBy");
            // ASSERT leaves only this lambda and not the test; it keeps item(2) below from being
            // asked for in a shorter list.
            ASSERT_EQ(by->count(), 3);
            EXPECT_EQ(by->itemText(2), "Account");
            EXPECT_FALSE(qobject_cast<const QStandardItemModel*>(by->model())->item(2)->isEnabled());
            EXPECT_EQ(by->currentText(), "Swis + Taxmap");
        })
        .type("searchText", "412000 100")
        .key(Qt::Key_Return) // Enter in the box searches
        .then([&] { EXPECT_EQ(driver.rows("SerialList"), 1); })
        .click("Select parcel and exit")
        .on("addcontract")
        .then([&] {
            // The chosen parcel's owner replaces what was typed: SOMEONE gives way to MARGIT.
            EXPECT_EQ(driver.find<QLineEdit>("last_name")->text(), "HALVERSEN");
            EXPECT_EQ(driver.find<QLineEdit>("first_name")->text(), "MARGIT");
            EXPECT_EQ(driver.find<QLineEdit>("city_town")->text(), "ALDERDALE");
        })
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });

    // Built afresh from the session, so the checks see what was stored and not what the boxes
    // displayed.
    PendingEntry entry(office.session());
    ASSERT_EQ(entry.parcels().size(), 1U);
    const Parcel& parcel = entry.parcels().front();
    EXPECT_EQ(parcel.parcel_no, "100.1-1-7");
    EXPECT_EQ(parcel.town_name, "Alderdale");
    // 2025: 800.00; 2024: 750.00 + 37.50 + 7.50. A quarter of 1,595.00 down.
    EXPECT_EQ(parcel.tot_del_am, 1595_usd);
    EXPECT_EQ(parcel.down_payme, 398.75_usd);
    // What is left after the down payment: 1,595.00 - 398.75 = 1,196.25.
    EXPECT_EQ(entry.contract().owed_aft_d, 1196.25_usd);
    EXPECT_EQ(entry.taxes().size(), 2U);
    // Without this check the comparison below would also pass if both payments were still zero.
    // With a single parcel, its payment is that of the whole contract.
    EXPECT_FALSE(entry.contract().payment_am.isZero());
    EXPECT_EQ(parcel.payment_am, entry.contract().payment_am);
}

TEST_F(Import, QuittingOrAMissingFileLeavesTheEntryAsItWas)
{
    // Only the history file is taken away; the other files stay, so the message has to name the
    // one that is missing.
    QFile::remove(files.filePath("taxphist.dbf"));
    driver.on("addcontract")
        .type("first_name", "KEPT")
        .key(Qt::Key_Tab)
        .click("Unpaid Parcel Search")
        .answer("OK", "The unpaid-tax file taxphist is not in the unpaid data folder")
        .on("addcontract")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("first_name")->text(), "KEPT"); })
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
    EXPECT_EQ(PendingEntry(office.session()).contract().first_name, "KEPT");
}

TEST_F(Import, BeforeTheSpecialUpdateOrWithoutTheUnpaidFolderTheSearchIsRefused)
{
    // Runs the same script for both reasons of refusal. The name typed before the search must
    // survive it, and no parcel may have been added.
    const auto refused = [&](const char* message) {
        driver.on("addcontract")
            .type("first_name", "KEPT")
            .key(Qt::Key_Tab)
            .click("Unpaid Parcel Search")
            .answer("OK", message)
            .on("addcontract")
            .click("Return to Previous");
        driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });
        EXPECT_EQ(PendingEntry(office.session()).contract().first_name, "KEPT");
        EXPECT_TRUE(PendingEntry(office.session()).parcels().empty());
    };
    // This case has to come first: once the column is dropped below, the folder can no longer be
    // set to an empty text.
    office.session().workstationDb().set(tables::cetupfil, {}, {{"unpaid_dir", QString()}});
    refused("Please set the Unpaid Directory in order to use this function.");

    // As a workstation before its special update: the sqlite3 program takes the column away.
    QProcess sqlite;
    sqlite.start("sqlite3", {office.session().workstationDb().path(), "ALTER TABLE cetupfil DROP COLUMN unpaid_dir"});
    ASSERT_TRUE(sqlite.waitForFinished() && sqlite.exitCode() == 0) << sqlite.readAllStandardError().toStdString();
    refused("The program needs a special update and the Unpaid Directory needs to be set in order to use this.");
}

// The same files and settings under another county, whose search button opens seriallistsearch
// instead of sarnothsearch.
class KestrowImport : public Import {
protected:
    KestrowImport() : Import("KESTROW COUNTY") {}
};

TEST_F(KestrowImport, ASerialListParcelTakesEveryYearWithTaxOrInterest)
{
    // This search lists its five rows as soon as it opens, before anything is typed.
    driver.on("addcontract")
        .click("Unpaid Parcel Search")
        .on("seriallistsearch")
        .then([&] { EXPECT_EQ(driver.rows("SerialList"), 5); })
        .type("searchText", "smith")
        .choose("searchBy", "Owner")
        .click("Search")
        .click("Select parcel and exit")
        .on("addcontract")
        .click("Return to Previous");
    driver.run([&] { AddContractScreen::open({office.session(), driver.window()}); });

    PendingEntry entry(office.session());
    ASSERT_EQ(entry.parcels().size(), 1U);
    EXPECT_EQ(entry.parcels().front().parcel_no, "AB12.1-1-1");
    EXPECT_EQ(entry.parcels().front().town_name, "Alderdale");
    // 2024: 525.00 and 2023: 445.00; 2025 owes only other charges and is left out.
    EXPECT_EQ(entry.taxes().size(), 2U);
    // The contract carries the sum of the two years taken: 525.00 + 445.00 = 970.00.
    EXPECT_EQ(entry.contract().tot_del_am, 970_usd);
    EXPECT_EQ(entry.contract().contact, "SMITH MARY");
}

} // namespace
} // namespace velkor
