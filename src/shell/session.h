#pragma once

#include "base/clock.h"
#include "platform/folders.h"
#include "shell/towns.h"
#include "store/office_tables.h"

#include <QCoreApplication>

namespace velkor {

struct Privileges {
    bool lsystemadmin = false; ///< also stands in for payments, reports and backups
    bool lpayments = false;
    bool lreports = false;
    bool lloaddata = false; ///< may back up
    bool lreadonly = false;
    bool lsetup = false;
    bool lmodpass = false;

    /// Everything but read-only.
    [[nodiscard]] static Privileges full() { return {true, true, true, true, false, true, true}; }

    bool operator==(const Privileges&) const = default;
};

/// Whether one of `ccommon`'s feature switches is on.
[[nodiscard]] inline bool isOn(const QString& featureSwitch)
{
    return featureSwitch == "Y";
}

/// One run of the program on one workstation: its folders, its databases and who is working.
class Session {
public:
    /// Opens the start folder's workstation record and takes the folders from it.
    explicit Session(const QString& startFolder);

    /// Opens the data folder's database. False when there is none, or it has no common settings.
    [[nodiscard]] bool openOffice();
    [[nodiscard]] Database& db();
    [[nodiscard]] Database& workstationDb() { return workstationDb_; }

    // Read afresh at every call, since another screen or workstation may have changed them.
    [[nodiscard]] Workstation workstation();
    [[nodiscard]] CommonSettings common();
    [[nodiscard]] Profile profile() { return Profile(common().county); }
    /// The row of the user who logged in; without a log-in, that of the first user by name.
    [[nodiscard]] User userRecord();

    /// A user who holds "Read Only" and not system administration changes no contract, payment or batch.
    [[nodiscard]] bool mayChangeData() const { return !privileges.lreadonly || privileges.lsystemadmin; }
    /// Refuses such a user. Every rule that stores one of those calls it first.
    void requireRightToChange() const;

    Folders folders;
    /// The folder of the program's own files, which only an administrator may change: the running program's.
    QString programFiles = QCoreApplication::applicationDirPath();
    Clock clock;
    QString the_user;  ///< in capitals, stamped on what the user stores; empty under the debug marker
    QString vusername; ///< as stored in `partlist`; empty when nobody logged in
    qint64 userRecno = 0;
    Privileges privileges;
    QDate date_paid_var; ///< the main menu's "Payment Date"
    bool debugging = false;
    std::vector<Town> towns;

private:
    Database workstationDb_;
    std::optional<Database> db_;
};

} // namespace velkor
