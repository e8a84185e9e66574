/*
 * Installs a new office and fills it with made-up contracts through the engine's own entry and
 * payment routines. makeOffice() installs, opens the Session, tunes the database and writes the
 * settings; Office::fill() then makes the contracts, and finish() closes old months and rebuilds
 * the indexes. An executed contract runs through its whole life before the next begins: enter(),
 * downPayment(), the instalments, correct(), perhaps payOff(), then settle(). The Session carries
 * clock, user and database between these steps, and one seeded generator feeds the random choices.
 */
#include "sample/sample.h"

#include "base/dates.h"
#include "corrections/bounced.h"
#include "engine/next_payment.h"
#include "engine/payment_calculation.h"
#include "engine/posting.h"
#include "engine/reindex.h"
#include "entry/new_contract.h"
#include "payments/down_payment.h"
#include "payments/rapid_payment.h"
#include "setup/install.h"
#include "shell/towns.h"
#include "shell/users.h"

#include <QDir>
#include <QRegularExpression>
#include <random>

namespace velkor::sample {
namespace {

const QStringList lastNames{"ABERNATHY",  "BALCOMBE",   "CARVELL",   "DUNMORE",    "ELLSWORTH", "FAIRWEATHER",
                            "GARROWAY",   "HALVERSEN",  "IRELAND",   "JESSOP",     "KINGSLEY",  "LOMAX",
                            "MARCHBANKS", "NETHERCOTT", "OSTRANDER", "PEMBERTON",  "QUARLES",   "ROSSITER",
                            "STANWICK",   "TREMAINE",   "UPHAM",     "VANDERMEER", "WHITLOCK",  "YARBROUGH",
                            "ZELLER",     "BRANDT",     "COLVILLE",  "DEVEREUX"};
const QStringList firstNames{"MARGIT", "THEODORE", "JUNE",      "ELIAS",  "ROSALIND", "AMOS",   "CLARA",  "DESMOND",
                             "EDITH",  "FLETCHER", "GRETA",     "HOLLIS", "IMOGEN",   "JASPER", "LENORE", "MILES",
                             "NORA",   "OSWALD",   "PRISCILLA", "RUFUS",  "SYLVIA",   "TOBIAS", "VERA",   "WALLACE"};
const QStringList streets{"Mill Pond Road",    "Quarry Hill Road", "Orchard Lane",  "Church Street",
                          "Ridge Road",        "Cobble Way",       "Hemlock Drive", "Old State Road",
                          "Meadow Brook Lane", "Lake Shore Drive"};
const QStringList cities{"Ashby", "Bexley Falls", "Corfe", "Dunmore Springs", "Elmstead", "Farleigh"};

/// How a contract's owner behaves over its life.
enum class Life { Pending, Steady, Slow, Defaulted, Bankrupt, PaidOff };

// Keeps references to the Options and the Session, so both must outlive it; makeOffice() uses it
// as a temporary within their lifetime.
class Office {
public:
    Office(const Options& options, Session& session) : options_(options), session_(session), random_(options.seed)
    {
        office_ = session.common();
        towns_ = townsOf(Profile(office_.county), session.db());
        // After MASTER in name order, so that an office without log-in works as MASTER, who may add contracts.
        for (const char* clerk : {"PAT", "SAM"}) {
            saveUser(session, {}, {.username = clerk, .payments = true, .reports = true}, "sample");
            clerks_.push_back(*session.db().first(tables::partlist, {"username = ?", {clerk}}));
        }
    }

    // Works in transactions of 250 contracts: 600 contracts make three, of 250, 250 and 100. With
    // no contracts the loop is skipped, but finish() still runs.
    Made fill()
    {
        Made made;
        Database& db = session_.db();
        constexpr int perTransaction = 250;
        for (int first = 0; first < options_.contracts; first += perTransaction) {
            Transaction transaction(db);
            for (int i = first; i < std::min(options_.contracts, first + perTransaction); ++i)
                made.lines += contract(1001 + i);
            if (first == 0)
                db.query("ANALYZE main", {}, {}); // from here on the indexes are chosen by what they are worth
            transaction.commit();
        }
        made.contracts = options_.contracts;
        finish();
        return made;
    }

private:
    // Both ends are included. The distribution requires that low does not exceed high, so computed
    // bounds need a guard, as in dayPaid().
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // The list must not be empty, or between() would get 0 and -1. The result refers into the
    // list, so an element of a temporary vector must be copied within the same expression.
    template <class List>
    const auto& pick(const List& list)
    {
        return list[between(0, int(list.size()) - 1)];
    }
    // Draws in cents, so that odd amounts come up: amount(5, 60) gives anything from 500 to 6000
    // cents.
    Money amount(int lowDollars, int highDollars)
    {
        return Money::fromCents(qint64(between(lowDollars * 100, highDollars * 100)));
    }

    // The bounds are cumulative: 3 in 100 are pending, 57 steady, 22 slow, 8 defaulted, 3 bankrupt
    // and 7 paid off. A roll of 85 is above 82 and within 90, so defaulted.
    Life lifeOf()
    {
        const int dice = between(1, 100);
        return dice <= 3    ? Life::Pending
               : dice <= 60 ? Life::Steady
               : dice <= 82 ? Life::Slow
               : dice <= 90 ? Life::Defaulted
               : dice <= 93 ? Life::Bankrupt
                            : Life::PaidOff;
    }

    /// Stores a new contract with its parcels and taxes, then sets its terms as the payment calculation screen does.
    WorkingCopy enter(const QString& number, QDate executed)
    {
        Database& db = session_.db();
        const QString last = pick(lastNames);
        const QString first = pick(firstNames);
        // A pending contract has a null execution date, so the office's own year is used. About 80
        // in 100 pay monthly; for the other 20, between(0, 3) is nonzero three times in four,
        // giving about 15 quarterly and 5 semiannual.
        Contract row{.entry_yr = executed.isValid() ? executed.year() : options_.today.year(),
                     .ctl_no = number,
                     .last_name = last,
                     .first_name = first,
                     .addr_1 = QString("%1 %2").arg(between(2, 2999)).arg(pick(streets)),
                     .city_town = pick(cities),
                     .state = "NY",
                     .zip5 = QString::number(between(12000, 14999)),
                     .phone = QString("555-%1-%2").arg(between(200, 999)).arg(between(1000, 9999)),
                     .execution_ = executed,
                     .term_of_ag = pick(std::vector{24, 36, 48, 60}),
                     .pay_freq = between(1, 100) <= 80 ? "Monthly"
                                 : between(0, 3)       ? "Quarterly"
                                                       : "SemiAnnual",
                     .int_rate = office_.rate,
                     .resi_addr = "SAME",
                     .owner = ownerName(last, first)};
        std::vector<Parcel> parcels;
        std::vector<TaxLine> taxes;
        // Repeated entries are weights: three of the seven give one parcel, two give two, and one
        // each gives three and four.
        const int parcelCount = pick(std::vector{1, 1, 1, 2, 2, 3, 4});
        for (int p = 0; p < parcelCount; ++p) {
            const Town town = towns_.empty() ? Town{.townname = "Ashby"} : pick(towns_);
            Parcel parcel{.ctl_no = number,
                          .parcel_no = QString("%1.%2-%3-%4")
                                           .arg(between(10, 199))
                                           .arg(between(1, 20))
                                           .arg(between(1, 9))
                                           .arg(between(1, 60)),
                          .town_name = town.townname,
                          .acct_no = QString::number(between(100000, 999999)),
                          .property_a = QString("%1 %2").arg(between(2, 2999)).arg(pick(streets))};
            const int years = between(1, 4);
            for (int y = 0; y < years; ++y) {
                TaxLine tax{.ctl_no = number,
                            .parcel_no = parcel.parcel_no,
                            .yr_owed = (executed.isValid() ? executed.year() : options_.today.year()) - 1 - y,
                            .tax_owed = amount(250, 4200),
                            .other_owed = chance(0.3) ? amount(5, 60) : Money()};
                // The rate is drawn in hundredths of a percent, from 5.00 to 18.00: a draw of 1250
                // on a tax of 1,000.00 adds 125.00.
                tax.int_owed = tax.tax_owed.percent(Decimal::fromHundredths(between(500, 1800)));
                tax.tot_by_yr_ = tax.tax_owed + tax.int_owed + tax.other_owed;
                parcel.tot_del_am += tax.tot_by_yr_;
                taxes.push_back(tax);
            }
            parcel.owed_after = parcel.balance_du = parcel.orgtot = parcel.orgowd = parcel.tot_del_am;
            parcels.push_back(parcel);
        }
        row.tot_del_am = sum(parcels, &Parcel::tot_del_am);
        storeNewContract(db, number, row, parcels, taxes);

        WorkingCopy copy = *WorkingCopy::load(db, number);
        PaymentCalculation terms(copy, office_, options_.today, {.adding_contract = true});
        terms.setTerm(QString::number(row.term_of_ag));
        terms.setFrequency(row.pay_freq);
        if (executed.isValid())
            terms.setExecutionDate(executed);
        else
            terms.setStartDate(endOfMonth(options_.today, 1));
        // The down payment is a percentage of the whole debt: at 20, a debt of 5,000.00 asks for
        // 1,000.00.
        terms.setDown(row.tot_del_am.percent(office_.downpamt));
        terms.calculate();
        // Copied only after calculate(), so that orgdwn and orgowd match the finished terms.
        copy.temp_con.orgdwn = copy.temp_con.down_p;
        copy.temp_con.orgowd = copy.temp_con.owed_aft_d;
        copy.save(db, {.contract = true, .parcels = true});
        return copy;
    }

    /// Makes one of the clerks the one at the counter, with the month's batch.
    void atTheCounter(QDate day)
    {
        // The day alone decides, without a random draw: even days go to PAT and odd days to SAM.
        const User& clerk = clerks_[day.day() % clerks_.size()];
        const QString batch = day.toString("MMM yyyy").toUpper();
        session_.the_user = clerk.username;
        session_.userRecno = clerk.recno;
        // Each contract starts its own history, so the days jump back and forth between months,
        // and the batch is stored again whenever it differs from the clerk's last one. A clerk new
        // to the map has an empty string there, so the first visit writes too.
        if (batches_[clerk.recno] != batch) {
            session_.db().set(tables::partlist, {"recno = ?", {clerk.recno}}, {{"mybatch", batch}});
            batches_[clerk.recno] = batch;
        }
        // The time also follows from the day of the month: the 15th gives 9 + 7 hours and 15
        // minutes, 16:15.
        session_.clock.set(day, QTime(9 + day.day() % 8, day.day() % 60));
    }

    // Puts the whole amount on one means of payment: cash and card one time in five each, a
    // numbered check three times in five. Callers copy all three, which replaces what an earlier
    // tender left.
    PaymentInputs tender(Money total, QDate paid, const QString& comment)
    {
        PaymentInputs payment{.the_pay_com = comment, .the_date_paid = paid, .the_paid_by = "Owner"};
        switch (between(0, 4)) {
        case 0: payment.the_cash = total; break;
        case 1: payment.the_card = total; break;
        default: payment.the_check = total; payment.the_check_number = QString::number(between(1001, 9999));
        }
        return payment;
    }

    void downPayment(WorkingCopy& copy, Ledger& ledger, QDate paid)
    {
        atTheCounter(paid);
        DownPayment down(session_, copy, ledger);
        down.the_dwn_dat = paid;
        // Where the taxes owed cannot be divided as proposed, the clerk puts the rest on principal.
        down.the_dif_amt += down.the_dwn_amt() - down.total();
        // The total is read again because the_dif_amt has just changed. Had the proposal come to
        // 480.00 of 500.00, the missing 20.00 is now tendered as well.
        const PaymentInputs payment = tender(down.total(), paid, "Down Payment");
        down.the_check = payment.the_check;
        down.the_cash = payment.the_cash;
        down.the_card = payment.the_card;
        down.check_num = payment.the_check_number;
        down.collect();
    }

    /// The day a payment of that kind is made for an instalment.
    QDate dayPaid(const ScheduleRow& due, PaymentKind kind)
    {
        switch (kind) {
        case PaymentKind::Late:
            // Stays short of the penalty date: with 15 days between the two dates, the payment
            // comes 1 to 14 days after the due date. The inner max keeps the range valid when they
            // are a day or less apart.
            return due.due_date.addDays(between(1, std::max(1, int(due.due_date.daysTo(due.pen_date)) - 1)));
        case PaymentKind::Penalty: return due.pen_date.addDays(between(1, 20));
        case PaymentKind::Timely: break;
        }
        return due.due_date.addDays(-between(0, 12));
    }

    // A slow payer has 15 chances in 100 of a penalty, 35 of paying late and 50 of paying timely;
    // the others have 1, 6 and 93. A roll of 40 is late for a slow payer and timely for the rest.
    PaymentKind kindFor(Life life)
    {
        const int dice = between(1, 100);
        const int late = life == Life::Slow ? 35 : 6;
        const int penalty = life == Life::Slow ? 15 : 1;
        return dice <= penalty          ? PaymentKind::Penalty
               : dice <= penalty + late ? PaymentKind::Late
                                        : PaymentKind::Timely;
    }

    // Makes one contract and plays its life up to the office's day. Returns its payment lines, one
    // per payment and parcel: 24 payments on 3 parcels count as 72.
    qint64 contract(int number)
    {
        const Life life = lifeOf();
        // The null date is how enter() learns that the contract is pending. The others were
        // executed 30 to 1000 days ago.
        const QDate executed = life == Life::Pending ? QDate() : options_.today.addDays(-between(30, 1000));
        WorkingCopy copy = enter(QString::number(number), executed);
        if (life == Life::Pending)
            return 0;
        Ledger ledger = Ledger::load(session_.db(), copy);
        downPayment(copy, ledger, executed);

        const Terms terms{.my_start_date = copy.temp_con.p_start_da,
                          .the_bal = copy.temp_con.owed_aft_d,
                          .the_rate = copy.temp_con.int_rate,
                          .num_annual_p = paymentsPerYear(frequencyOf(copy.temp_con.pay_freq)),
                          .the_num_pay = copy.temp_con.num_p,
                          .the_freq = copy.temp_con.pay_freq,
                          .the_num_parcel = QString::number(copy.temp_prop.size()),
                          .the_total = copy.temp_con.tot_del_am,
                          .the_down = copy.temp_con.down_p};
        const Schedule amort =
            contractRows(camortit(terms, copy.temp_con.ctl_no, copy.temp_prop, office_, options_.today).amort);
        // Owners who default or go bankrupt stop after instalment 1 to 10; INT_MAX lets the others
        // go on until the schedule, the debt or the calendar ends.
        const int stopsAfter = life == Life::Defaulted || life == Life::Bankrupt ? between(1, 10) : INT_MAX;
        session_.date_paid_var = options_.today;
        RapidPayment entry(session_, copy, preparePayment(session_, copy));
        for (const ScheduleRow& due : amort) {
            if (due.pay_num > stopsAfter || copy.temp_con.paid_in_fu)
                break;
            const PaymentKind kind = kindFor(life);
            const QDate paid = dayPaid(due, kind);
            // The first payment day that lies ahead of the office's day ends the history. Later
            // rows are not tried, so no instalment is skipped.
            if (paid > options_.today)
                break;
            atTheCounter(paid);
            // The clerk posts the kind that the payment screen proposes for the day.
            (void)entry.changeInterestDate(paid);
            // Read after changeInterestDate(), so that amounts, comment and posting go by the same
            // day and kind. The kind drawn above has only served to choose the day.
            const InstalmentAmounts amounts = postedAmounts(entry.next(), entry.proposed(), Profile(office_.county));
            const PaymentInputs payment = tender(amounts.total(), paid, commentOf(entry.proposed()));
            entry.the_pay_com = payment.the_pay_com;
            entry.the_paid_by = payment.the_paid_by;
            entry.the_check = payment.the_check;
            entry.the_cash = payment.the_cash;
            entry.the_card = payment.the_card;
            entry.the_check_number = payment.the_check_number;
            entry.post(entry.proposed());
            // correct(), payOff() and settle() reckon their dates from last_p_dat, so it has to
            // follow each posting.
            copy.temp_con.last_p_dat = paid;
            copy.temp_con.last_p_no = PaymentNumber(due.pay_num);
        }
        // Corrections come before a payoff. The ledger is loaded again after both, because they
        // post through entry, while the balance, the last number and the line count are taken from
        // ledger.
        correct(entry, copy);
        ledger = Ledger::load(session_.db(), copy);
        // chance() stands last in the second condition, so a number is drawn only for a steady
        // contract with several parcels and a debt left; about one in five of those pays off a
        // parcel.
        if (life == Life::PaidOff && !copy.temp_con.paid_in_fu && ledger.balance(copy).isPositive()) {
            payOff(entry, copy, PayoffMode::Contract);
        } else if (life == Life::Steady && copy.temp_prop.size() > 1 && !copy.temp_con.paid_in_fu && chance(0.2)) {
            payOff(entry, copy, PayoffMode::Single);
        }
        ledger = Ledger::load(session_.db(), copy);
        settle(copy, ledger, amort, life);
        return qint64(ledger.makepay.size()) * qint64(copy.temp_prop.size());
    }

    /// A payoff at the counter a few weeks after the last payment, as the payoff screen calculates it: of the whole
    /// contract, or of its first parcel that can be paid off.
    void payOff(RapidPayment& entry, WorkingCopy& copy, PayoffMode mode)
    {
        std::optional<SinglePayRow> parcel;
        if (mode == PayoffMode::Single) {
            const auto parcels = entry.parcelsToPayOff();
            if (parcels.empty())
                return;
            parcel = parcels.front();
        }
        const QDate paid = std::min(options_.today, copy.temp_con.last_p_dat.addDays(between(5, 40)));
        atTheCounter(paid);
        Payoff payoff = entry.payoff(mode, parcel);
        if (payoff.noBalance())
            return;
        // The day goes in before calculate(), and the tender is made after it, because it must
        // cover the payoff_amount for that day.
        payoff.changePayoffDate(paid);
        payoff.calculate();
        const PaymentInputs payment = tender(payoff.payoff_amount, paid, {});
        payoff.the_check = payment.the_check;
        payoff.the_cash = payment.the_cash;
        payoff.the_card = payment.the_card;
        payoff.the_check_number = payment.the_check_number;
        payoff.the_paid_by = payment.the_paid_by;
        payoff.post();
        entry.afterPayoff(true);
        copy.temp_con.last_p_dat = paid;
    }

    /// Now and then a cheque bounces, with a fee, and is paid again or not yet; now and then a payment posted in error
    /// is deleted. All through the payment screen's rules.
    void correct(RapidPayment& entry, const WorkingCopy& copy)
    {
        // With three payments or more, reversing or deleting the last leaves earlier ones
        // standing. A contract left alone here uses up no random number.
        if (entry.makepay().size() < 3 || copy.temp_con.paid_in_fu)
            return;
        const QDate day = std::min(options_.today, copy.temp_con.last_p_dat.addDays(between(3, 12)));
        // Of twelve rolls, 1 is a bounce with a fee, 2 a bounce without one, 3 a deletion, and the
        // other nine change nothing.
        const int roll = between(1, 12);
        if (roll <= 2) {
            atTheCounter(day);
            entry.reverse(entry.makepay().size() - 1, roll == 1 ? 25_usd : Money(), "NSF ", day);
            if (between(0, 1) == 1) {
                const PaymentSummary owed = repayable(entry.makepay());
                // The rows to be repaid carry negative sums, so the sign is turned: -100.00 and
                // -50.00 ask for 150.00.
                const Money amount = -sum(owed, &SummaryRow::stot);
                entry.the_check = amount;
                entry.the_cash = entry.the_card = Money();
                entry.repay(owed.front(), amount, "NSF ", std::min(options_.today, day.addDays(between(1, 9))));
            }
        } else if (roll == 3) {
            atTheCounter(day);
            entry.deletePayment(entry.makepay().size() - 1, "Posted to the wrong contract");
        }
    }

    /// What the payment screen stores after the payments: the last payment, the next due date and the flags.
    void settle(WorkingCopy& copy, const Ledger& ledger, const Schedule& amort, Life life)
    {
        // Taken from the reloaded ledger, because correct() may have taken a payment back. After
        // payment 7 the next due date is that of instalment 8, which relies on the schedule being
        // in rising order; past its end the date is null.
        const PaymentNumber last = lastPaymentNumber(ledger.makepay);
        const auto next =
            std::ranges::find_if(amort, [&](const ScheduleRow& row) { return row.pay_num > last.family(); });
        copy.temp_con.next_due_d = next == amort.end() ? QDate() : next->due_date;
        copy.temp_con.paid_in_fu = !ledger.balance(copy).isPositive();
        // The default is dated four months after the last payment, so 10 January gives 10 May, or
        // on the office's day if that comes first.
        if (life == Life::Defaulted)
            copy.temp_con.default_ = std::min(options_.today, copy.temp_con.last_p_dat.addMonths(4));
        copy.temp_con.bankrupt = life == Life::Bankrupt;
        for (Parcel& parcel : copy.temp_prop) {
            parcel.last_p_dat = copy.temp_con.last_p_dat;
            parcel.last_p_no = last;
            parcel.paid_in_fu = parcel.paid_in_fu || copy.temp_con.paid_in_fu; // a parcel paid off stays so
        }
        copy.save(session_.db(), {.contract = true, .parcels = true});
    }

    /// Batches of months gone by have been closed; the counter goes on from the last number given.
    void finish()
    {
        Database& db = session_.db();
        Transaction transaction(db);
        // The text must have the same format as the batch in atTheCounter(), such as MAR 2026, or
        // the current month would be closed too.
        db.set(tables::payhist, {"batch <> ?", {options_.today.toString("MMM yyyy").toUpper()}}, {{"batclose", true}});
        // fill() numbers from 1001, so this is the last number used: 200 contracts give 1200.
        db.set(tables::ccommon, {}, {{"contract", QString::number(1000 + options_.contracts)}});
        // Brings back the payhist indexes that makeOffice() dropped, so it has to come after the
        // last posting.
        creindex(db);
        transaction.commit();
    }

    const Options& options_;
    Session& session_;
    // Feeds all the draws, so an extra call anywhere shifts the later choices for the same seed.
    std::mt19937 random_;
    CommonSettings office_;
    std::vector<Town> towns_;
    std::vector<User> clerks_;
    std::map<qint64, QString> batches_;
};

} // namespace

Made makeOffice(const Options& options)
{
    install({.startFolder = options.startFolder, .county = options.county, .newOffice = true});
    Session session(options.startFolder);
    if (!session.openOffice())
        throw Error(ErrorCode::DatabaseMissing, "The new office cannot be opened.");
    if (!enterWithoutLogIn(session))
        throw Error(ErrorCode::Internal, "The new office wants a log-in.");
    session.clock.set(options.today);
    // A large office is filled far faster when its indexes stay in memory while it is made, and an office half made
    // is made again rather than recovered, so its writes need not wait for the disk.
    session.db().query("PRAGMA cache_size = -524288", {}, {});
    // SQLite does not change this setting within a transaction, so it comes before fill() opens
    // its first. It holds for this connection only.
    session.db().query("PRAGMA synchronous = OFF", {}, {});
    // The history's tags are built once at the end, by the reindex, rather than line by line; the contract tag stays,
    // since every posting looks its contract's lines up by it.
    for (const Tag& tag : tables::payhist.tags) {
        if (tag.name != "contract")
            session.db().query("DROP INDEX IF EXISTS main." + quoted("payhist_" + tag.name), {}, {});
    }
    // The unpaid-tax program's files are written there by tools/sample/unpaid_files.py.
    session.workstationDb().set(tables::cetupfil, {}, {{"unpaid_dir", QDir(options.startFolder).filePath("unpaid")}});
    // "VILLAGE OF BRACKWATER" and "LARKMOOR COUNTY" are named "Village of Brackwater" and "Larkmoor County Treasurer".
    static const QRegularExpression kind(R"(^VILLAGE OF\s+|\s+(COUNTY|VILLAGE)$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QString place = options.county.simplified().remove(kind).toLower();
    const QString placeName = place.left(1).toUpper() + place.mid(1);
    const bool village =
        Profile(options.county).is(Orvale | Brackwater | Narrowby | Glimmerton | Harrowvale | Mistleford);
    // Written before the Office is constructed, because its constructor copies the common settings
    // once.
    session.db().set(tables::ccommon, {},
                     {{"countyname", village ? "Village of " + placeName : placeName + " County Treasurer"},
                      {"address_1", village ? "Village Hall" : "County Office Building"},
                      {"address_2", "14 Court Street"},
                      {"address_3", "Ashby, NY 12804"},
                      {"countyphon", "555-240-1100"},
                      {"let_name1", "Harriet M. Oakes"},
                      {"let_title1", village ? "Village Treasurer" : "County Treasurer"},
                      {"penalty", 0.05_dec},
                      {"penaltyday", 15}});
    return Office(options, session).fill();
}

} // namespace velkor::sample
