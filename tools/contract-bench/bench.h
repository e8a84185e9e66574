#pragma once

#include "shell/session.h"
#include "shell/users.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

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

/// Handles the runs of this program that a measure starts as processes of their own; false for any other.
bool runAsChild(int argc, char* argv[], int& exitCode);

} // namespace velkor::bench
