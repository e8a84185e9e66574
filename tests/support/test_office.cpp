/*
 * Installs an office in a temporary folder, opens a session on it and stores sample contracts
 * there for tests. Further sessions can open the same folder to stand for other workstations.
 * Setting up throws when an office does not open or wants a log-in, so a test does not go on
 * without one.
 */
#include "support/test_office.h"

#include "setup/install.h"
#include "shell/users.h"

namespace velkor::testing {

TestOffice::TestOffice(const QString& county, QDate today) : folder_(temporary_.path() + "/office")
{
    install({.startFolder = folder_, .county = county, .programFolder = folder_});
    session_ = std::make_unique<Session>(folder_);
    if (!session_->openOffice())
        throw std::runtime_error("the test office did not open");
    // The day is fixed before entering, so anything that entering reads from this clock is the
    // test's day.
    session_->clock.set(today);
    session_->date_paid_var = today;
    if (!enterWithoutLogIn(*session_))
        throw std::runtime_error("the test office wants a log-in");
}

// The day and the paid date are copied once, as the first session has them at this moment. The
// caller owns the new session.
std::unique_ptr<Session> TestOffice::anotherWorkstation()
{
    auto other = std::make_unique<Session>(folder_);
    if (!other->openOffice() || !enterWithoutLogIn(*other))
        throw std::runtime_error("the second workstation did not open");
    other->clock.set(session_->clock.today());
    other->date_paid_var = session_->date_paid_var;
    return other;
}

void TestOffice::setCommon(const Assignments& assignments)
{
    db().set(tables::ccommon, {}, assignments);
}

// Writes one parcel for each amount and a contract that owes their sum: 100 and 50 give a balance
// of 150 and the parcels 100.1-1-7 and 100.2-1-14.
WorkingCopy TestOffice::contractOwing(const std::vector<Money>& owedAfter, const QString& ctl_no)
{
    Transaction transaction(db());
    Contract contract{.ctl_no = ctl_no,
                      .last_name = "DOE",
                      .first_name = "JANE",
                      .execution_ = QDate(2026, 1, 15),
                      .p_start_da = QDate(2026, 2, 28),
                      .tot_del_am = sum(owedAfter),
                      .owed_aft_d = sum(owedAfter),
                      .term_of_ag = 12,
                      .pay_freq = "Monthly",
                      .num_p = 12,
                      .int_rate = 12_dec,
                      .balance_du = sum(owedAfter)};
    db().insert(tables::contract, contract);
    int number = 0;
    for (const Money owed : owedAfter) {
        // The first arg() is evaluated before the second, so number * 7 uses the number already
        // raised.
        db().insert(tables::prop_det, Parcel{.ctl_no = ctl_no,
                                             .parcel_no = QString("100.%1-1-%2").arg(++number).arg(number * 7),
                                             .town_name = "Ashby",
                                             .tot_del_am = owed,
                                             .owed_after = owed,
                                             .balance_du = owed});
    }
    transaction.commit();
    // Loaded back from the database after the commit, so the copy's parcels carry the recno that
    // markPaid() looks them up by.
    return *WorkingCopy::load(db(), ctl_no);
}

// Changes the copy and the stored row alike, so the two agree. An index out of range throws at
// at(), before anything is written.
void TestOffice::markPaid(WorkingCopy& copy, size_t parcel)
{
    copy.temp_prop.at(parcel).paid_in_fu = true;
    db().set(tables::prop_det, {"recno = ?", {copy.temp_prop[parcel].recno}}, {{"paid_in_fu", true}});
}

std::vector<PaymentLine> TestOffice::lines(const QString& ctl_no)
{
    return db().all(tables::payhist, {"ctl_no = ?", {ctl_no}});
}

} // namespace velkor::testing
