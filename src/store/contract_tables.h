#pragma once

#include "store/table.h"

namespace velkor {

/// A row of `contract`.
struct Contract : StoredRow {
    int entry_yr = 0; ///< year of entry
    QString ctl_no;   ///< the contract number, digits
    QString last_name;
    QString first_name;
    QString contact; ///< a second contact person
    QString addr_1;  ///< mailing address
    QString addr_2;
    QString city_town;
    QString state;
    QString zip5;
    QString zip4;
    QString phone;
    QString contact_no; ///< comments and notes
    QDate execution_;   ///< execution date, empty while pending
    QDate p_start_da;   ///< payment start date
    Money tot_del_am;   ///< total delinquent amount
    Money down_p;       ///< down payment
    QDate next_due_d;   ///< next due date
    Money owed_aft_d;   ///< owed after the down payment, the amount financed
    int term_of_ag = 0; ///< term in months
    QString pay_freq;   ///< "Monthly", "Quarterly" or "SemiAnnual"
    int num_p = 0;      ///< number of payments
    Decimal int_rate;   ///< percent a year
    Money payment_am;   ///< the instalment
    bool paid_in_fu = false;
    QDate last_p_dat; ///< date of the last payment
    PaymentNumber last_p_no;
    Money balance_du;
    QString resi_addr; ///< residence address
    QString owner;     ///< "LAST, FIRST"
    Money tax_added;   ///< taxes added after entry
    QDate chgdate;     ///< when they were added
    int offset = 0;    ///< shifts the instalment numbers of NewAmort
    Money orgtot;      ///< tot_del_am at creation
    Money orgdwn;      ///< down_p at creation
    Money orgowd;      ///< owed_aft_d at creation
    QDate default_;    ///< default date, empty while not in default
    bool bankrupt = false;
    bool defer = false;
    QString address_4; ///< an older fourth address line
    QString addr_3;
    QString addr_4;
    bool closed = false;
    bool rdyclose = false; ///< ready to close
    bool adjpmt = false;   ///< the instalment changes after a parcel payoff
    QString wphone;        ///< work phone
    QString business;
    QString email;
    QString pendingId; ///< the wizard entry it came from

    bool operator==(const Contract&) const = default;
};

/// A row of `prop_det`: one parcel of a contract.
struct Parcel : StoredRow {
    QString ctl_no;
    QString parcel_no; ///< tax map number
    QString town_name;
    QString acct_no;
    QString serial_no;
    QString property_a; ///< property address
    Money tot_del_am;   ///< delinquent amount
    Money down_payme;   ///< share of the down payment
    Money owed_after;   ///< owed after it, the weight that splits every payment
    Money payment_am;   ///< share of the instalment
    Money balance_du;
    bool paid_in_fu = false;
    QDate last_p_dat;
    PaymentNumber last_p_no;
    Money tax_added;
    QDate chgdate;
    Money orgtot; ///< tot_del_am when first stored
    Money orgdwn;
    Money orgowd;
    QString pendingId;
    QString userName; ///< who entered it

    bool operator==(const Parcel&) const = default;
};

/// A row of `amtsowed`: what one parcel owes for one tax year.
struct TaxLine : StoredRow {
    Decimal id; ///< set by nothing
    QString ctl_no;
    QString parcel_no;
    int yr_owed = 0; ///< tax year
    Money tax_owed;
    Money int_owed;
    Money other_owed;
    Money tot_by_yr_; ///< the three together
    QString pendingId;
    QString userName;

    bool operator==(const TaxLine&) const = default;
};

/// A row of `payhist`, the ledger of record: one parcel's part of one posting.
struct PaymentLine : StoredRow {
    QString ctl_no;
    QString parcel_no;
    PaymentNumber pmnt;
    QString cash_rcpt_; ///< comment, such as "Timely Payment"
    QDate rcpt_dt;      ///< date paid
    Money prin_rcvd;
    Money int_rcvd;
    Money penalty_la; ///< penalty and late charge
    Money excess;     ///< over or under payment, on a posting's first line only
    Money tot_rcvd;   ///< principal, interest and penalty
    Money balance_du; ///< the parcel's balance after this line
    bool paid_in_fu = false;
    bool n_s_f = false; ///< the payment bounced
    QString paid_by;
    Money check;
    Money cash;
    QString addr_1; ///< the payer's address
    QString addr_2;
    QString addr_3;
    QString addr_4;
    QString check_num;
    QDate entry_date;
    bool sent = false;   ///< written to the payment transaction file
    bool adjust = false; ///< set by nothing
    QString batch;
    QString username;
    bool batclose = false; ///< its batch is closed
    Money ccard;           ///< paid by card

    bool operator==(const PaymentLine&) const = default;
};

/// The copy of a deleted row.
template <class Row>
struct Archived : Row {
    QString reason;
    QString timestamp; ///< when it was deleted, as formatTimestamp writes it
};

struct ArchivedPaymentLine : Archived<PaymentLine> {
    QString address_3;
    QString address_4;
};

/// A row of `pendingContract`: the contract being entered in the wizard, or a saved copy of one.
struct PendingContract : Contract {
    QString userName; ///< who started the entry or saved it last

    bool operator==(const PendingContract&) const = default;
};

/// A row of `chgprop`, an older table of parcel changes that nothing reads.
struct ParcelChange : StoredRow {
    QString ctl_no;
};

/// A row of `contract_old`, an older contract table that only its own data-entry screen reads.
struct OldContract : StoredRow {
    int entry_yr = 0; ///< tax year
    QString ctl_no;
    QString last_name;
    QString first_name;
    QString addr_1;
    QString addr_2;
    QString city_town;
    QString state;
    QString zip5;
    QString phone;
    QDate execution_;
    QDate p_start_da;
    QString pay_freq;
    Money orgtot; ///< delinquent amount at creation
    Money orgowd; ///< owed after the down payment at creation

    bool operator==(const OldContract&) const = default;
};

namespace tables {
extern const Table<Contract> contract;
extern const Table<Parcel> prop_det;
extern const Table<TaxLine> amtsowed;
extern const Table<PaymentLine> payhist;

extern const Table<Contract> dcontract;
extern const Table<Archived<Parcel>> dprop_det;
extern const Table<Archived<TaxLine>> damtsowed;
extern const Table<ArchivedPaymentLine> dpayhist;
extern const Table<PaymentLine> paytrace; ///< one row per deleted payment

/// The entry in the wizard, one for the whole office, and the saved copies of unfinished entries.
extern const Table<PendingContract> pendingContract;
extern const Table<Parcel> pendingPropDet;
extern const Table<TaxLine> pendingAmtsOwed;
extern const Table<PendingContract> pendingContractList;
extern const Table<Parcel> pendingPropDetList;
extern const Table<TaxLine> pendingAmtsOwedList;

extern const Table<Contract> contrace; ///< kept only for its layout
extern const Table<ParcelChange> chgprop;
extern const Table<OldContract> contract_old;
} // namespace tables

} // namespace velkor
