/*
 * Builds an office with a posted payment, makes its session read-only, then runs a table of
 * writing actions one after another. Each must throw a Refusal titled "Read Only" and leave the
 * hash of the database file equal to one reference taken before the first. The set-up writes to
 * the database itself, so it has to be finished before the privilege is changed.
 */
#include "admin/repairs.h"
#include "corrections/bounced.h"
#include "entry/pending_editor.h"
#include "entry/pending_entry.h"
#include "payments/batches.h"
#include "payments/counter.h"
#include "reports/transaction_file.h"
#include "review/ready_to_close.h"

#include <gmock/gmock.h>

#include <QCryptographicHash>
#include <QFile>

namespace velkor::testing {
namespace {

/// The data folder's database, byte for byte.
QByteArray fingerprint(Session& session)
{
    QFile file(session.folders.database());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST(ReadOnlyUser, EveryRuleThatWritesRefusesAndTheDatabaseStaysAsItWas)
{
    Counter counter;
    Session& session = counter.office.session();
    counter.open(QDate(2026, 2, 20)).post(PaymentKind::Timely);
    WorkingCopy pending = counter.office.contractOwing({500_usd}, "1002");
    RapidPayment entry = counter.open(QDate(2026, 3, 20));
    // Built by hand rather than read from the history, as the only payment posted here is a timely
    // one. The repayment below takes this row through front().
    const PaymentSummary repayable{{.pmnt = 1.70_pmnt, .sprin = -10_usd, .stot = -10_usd, .n_s_f = true}};

    // Assigning a whole new value also puts the other privileges back to their defaults. Placed
    // any earlier, it would have the posting above refused.
    session.privileges = {.lreadonly = true};
    // Nothing runs while the table is built. The lambdas capture by reference, so the objects
    // above must live until the loop has called them.
    const std::vector<std::pair<const char*, std::function<void()>>> writes{
        {"an instalment", [&] { entry.post(entry.proposed()); }},
        {"a multiple payment",
         [&] {
             (void)entry.changeOtherAmount(400_usd);
             entry.postPlan(entry.multiplePayment().plan());
         }},
        {"a reversal", [&] { entry.reverse(1, 25_usd, "NSF ", QDate(2026, 3, 20)); }},
        {"a repayment", [&] { entry.repay(repayable.front(), Money(), "NSF ", QDate(2026, 3, 20)); }},
        {"a deletion", [&] { entry.deletePayment(1, "posted in error"); }},
        {"a change", [&] { (void)entry.change(1, entry.makepay()[1]); }},
        {"an adjustment", [&] { entry.adjust({.pmnt = 1.10_pmnt, .sprin = 1_usd, .check = 1_usd}); }},
        {"unmarking a bounce", [&] { entry.unmarkNsf(1); }},
        {"the next due date", [&] { entry.storeNextDue(); }},
        {"a payoff",
         [&] {
             // The refusal may come from any of these three calls; the loop sees only that the
             // lambda as a whole threw.
             Payoff payoff = entry.payoff(PayoffMode::Contract);
             payoff.calculate();
             payoff.post();
         }},
        {"a down payment",
         [&] {
             Ledger ledger = Ledger::load(counter.office.db(), pending);
             DownPayment(session, pending, ledger).collect();
         }},
        {"a new batch", [&] { Batches(session).create("APRIL"); }},
        {"closing a batch", [&] { Batches(session).close("MARCH"); }},
        {"the new-contract wizard", [&] { PendingEntry wizard(session); }},
        {"the pending editor's save", [&] { PendingEditor(session, pending).save(true, {}); }},
        {"marking the transaction file's lines sent", [&] { markSent(session, {}); }},
        {"mending the transaction file's parcel numbers", [&] { (void)correct_payhist_for_penny(session); }},
        {"Fix Payment Amounts", [&] { (void)fixpaymentamounts(session); }},
        {"closing the contracts ready to close", [&] { (void)closeReadyContracts(session); }},
    };
    const QByteArray before = fingerprint(session);
    for (const auto& [what, write] : writes) {
        try {
            write();
            // Reached only when the write returned normally. The failure is not fatal, so the
            // remaining actions still run.
            ADD_FAILURE() << what << ": done by a read-only user";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.title(), "Read Only") << what << ": " << refusal.text().toStdString();
        }
        // Outside the try block, so it checks after a refusal and after a write that went through.
        // The reference is not renewed: once one action changes the file, later ones are reported
        // too, and the first named is the one to look at.
        EXPECT_EQ(fingerprint(session), before) << what << " changed the database";
    }
}

} // namespace
} // namespace velkor::testing
