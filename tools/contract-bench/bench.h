#pragma once

#include "shell/session.h"
#include "shell/users.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// The program's speed, each measure as a ratio to a baseline of its own, the two timed by turns so that both see the
// same machine: a build beside the bench slows both alike.
namespace velkor::bench {

struct Measure {
    QString name;
    double limit;
    /// One ratio per pair of turns; prints its own figures on further lines, indented.
    std::function<std::vector<double>()> ratios;
};

/// How many pairs of turns a measure takes at least.
constexpr int pairsOfTurns = 7;

/// The measures of each part of the program.
[[nodiscard]] std::vector<Measure> startUpMeasures();
[[nodiscard]] std::vector<Measure> engineMeasures();
[[nodiscard]] std::vector<Measure> paymentMeasures();
[[nodiscard]] std::vector<Measure> adminMeasures();
/// Posting's, the unpaid-tax search's, the past-due selection's and the reports' measures; those whose names begin
/// with `only` take their pairs in rounds, one pair of each in turn. The bench takes them in a process of their own.
[[nodiscard]] std::vector<Measure> roundsMeasures(const QString& only);

/// The start folder of a sample office of that many contracts, made once and kept under build/bench.
[[nodiscard]] QString sampleOffice(int contracts);

/// A copy of a sample office, so that what the bench posts stays out of the kept one.
class OfficeCopy {
public:
    explicit OfficeCopy(const QString& original)
    {
        for (const QString folder : {"clocal", "cdata"}) {
            QDir().mkpath(folder_.filePath(folder));
            for (const QString& file : QDir(original + '/' + folder).entryList(QDir::Files))
                QFile::copy(original + '/' + folder + '/' + file, folder_.filePath(folder + '/' + file));
        }
        session_ = std::make_unique<Session>(folder_.path());
        if (!session_->openOffice() || !enterWithoutLogIn(*session_))
            throw std::runtime_error("the copy of the sample office cannot be opened");
    }

    [[nodiscard]] Session& session() { return *session_; }
    [[nodiscard]] QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Session> session_;
};

/// The median of some milliseconds.
[[nodiscard]] double median(std::vector<double> values);
/// Milliseconds that one run of the work takes, as the median of that many runs.
[[nodiscard]] double timed(int runs, const std::function<void()>& work);

/// What a side of a pair makes of its runs: their median, or the fastest, for a side whose runs a moment's load
/// elsewhere can only slow.
enum class Side { median, fastest };

/// The runs of one pair, each side's in milliseconds.
struct PairRuns {
    std::vector<double> work;
    std::vector<double> baseline;
};

/// That many runs of the work and of its baseline, one of each in turn, the baseline first.
[[nodiscard]] PairRuns alternate(const std::function<double()>& work, const std::function<double()>& baseline,
                                 int runs);

/// The work and its baseline, each in milliseconds, taken by turns, a pair at a time. A pair takes that many runs of
/// each side, one of each in turn, and its ratio is the work's median (or fastest) run over the baseline's.
class Turns {
public:
    /// Before the first pair, a turn of each that is not counted.
    Turns(QString what, std::function<double()> work, QString baselineIs, std::function<double()> baseline,
          int runs = 1, Side side = Side::median);
    /// Each pair's runs taken whole, as by a process of their own: such a pair leaves out a first turn itself.
    Turns(QString what, QString baselineIs, std::function<PairRuns()> pair, int runs, Side side);

    /// Takes one more pair.
    void takePair();
    /// One ratio per pair taken. Prints the medians of both sides.
    [[nodiscard]] std::vector<double> ratios() const;

private:
    QString what_;
    QString baselineIs_;
    std::function<PairRuns()> pair_;
    int runs_;
    Side side_;
    std::vector<double> workTimes_;
    std::vector<double> baselineTimes_;
};

/// A payment posted over three parcels by turns with a bare durable commit of its rows, for the rounds.
[[nodiscard]] Turns postingTurns();
/// A search of the unpaid-tax serial list by turns with a plain read of its file, for the rounds.
[[nodiscard]] Turns unpaidSearchTurns();

/// That many pairs of the work and its baseline, taken one after another.
[[nodiscard]] std::vector<double> byTurns(const QString& what, const std::function<double()>& work,
                                          const QString& baselineIs, const std::function<double()>& baseline,
                                          int pairs = pairsOfTurns, int runs = 1, Side side = Side::median);

/// Saves every report of a sample office of 200 contracts as `<caption>.pdf` in the folder, or the refusal's message
/// as `<caption>.txt`, so that what the reports print can be compared before and after a change.
void saveReports(const QString& folder);

/// Handles the runs of this program that a measure starts as processes of their own; false for any other.
bool runAsChild(int argc, char* argv[], int& exitCode);
/// The unpaid-tax search's pair in a process of its own, over the files in the folder: prints each run of the plain
/// read and of the search as a line "read search".
int unpaidSearchPair(const QString& folder);

} // namespace velkor::bench
