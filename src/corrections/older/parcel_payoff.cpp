/*
 * Pays off a contract parcel by parcel, starting from the instalment that follows its last
 * payment. The constructor loads the contract, builds its schedule and keeps the matching rows,
 * which are the state both payoffs share. Each payoff opens a transaction, writes a history line
 * and flags the parcel for each row it pays, updates the contract, commits, and only then clears
 * the rows in memory. The ledger check is read before a parcel's line goes in for the parcel's
 * balance, and after it for the contract's, so the order of these calls decides the figures
 * stored.
 */
#include "corrections/older/parcel_payoff.h"

#include "base/text.h"
#include "documents/receipt.h"
#include "engine/ledger_check.h"
#include "engine/posting.h"
#include "engine/schedule.h"
#include "shell/session.h"

namespace velkor {
namespace {

/// The office's penalty on a payoff: only Fenmark charges it, and only from the 15th of the month.
bool chargesPenalty(const Profile& profile, QDate today)
{
    // The constructor passes the clock's date, so the penalty is settled when the sheet is opened:
    // on the 14th it is left out, on the 15th it is put in, whatever pay date is given later.
    return profile.is(Fenmark) && today.day() >= 15;
}

} // namespace

ParcelPayoffSheet::ParcelPayoffSheet(Session& session, const QString& ctl_no) : session_(session)
{
    Database& db = session.db();
    auto loaded = WorkingCopy::load(db, ctl_no.trimmed());
    if (!loaded)
        throw Refusal("No Contract Found", {}, Icon::Information);
    copy_ = std::move(*loaded);
    const Contract& con = copy_.temp_con;

    for (const PaymentLine& line : historyOf(db, copy_.the_contract())) {
        if (!line.n_s_f && !line.cash_rcpt_.startsWith("DOWN", Qt::CaseInsensitive))
            principalPaid_ += line.prin_rcvd;
    }

    // The copy has to be in place before the terms are built, because principalAfterDown reads the
    // contract from it.
    const Terms terms{.my_start_date = con.p_start_da,
                      .the_bal = principalAfterDown(),
                      .the_rate = con.int_rate,
                      .num_annual_p = paymentsPerYear(frequencyOf(con.pay_freq)),
                      .the_num_pay = con.num_p,
                      .the_freq = con.pay_freq,
                      .the_num_parcel = "1",
                      .the_total = con.tot_del_am,
                      .the_down = con.down_p,
                      .the_offset = con.offset};
    const CommonSettings office = session.common();
    const QDate today = session.clock.today();
    const Schedule amort = NewAmort(terms, copy_.temp_prop, office, today);
    // A last payment number with decimals has no instalment after it.
    if (con.last_p_no.code() != PaymentNumber::Regular)
        return;
    // After payment 7.00 the rows numbered 8 are the ones to pay.
    const int next = con.last_p_no.family() + 1;
    const bool penalty = chargesPenalty(Profile(office.county), today);
    for (const ScheduleRow& row : amort) {
        if (row.pay_num != next || row.town.startsWith("VARIOUS", Qt::CaseInsensitive))
            continue;
        ParcelToPay parcel{.pay_num = row.pay_num,
                           .ctl_no = row.ctl_no,
                           .parcel_no = row.parcel_no,
                           .town = row.town,
                           .due_date = row.due_date,
                           .pen_date = row.pen_date,
                           .start_bal = row.start_bal,
                           .int_ = row.int_,
                           .remain_bal = row.remain_bal,
                           .pen_py_int = penalty ? row.pen_py_int : Money(),
                           .pay_amt = row.pay_amt};
        // Interest of 12.00 on a remaining 500.00 gives 512.00 due, and a penalty of 6.00 makes it
        // 518.00. Without a penalty both totals are equal.
        parcel.totdue = parcel.int_ + parcel.remain_bal;
        parcel.totpendue = parcel.totdue + parcel.pen_py_int;
        myParcels_.push_back(parcel);
    }
}

QString ParcelPayoffSheet::addressBlock() const
{
    const Contract& con = copy_.temp_con;
    QString town = con.city_town.trimmed();
    if (!con.state.trimmed().isEmpty())
        town += ' ' + con.state.trimmed() + ',';
    // The zip4 is added only behind a zip5; on its own it is left out.
    if (!con.zip5.trimmed().isEmpty()) {
        town += con.zip5.trimmed();
        if (!con.zip4.trimmed().isEmpty())
            town += '-' + con.zip4.trimmed();
    }
    return con.first_name.trimmed() + ' ' + con.last_name.trimmed() + '\n' + con.addr_1.trimmed() + con.addr_2.trimmed()
           + '\n' + town;
}

void ParcelPayoffSheet::payOff(const ParcelToPay& parcel, QDate payDate)
{
    Database& db = session_.db();
    // The line and the parcel keep what the parcel owes by its history after the payoff; postings keep no other.
    const LedgerCheck before = checkLedger(db, copy_.the_contract());
    // The balance has to be taken before the insert below. Read afterwards it would already hold
    // this line's principal, and the subtraction would count it twice. Parcel numbers are compared
    // trimmed on both sides.
    const auto owing = std::ranges::find(before.parcels, parcel.parcel_no.trimmed(),
                                         [](const ParcelOwing& each) { return each.parcel_no.trimmed(); });
    // A parcel the ledger check does not list starts from the schedule's starting balance. With
    // 900.00 owing by the history and 900.00 remaining, 0.00 is left.
    const Money after = (owing == before.parcels.end() ? parcel.start_bal : owing->balance) - parcel.remain_bal;
    // The total is principal, interest and penalty together, while only the principal went into
    // the balance above.
    PaymentLine line{.ctl_no = copy_.the_contract(),
                     .parcel_no = parcel.parcel_no,
                     .cash_rcpt_ = "PIF-" + copy_.the_contract(),
                     .rcpt_dt = payDate,
                     .prin_rcvd = parcel.remain_bal,
                     .int_rcvd = parcel.int_,
                     .penalty_la = parcel.pen_py_int,
                     .tot_rcvd = parcel.totpendue,
                     .balance_du = after,
                     .paid_in_fu = true};
    line.pmnt = PaymentNumber(parcel.pay_num);
    db.insert(tables::payhist, line);
    db.set(tables::prop_det, {"ctl_no = ? AND parcel_no = ?", {copy_.the_contract(), parcel.parcel_no.trimmed()}},
           {{"balance_du", after}, {"paid_in_fu", true}});
}

void ParcelPayoffSheet::clear(ParcelToPay& parcel)
{
    // A zero remaining balance is what makes both payoffs pass over a row, so clearing it keeps a
    // parcel from being paid twice from the same sheet. The starting balance and the payment
    // amount stay as they were.
    parcel.remain_bal = parcel.int_ = parcel.pen_py_int = parcel.totdue = parcel.totpendue = Money();
}

void ParcelPayoffSheet::payoffAll(QDate payDate)
{
    session_.requireRightToChange();
    Database& db = session_.db();
    const QDate today = session_.clock.today();
    // Everything up to the commit belongs together: a refusal or a failing write in between leaves
    // this scope without committing.
    Transaction transaction(db);
    const Where theContract{"ctl_no = ?", {copy_.the_contract()}};
    if (db.count(tables::contract, theContract) == 0)
        throw Refusal("No Contract Found", {}, Icon::Information);
    for (const ParcelToPay& parcel : myParcels_) {
        if (parcel.remain_bal.isPositive())
            payOff(parcel, payDate);
    }
    // The contract's balance is worked out after the loop, so that the lines just inserted are
    // already part of the history it is read from.
    db.set(tables::contract, theContract,
           {{"owner", ownerName(copy_.temp_con.last_name, copy_.temp_con.first_name)},
            {"paid_in_fu", true},
            {"last_p_dat", today},
            {"last_p_no", PaymentNumber()},
            {"balance_du", checkLedger(db, copy_.the_contract()).balance},
            {"chgdate", today}});
    transaction.commit();
    // The rows are cleared only after the commit. If a write fails before it, they still show what
    // is owed and the payoff can be tried again.
    for (ParcelToPay& parcel : myParcels_)
        clear(parcel);
    finished_ = true;
}

void ParcelPayoffSheet::payoffSelected(size_t row, QDate payDate)
{
    session_.requireRightToChange();
    // A row outside the list throws here, before anything is written. A row already cleared
    // returns quietly below.
    ParcelToPay& parcel = myParcels_.at(row);
    if (!parcel.remain_bal.isPositive())
        return;
    Database& db = session_.db();
    const QDate today = session_.clock.today();
    Transaction transaction(db);
    const Where theContract{"ctl_no = ?", {copy_.the_contract()}};
    const auto stored = db.first(tables::contract, theContract);
    if (!stored)
        throw Refusal("No Contract Found", {}, Icon::Information);
    payOff(parcel, payDate);
    // The count must follow payOff, which flags this parcel in the same transaction. Counted
    // earlier, the parcel itself would still be unpaid and the last one could never close the
    // contract.
    const bool unpaidLeft = db.count(tables::prop_det, {"ctl_no = ? AND paid_in_fu = 0", {copy_.the_contract()}}) > 0;
    // The balance is the history's running balance: the stored one is not kept by postings, and interest and
    // penalty never lower a balance.
    Assignments contract{{"owner", ownerName(copy_.temp_con.last_name, copy_.temp_con.first_name)},
                         {"last_p_dat", today},
                         {"balance_du", checkLedger(db, copy_.the_contract()).balance},
                         {"chgdate", today}};
    // While parcels are left, last_p_no stays untouched, because the constructor finds the
    // instalment to pay from it. Resetting it early would make a newly opened sheet look for
    // another instalment.
    if (!unpaidLeft) {
        contract.push_back({"paid_in_fu", true});
        contract.push_back({"last_p_no", PaymentNumber()});
    }
    db.set(tables::contract, theContract, contract);
    transaction.commit();
    if (unpaidLeft) {
        clear(parcel);
    } else {
        for (ParcelToPay& each : myParcels_)
            clear(each);
        finished_ = true;
    }
}

std::optional<Report> ParcelPayoffSheet::transmittalReport()
{
    // The history is read again at each call, so lines written by payoffs from this sheet are in
    // the report.
    const auto lines = historyOf(session_.db(), copy_.the_contract());
    const PaymentSummary makepay = summarise(lines, SummaryShape::shortLayout, Money());
    if (makepay.empty())
        return std::nullopt;
    Report report = paymentHistory(makepay, copy_.temp_con, copy_.temp_prop, session_.profile());
    report.values["rpt_title"] = "Payoff Transmittal Report";
    return report;
}

} // namespace velkor
