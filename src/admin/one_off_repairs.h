#pragma once

#include "shell/session.h"

// Repairs written for one state of one office's data, which no screen opens. Each is run by
// `contract-setup repair DIR NAME VALUE...`, takes every value it needs as an argument, runs in one transaction and
// answers how many rows it changed.
namespace velkor {

struct OneOffRepair {
    QString name;
    QStringList arguments; ///< what each value is, for the usage text
    QString meaning;
    /// Whether the repair asks before it changes anything; the caller asks it.
    QString question;
    std::function<int(Session&, const QStringList& values)> run;
    QString questionTitle{};
    /// What the caller shows while the repair runs, if anything.
    QString busy{};
    /// What the repair tells when it is done, given how many rows it changed; without it the caller tells the count.
    std::function<QString(int changed)> told{};
};

[[nodiscard]] const std::vector<OneOffRepair>& oneOffRepairs();

/// The repair of that name, with its values read and checked, run. A wrong value or count is refused.
int runOneOffRepair(Session& session, const QString& name, const QStringList& values);

} // namespace velkor
