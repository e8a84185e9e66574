#pragma once

#include "shell/session.h"

#include <QStringList>

// What `contract-setup set` stores: the installation's settings and secrets, the columns of the common settings
// record that the program's settings screens change, and the folders and names of the workstation's record.
namespace velkor {

/// The lines of --help that list every name `set` knows, each with what it is for.
[[nodiscard]] QStringList settingsHelp();

/// Stores the value under the name, checked as its kind requires, and answers what the person is told.
/// A Refusal, changing nothing, for an unknown name or a value of the wrong form.
[[nodiscard]] QString storeNamedSetting(Session& session, const QString& name, const QString& value);

} // namespace velkor
