/*
 * Keeps the list of screens and the list of printed layouts that the gallery can show, each entry
 * a name with a function that opens or prints it on the given Gallery. The functions work on the
 * desk, session and database of that Gallery, so entries run over one database see what earlier
 * ones left in it. Many begin with counterContract, which stores contracts 2417 and 2418 on its
 * first call, puts them in the gallery's state and afterwards only loads them. The preview helpers
 * build a report from that data, put the wanted layout name on it and hand it to the desk.
 */
#include "admin/fenmark.h"
#include "admin/screens/admin_menu.h"
#include "admin/screens/backup_screen.h"
#include "admin/screens/fenmark_screen.h"
#include "admin/screens/older_update_screen.h"
#include "admin/screens/parcel_number_screen.h"
#include "admin/screens/program_update_screen.h"
#include "admin/screens/record_editor.h"
#include "admin/screens/settings_screens.h"
#include "admin/screens/table_browser.h"
#include "admin/screens/upload_window.h"
#include "app/main_menu.h"
#include "app/start_up_screens.h"
#include "corrections/bounced.h"
#include "corrections/older/screens/calculations_screen.h"
#include "corrections/older/screens/older_nsf_screen.h"
#include "corrections/older/screens/parcel_payoff_screen.h"
#include "corrections/older/screens/payoff_calculator_screen.h"
#include "corrections/screens/add_adjustment_screen.h"
#include "corrections/screens/change_payment_screen.h"
#include "corrections/screens/delete_payment_screen.h"
#include "corrections/screens/make_adjustment_window.h"
#include "corrections/screens/payoff_screen.h"
#include "corrections/screens/pick_parcel_dialog.h"
#include "corrections/screens/repay_nsf_dialog.h"
#include "corrections/screens/reverse_payment_screen.h"
#include "corrections/screens/review_deletion_screen.h"
#include "documents/contract_documents.h"
#include "documents/receipt.h"
#include "documents/rtf_agreement.h"
#include "documents/screens/agreement_documents.h"
#include "engine/payment_calculation.h"
#include "engine/screens/maintenance_screen.h"
#include "engine/screens/payment_calculation_screen.h"
#include "engine/screens/worksheet_screen.h"
#include "engine/special_update.h"
#include "entry/screens/add_contract_screen.h"
#include "entry/screens/contract_number_dialog.h"
#include "entry/screens/pending_contract_screen.h"
#include "entry/screens/saved_work_screen.h"
#include "entry/screens/taxes_owed_screens.h"
#include "entry/screens/template_editor_screen.h"
#include "entry/screens/unpaid_search_screens.h"
#include "forms/progress.h"
#include "gallery/gallery.h"
#include "payments/batches.h"
#include "payments/down_payment.h"
#include "payments/screens/batch_screen.h"
#include "payments/screens/down_payment_screen.h"
#include "payments/screens/multiple_payments_screen.h"
#include "payments/screens/rapid_payment_screen.h"
#include "print/screens/parameter_dialog.h"
#include "reports/older/screens/old_contract_screen.h"
#include "reports/past_due.h"
#include "reports/payment_records.h"
#include "reports/screens/agreement_master_view.h"
#include "reports/screens/defaulted_report_screen.h"
#include "reports/screens/reports_menu.h"
#include "reports/screens/transaction_file_screen.h"
#include "reports/transaction_file.h"
#include "review/contract_notices.h"
#include "review/payment_worksheet.h"
#include "review/ready_to_close.h"
#include "review/screens/change_status_screen.h"
#include "review/screens/detail_review_screen.h"
#include "review/screens/find_contract_screen.h"
#include "review/screens/next_due_date_screen.h"
#include "review/screens/payments_made_screen.h"
#include "review/screens/quick_review_screen.h"
#include "review/screens/ready_to_close_screen.h"
#include "shell/screens/error_handler.h"
#include "shell/screens/guarded_prompt.h"
#include "shell/screens/log_in.h"
#include "shell/screens/user_editor_screen.h"
#include "shell/screens/user_setup_screen.h"
#include "shell/settings.h"

#include <QScopeGuard>

#include <set>

// One line for each screen and each layout: a new one is added where its subsystem's entries stand.
namespace velkor::gallery {
namespace {

// One fixed error serves the entries contractError, preview and perror, so the screen, its preview
// and its printed layout show the same text.
const Error sampleError(ErrorCode::DiskFull, "There is no room left on the disk for the table payhist.", "csavecon",
                        212);

/// A contract of two parcels on its way to being entered, as the payment calculation screen gets it.
WorkingCopy sampleContract()
{
    // The amounts hang together and must be changed together: 25% of 6,250.40 is the down payment
    // of 1,562.60, which leaves 4,687.80 owed. The same figures stand behind the wizard's entry
    // and the stored contracts.
    const Contract contract{.ctl_no = "2417",
                            .last_name = "HALVERSEN",
                            .first_name = "MARGIT",
                            .execution_ = QDate(2026, 3, 2),
                            .p_start_da = QDate(2026, 4, 30),
                            .tot_del_am = 6250.40_usd,
                            .down_p = 1562.60_usd,
                            .owed_aft_d = 4687.80_usd,
                            .term_of_ag = 24,
                            .pay_freq = "Monthly",
                            .num_p = 24,
                            .int_rate = 12_dec,
                            // 4,687.80 at 1% a month over 24 months; each parcel's share likewise
                            .payment_am = 220.67_usd};
    // The parcels add up to the contract in each column: 4,180.25 + 2,070.15 = 6,250.40 in all,
    // 1,045.06 + 517.54 = 1,562.60 down, 3,135.19 + 1,552.61 = 4,687.80 owed and 147.58 + 73.09 =
    // 220.67 a payment. Changing one parcel means changing the other or the contract with it.
    return WorkingCopy(contract, {{.ctl_no = "2417",
                                   .parcel_no = "104.12-3-18",
                                   .town_name = "Ashby",
                                   .tot_del_am = 4180.25_usd,
                                   .down_payme = 1045.06_usd,
                                   .owed_after = 3135.19_usd,
                                   .payment_am = 147.58_usd},
                                  {.ctl_no = "2417",
                                   .parcel_no = "104.12-3-19.1",
                                   .town_name = "Ashby",
                                   .tot_del_am = 2070.15_usd,
                                   .down_payme = 517.54_usd,
                                   .owed_after = 1552.61_usd,
                                   .payment_am = 73.09_usd}});
}

/// A report of the menu over the sample office, with its dialog's presets, in the layout of that name.
void previewReport(Gallery& g, const QString& caption, const QString& layout, Parameters changed = {},
                   bool keepPresets = true, const std::function<void(Parameters&)>& adjust = {})
{
    // The parameters are settled in three steps, each able to overwrite the one before: the
    // caller's values, then the dialog's presets, then the caller's adjust function. A value that
    // must survive the presets therefore goes in through adjust, or with keepPresets false.
    Session& session = g.desk().session;
    ReportContext context{session.db(), session.common(), session.clock.today()};
    const auto& entries = reportCatalogue();
    // The caption has to be spelled exactly as in the report catalogue, because it is the only key
    // by which the entry is found.
    const auto entry = std::ranges::find(entries, caption, &ReportEntry::caption);
    Parameters parameters = std::move(changed);
    // An entry may come without presets, so the pointer is tested before the call; the parameters
    // then stay as the caller gave them.
    if (keepPresets && entry->presets)
        entry->presets(context, parameters);
    if (adjust)
        adjust(parameters);
    // This caption stands for two reports, a main one and one that follows it. The layout name
    // tells them apart: "active2" takes the result of select, "unpaidstatus2" that of followedBy.
    Report report = (entry->caption == "Active Agreements with Parcel Info" && layout == "unpaidstatus2")
                        ? entry->followedBy(context, parameters)
                        : entry->select(context, parameters);
    // Replaces the layout that the report chose for itself, so that one selection can be shown in
    // several. "Default Notices", for instance, is selected alike for cdefault, cdefaultb,
    // carrw_default, kestrow_default and wendmere_default, and only this name differs.
    report.layout = layout;
    g.desk().preview(std::move(report));
}

/// The sample office keeps up with its payments: a cut-off three months ahead finds instalments to remind of.
void ahead(Parameters& parameters)
{
    // Meant to be passed as adjust, since it moves the date that the presets have put in: 10 March
    // 2026 would become 10 June 2026. Without a date set beforehand there is nothing to move, as
    // QDate::addMonths leaves a null date null.
    parameters.the_date = parameters.the_date.addMonths(3);
    parameters.iMonthSkip = 0;
}

/// The reminders of another office's profile, as that office would get them from the sample office.
void previewRemindersOf(Gallery& g, const QString& county)
{
    Session& session = g.desk().session;
    // A copy of the settings, so that the other county's name reaches this one report and not the
    // session's own settings. No layout is set here, unlike in previewReport: the notice keeps the
    // one that reminderNotices gives it for that county.
    CommonSettings office = session.common();
    office.county = county;
    ReportContext context{session.db(), office, session.clock.today()};
    g.desk().preview(reminderNotices(context, {.the_date = session.clock.today().addMonths(3)}));
}

/// The summary's layout over the sample office's payments, whether or not it has its ledger codes yet.
void previewPaymentSummary(Gallery& g)
{
    Report report{"cpayments", paymentRecords(g.desk().session.db(), {}, {"ctl_no", "pmnt"})};
    // At most 120 payments are kept, which bounds the number of pages; a shorter history stays
    // whole, because the smaller of the two sizes is taken.
    report.table.rows.resize(std::min<size_t>(report.table.rows.size(), 120));
    // The seventh character of each name is its digit, so glcode1 gets "10-100" and glcode4 gets
    // "10-400". The codes are made up here instead of read, which is why the layout can be shown
    // before the office has any. A name of another length would break the index.
    for (const char* name : {"glcode1", "glcode2", "glcode3", "glcode4"})
        report.values[name] = QString("10-") + name[6] + "00";
    report.values["rpt_title"] = "by Receipt Date";
    report.values["a_date"] = QDate(2024, 1, 1);
    report.values["b_date"] = QDate(2026, 3, 10);
    g.desk().preview(std::move(report));
}

/// The taxes owed of a contract being entered, as the wizard's sample entry has them.
std::vector<TaxLine> entryTaxes()
{
    // The lines agree with the parcels of sampleContract: 2,431.44 and 1,748.81 make the 4,180.25
    // of the first parcel, and 2,070.15 is the whole of the second. Together they come to the
    // contract's 6,250.40.
    const std::vector<std::tuple<QString, int, Money, Money>> years{{"104.12-3-18", 2024, 2210.40_usd, 221.04_usd},
                                                                    {"104.12-3-18", 2025, 1589.83_usd, 158.98_usd},
                                                                    {"104.12-3-19.1", 2025, 1881.96_usd, 188.19_usd}};
    std::vector<TaxLine> lines;
    for (const auto& [parcel, year, tax, interest] : years)
        lines.push_back({.ctl_no = "2417",
                         .parcel_no = parcel,
                         .yr_owed = year,
                         .tax_owed = tax,
                         .int_owed = interest,
                         .tot_by_yr_ = tax + interest});
    // Three lines in the order of the list above, two for the first parcel and one for the second.
    // The cowedadd entry relies on that order when it drops the last line and edits the first.
    return lines;
}

/// An entry in the wizard, as a clerk leaves it after the review page.
void sampleEntry(Gallery& g)
{
    PendingEntry entry(g.desk().session);
    // Starts from an empty entry, so that calling this helper again does not add the same parcels
    // and taxes to an entry left by an earlier call.
    entry.reset();
    PendingContract owner = entry.contract();
    owner.first_name = "MARGIT";
    owner.last_name = "HALVERSEN";
    owner.addr_1 = "118 OLD QUARRY RD";
    owner.city_town = "ASHBY";
    owner.state = "NY";
    owner.zip5 = "13021";
    owner.phone = "315-555-0142";
    entry.setOwner(owner);
    // A parcel is added before its tax lines, because those name it by its position: 0 for this
    // one, 1 for the next. The amounts are those of entryTaxes.
    entry.addParcel("104.12-3-18", "Ashby", "0412", "", "118 OLD QUARRY RD");
    entry.addTaxLine(0, 2024, 2210.40_usd, 221.04_usd, {});
    entry.addTaxLine(0, 2025, 1589.83_usd, 158.98_usd, {});
    entry.addParcel("104.12-3-19.1", "Ashby", "0413", "", "OLD QUARRY RD, REAR LOT");
    entry.addTaxLine(1, 2025, 1881.96_usd, 188.19_usd, {});
    (void)entry.review();
    // The down payment comes before the instalments, which are worked out on what it leaves owing,
    // and both follow the tax lines that make up the total. Saving comes last, so that the stored
    // work holds all the figures.
    entry.setDownByPercent();
    entry.calculatePayments();
    entry.saveWork();
}

/// The sample contract stored, with its down payment and two instalments taken at the counter under batch MAR02,
/// and a second contract that has not paid its down payment yet.
/// Puts the sample contract, which has paid its down payment and two instalments, in the state that the gallery shows.
void putInState(Gallery& g, RapidPayment& entry)
{
    Database& db = g.desk().session.db();
    // Called once for a database, straight after the two instalments have been posted. The cases
    // may therefore count on contract 2417 having payments and on 2418 having none.
    switch (g.state()) {
    case State::Ordinary: return;
    case State::Batches: db.set(tables::ccommon, {}, {{"switch04", "Y"}}); return;
    case State::UnsettledNsf:
        db.set(tables::ccommon, {}, {{"switch04", "Y"}});
        // The last line of the summary is the second instalment, the latest posted. Counting back
        // from size() needs at least one payment, which holds because the caller has just posted
        // them. The date, 20 June, lies after that instalment of 3 June and before the 29 June on
        // which the entries work.
        entry.reverse(entry.makepay().size() - 1, 25_usd, "NSF ", QDate(2026, 6, 20));
        return;
    case State::PaidOff: {
        // Unlike the preview and the payoff screen, which stop after the calculation, this one
        // posts it, so the entries that follow find the contract paid off in the database. The
        // calculation has to come first, since it gives post its figures.
        Payoff payoff = entry.payoff(PayoffMode::Contract);
        payoff.calculate();
        payoff.post();
        return;
    }
    case State::Defaulted:
        specialUpdate(db, g.desk().session.workstationDb()); // a default date is a column of the special update
        db.set(tables::contract, {"ctl_no = '2417'", {}}, {{"default", QDate(2026, 6, 15)}});
        return;
    // A null execution_ date is what marks a contract as pending. Only 2418 is changed; 2417 keeps
    // its date and its payments, and counterContract hands out 2418 in this state.
    case State::Pending: db.set(tables::contract, {"ctl_no = '2418'", {}}, {{"execution_", QDate()}}); return;
    }
}

/// A correction needs a payment to correct: a pending contract has none.
void requirePayments(const PaymentSummary& makepay)
{
    // Called before code that takes the last payment with back() or size() - 1, neither of which
    // has a meaning on an empty summary. In the state Pending the contract is 2418, which has paid
    // nothing, so those entries end in this refusal.
    if (makepay.empty())
        throw Refusal("The contract has no payments to correct.");
}

// Returns contract 2417 with its payments, or 2418, which has none, when paid is false or the
// gallery's state is Pending. The first call on a database builds both and later calls skip
// straight to loading, so entries may call it freely. Several call it only for what it stores and
// drop the result.
WorkingCopy counterContract(Gallery& g, bool paid = true)
{
    Session& session = g.desk().session;
    Database& db = session.db();
    // With no user logged in, the first one of the table stands in, because the batch below is put
    // on the record of the session's user. A user who is already set is left alone.
    if (session.userRecno == 0) {
        if (const auto user = db.first(tables::partlist))
            session.userRecno = user->recno;
    }
    // The presence of 2417 stands for everything in this block: both contracts, their parcels and
    // taxes, the batch, the payments and the gallery's state. Whatever is added to the sample data
    // belongs inside it, or it would be stored again at each call.
    if (!db.first(tables::contract, {"ctl_no = '2417'", {}})) {
        WorkingCopy copy = sampleContract();
        copy.temp_con.owner = ownerName(copy.temp_con.last_name, copy.temp_con.first_name);
        copy.temp_con.addr_1 = "1204 Quarry Hill Road";
        copy.temp_con.city_town = "Ashby";
        copy.temp_con.state = "NY";
        copy.temp_con.zip5 = "12804";
        copy.temp_con.phone = "555-240-3318";
        // Before the down payment is collected the balance is still the whole 6,250.40, not the
        // 4,687.80 that the down payment will leave.
        copy.temp_con.balance_du = copy.temp_con.tot_del_am;
        for (const auto& [number, last, first] :
             {std::tuple("2417", "HALVERSEN", "MARGIT"), std::tuple("2418", "PEMBERTON", "AMOS")}) {
            // A fresh copy for each of the two contracts, so that number and names are changed
            // without touching the sample they are both made from. The owner's full name is
            // derived anew, as it would otherwise remain that of 2417.
            Contract row = copy.temp_con;
            row.ctl_no = number;
            row.last_name = last;
            row.first_name = first;
            row.owner = ownerName(last, first);
            db.insert(tables::contract, row);
            // Taken by value for the same reason: each contract stores its own parcels, tied to it
            // by ctl_no, and the sample's parcels stay as they were for the second round.
            for (Parcel parcel : copy.temp_prop) {
                parcel.ctl_no = number;
                parcel.balance_du = parcel.owed_after;
                db.insert(tables::prop_det, parcel);
            }
            // The whole amount owed as one tax line. Spread over the parcels and years, it leads the monkey's walk
            // (seed 11) into the older payoff's late and penalty lines, which the ledger check refuses.
            db.insert(tables::amtsowed, TaxLine{.ctl_no = number,
                                                .parcel_no = "104.12-3-18",
                                                .yr_owed = 2025,
                                                .tax_owed = 5400_usd,
                                                .int_owed = 742.40_usd,
                                                .other_owed = 108_usd,
                                                .tot_by_yr_ = 6250.40_usd});
        }
        // The user is put on the batch, and the batch opened, before any money is taken, so that
        // the down payment and the instalments below are taken under MAR02. The batch report
        // further down asks for the same name.
        db.set(tables::partlist, {"recno = ?", {session.userRecno}}, {{"mybatch", "MAR02"}});
        db.insert(tables::batches, OpenBatch{.batch = "MAR02", .username = "MASTER"});
        // Loaded back from the database rather than reused from the sample, so that the payments
        // work on the stored record. Only 2417 goes on from here; 2418 stays without a down
        // payment for the entries that need such a contract.
        WorkingCopy stored = *WorkingCopy::load(db, "2417");
        Ledger ledger = Ledger::load(db, stored);
        DownPayment down(session, stored, ledger);
        // The down payment is dated on the contract's execution_ date, 2 March 2026, and is
        // collected before the rapid payment is prepared, since instalments start from what it
        // leaves owing.
        down.the_dwn_dat = QDate(2026, 3, 2);
        down.collect();
        // Set before preparePayment and RapidPayment are handed the session, and equal to the date
        // of the first instalment posted below.
        session.date_paid_var = QDate(2026, 4, 28);
        RapidPayment entry(session, stored, preparePayment(session, stored));
        entry.the_paid_by = "Owner";
        // With monthly payments from 30 April, the first instalment is paid two days early and the
        // second on 3 June, more than a month after that start. The history thus holds one payment
        // of each kind.
        for (const QDate paid : {QDate(2026, 4, 28), QDate(2026, 6, 3)}) {
            (void)entry.changeInterestDate(paid);
            // The date is changed first because the proposed amounts depend on it. The check is
            // then made out for exactly what will be posted, so nothing is left over or short, and
            // next() is asked again in each round because the posting before it has moved on.
            entry.the_check = postedAmounts(entry.next(), entry.proposed(), session.profile()).total();
            entry.post(entry.proposed());
        }
        // Comes after the instalments, as reversing a payment or paying off the contract needs
        // them to be there.
        putInState(g, entry);
    }
    // Outside the block, so it holds at every call: the posting above leaves an earlier date
    // behind, and an entry before this one may have changed it. 29 June follows every date used in
    // the sample, including the reversal on 20 June and the default date of 15 June.
    session.date_paid_var = QDate(2026, 6, 29);
    // A pending contract has no payments: the one without them is shown.
    return *WorkingCopy::load(db, paid && g.state() != State::Pending ? "2417" : "2418");
}

/// The papers of the sample contract in the gallery's state, as the review screens print them from the office.
ContractPapers statePapers(Gallery& g)
{
    Session& session = g.desk().session;
    // Reads the contract back from the database instead of using the sample, so the papers show
    // the state the gallery is in.
    return storedContractPapers(session.db(), session.common(), counterContract(g), session.clock.today());
}

/// The schedule reports of the sample contract, in the layout of that name.
void previewSchedule(Gallery& g, const QString& layout)
{
    std::vector<Report> reports = paymentScheduleReports(statePapers(g), SchedulePrinter::QuickReview);
    // The schedule comes as a list of reports, and the layout name decides which is wanted:
    // "camort2", "camort2a" and "camort2kestrow" take the first, while "camort" and "camorta" lack
    // the 2 at that place and take the last.
    Report& report = layout.startsWith("camort2") ? reports.front() : reports.back();
    report.layout = layout;
    g.desk().preview(std::move(report));
}

/// The sample contract as a contract of one parcel, its first, which owes the whole: Tiverane prints its layout only
/// for a contract of one parcel.
ContractPapers oneParcel(Gallery& g)
{
    const ContractPapers whole = statePapers(g);
    const Contract& c = whole.temp_con;
    // The first parcel keeps its number and town but takes over the contract's amounts: 6,250.40
    // instead of 4,180.25, and payments of 220.67 instead of 147.58. Dropping the second parcel
    // alone would leave the parcels short of the contract.
    Parcel only = whole.temp_prop.front();
    only.tot_del_am = c.tot_del_am;
    only.down_payme = c.down_p;
    only.owed_after = c.owed_aft_d;
    only.payment_am = c.payment_am;
    // Built anew rather than by cutting a parcel out of the existing papers, so that whatever
    // contractPapers derives from the parcels is derived from this one.
    ContractPapers papers = contractPapers(whole.office, WorkingCopy(c, {only}), g.desk().session.clock.today());
    // The working copy above was made from the contract and its parcel alone and carries no tax
    // lines, so they are taken over from the full papers.
    papers.taxes = whole.taxes;
    return papers;
}

/// One page of the agreement, in the layout of that name.
void previewAgreement(Gallery& g, const QString& layout, bool secondPage)
{
    // The agreement is a list with the first page in front and the second at the back. Were there
    // only one report, both ends would be the same and either choice would show it.
    auto reports = agreementReports(layout == "TiveraneInstallmentAgreement" ? oneParcel(g) : statePapers(g));
    Report& report = secondPage ? reports.back() : reports.front();
    report.layout = layout;
    // The signer is taken from the letter name and title in the settings, so that the page can be
    // shown without asking through the InstallAgreementSignature dialog.
    report.values["gssignaturename"] = g.desk().session.common().let_name1;
    report.values["gssignaturetitle"] = g.desk().session.common().let_title1;
    g.desk().preview(std::move(report));
}

/// The receipt of the sample contract's last payment, in the layout of that name.
void previewReceipt(Gallery& g, const QString& layout)
{
    WorkingCopy copy = counterContract(g);
    const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
    Report receipt = paymentReceipt(setUp.ledger.makepay, setUp.amort, copy.temp_con, copy.temp_prop,
                                    g.desk().session.profile(), ReceiptPath::PaymentScreen);
    receipt.layout = layout;
    g.desk().preview(std::move(receipt));
}

/// The payoff statement of the sample contract, by the standard or the Ashvane calculation.
void previewPayoff(Gallery& g, bool ashvane)
{
    WorkingCopy copy = counterContract(g);
    RapidPayment entry(g.desk().session, copy, preparePayment(g.desk().session, copy));
    Payoff payoff = entry.payoff(PayoffMode::Contract);
    // The calculation and the statement go in pairs, and the flag has to choose the same side in
    // both places. The payoff is not posted here, so the contract is not paid off by showing its
    // statement.
    if (ashvane)
        payoff.calculateAshvane();
    else
        payoff.calculate();
    g.desk().preview(ashvane ? payoff.ashvaneStatement() : payoff.statement());
}

/// A notice of the sample contract on a review screen, in the layout of that name.
void previewNotice(Gallery& g, const QString& layout)
{
    WorkingCopy copy = counterContract(g);
    Session& session = g.desk().session;
    const QDate today = session.clock.today();
    // Names with "dlqt" in them, such as orvale_dlqtnotice, get the delinquency notice with a date
    // 14 days from today. The others, such as default_notice and cfdefault, share the final
    // default notice, made out for today.
    Report notice = layout.contains("dlqt") ? dlqtNotice(session.common(), copy.temp_con, today.addDays(14))
                                            : finalDefaultNotice(session, copy, today, ReviewScreenKind::Quick);
    notice.layout = layout;
    g.desk().preview(std::move(notice));
}

} // namespace

const std::vector<Entry>& screens()
{
    // Built at the first call and kept for the life of the program, so callers may hold on to the
    // reference. The functions capture nothing and get all they need from the Gallery, which lets
    // one list serve any office or state.
    static const std::vector<Entry> entries{
        // forms
        {"message",
         [](Gallery& g) {
             g.window().message("Save changes?", "Contract", Icon::Question, {"Yes", "No"});
         }},
        {"SHOWPROGRESS_17162834242",
         [](Gallery& g) {
             // This window is shown and then photographed by an explicit call, as there is no
             // run() to wait in. The upload window below is handled the same way.
             ProgressWindow progress(&g.window());
             (void)progress.ShowProgress(40, "Selecting past-due contracts ...");
             g.photograph(progress);
         }},
        // shell
        {"cmain", [](Gallery& g) { cmain(g.desk()); }},
        {"userlogin", [](Gallery& g) { cchekpas(g.desk()); }},
        {"pword", [](Gallery& g) { (void)passGuard(g.desk(), GuardedAction::DeleteContract); }},
        {"usersetup", [](Gallery& g) { UserSetupScreen(g.desk()).run(); }},
        {"vmaster",
         [](Gallery& g) {
             // MASTER, who may change passwords, comes first by name and is refused.
             g.through("usersetup", "Delete this user");
             UserSetupScreen(g.desk()).run();
         }},
        {"usermodpriv", [](Gallery& g) { UserEditorScreen(g.desk(), std::nullopt).run(); }},
        {"contractError", [](Gallery& g) { perror(g.desk(), sampleError); }},
        {"errorlog", [](Gallery& g) { browseErrorLog(g.desk()); }},
        {"diskwarn", [](Gallery& g) { diskwarn(g.window(), 120'000'000); }},
        {"vnonet", [](Gallery& g) { vnonet(g.desk()); }},
        {"fix_path",
         [](Gallery& g) {
             // The route is laid down before the screen is opened: through names a screen on the
             // way and the button to press there. Given afterwards it would come too late, because
             // the opening call is what runs that screen.
             g.through("vnonet", "Click Here to Modify  Directory Paths");
             vnonet(g.desk());
         }},
        {"mustup", [](Gallery& g) { mustup(g.window()); }},
        {"preview",
         [](Gallery& g) {
             g.through("contractError", "Print Report");
             perror(g.desk(), sampleError);
         }},
        // engine
        {"cwrksheet", [](Gallery& g) { WorksheetScreen(g.desk()).run(); }},
        {"cpaycalc",
         [](Gallery& g) {
             WorkingCopy copy = sampleContract();
             PaymentCalculationScreen(g.desk(), copy, {}).run();
         }},
        {"cspecup", [](Gallery& g) { openSpecialUpdate(g.desk()); }},
        // entry
        {"addcontract",
         [](Gallery& g) {
             sampleEntry(g);
             AddContractScreen::open(g.desk());
         }},
        {"enter_contract", [](Gallery& g) { (void)askContractNumber(g.desk(), "2418"); }},
        {"cadd",
         [](Gallery& g) {
             WorkingCopy copy = sampleContract();
             // Without an execution_ date the contract is one still pending, which is what this
             // screen is for. The taxes are added because sampleContract brings only the contract
             // and its parcels.
             copy.temp_con.execution_ = QDate();
             copy.temp_amt = entryTaxes();
             PendingContractScreen(g.desk(), copy).run();
         }},
        {"InstallAgreementSignature", [](Gallery& g) { (void)chooseSigner(g.desk()); }},
        {"rtfedit", [](Gallery& g) { TemplateEditorScreen(g.desk()).run(); }},
        {"cowed", [](Gallery& g) { showTaxesOwed(g.desk(), entryTaxes()); }},
        {"cowedadd",
         [](Gallery& g) {
             auto taxes = entryTaxes();
             // Leaves the two lines of the first parcel, of which the one for 2024 is opened for
             // editing. The callback does nothing, so changes made in the dialog go nowhere.
             taxes.pop_back();
             (void)editTaxesOwed(g.desk(), taxes, taxes.front(), [](const std::vector<TaxLine>&) {});
         }},
        {"sarnothsearch",
         [](Gallery& g) {
             const UnpaidTaxFiles files(g.desk().session.workstation().unpaid_dir);
             (void)searchTaxbase(g.desk(), files.taxbase());
         }},
        {"seriallistsearch",
         [](Gallery& g) {
             const UnpaidTaxFiles files(g.desk().session.workstation().unpaid_dir);
             (void)searchSerialList(g.desk(), files.serialList());
         }},
        {"showpendingcontractlist",
         [](Gallery& g) {
             // Saves a piece of work first, so that the list has at least one to offer. The entry
             // made below is a new one on the same session.
             sampleEntry(g);
             PendingEntry entry(g.desk().session);
             (void)chooseSavedWork(g.desk(), entry);
         }},
        {"reindex", [](Gallery& g) { openReindex(g.desk()); }},
        // reports
        {"creports", [](Gallery& g) { ReportsMenu(g.desk()).run(); }},
        {"defaulted_report", [](Gallery& g) { showDefaultedReport(g.desk(), counterContract(g).temp_con); }},
        {"fast_old_data",
         [](Gallery& g) {
             Database& db = g.desk().session.db();
             // The amounts follow the same pattern as the sample contract: 4,125.60 less 25%, or
             // 1,031.40, leaves 3,094.20.
             OldContract row{.entry_yr = 1998,
                             .ctl_no = "612",
                             .last_name = "OSTRANDER",
                             .first_name = "WILHELMINA",
                             .addr_1 = "RD 2 BOX 118",
                             .city_town = "ASHBY",
                             .state = "NY",
                             .zip5 = "12804",
                             .phone = "555-240-1187",
                             .execution_ = QDate(1998, 6, 1),
                             .p_start_da = QDate(1998, 7, 31),
                             .pay_freq = "Monthly",
                             .orgtot = 4125.60_usd,
                             .orgowd = 3094.20_usd};
             // The number given by the insert is put back into the row, so that the screen is
             // handed a record it can find again in the table.
             row.recno = db.insert(tables::contract_old, row);
             OldContractScreen(g.desk(), row).run();
         }},

        {"cPaymentTransactions", [](Gallery& g) { TransactionFileScreen(g.desk()).run(); }},
        {"cparam",
         [](Gallery& g) {
             // The dates in these dialogs are fixed rather than taken from the clock, so the
             // pictures do not change from day to day. Each entry fills in only some of the
             // parameters, and the clerk's answer is dropped with the local copy.
             Parameters p{.the_date = QDate(2026, 3, 10)};
             (void)askParameters(g.window(), Dialog::cparam, p);
         }},
        {"c1param",
         [](Gallery& g) {
             Parameters p{.b_date = QDate(2026, 3, 10)};
             (void)askParameters(g.window(), Dialog::c1param, p);
         }},
        {"c2param",
         [](Gallery& g) {
             // A span of 30 days, from 8 February to 10 March 2026.
             Parameters p{.a_date = QDate(2026, 2, 8), .b_date = QDate(2026, 3, 10)};
             (void)askParameters(g.window(), Dialog::c2param, p);
         }},
        {"c3param",
         [](Gallery& g) {
             Parameters p{.a_year = 2019, .b_year = 2026};
             (void)askParameters(g.window(), Dialog::c3param, p);
         }},
        {"c6param",
         [](Gallery& g) {
             Parameters p{.c_date = QDate(2019, 4, 2),
                          .d_date = QDate(2026, 3, 2),
                          .e_date = QDate(2019, 5, 31),
                          .f_date = QDate(2026, 4, 30),
                          .a_year = 2019,
                          .b_year = 2026};
             (void)askParameters(g.window(), Dialog::c6param, p);
         }},
        {"creminderenter",
         [](Gallery& g) {
             Parameters p{.the_date = QDate(2026, 3, 10)};
             (void)askParameters(g.window(), Dialog::creminderenter, p);
         }},
        {"cdefaultdate",
         [](Gallery& g) {
             Parameters p{.the_date = QDate(2026, 3, 10), .iMonthSkip = 2};
             (void)askParameters(g.window(), Dialog::cdefaultdate, p);
         }},
        // payments
        {"cpayrap",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             RapidPaymentScreen(g.desk(), copy, preparePayment(g.desk().session, copy)).run();
         }},
        {"cmultpayment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             // The other amount is entered before the multiple payment is asked for, as that
             // starts from it. At 500.00 it is more than two of the contract's instalments, which
             // come to 441.34.
             RapidPayment entry(g.desk().session, copy, preparePayment(g.desk().session, copy));
             (void)entry.changeOtherAmount(500_usd);
             MultiplePaymentsScreen(g.desk(), entry.multiplePayment()).run();
         }},
        // corrections
        {"reverse_payment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             // The callback that would carry out the reversal is empty, so the screen can be
             // confirmed without changing the contract.
             ReversePaymentScreen(g.desk(), setUp.ledger.makepay, "NSF ", g.desk().session.date_paid_var,
                                  [](size_t, Money, const QString&, QDate) {})
                 .run();
         }},
        {"cpaynsf",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             // The bounce it may need is taken away again once the dialog has closed, so that the entries after it
             // see the sample contract in the gallery's state; a contract paid off keeps its payoff.
             Database& db = g.desk().session.db();
             // The highest record number before the dialog marks the line between old and new:
             // whatever is inserted later gets a higher one and can be told by that. On an empty
             // table coalesce makes it 0, so that every new line counts.
             qint64 before = 0;
             db.query("SELECT coalesce(max(recno), 0) FROM payhist", {},
                      [&](const Cursor& row) { before = row.get<qint64>(0); });
             const auto bounced = [&] {
                 // The numbers are gathered in a set before anything is done with them, so that
                 // the updates in the undo do not run while the query is still reading the same
                 // table.
                 std::set<qint64> flagged;
                 db.query("SELECT recno FROM payhist WHERE n_s_f AND deleted = 0", {},
                          [&](const Cursor& row) { flagged.insert(row.get<qint64>(0)); });
                 return flagged;
             };
             const std::set<qint64> bouncedBefore = bounced();
             // A guard rather than a few lines at the end, because requirePayments or the dialog
             // may leave by an exception and the history has to be put back then too. It refers to
             // the variables above it, which outlive it since they were declared first.
             const auto undo = qScopeGuard([&] {
                 db.remove(tables::payhist, {"recno > ?", {before}});
                 // The added lines are already gone by now, so only old payments are left to look
                 // at. Those flagged before the dialog keep their flag, as it belongs to the
                 // gallery's state; only the ones flagged since then are reset.
                 for (const qint64 recno : bounced()) {
                     if (!bouncedBefore.contains(recno))
                         db.set(tables::payhist, {"recno = ?", {recno}}, {{"n_s_f", false}});
                 }
             });
             RapidPayment entry(g.desk().session, copy, preparePayment(g.desk().session, copy));
             requirePayments(entry.makepay());
             // With a bounced payment already waiting, as in the state UnsettledNsf, none is made.
             // Otherwise the last payment is reversed to give the dialog something to repay, and
             // requirePayments above ensures that there is a last one.
             if (repayable(entry.makepay()).empty() && g.state() != State::PaidOff)
                 entry.reverse(entry.makepay().size() - 1, 25_usd, "NSF ", entry.the_date_paid);
             RepayNsfDialog(g.desk(), repayable(entry.makepay()), Money(), "NSF ", entry.the_date_paid).run();
         }},
        {"delete_a_payment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             // The check stands before back(), which needs a payment in the summary. The screen's
             // callback is empty, so the deletion is not carried out.
             requirePayments(setUp.ledger.makepay);
             DeletePaymentScreen(g.desk(), copy.the_contract(), setUp.ledger.makepay.back(), [](const QString&) {
             }).run();
         }},
        // the older corrections, which no menu opens
        {"cpentrynsf",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             Ledger ledger = Ledger::load(g.desk().session.db(), copy);
             bool kill_it = false;
             OlderNsfScreen(g.desk(), copy, ledger,
                            {.the_date_paid = g.desk().session.date_paid_var, .the_pay_com = "NSF "}, kill_it)
                 .run();
         }},
        {"cpayoff",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             OlderPayoff payoff(g.desk().session, copy);
             payoff.calculate(g.desk().session.date_paid_var);
             PayoffCalculatorScreen(g.desk(), payoff).run();
         }},
        {"cpayoff2",
         [](Gallery& g) {
             (void)counterContract(g);
             runParcelPayoff(g.desk(), "2417");
         }},
        {"calc_payoff",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             // Prepares the schedule in the form of contract rows, which is what the clerk picks
             // an instalment from.
             Schedule rows = contractRows(preparePayment(g.desk().session, copy).amort);
             (void)chooseInstalment(g.desk(), rows);
         }},
        {"show_calculations",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             // The calculation asks its callback for an instalment. Here it is told row 0 at once,
             // so that no other dialog comes before the screen to be shown; that choice has its
             // own entry, calc_payoff.
             const CalculatedPayoff figures =
                 calc_payoff(g.desk().session.date_paid_var, setUp.amort, setUp.ledger.makepay, copy.temp_con,
                             g.desk().session.common(), [](Schedule&) { return size_t(0); });
             CalculationsScreen(g.desk(), figures).run();
         }},
        {"add_adjustment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             const QDate today = g.desk().session.clock.today();
             // The proposal gets today for both of its dates, and the empty callback keeps the
             // adjustment out of the database.
             AddAdjustmentScreen(g.desk(), copy.the_contract(), proposeAdjustment(setUp.ledger.makepay, today, today),
                                 [](const AdjustmentEntry&) {})
                 .run();
         }},
        {"change_a_payment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             requirePayments(setUp.ledger.makepay);
             ChangePaymentScreen(g.desk(), setUp.ledger.makepay.back(), [](const SummaryRow&) { return 0; }).run();
         }},
        {"make_adjustment",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             MakeAdjustmentWindow(g.desk(), copy).run();
         }},
        {"cdelpay",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             Ledger ledger = Ledger::load(g.desk().session.db(), copy);
             // This screen wants the summary in the shape for corrections, so it is made from the
             // contract's payment lines instead of taken from the ledger's own makepay.
             const auto lines = g.desk().session.db().all(tables::payhist, {"ctl_no = ?", {copy.the_contract()}});
             ReviewDeletionScreen(g.desk(), copy, ledger,
                                  summarise(lines, SummaryShape::correction, copy.temp_con.tot_del_am))
                 .run();
         }},
        {"payoff_this_contract",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             RapidPayment entry(g.desk().session, copy, preparePayment(g.desk().session, copy));
             Payoff payoff = entry.payoff(PayoffMode::Contract);
             // Calculated before the screen opens, which is handed the finished payoff. Posting is
             // left to the screen.
             payoff.calculate();
             PayoffScreen(g.desk(), payoff).run();
         }},
        {"pick_parcel_to_pay",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             RapidPayment entry(g.desk().session, copy, preparePayment(g.desk().session, copy));
             PickParcelDialog(g.desk(), entry.parcelsToPayOff()).run();
         }},
        {"cdwnrap",
         [](Gallery& g) {
             // Asks for the contract that has not paid its down payment, 2418, in whatever state
             // the gallery is. With 2417 there would be none left to take.
             WorkingCopy copy = counterContract(g, false);
             Ledger ledger = Ledger::load(g.desk().session.db(), copy);
             DownPaymentScreen(g.desk(), copy, ledger).run();
         }},
        {"cpaydwn",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g, false);
             (void)payOlderDownPayment(g.desk(), copy);
         }},
        {"cbatch",
         [](Gallery& g) {
             (void)counterContract(g);
             // The call above is made for its effects alone: it opens batch MAR02 and puts the
             // user and the payments on it. Without it the batch screens might have nothing to
             // list.
             BatchScreen(g.desk()).run();
         }},
        {"batchpick",
         [](Gallery& g) {
             (void)counterContract(g);
             BatchPickScreen(g.desk(), false).run();
         }},
        {"batchpick3",
         [](Gallery& g) {
             (void)counterContract(g);
             BatchPickScreen(g.desk(), true).run();
         }},
        {"changebatch",
         [](Gallery& g) {
             (void)counterContract(g);
             ChangeBatchScreen(g.desk()).run();
         }},
        {"batchpick2",
         [](Gallery& g) {
             (void)counterContract(g);
             OpenBatchesScreen(g.desk()).run();
         }},
        // review
        {"csearch",
         [](Gallery& g) {
             (void)counterContract(g);
             const ContractSearch search(g.desk().session.db(), contractsOffered(ContractLoopUse::RapidPayment));
             FindContractScreen(g.desk(), search).run();
         }},
        {"cbrowse",
         [](Gallery& g) {
             (void)counterContract(g);
             const ContractSearch search(g.desk().session.db(), contractsOffered(ContractLoopUse::Review));
             // "H" is the initial of the owner of 2417, so that the list is not empty.
             ContractListScreen(g.desk(), search, search.byOwner("H")).run();
         }},
        {"cbrowse2", [](Gallery& g) { ParcelListScreen(g.desk()).run(); }},
        {"clook",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             QuickReviewScreen(g.desk(), copy, copy.temp_con.ctl_no).run();
         }},
        {"detaillookup",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             DetailReviewScreen(g.desk(), copy, copy.temp_con.ctl_no).run();
         }},
        {"clooksum",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             PaymentsMadeScreen(g.desk(), Ledger::load(g.desk().session.db(), copy).makepay, copy.temp_con).run();
         }},
        {"cndue",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             Session& session = g.desk().session;
             NextDueDateScreen(g.desk(), copy,
                               dueDateChoice(session.db(), copy, session.common(), session.clock.today()))
                 .run();
         }},
        {"change_status",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             ChangeStatusScreen(g.desk(), copy).run();
         }},
        {"readytoclose", [](Gallery& g) { ReadyToCloseScreen(g.desk()).run(); }},
        // admin
        {"backup", [](Gallery& g) { BackupScreen(g.desk()).run(); }},
        {"showupload",
         [](Gallery& g) {
             // No upload takes place; the window gets a made-up moment of one. The figures agree
             // with each other: 3.18 of 7.42 is 42.8 percent, shown as 42.
             UploadWindow progress(g.window());
             (void)progress.show({.first = "Uploading 'bakFULLOTHERCOU20260310093000.zip'  (2 of 3 Attempts)",
                                  .mode = "Using PASSIVE Mode",
                                  .speed = "Approximate speed of 412.37 Kbs",
                                  .amount = "3.18 of 7.42 MBytes",
                                  .percent = 42});
             g.photograph(progress);
         }},
        {"contractupdate", [](Gallery& g) { ProgramUpdateScreen(g.desk(), "1.0.0").run(); }},
        {"ftpdload",
         [](Gallery& g) {
             OlderUpdate update{.localdir = "C:/"};
             OlderUpdateScreen(g.desk(), update).run();
         }},
        {"caltstp2",
         [](Gallery& g) {
             caltstp2(g.desk(), "https://updates.maker.example/home/contractexe.exe",
                      "https://updates.maker.example/home/updates.html");
         }},
        {"cadmin", [](Gallery& g) { cadmin(g.desk()); }},
        {"cinfo", [](Gallery& g) { openInformation(g.desk()); }},
        {"cfenletr", [](Gallery& g) { openLetterhead(g.desk()); }},
        {"cspecial", [](Gallery& g) { openSpecialFeatures(g.desk()); }},
        {"glcodes", [](Gallery& g) { openLedgerCodes(g.desk()); }},
        {"cord_set", [](Gallery& g) { openDataPaths(g.desk()); }},
        {"cfenmark", [](Gallery& g) { cfenmark(g.desk()); }},
        {"view_contract",
         [](Gallery& g) {
             // The viewer is reached through its menu, as a clerk would reach it, and so the
             // button is named before the menu is opened.
             g.through("cfenmark", "View Files");
             cfenmark(g.desk());
         }},
        {"brow_prop",
         [](Gallery& g) {
             (void)counterContract(g);
             browseParcels(g.desk());
         }},
        {"brow_amt", [](Gallery& g) { browseTaxesOwed(g.desk()); }},
        {"brow_payhist",
         [](Gallery& g) {
             (void)counterContract(g);
             browsePayments(g.desk());
         }},
        {"brow_contract",
         [](Gallery& g) {
             (void)counterContract(g);
             browseContracts(g.desk());
         }},
        {"agreement_master",
         [](Gallery& g) {
             (void)counterContract(g);
             showAgreementMaster(g.desk());
         }},
        {"payhist_editor",
         [](Gallery& g) {
             (void)counterContract(g);
             // The same word is stored as the service password and handed to the editor below, and
             // the two have to stay alike.
             storeSetting(g.desk().session, setting::servicePassword, "GALLERY");
             // Any payment will do, so the first of the table is taken; counterContract has made
             // sure that there is one, and an empty line would stand in if not.
             const auto line = g.desk().session.db().first(tables::payhist);
             editPaymentLine(g.desk(), line.value_or(PaymentLine{}), "GALLERY");
         }},
        {"changeparcelnumbers", [](Gallery& g) { changeparcelnumbers(g.desk()); }},
    };
    return entries;
}

const std::vector<Entry>& layouts()
{
    // Not const, unlike the list of screens, because the agreements and coupons are appended
    // below. Callers get it as const and only after that is done, so it no longer grows while they
    // use it.
    static std::vector<Entry> entries{
        {"perror",
         [](Gallery& g) {
             g.through("contractError", "Print Report");
             perror(g.desk(), sampleError);
         }},
        {"camort", [](Gallery& g) { previewSchedule(g, "camort"); }},
        {"payments_made",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const auto makepay = Ledger::load(g.desk().session.db(), copy).makepay;
             g.desk().preview(paymentsMadeReport(makepay, copy.temp_con));
         }},
        {"readytoclose",
         [](Gallery& g) {
             (void)counterContract(g);
             Database& db = g.desk().session.db();
             // Closes every contract that has a payment line, so that the list of closed ones has
             // something in it. The sample contract is stored first and makes sure of at least
             // one.
             db.set(tables::contract, {"ctl_no IN (SELECT ctl_no FROM payhist)", {}}, {{"closed", true}});
             g.desk().preview(closingReport(closingList(db, ClosingList::Closed), ClosingList::Closed));
         }},
        {"default_notice", [](Gallery& g) { previewNotice(g, "default_notice"); }},
        {"cfdefaultb", [](Gallery& g) { previewNotice(g, "cfdefaultb"); }},
        {"cfdefault", [](Gallery& g) { previewNotice(g, "cfdefault"); }},
        {"kstwdefault", [](Gallery& g) { previewNotice(g, "kstwdefault"); }},
        {"kestrow_dlqtnotice", [](Gallery& g) { previewNotice(g, "kestrow_dlqtnotice"); }},
        {"orvale_dlqtnotice", [](Gallery& g) { previewNotice(g, "orvale_dlqtnotice"); }},
        {"prop_bal",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             Session& session = g.desk().session;
             g.desk().preview(
                 defaultedReport(session.db(), session.common(), copy.temp_con, session.clock.today()).report);
         }},
        {"InstallPayWorkSheet",
         [](Gallery& g) {
             (void)counterContract(g);
             // Names 2417 outright instead of using the returned copy, so the worksheet is that of
             // the contract with payments even in the state Pending.
             g.desk().preview(worksheetReport(g.desk().session.db(), "2417", g.desk().session.clock.today()));
         }},
        {"clist",
         [](Gallery& g) {
             std::vector<ListedContract> rows;
             rows.reserve(40);
             // Contract numbers run from 2400 to 2517 in steps of 3 and the dates from 5 January
             // to 24 March 2026 in steps of two days.
             for (int i = 0; i < 40; ++i)
                 rows.push_back({.ctl_no = 2400 + i * 3, .cdate = QDate(2026, 1, 5).addDays(i * 2)});
             g.desk().preview({"clist", reportTable(tables::clist, rows), {}});
         }},
        {"fix_payments",
         [](Gallery& g) {
             std::vector<RecomputedPayment> payments;
             for (int i = 0; i < 30; ++i) {
                 // Totals rise from 412.50 to 811.25. Principal and interest add up to the total
                 // both as paid and as recomputed, and only the split differs: the first row has
                 // 400.00 and 12.50 paid against 351.30 and 61.20 recomputed, so 48.70 moves from
                 // principal to interest.
                 const Money total = Money::fromCents(41'250 + i * 1'375);
                 payments.push_back({.paid = {.ctl_no = QString::number(2400 + i),
                                              .pmnt = PaymentNumber(3 + i % 5),
                                              .cash_rcpt_ = "Timely Payment",
                                              .rcpt_dt = QDate(2004, 10, 4).addDays(i * 3),
                                              .sprin = total - 12.50_usd,
                                              .sint = 12.50_usd,
                                              .stot = total},
                                     .Nprin = total - 61.20_usd,
                                     .Nint = 61.20_usd,
                                     .Ntot = total,
                                     .Npen = 2.05_usd,
                                     .Nlat = Money::fromCents(412 + i * 14)});
             }
             g.desk().preview(overpaymentReport(payments));
         }},
        {"cpayhisttmp",
         [](Gallery& g) {
             // The first 60 lines by record number, in a fixed order so that the report shows the
             // same ones each time.
             auto lines = g.desk().session.db().select(tables::payhist, {{}, "recno", 60});
             g.desk().preview(latePenaltyReport(lines));
         }},
        {"camort2", [](Gallery& g) { previewSchedule(g, "camort2"); }},
        {"camort2a", [](Gallery& g) { previewSchedule(g, "camort2a"); }},
        {"camorta", [](Gallery& g) { previewSchedule(g, "camorta"); }},
        {"camort2kestrow", [](Gallery& g) { previewSchedule(g, "camort2kestrow"); }},
        {"camort2tiverane", [](Gallery& g) { previewSchedule(g, "camort2tiverane"); }},
        // reports
        {"pending_rpt",
         [](Gallery& g) {
             // Not every sample office has a contract still pending: the sample contract is entered as one.
             Database& db = g.desk().session.db();
             // Looks for any pending contract before adding one. That also keeps a second run from
             // storing 2419 twice, since the first run's contract is then found. The number is one
             // that counterContract does not use.
             if (!db.first(tables::contract, {"execution_ IS NULL", {}})) {
                 WorkingCopy pending = sampleContract();
                 pending.temp_con.ctl_no = "2419";
                 pending.temp_con.execution_ = {};
                 db.insert(tables::contract, pending.temp_con);
                 for (Parcel parcel : pending.temp_prop) {
                     // The parcels take the new number too; left with 2417 they would belong to
                     // the other contract.
                     parcel.ctl_no = "2419";
                     db.insert(tables::prop_det, parcel);
                 }
             }
             previewReport(g, "Pending Agreements", "pending_rpt");
         }},
        {"ctotagrmnts", [](Gallery& g) { previewReport(g, "Total Agreements", "ctotagrmnts"); }},
        {"closed", [](Gallery& g) { previewReport(g, "Paid In Full Agreements", "closed"); }},
        {"cmaster", [](Gallery& g) { previewReport(g, "Agreement Master", "cmaster"); }},
        {"cpac", [](Gallery& g) { previewReport(g, "Pending/Active/Closed", "cpac"); }},
        {"crcvdbyyr", [](Gallery& g) { previewReport(g, "Received by Year", "crcvdbyyr"); }},
        {"cowedtaxyr", [](Gallery& g) { previewReport(g, "Owed by Tax Year", "cowedtaxyr"); }},
        {"deletedpayments", [](Gallery& g) { previewReport(g, "Trace Deleted Payments", "deletedpayments"); }},
        {"carrears2", [](Gallery& g) { previewReport(g, "Arrears Report", "carrears2", {}, true, ahead); }},
        {"carrears", [](Gallery& g) { previewReport(g, "Old Arrears Report", "carrears", {}, true, ahead); }},
        {"cdefault", [](Gallery& g) { previewReport(g, "Default Notices", "cdefault", {}, true, ahead); }},
        {"cdefaultb", [](Gallery& g) { previewReport(g, "Default Notices", "cdefaultb", {}, true, ahead); }},
        {"carrw_default", [](Gallery& g) { previewReport(g, "Default Notices", "carrw_default", {}, true, ahead); }},
        {"kestrow_default",
         [](Gallery& g) { previewReport(g, "Default Notices", "kestrow_default", {}, true, ahead); }},
        {"wendmere_default",
         [](Gallery& g) { previewReport(g, "Default Notices", "wendmere_default", {}, true, ahead); }},
        {"creminder_other",
         [](Gallery& g) { previewReport(g, "Reminder Notices", "creminder_other", {}, true, ahead); }},
        {"creminder", [](Gallery& g) { previewReport(g, "Reminder Notices", "creminder", {}, true, ahead); }},
        {"creminder30",
         [](Gallery& g) {
             // Both changes have to be made after the presets: the date is moved on from what they
             // set, and the type is then set to 1 on top of that.
             previewReport(g, "Reminder Notices", "creminder30", {}, true, [](Parameters& p) {
                 ahead(p);
                 p.the_type = 1;
             });
         }},
        {"kestrow_reminder", [](Gallery& g) { previewRemindersOf(g, "KESTROW COUNTY"); }},
        {"carrw_reminder", [](Gallery& g) { previewRemindersOf(g, "CARROWDALE COUNTY"); }},
        {"fenmark_reminder",
         [](Gallery& g) { previewReport(g, "Reminder Notices", "fenmark_reminder", {}, true, ahead); }},
        {"cpayments", previewPaymentSummary},
        {"interest", [](Gallery& g) { previewReport(g, "Interest by Date", "interest"); }},
        {"DepositSummary",
         [](Gallery& g) {
             // Presets are turned off here, because they run after these values are put in and
             // could replace the two dates.
             previewReport(g, "Deposit Summary", "DepositSummary",
                           {.a_date = QDate(2025, 1, 1), .b_date = QDate(2026, 3, 10)}, false);
         }},
        {"PaymentTransactions",
         [](Gallery& g) {
             // Transactions already sent are taken as well, so the layout has rows even where
             // nothing is waiting to be sent.
             Report report{"PaymentTransactions",
                           selectTransactions(g.desk().session.db(), {.unsentOnly = false}).tempPayments};
             report.table.rows.resize(std::min<size_t>(report.table.rows.size(), 120));
             // Both lines are only text for the heading. No file is written, and the date range
             // does not limit the rows selected above.
             report.values["psFile"] = "C:\\Velkor\\VelkorPaymentTransactions20260310093000.txt";
             report.values["psDateRange"] = "Date Range: 01/01/2024 - 03/10/2026";
             g.desk().preview(std::move(report));
         }},
        {"active", [](Gallery& g) { previewReport(g, "Active Agreements", "active"); }},
        {"contract_rpt", [](Gallery& g) { previewReport(g, "Count of Contracts Report", "contract_rpt"); }},
        {"town_name", [](Gallery& g) { previewReport(g, "Active Property List", "town_name", {.allTowns = true}); }},
        {"active2", [](Gallery& g) { previewReport(g, "Active Agreements with Parcel Info", "active2"); }},
        {"unpaidstatus2", [](Gallery& g) { previewReport(g, "Active Agreements with Parcel Info", "unpaidstatus2"); }},
        {"contractpaid", [](Gallery& g) { previewReport(g, "Contract Payments Made", "contractpaid"); }},
        {"monthlypayments", [](Gallery& g) { previewReport(g, "Monthly Payments", "monthlypayments"); }},
        {"principal_due", [](Gallery& g) { previewReport(g, "Unpaid Principal", "principal_due"); }},
        {"tvrn_inst_agree", [](Gallery& g) { previewReport(g, "Principal Installment Agreement", "tvrn_inst_agree"); }},
        {"default", [](Gallery& g) { previewReport(g, "Defaulted Agreements", "default"); }},
        {"cbgrpt", [](Gallery& g) { previewReport(g, "Contract Detail Report", "cbgrpt"); }},
        {"creceipt", [](Gallery& g) { previewReceipt(g, "creceipt"); }},
        {"fenmark_receipt2", [](Gallery& g) { previewReceipt(g, "fenmark_receipt2"); }},
        {"carrw_receipt", [](Gallery& g) { previewReceipt(g, "carrw_receipt"); }},
        {"kstwreceipt", [](Gallery& g) { previewReceipt(g, "kstwreceipt"); }},
        {"ashvanereceipt", [](Gallery& g) { previewReceipt(g, "ashvanereceipt"); }},
        {"payoff", [](Gallery& g) { previewPayoff(g, false); }},
        {"ashvanepayoff", [](Gallery& g) { previewPayoff(g, true); }},
        {"cpayoff",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             OlderPayoff payoff(g.desk().session, copy);
             payoff.calculate(g.desk().session.date_paid_var);
             g.desk().preview(payoff.payoffReport());
         }},
        {"cmakepay",
         [](Gallery& g) {
             WorkingCopy copy = counterContract(g);
             const PaymentSetUp setUp = preparePayment(g.desk().session, copy);
             g.desk().preview(
                 paymentHistory(setUp.ledger.makepay, copy.temp_con, copy.temp_prop, g.desk().session.profile()));
         }},
        {"batchtemp",
         [](Gallery& g) {
             (void)counterContract(g);
             g.desk().preview(Batches(g.desk().session).batchReport("MAR02"));
         }},
        {"batchsummary",
         [](Gallery& g) {
             (void)counterContract(g);
             g.desk().preview(Batches(g.desk().session).summaryReport());
         }},
    };
    // A static with an initialiser that runs once is used to append the remaining entries. Plain
    // loops in the function body would add them again at every call and could move the vector
    // while a caller holds it. The value itself means nothing.
    static const bool withAgreements = [] {
        // Layouts of the agreement's first page. Each function keeps its own QString, so it does
        // not depend on the loop variable, which is gone by the time the gallery calls it.
        for (const char* first :
             {"cagree", "cagreeb", "cagree_qlw", "cagree_wdm", "pellinoragree", "fenmark_agreement", "brkagree1",
              "brkagree2", "brkagree3", "brkagree4", "brkagree5", "TiveraneInstallmentAgreement"})
            entries.push_back({first, [name = QString(first)](Gallery& g) { previewAgreement(g, name, false); }});
        // Layouts of the second page, told apart by this list and the flag and not by their names:
        // cagree2_qlw stands here while brkagree2 is a first page.
        for (const char* second : {"cagree1", "cagree1b", "cagree2_qlw", "cagree2", "cagree1_wdm", "ashvaneagree1",
                                   "pellinoragree1", "brkagree6"})
            entries.push_back({second, [name = QString(second)](Gallery& g) { previewAgreement(g, name, true); }});
        for (const char* taxes : {"TaxInstallmentAgreement", "TaxInstallmentAgreebr"})
            entries.push_back({taxes, [name = QString(taxes)](Gallery& g) {
                                   // One tax agreement is made for both layouts, and the name put
                                   // on it below decides how it looks.
                                   Report report = *taxInstallmentAgreement(statePapers(g));
                                   report.layout = name;
                                   g.desk().preview(std::move(report));
                               }});
        // The rich-text agreements, filled from the built-in templates as the office's word processor opens them.
        for (const char* key : {"kestrow", "tiverane"})
            entries.push_back({key, [name = QString(key)](Gallery& g) {
                                   ContractPapers papers = statePapers(g);
                                   // The residence address is worked out before the template is
                                   // filled, as the filling reads it from these papers.
                                   papers.temp_con.resi_addr = residenceForAgreement(papers.temp_con);
                                   const CommonSettings& office = papers.office;
                                   // Saved as a document instead of previewed, because the result
                                   // is rich text and not a report. The signer's name and title
                                   // come from the settings, without the blanks around them.
                                   g.saveDocument(
                                       name + ".rtf",
                                       fillAgreement(defaultTemplate(g.desk().session.db(), name), papers,
                                                     {office.let_name1.trimmed(), office.let_title1.trimmed()}));
                               }});
        for (const char* coupons : {"payment_coupons", "pay_coup_wendmere", "paymentcoupons"})
            entries.push_back({coupons, [name = QString(coupons)](Gallery& g) {
                                   // The three coupon layouts print the same report; only the
                                   // layout name set on it differs.
                                   Report report = paymentCoupons(statePapers(g));
                                   report.layout = name;
                                   g.desk().preview(std::move(report));
                               }});
        return true;
    }();
    (void)withAgreements;
    return entries;
}

} // namespace velkor::gallery
