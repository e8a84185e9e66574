#include "reports/old_arrears.h"
#include "reports/query.h"
#include "reports/report_office.h"

#include <gmock/gmock.h>

namespace velkor::testing {
namespace {
using ::testing::ElementsAre;

TEST(OldArrears, RefreshesTheStoredDatesOfEveryUnpaidContractAndListsThoseDue)
{
    ReportOffice office;
    ReportContext context = office.context();
    const Report arrears = oldArrears(context, {.the_date = QDate(2026, 3, 10)});
    QStringList listed;
    for (const auto& row : arrears.table.rows)
        listed << row[columnOf(arrears.table, "ctl_no")].toString() + " "
                      + row[columnOf(arrears.table, "next_due_d")].toString();
    // ABBOTT paid instalment 2, so instalment 3 at the end of April 2024; BAKER owes his first, of July 2025.
    EXPECT_THAT(listed, ElementsAre("1001 04/30/2024", "1002 07/31/2025"));
    const Contract abbott = *office.db().first(tables::contract, {"ctl_no = ?", {"1001"}});
    EXPECT_EQ(abbott.next_due_d, QDate(2024, 4, 30));
    EXPECT_EQ(abbott.last_p_dat, QDate(2025, 3, 1));
    EXPECT_EQ(abbott.last_p_no, PaymentNumber(2));
    // EVANS is in default and so not listed, but his dates are refreshed all the same.
    const Contract evans = *office.db().first(tables::contract, {"ctl_no = ?", {"1005"}});
    EXPECT_EQ(evans.last_p_no, PaymentNumber(1));
    EXPECT_EQ(evans.next_due_d, QDate(2024, 7, 31));
    EXPECT_FALSE(office.db().first(tables::contract, {"ctl_no = ?", {"1003"}})->next_due_d.isValid())
        << "a contract paid in full is not touched";
}

TEST(OldArrears, NumbersTheInstalmentsAfterTheContractsOffset)
{
    // ABBOTT paid instalment 2 of 24, monthly from 02/15/2024: instalment k falls due at the end of month k from
    // February 2024, and is numbered k plus the offset.
    const struct {
        int offset;
        QDate due;
    } cases[] = {
        {0, QDate(2024, 4, 30)},  // instalment 3
        {1, QDate(2024, 3, 31)},  // numbered 3 is the second
        {-1, QDate(2024, 5, 31)}, // numbered 3 is the fourth
        {23, QDate(2024, 2, 29)}, // every number is above 2: the first
        {-22, QDate()},           // numbered 3 would be the 25th, after the last
    };
    for (const auto& each : cases) {
        ReportOffice office;
        office.db().set(tables::contract, {"ctl_no = ?", {"1001"}}, {{"offset", each.offset}});
        ReportContext context = office.context();
        (void)oldArrears(context, {.the_date = QDate(2026, 3, 10)});
        EXPECT_EQ(office.db().first(tables::contract, {"ctl_no = ?", {"1001"}})->next_due_d, each.due)
            << "offset " << each.offset;
    }
}

} // namespace
} // namespace velkor::testing
