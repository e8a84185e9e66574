/*
 * Prepares receipts and payment lists as reports over a payment summary. receiptRow copies the
 * last payment and completes its payer and entry date; paymentReceipt prints that one row with the
 * next instalment and the parcels. The two list reports share contractPayments and print the whole
 * summary instead. The profile chooses the receipt layout and the history's title.
 */
#include "documents/receipt.h"

#include "base/text.h"

namespace velkor {
namespace {

bool isOwner(const QString& payer)
{
    // An empty payer counts as the owner, and so does a text with "owner" anywhere in it, such as
    // "Property Owner".
    return payer.trimmed().isEmpty() || payer.contains("owner", Qt::CaseInsensitive);
}

void ownersAddress(SummaryRow& row, const Contract& temp_con)
{
    row.addr_1 = temp_con.addr_1;
    row.addr_2 = temp_con.addr_2;
    // City, state and ZIP code go on the third line together, as in "Ashby, NY 10001".
    row.addr_3 = temp_con.city_town.trimmed() + ", " + temp_con.state.trimmed() + ' ' + temp_con.zip5.trimmed();
}

/// A layout over the contract's payments, told whose they are.
Report contractPayments(const QString& layout, const PaymentSummary& makepay, const Contract& temp_con)
{
    Report report{layout, reportTable(tables::makepay, makepay), {}};
    report.give("temp_con", tables::contract, temp_con);
    report.values["owner"] = joinFilled({temp_con.first_name.trimmed(), temp_con.last_name.trimmed()}, " ");
    return report;
}

} // namespace

SummaryRow receiptRow(const PaymentSummary& makepay, const Contract& temp_con, ReceiptPath path)
{
    // Checked first because back() on an empty summary is undefined; callers must be ready for the
    // Refusal.
    if (makepay.empty())
        throw Refusal("There is no payment to print a receipt for.", "Receipt", Icon::Information);
    // A copy, so the completed payer and address appear on the receipt and not in the summary.
    SummaryRow row = makepay.back();
    if (isOwner(row.paid_by)) {
        row.paid_by = temp_con.first_name.trimmed() + ' ' + temp_con.last_name.trimmed();
        ownersAddress(row, temp_con);
    } else if (path == ReceiptPath::PaymentScreen
               && (row.addr_1.trimmed().isEmpty() || row.addr_2.trimmed().isEmpty()
                   || row.addr_3.trimmed().isEmpty())) {
        // One blank line is enough to replace all three with the owner's, while the payer's name
        // stays. Lines from two addresses are therefore never mixed.
        ownersAddress(row, temp_con);
    }
    if (!row.entry_date.isValid())
        row.entry_date = row.rcpt_dt;
    return row;
}

QString receiptLayout(Profile profile)
{
    static constexpr ByProfile<const char*> layouts{{{Fenmark, "fenmark_receipt2"},
                                                     {Carrowdale, "carrw_receipt"},
                                                     {Kestrow | Orvale, "kstwreceipt"},
                                                     {Ashvane, "ashvanereceipt"}},
                                                    otherwise("creceipt")};
    return layouts(profile);
}

QString allProperties(std::span<const Parcel> parcels)
{
    QString all;
    // The separator also follows the last parcel: two parcels give "12.3-4-5,  7.1-1-1,  ". The
    // reports below cut it off themselves.
    for (const Parcel& parcel : parcels)
        all += parcel.parcel_no.trimmed() + ",  ";
    return all;
}

Report paymentReceipt(const PaymentSummary& makepay, const Schedule& amort, const Contract& temp_con,
                      std::span<const Parcel> parcels, Profile profile, ReceiptPath path)
{
    const SummaryRow row = receiptRow(makepay, temp_con, path);
    // The table holds the completed row alone, not the summary's other payments.
    Report report{receiptLayout(profile), reportTable(tables::makepay, {row}), {}};
    report.give("temp_con", tables::contract, temp_con);
    // What falls due next: the first instalment after the number of this payment.
    const auto next =
        std::ranges::find_if(amort, [&](const ScheduleRow& due) { return PaymentNumber(due.pay_num) > row.pmnt; });
    // After payment 4 this is the due date of instalment 5. The search stops at the first greater
    // number, so the schedule must be in ascending order. After the last instalment the date is
    // null and the amount zero.
    report.values["next_due"] = next == amort.end() ? QDate() : next->due_date;
    report.values["next_amount"] = next == amort.end() ? Money() : next->payment;
    QString all = allProperties(parcels);
    // Removes the closing comma and two blanks; the minimum covers a contract without parcels,
    // whose text is empty.
    all.chop(std::min<qsizetype>(3, all.size()));
    report.values["all_properties"] = all;
    // A contract without parcels also reads "All Parcels", since the test is for exactly one.
    report.values["parcel_name"] = parcels.size() == 1 ? parcels.front().parcel_no : QString("All Parcels");
    report.values["owner"] = joinFilled({temp_con.first_name.trimmed(), temp_con.last_name.trimmed()}, " ");
    // The sum of the three ways of paying, so a payment split between cash and cheque shows its
    // full amount.
    report.values["tendered"] = row.cash + row.check + row.ccard;
    return report;
}

Report paymentsMadeReport(const PaymentSummary& makepay, const Contract& temp_con)
{
    return contractPayments("payments_made", makepay, temp_con);
}

Report paymentHistory(const PaymentSummary& makepay, const Contract& temp_con, std::span<const Parcel> parcels,
                      Profile profile)
{
    // Takes the whole summary as it stands: payer and address are not completed here as they are
    // for a receipt.
    Report report = contractPayments("cmakepay", makepay, temp_con);
    report.values["rpt_title"] = profile.is(Fenmark) ? "Monthly Installment Transmittal Status Report"
                                                     : "Monthly Installment History Status Report";
    QString all = allProperties(parcels);
    // The same trimming as on the receipt, so the list ends with the last parcel number.
    all.chop(std::min<qsizetype>(3, all.size()));
    report.values["all_properties"] = all;
    return report;
}

} // namespace velkor
