/*
 * Turns a contract with its parcels, tax lines and schedule into the reports that print it. A
 * caller first gathers a ContractPapers, from the contract in hand or from the database, and
 * passes it to a report builder. The agreement, tax and coupon builders share the named values
 * that giveTerms sets, while the schedule builder passes a heading instead. The office's county
 * becomes a Profile, which picks the layout names. The builders read the papers without changing
 * them.
 */
#include "documents/contract_documents.h"

#include "base/text.h"
#include "documents/long_dates.h"
#include "engine/schedule_report.h"
#include "shell/profile.h"

#include <QRegularExpression>

namespace velkor {
namespace {

/// The values every agreement and coupon may print beside its rows.
void giveTerms(Report& report, const ContractPapers& papers)
{
    // The names given below are the keys a layout asks for, so renaming one here means changing
    // the layouts that print it.
    const Contract& c = papers.temp_con;
    report.give("temp_con", tables::contract, c);
    // A contract without parcels still gets a temp_prop record, a default one, so front() is never
    // called on an empty list.
    report.give("temp_prop", tables::prop_det, papers.temp_prop.empty() ? Parcel() : papers.temp_prop.front());
    // Taken once from the mixed schedule and used for the first payment, the total of payments and
    // the last due date. Without rows these become a zero payment and a null date.
    const Schedule whole = contractRows(papers.amort);
    report.values["the_pay"] = whole.empty() ? Money() : whole.front().payment;
    report.values["the_total_pay"] = sum(whole, &ScheduleRow::payment);
    report.values["my_start_date"] = c.p_start_da;
    report.values["the_exe"] = c.execution_;
    report.values["the_bal"] = c.owed_aft_d;
    report.values["the_total"] = c.tot_del_am;
    report.values["the_down"] = c.down_p;
    report.values["the_rate"] = c.int_rate;
    report.values["the_num_pay"] = qint64(c.num_p);
    report.values["the_freq"] = c.pay_freq.trimmed().toLower();
    report.values["the_term"] = qint64(c.term_of_ag);
    report.values["num_annual_p"] = qint64(paymentsPerYear(frequencyOf(c.pay_freq)));
    report.values["the_num_parcel"] = QString::number(papers.temp_prop.size());
    report.values["taxmaps"] = taxmapsOf(papers.temp_prop);
    report.values["all_properties"] = QString();
    report.values["owner_name"] = joinFilled({c.first_name, c.last_name}, " ");
    // The ZIP code follows the state after a blank, not a comma: "1 Main St", "Apt 2", "Ashby",
    // "NY" and "10001" give "1 Main St, Apt 2, Ashby, NY 10001". An empty ZIP code adds no
    // trailing blank.
    const QString mailing = joinFilled({c.addr_1, c.addr_2, joinFilled({c.city_town, c.state}, ", ")}, ", ")
                            + (c.zip5.trimmed().isEmpty() ? "" : " " + c.zip5.trimmed());
    report.values["mailing"] = mailing;
    // Carrowdale's agreement states the residence as it was entered.
    static constexpr ByProfile<bool> fillsResidence{{{Carrowdale, false}}, otherwise(true)};
    // Needed because residenceForAgreement puts a blank after the first address line even when the
    // second is empty: "1 Main St , Ashby, NY 10001" becomes "1 Main St, Ashby, NY 10001". Being
    // static, the pattern is built once.
    static const QRegularExpression blankBeforeComma(R"(\s+,)");
    const QString residence =
        (fillsResidence(Profile(papers.office.county)) ? residenceForAgreement(c) : c.resi_addr.trimmed())
            .replace(blankBeforeComma, ",");
    report.values["residence"] = residence;
    // The residence is named apart only where it is not the mailing address again.
    const auto sameAddress = [](QString address) {
        // Evens out comma spacing, runs of blanks and case before comparing, so "1 Main St,Ashby"
        // and "1 MAIN ST ,  Ashby" both become "1 MAIN ST, ASHBY". The address comes in by value
        // because replace() changes it in place.
        return address.replace(QRegularExpression(R"(\s*,\s*)"), ", ").simplified().toUpper();
    };
    // An empty residence never counts as living elsewhere, whatever the mailing address is.
    report.values["resides_elsewhere"] =
        !residence.trimmed().isEmpty() && sameAddress(residence) != sameAddress(mailing.trimmed());
    report.values["office_address"] =
        joinFilled({papers.office.address_1, papers.office.address_2, papers.office.address_3}, ", ");
    report.values["signer"] = joinFilled({papers.office.let_name1, papers.office.let_title1}, ", ");
    report.values["parcels_named"] =
        papers.temp_prop.size() == 1 ? QString("parcel") : QString("%1 parcels").arg(papers.temp_prop.size());
    // The day in full with its suffix: the 23rd, never "3rd".
    report.values["day_suffix"] = c.execution_.isValid() ? GetDaySuffix(c.execution_) : QString();
    // The last digit of the day alone: 3 for the 23rd, 0 for the 20th. The whole day with its
    // suffix is in my_day.
    report.values["right_day"] = c.execution_.isValid() ? QString::number(c.execution_.day() % 10) : QString();
    report.values["my_day"] = dayWithSuffix(c.execution_);
    // Style 2 yields text such as "March 5, 2008", and the part before the first blank is the
    // month.
    report.values["exe_month"] = c.execution_.isValid() ? MakeDate(c.execution_, 2, {}).section(' ', 0, 0) : "";
    report.values["exe_year"] = c.execution_.isValid() ? QString::number(c.execution_.year()) : "";
    // No validity check is needed, as MakeDate returns empty text for an invalid date. The empty
    // last argument is harmless here because style 4 does not read it.
    report.values["long_exe"] = MakeDate(c.execution_, 4, {});
    // A contract not yet executed leaves its date to be written in by hand.
    report.values["made_on"] = c.execution_.isValid() ? "the " + MakeDate(c.execution_, 4, {})
                                                      : QString("the ______ day of ____________________, ________");
    report.values["last_due"] = whole.empty() ? QDate() : whole.back().due_date;
    report.values["penalty"] = takesPenaltyPayments(Profile(papers.office.county));

    // One text with a line break between tax lines, so a layout can print them all in a single
    // field.
    report.values["tax_years"] = taxYearLines(papers).join('\n');
}

Report agreementPage(const QString& layout, const ContractPapers& papers)
{
    Contract shown = papers.temp_con;
    // The table holds just the contract's own row, so an agreement layout runs over one record;
    // everything else comes from the named values.
    Report report{layout, reportTable(tables::contract, std::vector{shown}), {}};
    giveTerms(report, papers);
    return report;
}

} // namespace

QStringList taxYearLines(const ContractPapers& papers)
{
    QStringList years;
    for (const TaxLine& line : papers.taxes) {
        // Both numbers are trimmed before they are compared, so padding on either side does not
        // lose the town. A line whose parcel is not found is still listed, without the town in
        // brackets.
        const auto parcel = std::ranges::find(papers.temp_prop, line.parcel_no.trimmed(),
                                              [](const Parcel& p) { return p.parcel_no.trimmed(); });
        const QString town = parcel == papers.temp_prop.end() ? QString() : parcel->town_name.trimmed();
        // Each arg call fills the lowest placeholders still open, so the calls must keep this
        // order: parcel and town for %1 and %2, the year for %3, then the four amounts for %4 to
        // %7.
        years << QString("Parcel %1%2, tax year %3: tax %4, interest %5, other charges %6; total %7")
                     .arg(line.parcel_no.trimmed(), town.isEmpty() ? QString() : " (" + town + ")")
                     .arg(line.yr_owed)
                     .arg(line.tax_owed.toString(), line.int_owed.toString(), line.other_owed.toString(),
                          line.tot_by_yr_.toString());
    }
    return years;
}

QString residenceForAgreement(const Contract& c)
{
    // The word is looked for anywhere in the text and in any case, so "Same as above" also falls
    // back to the mailing address.
    if (!c.resi_addr.trimmed().isEmpty() && !c.resi_addr.contains("SAME", Qt::CaseInsensitive))
        return c.resi_addr.trimmed();
    // The pieces are joined whether filled or not; giveTerms later removes a blank left before a
    // comma.
    return c.addr_1.trimmed() + " " + c.addr_2.trimmed() + ", " + c.city_town.trimmed() + ", " + c.state.trimmed() + " "
           + c.zip5;
}

QString taxmapsOf(std::span<const Parcel> parcels)
{
    QStringList entries;
    // Entries follow the order of the parcels given, and a parcel that appears twice is listed
    // twice.
    for (const Parcel& parcel : parcels)
        entries << parcel.town_name.trimmed() + ", Tax Map No. " + parcel.parcel_no.trimmed();
    return entries.join(", ");
}

std::vector<Report> agreementReports(const ContractPapers& papers, AgreementPrinter printer)
{
    // The numbers in the two profile tables below are positions in this list. Add new layout sets
    // at the end, or renumber both tables.
    static const std::vector<QStringList> layouts{
        {"cagree", "cagree1"},
        {"cagreeb", "cagree1b"},
        {"cagree_qlw", "cagree2_qlw"},
        {"cagree_wdm", "cagree1_wdm"},
        {"cagree", "ashvaneagree1"},
        {"pellinoragree", "pellinoragree1"},
        {"brkagree1", "brkagree2", "brkagree3", "brkagree4", "brkagree5", "brkagree6"},
    };
    // Kestrow and the villages with it have a rich-text document instead (rtf_agreement.h); a caller that still
    // asks for layouts gets the standard ones.
    static constexpr ByProfile<int> layoutsOf{{{Fenmark, 1},
                                               {Carrowdale, 2},
                                               {Kestrow | Orvale | Narrowby, 0},
                                               {Wendmere, 3},
                                               {Ashvane, 4},
                                               {Pellinor, 5},
                                               {Brackwater, 6}},
                                              otherwise(0)};
    // The editor falls back to the first set for the other profiles. Brackwater, for instance,
    // gets six reports from the wizard by way of position 6, but cagree and cagree1 from the
    // editor by way of position 0.
    static constexpr ByProfile<int> editorLayoutsOf{{{Fenmark, 1}, {Carrowdale, 2}}, otherwise(0)};
    const Profile profile(papers.office.county);
    const int chosen = printer == AgreementPrinter::Editor ? editorLayoutsOf(profile) : layoutsOf(profile);
    std::vector<Report> reports;
    // The order within a set is the order of printing. at() throws if a profile table names a
    // position past the end of the list.
    for (const QString& layout : layouts.at(size_t(chosen)))
        reports.push_back(agreementPage(layout, papers));
    return reports;
}

std::optional<Report> taxInstallmentAgreement(const ContractPapers& papers)
{
    // Returns before a report is built, so a caller must test the result before printing it.
    if (papers.taxes.empty())
        return std::nullopt;
    // Sorted as a copy because the papers are const and other reports use their order.
    std::vector<TaxLine> lines = papers.taxes;
    std::ranges::stable_sort(lines, [](const TaxLine& a, const TaxLine& b) {
        // Orders by parcel number first and tax year second; the stable sort leaves lines equal in
        // both in the order they came.
        return std::pair(a.parcel_no, a.yr_owed) < std::pair(b.parcel_no, b.yr_owed);
    });
    Report report{Profile(papers.office.county).is(Fenmark) ? "TaxInstallmentAgreebr" : "TaxInstallmentAgreement",
                  reportTable(tables::amtsowed, lines),
                  {}};
    // Each line carries its parcel's town and amounts, empty for a line whose parcel is gone.
    for (const char* name : {"town_name", "acct_no", "down_payme", "owed_after", "payment_am", "tot_del_am"})
        report.table.columns << QString("parcel_") + name;
    // Table row i is taken to belong to lines[i], so the lines must not be reordered once the
    // table has been made from them.
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto parcel = std::ranges::find(papers.temp_prop, lines[i].parcel_no, &Parcel::parcel_no);
        // A default Parcel stands in when no number matches, so the row still gets a value for
        // each added column.
        const Parcel found = parcel == papers.temp_prop.end() ? Parcel() : *parcel;
        auto& row = report.table.rows[i];
        // These six values must match the six names added to the columns above in number and
        // order, or amounts would print under the wrong heading.
        row.insert(row.end(), {found.town_name, found.acct_no, found.down_payme, found.owed_after, found.payment_am,
                               found.tot_del_am});
    }
    giveTerms(report, papers);
    return report;
}

std::vector<Report> paymentScheduleReports(const ContractPapers& papers, SchedulePrinter printer)
{
    // For Kestrow with two parcels, the wizard prints camort2a for the contract and then
    // camort2kestrow for the parcels; the detail review prints the same two layouts the other way
    // round.
    const Profile profile(papers.office.county);
    // The whole contract's rows and the parcels' rows each choose their layout in their own order. An empty one
    // for the parcels is Wendmere's, which prints the parcel's schedule only for a contract of one parcel.
    static constexpr ByProfile<const char*> wizardContract{
        {{Fenmark, "camort2"}, {Tiverane, "camort2tiverane"}, {Ashvane, "camort2a"}}, otherwise("camort2a")};
    static constexpr ByProfile<const char*> wizardParcels{
        {{Fenmark, "camort"}, {Tiverane, "camort2tiverane"}, {Kestrow, "camort2kestrow"}, {Wendmere, ""}},
        otherwise("camort2a")};
    static constexpr ByProfile<const char*> quickContract{{{Fenmark, "camort2"}}, otherwise("camort2a")};
    static constexpr ByProfile<const char*> quickParcels{
        {{Fenmark, "camort"}, {Kestrow, "camort2kestrow"}, {Wendmere, ""}}, otherwise("camort2a")};
    struct Layouts {
        const char* contract;
        const char* parcels;
    };
    // The detail review ignores the profile, so Wendmere's empty layout does not apply there.
    const Layouts chosen = printer == SchedulePrinter::DetailReview ? Layouts{"camort2kestrow", "camort2a"}
                           : printer == SchedulePrinter::QuickReview
                               ? Layouts{quickContract(profile), quickParcels(profile)}
                               : Layouts{wizardContract(profile), wizardParcels(profile)};
    const Schedule whole = contractRows(papers.amort);
    // Both reports share this heading, so the parcels' report also carries the first payment of
    // the whole contract.
    const ScheduleHeading heading{.p_start = papers.temp_con.p_start_da,
                                  .the_pay = whole.empty() ? Money() : whole.front().payment};
    std::vector<Report> reports;
    // With a single parcel the contract's own schedule is left out and the parcels' report below
    // stands alone.
    if (papers.temp_prop.size() > 1)
        reports.push_back(scheduleReport(chosen.contract, whole, papers.temp_con, heading, profile));
    // An empty name, tested by its first character, becomes camort2a for exactly one parcel and
    // otherwise stays empty, which skips the report. Wendmere with three parcels thus prints the
    // contract's schedule alone.
    const QString parcels = *chosen.parcels ? chosen.parcels : papers.temp_prop.size() == 1 ? "camort2a" : "";
    if (!parcels.isEmpty())
        reports.push_back(scheduleReport(parcels, parcelRows(papers.amort), papers.temp_con, heading, profile));
    return reports;
}

Report paymentCoupons(const ContractPapers& papers, AgreementPrinter printer)
{
    static constexpr ByProfile<const char*> couponLayout{{{Kestrow, "paymentcoupons"}, {Wendmere, "pay_coup_wendmere"}},
                                                         otherwise("payment_coupons")};
    // The editor uses the common coupon layout for all profiles, just as it knows fewer agreements
    // than the wizard.
    const QString layout =
        printer == AgreementPrinter::Editor ? "payment_coupons" : couponLayout(Profile(papers.office.county));
    // The table is made from the contract's rows, not the parcels', so a contract of several
    // parcels still gets one coupon for each instalment.
    Report report{layout, reportTable(tables::amort, contractRows(papers.amort)), {}};
    giveTerms(report, papers);
    return report;
}

ContractPapers contractPapers(const CommonSettings& office, const WorkingCopy& copy, QDate today)
{
    const Contract& c = copy.temp_con;
    // The order follows the fields of ContractPapers; the schedule starts empty and is filled
    // below if there is something to schedule.
    ContractPapers made{office, c, copy.temp_prop, copy.temp_amt, {}};
    const Terms terms{.my_start_date = c.p_start_da,
                      .the_bal = c.owed_aft_d,
                      .the_rate = c.int_rate,
                      .num_annual_p = paymentsPerYear(frequencyOf(c.pay_freq)),
                      .the_num_pay = c.num_p,
                      .the_freq = c.pay_freq,
                      .the_num_parcel = QString::number(copy.temp_prop.size()),
                      .the_total = c.owed_aft_d,
                      .the_down = c.down_p,
                      .the_offset = c.offset};
    // With a zero or negative balance the schedule stays empty, and giveTerms then reports a zero
    // payment and no last due date.
    if (c.owed_aft_d.isPositive())
        made.amort = camortit(terms, c.ctl_no, copy.temp_prop, office, today).amort;
    return made;
}

ContractPapers storedContractPapers(Database& db, const CommonSettings& office, const WorkingCopy& copy, QDate today)
{
    ContractPapers made = contractPapers(office, copy, today);
    // Replaces the tax lines taken from the copy; the schedule and parcels still come from the
    // copy.
    made.taxes = taxesOf(db, copy.the_contract(), std::nullopt, "parcel_no, yr_owed, recno");
    return made;
}

std::optional<ContractPapers> newestContractPapers(Database& db, const CommonSettings& office)
{
    // Sorted downwards, so the first row has the greatest number.
    const auto contract = db.first(tables::contract, {}, "ctl_no DESC");
    if (!contract)
        return std::nullopt;
    const Where ofContract{"ctl_no = ?", {contract->ctl_no}};
    // The schedule is left empty, so a template tried on these papers shows a zero payment and no
    // last due date.
    return ContractPapers{office,
                          *contract,
                          db.all(tables::prop_det, ofContract),
                          taxesOf(db, contract->ctl_no, std::nullopt, "parcel_no, yr_owed, recno"),
                          {}};
}

} // namespace velkor
