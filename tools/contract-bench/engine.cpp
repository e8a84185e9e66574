// The engine's speed: a posting against a bare durable commit, and loading a contract in a large office against a
// small one.

#include "bench.h"

#include "engine/posting.h"
#include "payments/payment_entry.h"
#include "payments/rapid_payment.h"
#include "shell/session.h"
#include "shell/users.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <iostream>
#include <random>

namespace velkor::bench {
namespace {

/// The numbers of executed contracts that are not paid in full.
std::vector<QString> activeContracts(Database& db, int parcels = 0)
{
    std::vector<QString> numbers;
    db.query("SELECT c.ctl_no FROM contract c WHERE c.execution_ IS NOT NULL AND NOT c.paid_in_fu AND (? = 0 OR "
             "(SELECT count(*) FROM prop_det p WHERE p.ctl_no = c.ctl_no) = ?)",
             {parcels, parcels}, [&](const Cursor& row) { numbers.push_back(row.get<QString>(0)); });
    return numbers;
}

/// What payment entry does before it shows a contract: the working copy, its summary, its schedule, what was paid
/// per parcel and the next instalment's figures.
void openForPayment(Session& session, const QString& number)
{
    WorkingCopy copy = *WorkingCopy::load(session.db(), number);
    const RapidPayment entry(session, copy, preparePayment(session, copy));
}

double loadingTime(int contracts)
{
    OfficeCopy office(sampleOffice(contracts));
    std::vector<QString> numbers = activeContracts(office.session().db());
    std::mt19937 random(11);
    std::ranges::shuffle(numbers, random);
    numbers.resize(std::min<size_t>(numbers.size(), 150));
    for (const QString& number : numbers) // warm the cache as a day at the counter would
        openForPayment(office.session(), number);
    std::vector<double> times;
    times.reserve(numbers.size());
    for (const QString& number : numbers)
        times.push_back(timed(1, [&] { openForPayment(office.session(), number); }));
    return median(times);
}

double loadingAtScale()
{
    const double small = loadingTime(200);
    const double large = loadingTime(20'000);
    std::cout << "  opening a contract for payment: " << large << " ms among 20,000 contracts, " << small
              << " ms among 200\n";
    return large / small;
}

/// A commit of rows as wide as payment lines, as durable as the program's, through SQLite alone.
double bareCommit(const QString& folder, int rows)
{
    sqlite3* db = nullptr;
    const QByteArray path = (folder + "/bare.db").toLocal8Bit();
    sqlite3_open(path.constData(), &db);
    QString columns;
    QString places;
    for (int i = 0; i < 28; ++i) {
        columns += QString("%1c%2").arg(i ? "," : "").arg(i);
        places += i ? ",?" : "?";
    }
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("CREATE TABLE t(recno INTEGER PRIMARY KEY AUTOINCREMENT, " + columns + ")").toUtf8(), nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO t(" + columns + ") VALUES(" + places + ")").toUtf8(), -1, &insert, nullptr);
    const double time = timed(41, [&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int row = 0; row < rows; ++row) {
            for (int i = 1; i <= 28; ++i)
                sqlite3_bind_int64(insert, i, 12345 + i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return time;
}

double postingAgainstBareCommit()
{
    OfficeCopy office(sampleOffice(200));
    Session& session = office.session();
    const std::vector<QString> numbers = activeContracts(session.db(), 3);
    if (numbers.empty())
        throw std::runtime_error("the sample office has no contract of three parcels to post to");
    std::vector<std::pair<WorkingCopy, Ledger>> contracts;
    for (const QString& number : numbers) {
        WorkingCopy copy = *WorkingCopy::load(session.db(), number);
        Ledger ledger = Ledger::load(session.db(), copy);
        contracts.emplace_back(std::move(copy), std::move(ledger));
    }
    size_t next = 0;
    const double posting = timed(41, [&] {
        auto& [copy, ledger] = contracts[next++ % contracts.size()];
        newmakepay(session, copy, ledger,
                   {.the_pay_num = PaymentNumber(lastPaymentNumber(ledger.makepay).family() + 1),
                    .the_pay_com = "Timely Payment",
                    .the_principle = 10_usd,
                    .the_interest = 1_usd,
                    .the_date_paid = session.clock.today(),
                    .the_cash = 11_usd});
    });
    const double bare = bareCommit(office.folder(), 3);
    std::cout << "  posting a payment over 3 parcels: " << posting << " ms; a bare durable commit of 3 rows: " << bare
              << " ms\n";
    return posting / bare;
}

} // namespace

std::vector<Measure> engineMeasures()
{
    return {{"posting_vs_durable_commit", 3.0, postingAgainstBareCommit},
            {"open_for_payment_20000_vs_200", 1.5, loadingAtScale}};
}

} // namespace velkor::bench
