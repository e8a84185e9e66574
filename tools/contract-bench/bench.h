#pragma once

#include <QString>

#include <functional>
#include <vector>

// The program's speed, each measure as a ratio to a baseline measured in the same run.
namespace velkor::bench {

struct Measure {
    QString name;
    double limit;
    std::function<double()> ratio; ///< prints its own figures on further lines, indented
};

/// The measures of each part of the program.
[[nodiscard]] std::vector<Measure> startUpMeasures();
[[nodiscard]] std::vector<Measure> engineMeasures();
[[nodiscard]] std::vector<Measure> entryMeasures();

/// The start folder of a sample office of that many contracts, made once and kept under build/bench.
[[nodiscard]] QString sampleOffice(int contracts);

/// The median of some milliseconds.
[[nodiscard]] double median(std::vector<double> values);
/// Milliseconds that one run of the work takes, as the median of that many runs.
[[nodiscard]] double timed(int runs, const std::function<void()>& work);

/// Handles the runs of this program that a measure starts as processes of their own; false for any other.
bool runAsChild(int argc, char* argv[], int& exitCode);

} // namespace velkor::bench
