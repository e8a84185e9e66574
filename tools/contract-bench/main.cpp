// Prints one line per measure, "name ratio limit", the ratio being the median of the pairs of turns, with the lowest
// and highest pair's after it; then its figures. Fails when a median exceeds its limit.

#include "bench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <iostream>

namespace velkor::bench {

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

double timed(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

PairRuns alternate(const std::function<double()>& work, const std::function<double()>& baseline, int runs)
{
    // The runs alternate, so that a moment's load elsewhere on the machine falls on one run of each side, which
    // their medians, or the fastest, then leave out.
    PairRuns taken;
    for (int run = 0; run < runs; ++run) {
        taken.baseline.push_back(baseline());
        taken.work.push_back(work());
    }
    return taken;
}

Turns::Turns(QString what, std::function<double()> work, QString baselineIs, std::function<double()> baseline, int runs,
             Side side)
    : Turns(
        std::move(what), std::move(baselineIs),
        [work = std::move(work), baseline = std::move(baseline), runs, warm = false]() mutable {
            if (!warm) {
                // A turn of each first, not counted: the first run of anything pays for caches and memory that
                // later runs find.
                (void)baseline();
                (void)work();
                warm = true;
            }
            return alternate(work, baseline, runs);
        },
        runs, side)
{
}

Turns::Turns(QString what, QString baselineIs, std::function<PairRuns()> pair, int runs, Side side)
    : what_(std::move(what)), baselineIs_(std::move(baselineIs)), pair_(std::move(pair)), runs_(runs), side_(side)
{
}

void Turns::takePair()
{
    const PairRuns taken = pair_();
    const auto sideOf = [this](const std::vector<double>& runs) {
        return side_ == Side::fastest ? std::ranges::min(runs) : median(runs);
    };
    baselineTimes_.push_back(sideOf(taken.baseline));
    workTimes_.push_back(sideOf(taken.work));
}

std::vector<double> Turns::ratios() const
{
    std::vector<double> ratios;
    for (size_t pair = 0; pair < workTimes_.size(); ++pair)
        ratios.push_back(workTimes_[pair] / baselineTimes_[pair]);
    std::cout << "  " << what_.toStdString() << ": " << median(workTimes_) << " ms; " << baselineIs_.toStdString()
              << ": " << median(baselineTimes_) << " ms (medians of " << workTimes_.size() << " pairs";
    if (runs_ > 1)
        std::cout << (side_ == Side::fastest ? ", each side the fastest of " : " of ") << runs_ << " runs"
                  << (side_ == Side::fastest ? "" : " each");
    std::cout << ")\n";
    return ratios;
}

std::vector<double> byTurns(const QString& what, const std::function<double()>& work, const QString& baselineIs,
                            const std::function<double()>& baseline, int pairs, int runs, Side side)
{
    Turns turns(what, work, baselineIs, baseline, runs, side);
    for (int pair = 0; pair < pairs; ++pair)
        turns.takePair();
    return turns.ratios();
}

QString sampleOffice(int contracts)
{
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString("../bench/office-%1").arg(contracts));
    if (!QFile::exists(folder + "/clocal/workstation.db")) {
        QDir(folder).removeRecursively();
        QProcess sample;
        sample.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sample.start(QCoreApplication::applicationDirPath() + "/contract-sample",
                     {folder, "--contracts", QString::number(contracts), "--seed", "7", "--today", "2026-12-29"});
        if (!sample.waitForFinished(600'000) || sample.exitCode() != 0)
            throw std::runtime_error("contract-sample could not make the office " + folder.toStdString());
    }
    return folder;
}

} // namespace velkor::bench

namespace {

/// Takes the measures whose names begin with `only` and prints a line for each; false when a median passes its limit.
bool takeMeasures(const std::vector<velkor::bench::Measure>& measures, const QString& only)
{
    using namespace velkor::bench;
    bool withinLimits = true;
    for (const Measure& measure : measures) {
        if (!measure.name.startsWith(only))
            continue;
        const std::vector<double> ratios = measure.ratios();
        const double ratio = median(ratios);
        const auto [lowest, highest] = std::ranges::minmax(ratios);
        const auto figure = [](double value) { return QString::number(value, 'f', 2).toStdString(); };
        std::cout << measure.name.toStdString() << ' ' << figure(ratio) << ' ' << measure.limit;
        if (ratios.size() > 1)
            std::cout << "  (lowest " << figure(lowest) << ", highest " << figure(highest) << ", " << ratios.size()
                      << " pairs)";
        std::cout << '\n' << std::flush;
        withinLimits = withinLimits && ratio <= measure.limit;
    }
    return withinLimits;
}

/// The measures taken in rounds, in a process of their own: what the measures before them leave in this one (the
/// freed room of a pick list among 20,000 contracts, say) then lies neither in the reports' peak memory nor in the
/// allocator their runs find. Its lines go straight to this one's output.
bool takeRoundsApart(const QString& only)
{
    QProcess rounds;
    rounds.setProcessChannelMode(QProcess::ForwardedChannels);
    rounds.start(QCoreApplication::applicationFilePath(), {"--rounds", only});
    if (!rounds.waitForFinished(-1) || rounds.exitStatus() != QProcess::NormalExit || rounds.exitCode() > 1)
        throw std::runtime_error("the measures in rounds broke off");
    return rounds.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace velkor::bench;
    try {
        int exitCode = 0;
        if (runAsChild(argc, argv, exitCode))
            return exitCode;
        QApplication application(argc, argv);
        if (argc == 3 && argv[1] == std::string_view("--save-reports")) {
            saveReports(QString::fromLocal8Bit(argv[2]));
            return 0;
        }
        if (argc == 3 && argv[1] == std::string_view("--rounds")) {
            const QString only = QString::fromLocal8Bit(argv[2]);
            return takeMeasures(roundsMeasures(only), only) ? 0 : 1;
        }
        std::vector<Measure> measures = startUpMeasures();
        std::ranges::move(engineMeasures(), std::back_inserter(measures));
        std::ranges::move(paymentMeasures(), std::back_inserter(measures));
        std::ranges::move(adminMeasures(), std::back_inserter(measures));
        // A word given picks the measures whose names begin with it.
        const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
        const bool withinLimits = takeMeasures(measures, only);
        return takeRoundsApart(only) && withinLimits ? 0 : 1;
    } catch (const std::exception& failure) {
        std::cerr << "contract-bench: " << failure.what() << '\n';
        return 2;
    }
}
