/*
 * Holds the table from which the reports menu is built, and the functions that give a dialog its
 * opening values. For a clicked entry with a selection, the menu runs `presets` on fresh
 * Parameters, lets the person change them in the entry's dialog and passes them to `select`. A
 * preset therefore has to fill the fields that its dialog and its selection use. The table is
 * built once and shared, and the menu keeps addresses into it.
 */
#include "reports/report_catalogue.h"

#include "reports/agreement_listings.h"
#include "reports/contract_detail.h"
#include "reports/contract_listings.h"
#include "reports/old_arrears.h"
#include "reports/past_due.h"
#include "reports/payment_summaries.h"
#include "reports/principal_reports.h"
#include "store/database.h"

namespace velkor {
namespace {

using enum ReportEntry::Shown;

// Shared by the payment summaries by interest date and by entry date, so the wording has to hold
// for both. The texts in this group are globals built at program start and copied by
// reportCatalogue(), which therefore must not be called while another source file's globals are
// still being initialised.
const QString sameSummary = "This report shows a payment summary based on a time range entered by the user.\n\n"
                            "All records from the payment history file that are within the date range are shown.";
// The second paragraph repeats that of sameSummary word for word, so a change of wording there has
// to be made in both.
const QString summaryFile = "This creates a payment summary file based on a time range entered by the user.\n\n"
                            "All records from the payment history file that are within the date range are shown.";
// Used by Old Arrears Report and Arrears Report, which run different selections: the first cannot
// be cancelled and has no workbook, the second can be cancelled and exports Arrears.xls.
const QString arrears = "This report prompts you for a date then prints a report of delinquent agreements. All "
                        "agreements with a next payment due date before the date entered will display on the report. "
                        "The following data is displayed: last & next payment due date, control #, last & first "
                        "name, pif.";
const QString unpaidPrincipalText = "This report shows Unpaid Principal";
const QString countOfContractsText = "This report shows a count of contracts and some summary information of contracts "
                                     "who's data falls within the specified parameters.";

// Fills `the_date` for the arrears and reminder entries, whereas ending() fills `b_date`. The two
// look alike but are not interchangeable, since each leaves the other's field untouched.
void today(ReportContext& context, Parameters& parameters)
{
    parameters.the_date = context.today;
}

// Goes with Dialog::c1param in each entry that uses it. The principal reports count what was
// received by `b_date`, so an unchanged dialog gives the state as of today.
void ending(ReportContext& context, Parameters& parameters)
{
    parameters.b_date = context.today;
}

// Opens the range on a single day: an unchanged Deposit Summary dialog passes an `a_date` equal to
// its `b_date`.
void todayBoth(ReportContext& context, Parameters& parameters)
{
    parameters.a_date = context.today;
    parameters.b_date = context.today;
}

// Takes both ends of the range from receiptDates. The ledger codes come first: if that check
// throws, the dates are not read and no dialog opens, because the menu runs the preset before it
// asks.
void receivedRange(ReportContext& context, Parameters& parameters)
{
    requireLedgerCodes(context.db);
    std::tie(parameters.a_date, parameters.b_date) = receiptDates(context.db, true);
}

// Differs from receivedRange in two ways: it passes false to receiptDates and does not ask for the
// ledger codes.
void everyReceipt(ReportContext& context, Parameters& parameters)
{
    std::tie(parameters.a_date, parameters.b_date) = receiptDates(context.db, false);
}

// The start is counted back from today while the end comes from receiptDates, whose first date is
// dropped.
void lastThirtyDays(ReportContext& context, Parameters& parameters)
{
    requireLedgerCodes(context.db);
    // Thirty days and not a calendar month: on 31 March this gives 1 March, on 30 April it gives
    // 31 March.
    parameters.a_date = context.today.addDays(-30);
    parameters.b_date = receiptDates(context.db, true).second;
}

} // namespace

// Looks at `customers` only for OnlyFor and NotFor, so an entry with one of these has to set it
// too. Monthly Payments, OnlyFor Kestrow, is on the menu just where profile.is(Kestrow) holds;
// Payment Transaction File, NotFor Wendmere, is on it just where profile.is(Wendmere) does not.
bool ReportEntry::isShown(Profile profile) const
{
    switch (shown) {
    case Always: return true;
    case Never: return false;
    case OnlyFor: return profile.is(customers);
    case NotFor: return !profile.is(customers);
    }
    // Reached only by a value outside the four enumerators; such an entry stays off the menu.
    return false;
}

// The designated initialisers must follow the order of the members in ReportEntry. What is left
// out keeps its default, so an entry without `dialog` has Dialog::None and one without `workbook`
// is not exported. Moving an entry moves its button, as the menu fills its grid in this order.
const std::vector<ReportEntry>& reportCatalogue()
{
    // Three captions are also keys: runReport compares with Ready to Close, Agreement Master Entry
    // ASC. and Payment Transaction File to open their screens. These entries have no selection, so
    // renaming one only here makes its button end in an Internal error. Being static, the list is
    // built at the first call and lives until the program ends.
    static const std::vector<ReportEntry> entries{
        {.caption = "Pending Agreements",
         .description = "This report shows a count of all pending agreements. Information displayed: count of pending "
                        "agreements, total delinquent amount, total downpayment, and proposed amount financed for "
                        "all pending agreements.",
         .select = pendingAgreements,
         .workbook = "PendingAgreements.xls"},
        {.caption = "Total Agreements",
         .description = "This report shows counts of all open and closed agreements grouped by the year the agreement "
                        "was entered. Information displayed: year agreement was entered, number of agreements "
                        "entered that year, total delinquent amount, total downpayment amount, and total amount "
                        "financed.  There is also a summation of these figure at the bottom.",
         .select = totalAgreements,
         .workbook = "TotalAgreements.xls"},
        {.caption = "Old Arrears Report",
         .description = arrears,
         .dialog = Dialog::cparam,
         .presets = today,
         .select = oldArrears,
         .busy = true,
         .cancellable = false,
         .busyTitle = "Collecting data...."},
        {.caption = "Paid In Full Agreements",
         .description = "This report shows counts of all closed agreements.",
         .select = paidInFullAgreements,
         .workbook = "ClosedAgreements.xls"},
        {.caption = "Agreement Master", .shown = Never, .select = agreementMaster},
        {.caption = "Agreement Master Entry ASC.",
         .description = "This function shows a raw view of the agreement master table. No changes are saved."},
        {.caption = "Active Agreements",
         .description = "",
         .dialog = Dialog::c1param,
         .presets = ending,
         .select = activeAgreements,
         .workbook = "ActiveAgreements.xls"},
        {.caption = "Reminder Notices",
         .description = "This report prompts you for a date then prints a reminder notice for all agreements that "
                        "have a next payment due date earlier then the date entered by the user.",
         .dialog = Dialog::creminderenter,
         .presets = today,
         .select = reminderNotices,
         .workbook = "ReminderNotices.xls",
         .busy = true},
        {.caption = "Default Notices",
         .description = "This report prompts you for a date then prints a default notice for all agreements that "
                        "have a next payment due date earlier then the date entered by the user.",
         .dialog = Dialog::cdefaultdate,
         .presets =
             [](ReportContext& context, Parameters& parameters) {
                 // The shared today() would set only this date and leave iMonthSkip as Parameters
                 // starts it; this dialog opens with both filled.
                 parameters.the_date = context.today;
                 parameters.iMonthSkip = 2;
             },
         .select = defaultNotices,
         .busy = true},
        {.caption = "Received by Year",
         .description = "This report shows the amount received grouped by year for all open and closed agreements. "
                        "Information displayed: year agreement was entered, number of parcels with amounts received "
                        "for that year, principle received, interest received, total financed payments , "
                        "downpayment, and total received.",
         .select = receivedByYear,
         .workbook = "ReceivedByYear.xls"},
        {.caption = "Principle Status (unfinished)", .shown = Never, .unfinished = true},
        {.caption = "Owed by Tax Year",
         .description = "This report shows back taxes owed grouped by the year that they are owed for all open and "
                        "closed agreements. Information displayed: year of the tax owed, number of parcels with back "
                        "tax owed per year, tax owed, interest owed, other, and total owed.",
         .select = owedByTaxYear,
         .workbook = "OwedByTaxyear.xls"},
        {.caption = "Owed By Entry Year (needs work)", .shown = Never, .description = ""},
        {.caption = "Pending/Active/Closed",
         .description = "This simple report shows how many pending/active/closed agreements are currenlty in the "
                        "system.",
         .select = pendingActiveClosed},
        {.caption = "Contract Detail Report",
         .description =
             "This comprehensive report shows most of the information surrounding a contract.  This report shows: The "
             "total delinquent amount, down payment amount, and amount financed; on a per contract and per parcel "
             "basis. The estimated payments and estimated interest for the life of the contract is displayed.  The "
             "current amounts paid (including downpayment & regualar payments) are shown on a per parcel basis. The "
             "back taxes owed are shown on a per parcel basis.",
         .dialog = Dialog::c3param,
         .presets = entryYears,
         .select = contractDetail,
         .workbook = "ContractDetailReport.xls"},
        {.caption = "Payment Summary Report by Interest Date",
         .description = sameSummary,
         .dialog = Dialog::c2param,
         .presets = receivedRange,
         .select = paymentSummaryByReceipt,
         .workbook = "PaymentSummary.xls"},
        {.caption = "Count of Contracts Report",
         .description = countOfContractsText,
         .dialog = Dialog::c6param,
         .presets = contractRanges,
         .select = countOfContracts},
        {.caption = "Interest by Date",
         .dialog = Dialog::c2param,
         .presets = everyReceipt,
         .select = interestByDate,
         .workbook = "InterestByDate.xls"},
        {.caption = "Total Due Report", .shown = Never, .description = countOfContractsText},
        {.caption = "Payment Summary Report by Entry Date",
         .description = sameSummary,
         .dialog = Dialog::c2param,
         .presets = lastThirtyDays,
         .select = paymentSummaryByEntry,
         .workbook = "PaymentSummary.xls"},
        {.caption = "Unpaid Principal",
         .description = unpaidPrincipalText,
         .dialog = Dialog::c1param,
         .presets = ending,
         .select = unpaidPrincipal,
         .workbook = "UnpaidPrinciple.xls"},
        {.caption = "Principal Installment Agreement",
         .description = unpaidPrincipalText,
         .dialog = Dialog::c1param,
         .presets = ending,
         .select = principalInstallmentAgreement,
         .workbook = "PrincipalInstallmentAgreement.xls",
         .exported = principalPerContract},
        {.caption = "Defaulted Agreements",
         .description = "This report shows Defaulted Agreements.",
         .dialog = Dialog::c1param,
         .presets = ending,
         .select = defaultedAgreements,
         .workbook = "DefaultedAgreements.xls"},
        {.caption = "Active Property List",
         .description = unpaidPrincipalText,
         .select = activePropertyList,
         .workbook = "ActivePropertyList.xls"},
        {.caption = "Payment Summary  by Entry Date", .shown = Never, .description = summaryFile},
        {.caption = "Payment Transaction File", .shown = NotFor, .customers = Wendmere, .description = summaryFile},
        {.caption = "Contract Payments Made",
         .description = "This report show the original amount due, the total payments made and the last payment date "
                        "for all contracts in the system.",
         .select = contractPaymentsMade,
         .workbook = "ContractPaymentsMade.xls"},
        {.caption = "Arrears Report",
         .description = arrears,
         .dialog = Dialog::cparam,
         .presets = today,
         .select = arrearsReport,
         .workbook = "Arrears.xls",
         .busy = true},
        {.caption = "Active Agreements with Parcel Info",
         .description = "",
         .select = activeAgreementsWithParcels,
         .followedBy = unpaidStatus,
         .workbook = "ActiveAgreementsWithParcelInfo.xls"},
        {.caption = "Monthly Payments",
         .shown = OnlyFor,
         .customers = Kestrow,
         .description = "This report shows all active contracts with its monthly payment and the amount of the last "
                        "payment received.",
         .select = monthlyPayments,
         .workbook = "MonthlyPayments.xls"},
        {.caption = "Deposit Summary",
         .description = "This reports shows total deposits by date with totals by month.",
         .dialog = Dialog::c2param,
         .presets = todayBoth,
         .select = depositSummary,
         .workbook = "DepositSummary.xls"},
        {.caption = "Ready to Close", .shown = OnlyFor, .customers = Kestrow},
        {.caption = "Trace Deleted Payments", .select = traceDeletedPayments},
    };
    // Returned by reference because the menu keeps the address of each shown entry in its click
    // handler and its hover map; entries of a copy would be gone once the buttons are built.
    return entries;
}

} // namespace velkor
