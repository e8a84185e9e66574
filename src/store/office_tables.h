#pragma once

#include "store/database.h"

namespace velkor {

/// The one row of `ccommon`: what is the same for every workstation.
struct CommonSettings : StoredRow {
    QString county;     ///< names the customer, and so the Profile
    QString countyname; ///< the organisation as it is printed
    QString address_1;
    QString address_2;
    QString address_3;
    QString countyphon;
    QString phoneline2; ///< fax or second phone
    QString contract;   ///< the last contract number issued
    QString upctrl;     ///< the program version the data was last used with
    QString switch01;   ///< "Y" for typed contract numbers
    QString switch02;   ///< "Y" keeps all three payment kinds enabled
    QString switch03;   ///< tested by nothing
    QString switch04;   ///< "Y" for payment batches
    QString switch20;   ///< "Y" for user log-in
    Decimal rate;       ///< default interest, percent a year
    Money bad_check;
    QString let_name1; ///< names and titles on letters, the first being the default signer
    QString let_title1;
    QString let_name2;
    QString let_title2;
    QString let_name3;
    QString let_title3;
    QString let_title4;
    QString let_name4;
    QString let_name5;
    QString let_name6;
    QDate date_paid;
    QString mailto1;
    QString mailto2;
    QString mailto3;
    QString mailto4;
    QString mailto5;
    QString mailto6;
    QString mailto7;
    Decimal downpamt;   ///< down payment, in percent
    Money undlimit;     ///< largest shortfall that interest absorbs
    Money ovrlimit;     ///< largest excess that interest absorbs
    Decimal penalty;    ///< a fraction to some readers, a percentage to others
    int penaltyday = 0; ///< day of the month, or days of grace

    bool operator==(const CommonSettings&) const = default;
};

/// A row of `partlist`.
struct User : StoredRow {
    QString username;
    QString a_password; ///< a salted hash, or plain text in older data
    QDate passdate;     ///< when the password was set
    bool sysadmin = false;
    bool payments = false;
    bool reports = false;
    bool readonly = false;
    bool modpass = false; ///< may modify passwords, and cannot be deleted
    bool setup = false;
    bool p20 = false;      ///< may add contracts
    bool loaddata = false; ///< may back up
    QString mybatch;       ///< the current payment batch

    bool operator==(const User&) const = default;
};

/// A row of `batches`: an open payment batch of one user.
struct OpenBatch : StoredRow {
    QString batch;
    QString username;

    bool operator==(const OpenBatch&) const = default;
};

/// A row of `errorlog`.
struct LoggedError : StoredRow {
    QDate the_date;
    QString the_time;
    QString prog_name;
    QString line_numbe;
    QString a_message;

    bool operator==(const LoggedError&) const = default;
};

/// A row of `swis`.
struct Municipality : StoredRow {
    QString county_nm;
    int swis_code = 0;  ///< municipal code
    QString cty_twn_nm; ///< town or city
    QString town;       ///< the unpaid-tax program's short town code

    bool operator==(const Municipality&) const = default;
};

/// A row of `rtftemplates`: the default rich text for one template key.
struct AgreementTemplate : StoredRow {
    QString county;
    QString template_;

    bool operator==(const AgreementTemplate&) const = default;
};

/// A row of `clist`.
struct ListedContract : StoredRow {
    qint64 ctl_no = 0;
    QDate cdate;

    bool operator==(const ListedContract&) const = default;
};

/// A row of `glcode`: one of the office's four general-ledger account codes.
struct LedgerCode : StoredRow {
    int id = 0;     ///< 1 principal, 2 interest, 3 refund, 4 penalty
    QString desc;   ///< written once, read by nothing
    QString glcode; ///< the account code

    bool operator==(const LedgerCode&) const = default;
};

/// A row of `settings`: an address, a key or a hash, set with contract-setup.
struct Setting : StoredRow {
    QString name;
    QString value;

    bool operator==(const Setting&) const = default;
};

/// The one row of `cetupfil`: this workstation's folders and names.
struct Workstation : StoredRow {
    QString data_dir;
    QString prog_dir;
    QString local_dir;
    QString county_dir;
    QString town_name; ///< the site's name
    QString station;
    QString ws_type;    ///< "PUBACCESS" on a public-access workstation
    QString mybatch;    ///< an older batch name that nothing reads
    QString unpaid_dir; ///< the unpaid-tax program's data
    QString taxbfile;   ///< read by nothing

    bool operator==(const Workstation&) const = default;
};

/// The one row of `screen`: the main window as it was at the last quit.
struct WindowState : StoredRow {
    int state = 0; ///< 0 normal, 1 minimised, 2 maximised
    int width = 0;
    int height = 0;
    int top = 0;
    int left = 0;

    bool operator==(const WindowState&) const = default;
};

namespace tables {
extern const Table<CommonSettings> ccommon;
extern const Table<User> partlist;
extern const Table<OpenBatch> batches;
extern const Table<LoggedError> errorlog;
extern const Table<Municipality> swis;
extern const Table<AgreementTemplate> rtftemplates;
extern const Table<ListedContract> clist;
extern const Table<LedgerCode> glcode;
extern const Table<Setting> settings;
extern const Table<Workstation> cetupfil;
extern const Table<WindowState> screen;
} // namespace tables

/// The tables of the data folder's contract.db.
[[nodiscard]] Database::Catalog officeCatalog();
/// The tables of clocal/workstation.db.
[[nodiscard]] Database::Catalog workstationCatalog();

} // namespace velkor
