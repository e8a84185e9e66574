// Contract entry's speed: a search of the unpaid-tax serial list of 100,000 rows against one plain read of the file,
// whose pairs are taken in the reports' rounds.

#include "bench.h"

#include "entry/unpaid_taxes.h"
#include "store/dbf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>

namespace velkor::bench {
namespace {

constexpr int rows = 100'000;

/// Unpaid-tax files with that many more rows, written once by the sample's script and kept under build/bench.
QString unpaidFiles()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString folder = QDir(bin).absoluteFilePath(QString("../bench/unpaid-%1").arg(rows));
    if (!QFile::exists(folder + "/unpaid.dbf")) {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start("/usr/bin/python3",
                     {QDir(bin).absoluteFilePath("../../tools/sample/unpaid_files.py"), folder, QString::number(rows)});
        if (!script.waitForFinished(900'000) || script.exitCode() != 0)
            throw std::runtime_error("the unpaid-tax files could not be written");
    }
    return folder;
}

/// Runs of each side in a pair.
constexpr int runs = 3;

} // namespace

int unpaidSearchPair(const QString& folder)
{
    const auto read = [&] {
        return timed(1, [&] {
            DbfReader reader(folder + "/unpaid.dbf");
            const int places = int(reader.columns().size());
            while (reader.next()) {
                for (int place = 0; place < places; ++place)
                    (void)reader.value(place);
            }
        });
    };
    const UnpaidTaxFiles files(folder);
    bool found = true;
    const auto search = [&] {
        return timed(1, [&] {
            const auto list = files.serialList();
            found = searchSerialList(list, "OWNER050000", true).found < list.size();
        });
    };
    // A turn of each first, not counted: the first run pays for the allocator's memory that later runs find.
    (void)read();
    (void)search();
    const PairRuns taken = alternate(search, read, runs);
    if (!found) {
        std::fputs("the search of the unpaid-tax list found nothing\n", stderr);
        return 1;
    }
    for (int run = 0; run < runs; ++run)
        std::printf("%f %f\n", taken.baseline[size_t(run)], taken.work[size_t(run)]);
    return 0;
}

Turns unpaidSearchTurns()
{
    // Each pair runs in a process of its own: the search's 100,000 rows take about 90 MB, which, taken in the same
    // process as the reports' rounds, stayed beside them and slowed the reports after.
    return {"reading and searching", "a plain read",
            [folder = unpaidFiles()] {
                QProcess pair;
                pair.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                pair.start(QCoreApplication::applicationFilePath(), {"--unpaid-pair", folder});
                if (!pair.waitForFinished(120'000) || pair.exitStatus() != QProcess::NormalExit || pair.exitCode() != 0)
                    throw std::runtime_error("the unpaid-tax search's pair failed");
                PairRuns taken;
                for (const QByteArray& line : pair.readAllStandardOutput().split('\n')) {
                    const QList<QByteArray> sides = line.split(' ');
                    if (sides.size() != 2)
                        continue;
                    taken.baseline.push_back(sides[0].toDouble());
                    taken.work.push_back(sides[1].toDouble());
                }
                if (taken.work.size() != size_t(runs))
                    throw std::runtime_error("the unpaid-tax search's pair printed no runs");
                return taken;
            },
            runs, Side::fastest};
}

} // namespace velkor::bench
