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
[[nodiscard]] std::vector<Measure> entryMeasures();
[[nodiscard]] std::vector<Measure> paymentMeasures();
[[nodiscard]] std::vector<Measure> adminMeasures();
[[nodiscard]] std::vector<Measure> reportMeasures();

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

/// The work and its baseline, each in milliseconds, taken by turns: one ratio per pair. Prints the medians of both.
[[nodiscard]] std::vector<double> byTurns(const QString& what, const std::function<double()>& work,
                                          const QString& baselineIs, const std::function<double()>& baseline,
                                          int pairs = pairsOfTurns);

/// Saves every report of a sample office of 200 contracts as `<caption>.pdf` in the folder, or the refusal's message
/// as `<caption>.txt`, so that what the reports print can be compared before and after a change.
void saveReports(const QString& folder);

/// Handles the runs of this program that a measure starts as processes of their own; false for any other.
bool runAsChild(int argc, char* argv[], int& exitCode);

} // namespace velkor::bench
