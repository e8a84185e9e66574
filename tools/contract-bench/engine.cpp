// The engine's speed: loading a contract in a large office against a small one, and a posting against a bare durable
// commit, whose pairs are taken in the reports' rounds.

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
#include <memory>
#include <optional>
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

/// Some contracts of a copy of a sample office, opened for payment one after another.
struct CounterDay {
    explicit CounterDay(int contracts)
        : office(sampleOffice(contracts)), numbers(activeContracts(office.session().db()))
    {
        std::mt19937 random(11);
        std::ranges::shuffle(numbers, random);
        numbers.resize(std::min<size_t>(numbers.size(), 150));
        for (size_t number = 0; number < numbers.size(); ++number)
            (void)next(); // warm the cache as a day at the counter would
    }

    /// Milliseconds that opening the next contract takes.
    double next()
    {
        const QString& number = numbers[next_++ % numbers.size()];
        return timed(1, [&] { openForPayment(office.session(), number); });
    }

    OfficeCopy office;
    std::vector<QString> numbers;

private:
    size_t next_ = 0;
};

std::vector<double> loadingAtScale()
{
    CounterDay small(200);
    CounterDay large(20'000);
    return byTurns(
        "opening a contract for payment among 20,000 contracts", [&] { return large.next(); }, "among 200",
        [&] { return small.next(); }, pairsOfTurns, int(std::max(large.numbers.size(), small.numbers.size())));
}

/// Commits of rows as wide as payment lines, as durable as the program's, through SQLite alone.
class BareCommit {
public:
    BareCommit(const QString& folder, int rows) : rows_(rows)
    {
        const QByteArray path = (folder + "/bare.db").toLocal8Bit();
        sqlite3_open(path.constData(), &db_);
        QString columns;
        QString places;
        for (int i = 0; i < width; ++i) {
            columns += QString("%1c%2").arg(i ? "," : "").arg(i);
            places += i ? ",?" : "?";
        }
        sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, ("CREATE TABLE t(recno INTEGER PRIMARY KEY AUTOINCREMENT, " + columns + ")").toUtf8(),
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, ("INSERT INTO t(" + columns + ") VALUES(" + places + ")").toUtf8(), -1, &insert_,
                           nullptr);
    }
    BareCommit(const BareCommit&) = delete;
    BareCommit& operator=(const BareCommit&) = delete;
    ~BareCommit()
    {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }

    /// Milliseconds of one commit.
    double time()
    {
        return timed(1, [&] {
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (int row = 0; row < rows_; ++row) {
                for (int i = 1; i <= width; ++i)
                    sqlite3_bind_int64(insert_, i, 12345 + i);
                sqlite3_step(insert_);
                sqlite3_reset(insert_);
            }
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        });
    }

private:
    static constexpr int width = 28;
    int rows_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

/// Payments posted over three parcels, one after another to one contract of a copy of the small office.
class Posting {
public:
    explicit Posting(BareCommit& bare) : office_(sampleOffice(200)), bare_(bare)
    {
        Session& session = office_.session();
        const std::vector<QString> numbers = activeContracts(session.db(), 3);
        if (numbers.empty())
            throw std::runtime_error("the sample office has no contract of three parcels to post to");
        contract_ = WorkingCopy::load(session.db(), numbers.front());
        ledger_.emplace(Ledger::load(session.db(), *contract_));
        // A turn of each, not counted: the first commit to a file just opened reads its pages.
        (void)post();
        (void)commit();
    }

    /// Milliseconds of posting the next payment.
    double post()
    {
        Session& session = office_.session();
        return timed(1, [&] {
            newmakepay(session, *contract_, *ledger_,
                       {.the_pay_num = PaymentNumber(lastPaymentNumber(ledger_->makepay).family() + 1),
                        .the_pay_com = "Timely Payment",
                        .the_principle = 10_usd,
                        .the_interest = 1_usd,
                        .the_date_paid = session.clock.today(),
                        .the_cash = 11_usd});
        });
    }

    /// Milliseconds of the bare commit of as many rows.
    double commit() { return bare_.time(); }

private:
    OfficeCopy office_;
    BareCommit& bare_;
    std::optional<WorkingCopy> contract_;
    std::optional<Ledger> ledger_;
};

} // namespace

Turns postingTurns()
{
    // Each pair posts to a fresh copy of the office, made as the pair begins and let go of after it: every pair then
    // posts to the contract as the sample has it, and between pairs the rounds hold nothing of it beside the
    // reports. The bare commits go to one file of their own through all the pairs, as before. Nine posts and nine
    // bare commits a pair, alternating; the fastest of each counts, as a moment's load on the disk or elsewhere can
    // only slow a commit. The nine posts go to one contract, so that they are alike: posted to nine contracts in
    // turn, the fastest was that of one contract every time (from 1.8 to 3.0 ms, one contract's post always the
    // quickest), and a side was then one post against the fastest of nine commits.
    constexpr int runs = 9;
    struct Bare {
        QTemporaryDir folder;
        BareCommit commit{folder.path(), 3};
    };
    return {"posting a payment over 3 parcels", "a bare durable commit of 3 rows",
            [bare = std::make_shared<Bare>()] {
                Posting posting(bare->commit);
                return alternate([&] { return posting.post(); }, [&] { return posting.commit(); }, runs);
            },
            runs, Side::fastest};
}

std::vector<Measure> engineMeasures()
{
    return {{"open_for_payment_20000_vs_200", 1.5, loadingAtScale}};
}

} // namespace velkor::bench
