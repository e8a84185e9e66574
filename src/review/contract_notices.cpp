#include "review/contract_notices.h"

#include "base/dates.h"
#include "engine/posting.h"
#include "payments/payment_entry.h"
#include "print/rich_text.h"
#include "shell/profile.h"
#include "shell/session.h"
#include "store/database.h"

namespace velkor {
namespace {

Report overContract(const QString& layout, const Contract& temp_con)
{
    return {layout, reportTable(tables::contract, std::vector{temp_con}), {}};
}

/// The payment history in the defaulted report's shape: by number and comment, the running balance from the first
/// row's parcel balances down by each later row's principal.
PaymentSummary defaultedSummary(Database& db, const QString& ctl_no)
{
    const auto lines = historyOf(db, ctl_no);
    PaymentSummary makepay = summarise(lines, SummaryShape::defaulted, Money());
    for (size_t row = 1; row < makepay.size(); ++row)
        makepay[row].sbal = makepay[row - 1].sbal - makepay[row].sprin;
    return makepay;
}

/// `interest_due`, a flat 1 % a month unrounded: in ten-thousandths of a dollar, shown with the decimals it needs.
QString unroundedInterest(Money balance, int months)
{
    const qint64 tenThousandths = balance.cents() * months;
    QString shown = QString::number(std::abs(tenThousandths) / 10'000) + '.'
                    + QString("%1").arg(std::abs(tenThousandths) % 10'000, 4, 10, QChar('0'));
    while (shown.endsWith('0') && shown.indexOf('.') < shown.size() - 3)
        shown.chop(1);
    return (tenThousandths < 0 ? "-" : "") + shown;
}

/// The due date of the first installment that the history leaves unpaid. Postings do not move the stored next due
/// date, so it is taken only when the clerk has fixed it later than that; without an installment left, as stored.
QDate firstUnpaidDue(Session& session, const WorkingCopy& copy)
{
    const PaymentSetUp setUp = preparePayment(session, copy);
    const int last = setUp.hasPayments() ? setUp.last_pay_num.family() : 0;
    const auto next = std::ranges::find_if(setUp.amort, [last](const ScheduleRow& row) { return row.pay_num > last; });
    const QDate stored = copy.temp_con.next_due_d;
    if (next == setUp.amort.end())
        return stored;
    return stored.isValid() ? std::max(stored, next->due_date) : next->due_date;
}

} // namespace

Report finalDefaultNotice(Session& session, const WorkingCopy& copy, QDate the_date, ReviewScreenKind screen)
{
    static constexpr ByProfile<const char*> quickLayout{
        {{Fenmark, "cfdefaultb"}, {Carrowdale, "cfdefault"}, {Kestrow, "kstwdefault"}, {Wendmere, "wendmere_default"}},
        otherwise("default_notice")};
    static constexpr ByProfile<const char*> detailLayout{
        {{Fenmark, "cfdefaultb"}, {Carrowdale, "cfdefault"}, {Kestrow, "kstwdefault"}}, otherwise("default_notice")};
    const Contract& temp_con = copy.temp_con;
    const CommonSettings& office = session.common();
    const Profile profile(office.county);
    // Postings keep neither the stored balance nor the last payment date: the notice states the history's.
    Contract shown = temp_con;
    const auto lines = historyOf(session.db(), temp_con.ctl_no.trimmed());
    const PaymentSummary makepay = summarise(lines, SummaryShape::complete, temp_con.tot_del_am);
    shown.balance_du = makepay.empty() ? temp_con.tot_del_am : makepay.back().sbal;
    shown.last_p_dat = {};
    for (const SummaryRow& row : makepay) {
        if (!row.n_s_f && row.stot.isPositive())
            shown.last_p_dat = std::max(shown.last_p_dat, row.rcpt_dt);
    }
    shown.next_due_d = firstUnpaidDue(session, copy);
    Report report =
        overContract(screen == ReviewScreenKind::Quick ? quickLayout(profile) : detailLayout(profile), shown);
    report.values["the_date"] = the_date;
    report.values["fell_due"] = shown.next_due_d.isValid() && shown.next_due_d <= the_date;
    report.values["texta"] = "Please contact me at " + office.countyphon.trimmed() + " should you have any questions.";
    return report;
}

DefaultedBalance defaultedReport(Database& db, const CommonSettings& office, const Contract& temp_con, QDate today)
{
    DefaultedBalance made;
    made.makepay = defaultedSummary(db, temp_con.ctl_no.trimmed());
    DefaultFigures& f = made.figures;
    for (const SummaryRow& row : made.makepay)
        f.principle_paid_to_date += row.sprin;
    if (!made.makepay.empty()) {
        f.my_balance = made.makepay.back().sbal;
        f.my_last_payment_date = made.makepay.back().rcpt_dt;
    }
    f.todays_date = temp_con.default_.isValid() ? temp_con.default_ : today;
    // Without a payment there is no month to count from, and nothing owing interest.
    f.interest_months = monthsBetween(f.my_last_payment_date, f.todays_date);
    f.default_interest = f.my_balance.scaled(f.interest_months, 100);
    f.default_penalty = (f.my_balance + f.default_interest).times(office.penalty);

    std::vector<TaxLine> temp_amtsowed =
        db.select(tables::amtsowed, {{"ctl_no = ?", {temp_con.ctl_no.trimmed()}}, "parcel_no, yr_owed"});
    f.total_owed = sum(temp_amtsowed, &TaxLine::tot_by_yr_);
    // Each year's share by its weight in the total owed, each rounded by itself; nothing when nothing is owed.
    for (TaxLine& year : temp_amtsowed) {
        year.tax_owed = f.principle_paid_to_date.share(year.tot_by_yr_, f.total_owed);
        year.int_owed = f.total_owed.isZero() ? Money()
                                              : f.my_balance.scaled(qint64(f.interest_months) * year.tot_by_yr_.cents(),
                                                                    100 * f.total_owed.cents());
    }

    Report& report = made.report;
    report = {"prop_bal", reportTable(tables::amtsowed, temp_amtsowed), {}};
    report.give("temp_con", tables::contract, temp_con);
    report.values["principle_paid_to_date"] = f.principle_paid_to_date;
    report.values["my_balance"] = f.my_balance;
    report.values["my_last_payment_date"] = f.my_last_payment_date;
    report.values["todays_date"] = f.todays_date;
    report.values["interest_months"] = f.interest_months;
    report.values["default_interest"] = f.default_interest;
    report.values["default_penalty"] = f.default_penalty;
    report.values["interest_due"] = unroundedInterest(f.my_balance, f.interest_months);
    report.values["total_owed"] = f.total_owed;
    return made;
}

QByteArray dlqtLetter(const Contract& temp_con, QDate the_date)
{
    // The owner's name is the one text here that a person typed: it is escaped, so that a brace or a backslash in
    // it stays a letter of the name.
    const QString owner = rtfEscaped(temp_con.first_name.trimmed() + " " + temp_con.last_name.trimmed());
    const QStringList lines{
        R"({\rtf1 {\fonttbl {\f1\fswiss Arial;} {\f2\froman Times New Roman CE;} {\f3\fmodern Courier New;} } )",
        R"(\f1 \par\qc \b\ul URGENT\b0\ul0 )", R"(\par\par\ql Dear )" + owner + ", ",
        R"(\par\par An audit of our Installment files has indicated that you are behind in your monthly payments.)",
        R"(\par\par Pursuant to your agreement dated )" + formatDate(temp_con.execution_)
            + " (copy enc) you are in default of Section 8, subsection 1.",
        R"(\par\par This agreement \b MUST \b0 become current by )" + formatDate(the_date)
            + ". Please call our office for a current amount to bring your contract up to date.",
        // clang-format off
        R"(\par\par If these funds are not received, \b THE COUNTY WILL FORECLOSE \b0 on your property, as per Section 7 of your Installment Agreement.)",
        // clang-format on
        R"(\par\par Please contact this office for updated figures \b to avoid LOSS OF YOUR PROPERTY. \b0 )",
        R"(\par\par Should you have any questions, please to not hesitate to contact me. )", "}"};
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

Report dlqtNotice(const CommonSettings& office, const Contract& temp_con, QDate the_date)
{
    static constexpr ByProfile<const char*> layout{{{Orvale, "orvale_dlqtnotice"}}, otherwise("kestrow_dlqtnotice")};
    Report report = overContract(layout(Profile(office.county)), temp_con);
    report.values["the_date"] = the_date;
    report.richText["temp.rtf"] = dlqtLetter(temp_con, the_date);
    return report;
}

} // namespace velkor
