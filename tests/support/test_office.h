#pragma once

#include "engine/posting.h"
#include "shell/session.h"

#include <QTemporaryDir>

namespace velkor::testing {

/// A newly installed office in a temporary folder, with its session open, the user MASTER working and today fixed.
class TestOffice {
public:
    explicit TestOffice(const QString& county = "LARKMOOR COUNTY", QDate today = QDate(2026, 3, 10));

    [[nodiscard]] Session& session() { return *session_; }
    [[nodiscard]] Database& db() { return session_->db(); }
    [[nodiscard]] const QString& folder() const { return folder_; }
    [[nodiscard]] CommonSettings common() { return session_->common(); }
    void setCommon(const Assignments& assignments);

    /// Stores an executed contract whose parcels owe these amounts after a down payment of nothing, and loads it.
    WorkingCopy contractOwing(const std::vector<Money>& owedAfter, const QString& ctl_no = "1001");
    /// Marks a parcel of the stored contract and of the copy paid in full.
    void markPaid(WorkingCopy& copy, size_t parcel);

    /// A second workstation of the office: its own session and connection to the same data folder, same day.
    [[nodiscard]] std::unique_ptr<Session> anotherWorkstation();

    /// The history lines of a contract in stored order.
    [[nodiscard]] std::vector<PaymentLine> lines(const QString& ctl_no = "1001");

private:
    QTemporaryDir temporary_;
    QString folder_;
    std::unique_ptr<Session> session_;
};

} // namespace velkor::testing
