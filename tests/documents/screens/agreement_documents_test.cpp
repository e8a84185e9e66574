/*
 * Drives the Tiverane agreement command through its signer dialog and on to one of two results.
 * With two parcels an RTF file is written and handed to the outside program, while with one parcel
 * a layout is shown in the preview. Each test scripts the driver's answers first and then runs the
 * command, since the dialogs come up during the run.
 */
#include "documents/screens/agreement_documents.h"
#include "support/screen_driver.h"
#include "support/test_office.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrl>

namespace velkor::testing {
namespace {

ContractPapers tiveraneContract(TestOffice& office, int parcels)
{
    ContractPapers papers{.office = office.common()};
    papers.temp_con = {.ctl_no = "55",
                       .last_name = "ROE",
                       .first_name = "JOHN",
                       .execution_ = QDate(2026, 3, 1),
                       .p_start_da = QDate(2026, 4, 30),
                       .tot_del_am = 100_usd,
                       .owed_aft_d = 100_usd,
                       .term_of_ag = 12,
                       .pay_freq = "Monthly",
                       .num_p = 12};
    // The count is the only thing that differs between the tests, and it decides which result the
    // command gives. Two parcels are numbered 1.0 and 1.1.
    for (int i = 0; i < parcels; ++i)
        papers.temp_prop.push_back({.ctl_no = "55", .parcel_no = QString("1.%1").arg(i), .town_name = "Alderdale"});
    return papers;
}

class TiveraneAgreement : public ::testing::Test {
protected:
    TiveraneAgreement()
    {
        office.setCommon({{"let_name1", "ANN SMITH"},
                          {"let_title1", "Treasurer"},
                          {"let_name2", "BOB JONES"},
                          {"let_title2", "Deputy"}});
        QDir().mkpath(office.session().folders.local);
    }
    TestOffice office{"TIVERANE COUNTY"};
    ScreenDriver driver;
};

TEST_F(TiveraneAgreement, SeveralParcelsMakeTheDocumentSignedByTheChosenSigner)
{
    // The title is checked before and after the choice: it starts with the first signer's and has
    // to follow the name to "Deputy".
    driver.on("InstallAgreementSignature")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("title")->text(), "Treasurer"); })
        .choose("name", "BOB JONES")
        .then([&] { EXPECT_EQ(driver.find<QLineEdit>("title")->text(), "Deputy"); })
        .click("Select");
    driver.run([&] { tiveraneInstallAgreement({office.session(), driver.window()}, tiveraneContract(office, 2)); });
    // This stops the test when nothing was opened, as front() on an empty list is undefined.
    ASSERT_EQ(driver.outside().opened.size(), 1U);
    QFile document(QUrl(driver.outside().opened.front()).toLocalFile());
    EXPECT_TRUE(document.fileName().endsWith("/tiverane55.rtf"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    EXPECT_TRUE(document.readAll().contains("BOB JONES, Deputy"));
}

TEST_F(TiveraneAgreement, OneParcelPrintsItsLayout)
{
    driver.on("InstallAgreementSignature")
        .click("Select")
        .on("preview")
        .then([&] { EXPECT_TRUE(driver.describe().contains("Tiverane Installment Agreement")); })
        .key(Qt::Key_Escape);
    driver.run([&] { tiveraneInstallAgreement({office.session(), driver.window()}, tiveraneContract(office, 1)); });
    // The preview takes the place of the file, so nothing may have been passed outside.
    EXPECT_TRUE(driver.outside().opened.empty());
}

} // namespace
} // namespace velkor::testing
