#include "engine/payment_summary.h"
#include "shell/session.h"
#include "store/contract_tables.h"
#include "store/independent.h"
#include "support/sound_ledger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gmock/gmock.h>

#include <csignal>
#include <random>

namespace velkor {
namespace {

const QString today = "2026-03-10";

/// What one worker said it committed, line by line. Lines cut short by a kill are not counted.
struct Acknowledged {
    struct Payment {
        QString ctl_no;
        qint64 pmnt = 0; ///< hundredths, as stored
        qint64 amount = 0;
        qint64 tender = 0;
    };
    std::map<QString, qint64> contracts; ///< number and delinquent amount
    std::vector<QString> contractNumbers;
    std::vector<Payment> payments;
    int reports = 0;
    int conflicts = 0;
};

/// Eight workstations of one office, each a contract-workstation-stress process, started, killed and started again.
class Workstations : public ::testing::Test {
protected:
    static constexpr int count = 8;

    void SetUp() override
    {
        ASSERT_EQ(
            QProcess::execute(program("contract-setup"), {"install", folder_.filePath("first"), "--data", data()}), 0);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(QProcess::execute(program("contract-setup"),
                                        {"install", folder_.filePath(QString("ws%1").arg(i)), "--data", data()}),
                      0);
        }
    }

    [[nodiscard]] static QString program(const QString& name)
    {
        return QCoreApplication::applicationDirPath() + '/' + name;
    }
    [[nodiscard]] QString data() const { return folder_.filePath("data"); }

    void start(int i, quint32 seed)
    {
        auto& worker = workers_[i];
        worker = std::make_unique<QProcess>();
        worker->start(program("contract-workstation-stress"),
                      {folder_.filePath(QString("ws%1").arg(i)), "--seed", QString::number(seed), "--today", today});
        ASSERT_TRUE(worker->waitForStarted());
    }

    /// Kills the worker at once, as a power cut would, and keeps the whole lines it had written.
    void kill(int i)
    {
        auto& worker = workers_[i];
        ASSERT_EQ(worker->state(), QProcess::Running)
            << "workstation " << i << " stopped by itself: " << worker->readAllStandardError().toStdString();
        ::kill(pid_t(worker->processId()), SIGKILL);
        ASSERT_TRUE(worker->waitForFinished(30'000));
        log_ += QString::fromUtf8(worker->readAllStandardOutput());
        const QString errors = QString::fromUtf8(worker->readAllStandardError());
        EXPECT_TRUE(errors.isEmpty()) << "workstation " << i << ": " << errors.toStdString();
    }

    [[nodiscard]] Acknowledged acknowledged() const
    {
        Acknowledged made;
        QStringList lines = log_.split('\n');
        for (const QString& line : lines) {
            const QStringList word = line.split(' ');
            if (word[0] == "contract" && word.size() == 3) {
                made.contracts[word[1]] = word[2].toLongLong();
                made.contractNumbers.push_back(word[1]);
            } else if (word[0] == "payment" && word.size() == 5) {
                made.payments.push_back(
                    {word[1], qRound64(word[2].toDouble() * 100), word[3].toLongLong(), word[4].toLongLong()});
            } else if (word[0] == "report" && word.size() == 3) {
                ++made.reports;
            } else if (word[0] == "refused" && word.value(1) == "conflict") {
                ++made.conflicts;
            }
        }
        return made;
    }

    QTemporaryDir folder_;
    std::array<std::unique_ptr<QProcess>, count> workers_;
    QString log_; ///< every whole line of every worker
};

/// One line of the stored history, read by the sqlite3 program.
struct Line {
    QString ctl_no;
    qint64 pmnt;
    QString parcel_no;
    qint64 tot_rcvd;
    qint64 prin_rcvd;
    qint64 tender;
    qint64 balance_du;
};

TEST_F(Workstations, KilledAtRandomTheyLoseDoubleAndHalveNothingAndGiveNoNumberTwice)
{
    std::mt19937 random(13);
    std::array<quint32, count> seeds{};
    for (int i = 0; i < count; ++i)
        start(i, seeds[i] = 100 + i);
    QElapsedTimer running;
    running.start();
    int kills = 0;
    while (running.elapsed() < 25'000) {
        QThread::msleep(std::uniform_int_distribution(50, 900)(random));
        const int victim = std::uniform_int_distribution(0, count - 1)(random);
        kill(victim);
        ++kills;
        start(victim, seeds[victim] += count);
        if (HasFatalFailure())
            return;
    }
    for (int i = 0; i < count; ++i)
        kill(i);

    const Acknowledged ack = acknowledged();
    // The run did what it is meant to test: enough of everything, and workstations that met on one contract.
    EXPECT_GE(ack.contracts.size(), 20u);
    EXPECT_GE(ack.payments.size(), 60u);
    EXPECT_GE(ack.reports, 5);
    EXPECT_GE(kills, 25);
    EXPECT_GE(ack.conflicts, 1) << "no two workstations met on one contract";
    RecordProperty("contracts", int(ack.contracts.size()));
    RecordProperty("payments", int(ack.payments.size()));
    RecordProperty("reports", ack.reports);
    RecordProperty("conflicts", ack.conflicts);

    // The next workstation to open the office rolls back what a killed one left half-written (the sqlite3 program
    // only reads, and cannot).
    Session session(folder_.filePath("first"));
    ASSERT_TRUE(session.openOffice());
    (void)session.db().count(tables::contract);
    const QString database = data() + "/contract.db";
    EXPECT_EQ(test::sqlite3(database, "PRAGMA integrity_check"), "ok");

    // No number given twice: not to two acknowledged contracts, nor stored twice in any form (0123 is 123).
    std::set<QString> distinct(ack.contractNumbers.begin(), ack.contractNumbers.end());
    EXPECT_EQ(distinct.size(), ack.contractNumbers.size());
    EXPECT_EQ(test::sqlite3(database, "SELECT CAST(ctl_no AS INTEGER) FROM contract GROUP BY 1 HAVING count(*) > 1"),
              "");
    std::map<QString, std::pair<qint64, int>> stored; // delinquent amount and parcels, by number
    for (const QString& row :
         test::sqlite3(database, "SELECT c.ctl_no, c.tot_del_am, (SELECT count(*) FROM prop_det p WHERE p.ctl_no = "
                                 "c.ctl_no) FROM contract c")
             .split('\n', Qt::SkipEmptyParts)) {
        const QStringList cell = row.split('|');
        stored[cell[0]] = {cell[1].toLongLong(), cell[2].toInt()};
    }
    for (const auto& [number, delinquent] : ack.contracts) {
        ASSERT_TRUE(stored.contains(number)) << "acknowledged contract " << number.toStdString() << " is lost";
        EXPECT_EQ(stored[number].first, delinquent) << number.toStdString();
    }

    std::map<std::pair<QString, qint64>, std::vector<Line>> postings;
    std::map<QString, std::vector<Line>> byContract;
    for (const QString& row :
         test::sqlite3(database, "SELECT ctl_no, pmnt, parcel_no, tot_rcvd, prin_rcvd, cash + \"check\" + ccard, "
                                 "balance_du FROM payhist ORDER BY recno")
             .split('\n', Qt::SkipEmptyParts)) {
        const QStringList cell = row.split('|');
        const Line line{cell[0],
                        cell[1].toLongLong(),
                        cell[2],
                        cell[3].toLongLong(),
                        cell[4].toLongLong(),
                        cell[5].toLongLong(),
                        cell[6].toLongLong()};
        postings[{line.ctl_no, line.pmnt}].push_back(line);
        byContract[line.ctl_no].push_back(line);
    }

    // Every acknowledged payment is there exactly once, its lines adding up to what was tendered.
    std::map<std::pair<QString, qint64>, int> acknowledgedTimes;
    for (const Acknowledged::Payment& payment : ack.payments) {
        const std::string what =
            QString("payment %1 of contract %2").arg(payment.pmnt).arg(payment.ctl_no).toStdString();
        EXPECT_EQ(++acknowledgedTimes[std::pair(payment.ctl_no, payment.pmnt)], 1) << what << " was acknowledged twice";
        const auto found = postings.find({payment.ctl_no, payment.pmnt});
        ASSERT_NE(found, postings.end()) << what << " is lost";
        qint64 total = 0;
        qint64 tender = 0;
        for (const Line& line : found->second) {
            total += line.tot_rcvd;
            tender += line.tender;
        }
        EXPECT_EQ(total, payment.amount) << what;
        EXPECT_EQ(tender, payment.tender) << what;
    }

    // Each posting, acknowledged or not, is whole: one line for each parcel, none missing and none twice. Each
    // contract's parcel balances are what its delinquent amount less the down payment and the principal paid leaves.
    for (const auto& [key, lines] : postings) {
        std::set<QString> parcels;
        for (const Line& line : lines)
            parcels.insert(line.parcel_no);
        EXPECT_EQ(int(lines.size()), stored[key.first].second)
            << "payment " << key.second << " of contract " << key.first.toStdString();
        EXPECT_EQ(parcels.size(), lines.size()) << key.first.toStdString();
    }
    for (const auto& [number, lines] : byContract) {
        qint64 left = stored[number].first;
        std::map<QString, qint64> lastBalance;
        for (const Line& line : lines) {
            left -= line.pmnt == 0 ? line.tot_rcvd : line.prin_rcvd;
            lastBalance[line.parcel_no] = line.balance_du;
        }
        qint64 parcelsLeft = 0;
        for (const auto& [parcel, balance] : lastBalance)
            parcelsLeft += balance;
        EXPECT_EQ(parcelsLeft, left) << number.toStdString();
        const auto history = session.db().all(tables::payhist, {"ctl_no = ?", {number}});
        const PaymentSummary summary =
            summarise(history, SummaryShape::complete, Money::fromCents(stored[number].first));
        ASSERT_FALSE(summary.empty());
        EXPECT_EQ(summary.back().sbal.cents(), left) << number.toStdString();
    }
    // And every contract, with payments or without, agrees with its history in every way the ledger check knows.
    for (const auto& [number, delinquent] : stored)
        EXPECT_TRUE(testing::soundLedger(session.db(), number));
}

} // namespace
} // namespace velkor
