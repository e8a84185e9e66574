/*
 * Binds the columns of the stored tables to the members of their row structs, and defines each
 * table as a constant with its name, column widths and tags. Column lists that several tables
 * share are templates over the row type; archiveOf and pendingContractColumns take such a list and
 * append what their tables have in addition. The order within a list matters, because
 * Database::select reads the values by position. The constants are built from top to bottom when
 * the program starts, so a list that a table uses has to stand above that table.
 */
#include "store/contract_tables.h"

namespace velkor::tables {
namespace {

// Shared by contract, dcontract, contrace, pendingContract and pendingContractList, so an entry
// added here changes all five. The template is needed because a list is typed by its row:
// PendingContract inherits these members but needs a BoundColumns of its own.
template <class Row>
BoundColumns<Row> contractColumns()
{
    // Database::select takes recno from place 0 and the deletion mark from place 1, so entry_yr is
    // read from place 2 and ctl_no from place 3. The column default is bound to default_ because
    // default is a C++ keyword.
    return {
        {"entry_yr", &Row::entry_yr, 10},
        {"ctl_no", &Row::ctl_no, 10, Blanks::BothEnds},
        {"last_name", &Row::last_name, 50},
        {"first_name", &Row::first_name, 50},
        {"contact", &Row::contact, 30},
        {"addr_1", &Row::addr_1, 50},
        {"addr_2", &Row::addr_2, 50},
        {"city_town", &Row::city_town, 50},
        {"state", &Row::state, 2},
        {"zip5", &Row::zip5, 5},
        {"zip4", &Row::zip4, 4},
        {"phone", &Row::phone, 12},
        {"contact_no", &Row::contact_no},
        {"execution_", &Row::execution_},
        {"p_start_da", &Row::p_start_da},
        {"tot_del_am", &Row::tot_del_am, 20},
        {"down_p", &Row::down_p, 20},
        {"next_due_d", &Row::next_due_d},
        {"owed_aft_d", &Row::owed_aft_d, 20},
        {"term_of_ag", &Row::term_of_ag, 10},
        {"pay_freq", &Row::pay_freq, 10},
        {"num_p", &Row::num_p, 10},
        {"int_rate", &Row::int_rate, 10},
        {"payment_am", &Row::payment_am, 10},
        {"paid_in_fu", &Row::paid_in_fu},
        {"last_p_dat", &Row::last_p_dat},
        {"last_p_no", &Row::last_p_no, 10},
        {"balance_du", &Row::balance_du, 20},
        {"resi_addr", &Row::resi_addr, 120},
        {"owner", &Row::owner, 30},
        {"tax_added", &Row::tax_added, 20},
        {"chgdate", &Row::chgdate},
        {"offset", &Row::offset, 3},
        {"orgtot", &Row::orgtot, 10},
        {"orgdwn", &Row::orgdwn, 10},
        {"orgowd", &Row::orgowd, 10},
        {"default", &Row::default_},
        {"bankrupt", &Row::bankrupt},
        {"defer", &Row::defer},
        {"address_4", &Row::address_4, 50},
        {"addr_3", &Row::addr_3, 50},
        {"addr_4", &Row::addr_4, 50},
        {"closed", &Row::closed},
        {"rdyclose", &Row::rdyclose},
        {"adjpmt", &Row::adjpmt},
        {"wphone", &Row::wphone, 12},
        {"business", &Row::business, 30},
        {"email", &Row::email, 75},
        {"pendingId", &Row::pendingId, 14},
    };
}

// Shared by prop_det, dprop_det, pendingPropDet and pendingPropDetList. Some amounts have other
// names than in a contract: down_p is down_payme here, and owed_aft_d is owed_after, so code that
// carries them over must pair them by hand.
template <class Row>
BoundColumns<Row> parcelColumns()
{
    return {
        {"ctl_no", &Row::ctl_no, 10, Blanks::BothEnds},
        {"parcel_no", &Row::parcel_no, 30},
        {"town_name", &Row::town_name, 40},
        {"acct_no", &Row::acct_no, 20},
        {"serial_no", &Row::serial_no, 20},
        {"property_a", &Row::property_a, 50},
        {"tot_del_am", &Row::tot_del_am, 20},
        {"down_payme", &Row::down_payme, 20},
        {"owed_after", &Row::owed_after, 20},
        {"payment_am", &Row::payment_am, 10},
        {"balance_du", &Row::balance_du, 20},
        {"paid_in_fu", &Row::paid_in_fu},
        {"last_p_dat", &Row::last_p_dat},
        {"last_p_no", &Row::last_p_no, 10},
        {"tax_added", &Row::tax_added, 20},
        {"chgdate", &Row::chgdate},
        {"orgtot", &Row::orgtot, 10},
        {"orgdwn", &Row::orgdwn, 10},
        {"orgowd", &Row::orgowd, 10},
        {"pendingId", &Row::pendingId, 14},
        {"userName", &Row::userName, 30},
    };
}

// Shared by amtsowed, damtsowed and the two pending tables of tax lines.
template <class Row>
BoundColumns<Row> taxColumns()
{
    // tot_by_yr_ is bound as a plain stored column, so code that changes tax_owed, int_owed or
    // other_owed has to store the new sum too: 100.00, 12.50 and 5.00 make 117.50.
    return {
        {"id", &Row::id, 20},
        {"ctl_no", &Row::ctl_no, 10, Blanks::BothEnds},
        {"parcel_no", &Row::parcel_no, 30},
        {"yr_owed", &Row::yr_owed, 4},
        {"tax_owed", &Row::tax_owed, 20},
        {"int_owed", &Row::int_owed, 20},
        {"other_owed", &Row::other_owed, 20},
        {"tot_by_yr_", &Row::tot_by_yr_, 20},
        {"pendingId", &Row::pendingId, 14},
        {"userName", &Row::userName, 30},
    };
}

// Shared by payhist, paytrace and dpayhist, which adds columns of its own after these.
template <class Row>
BoundColumns<Row> paymentColumns()
{
    // The payer's addr_1 to addr_3 are 40 wide, against 50 in a contract. In a table created with
    // these widths, a line of 45 characters copied from a contract loses its last five.
    return {
        {"ctl_no", &Row::ctl_no, 10, Blanks::BothEnds},
        {"parcel_no", &Row::parcel_no, 30},
        {"pmnt", &Row::pmnt, 20},
        {"cash_rcpt_", &Row::cash_rcpt_, 30},
        {"rcpt_dt", &Row::rcpt_dt},
        {"prin_rcvd", &Row::prin_rcvd, 20},
        {"int_rcvd", &Row::int_rcvd, 20},
        {"penalty_la", &Row::penalty_la, 20},
        {"excess", &Row::excess, 20},
        {"tot_rcvd", &Row::tot_rcvd, 20},
        {"balance_du", &Row::balance_du, 20},
        {"paid_in_fu", &Row::paid_in_fu},
        {"n_s_f", &Row::n_s_f},
        {"paid_by", &Row::paid_by, 40},
        {"check", &Row::check, 10},
        {"cash", &Row::cash, 10},
        {"addr_1", &Row::addr_1, 40},
        {"addr_2", &Row::addr_2, 40},
        {"addr_3", &Row::addr_3, 40},
        {"addr_4", &Row::addr_4, 50},
        {"check_num", &Row::check_num, 10},
        {"entry_date", &Row::entry_date},
        {"sent", &Row::sent},
        {"adjust", &Row::adjust},
        {"batch", &Row::batch, 20},
        {"username", &Row::username, 10},
        {"batclose", &Row::batclose},
        {"ccard", &Row::ccard, 10},
    };
}

BoundColumns<PendingContract> pendingContractColumns()
{
    auto columns = contractColumns<PendingContract>();
    // Goes last so that the columns shared with contract keep the same places in both lists.
    columns.emplace_back("userName", &PendingContract::userName, 30);
    return columns;
}

// Takes the list by value and extends that copy. The table's own columns go in before reason and
// timestamp; without any, only those two are added. The ten tax columns thus become twelve, and
// select reads reason from place 12 and timestamp from place 13.
template <class Row>
BoundColumns<Row> archiveOf(BoundColumns<Row> columns, const BoundColumns<Row>& own = {})
{
    columns.insert(columns.end(), own.begin(), own.end());
    columns.emplace_back("reason", &Row::reason, 60);
    columns.emplace_back("timestamp", &Row::timestamp, 14);
    return columns;
}

/// The keys that order a date as its text MM/DD/YYYY would, and DD/YYYY then MM.
QStringList monthFirst(const QString& date)
{
    // The offsets fit a date held as YYYY-MM-DD. 2024-03-15 gives the keys 03-15 and 2024, so it
    // sorts after 2025-02-20, whose first key is 02-20.
    return {"substr(" + date + ", 6)", "substr(" + date + ", 1, 4)"};
}

QStringList dayFirst(const QString& date)
{
    // 2024-03-15 gives the keys 15 and 2024-03, so days come first, then the year and month
    // together.
    return {"substr(" + date + ", 9)", "substr(" + date + ", 1, 7)"};
}

// Both payhist and paytrace start from these, so the vector has to be defined above them. In upay
// the helper's two keys are spliced in, which makes five: contract, trimmed parcel, month with
// day, year, number. In conpay, SQLite drops the remainder when it divides integers, so an integer
// pmnt of 1249 gives 12 and 1250 gives 13.
const std::vector<Tag> paymentTags{
    {"contract", {"ctl_no"}},
    {"rcpt_dt", {"rcpt_dt"}},
    {"pmnt", {"pmnt"}},
    {"upay", QStringList{"ctl_no", "trim(parcel_no)"} << monthFirst("rcpt_dt") << "pmnt"},
    {"conpay", {"ctl_no", "(pmnt + 50) / 100"}},
    {"ctl_pay", QStringList{"ctl_no"} << dayFirst("rcpt_dt")},
    {"batch", {"batch"}},
};

} // namespace

// The header's extern declarations give these constants external linkage although they are const.
// Constants in other source files must not use them while being initialised themselves, since C++
// fixes no order between files.
const Table<Contract> contract("contract", contractColumns<Contract>(),
                               {
                                   {"owner", {"owner"}},
                                   {"contract", {"ctl_no"}},
                                   {"entry_yr", {"entry_yr"}},
                                   {"dentry_yr", {"entry_yr DESC"}},
                                   {"next_due_d", {"next_due_d"}},
                                   {"next_due_n", monthFirst("next_due_d") << "last_name"},
                                   {"address", {"addr_1"}},
                               });

// ctl_no is stored without blanks at either end, but parcel_no is not declared that way. The uprop
// tag therefore trims it, so that "12-1" and "12-1 " count as the same parcel of a contract.
const Table<Parcel> prop_det("prop_det", parcelColumns<Parcel>(),
                             {
                                 {"street", {"property_a"}},
                                 {"printkey", {"parcel_no"}},
                                 {"contract", {"ctl_no"}},
                                 {"parcel_no", {"parcel_no"}},
                                 {"uprop", {"ctl_no", "trim(parcel_no)"}},
                                 {"town_name", {"town_name"}},
                             });

// uamt and parcyr both use the year and the trimmed parcel, in opposite order: uamt goes through a
// contract year by year, parcyr through a parcel's years whatever the contract.
const Table<TaxLine> amtsowed("amtsowed", taxColumns<TaxLine>(),
                              {
                                  {"contract", {"ctl_no"}, true},
                                  {"uamt", {"ctl_no", "yr_owed", "trim(parcel_no)"}},
                                  {"parcyr", {"trim(parcel_no)", "yr_owed"}},
                                  {"parc", {"parcel_no"}},
                              });

// `ctl_pmnt` finds a payment's lines by its contract and number, as corrections and repairs look them up.
const Table<PaymentLine> payhist("payhist", paymentColumns<PaymentLine>(), [] {
    // Works on a copy, so that the added tag does not reach paytrace, which takes paymentTags as
    // they are.
    std::vector<Tag> tags = paymentTags;
    tags.push_back({"ctl_pmnt", {"ctl_no", "pmnt"}});
    return tags;
}());

// Holds plain Contract rows, so it has no reason or timestamp column, unlike the three tables that
// follow.
const Table<Contract> dcontract("dcontract", contractColumns<Contract>());
const Table<Archived<Parcel>> dprop_det("dprop_det", archiveOf(parcelColumns<Archived<Parcel>>()));
const Table<Archived<TaxLine>> damtsowed("damtsowed", archiveOf(taxColumns<Archived<TaxLine>>()));
// address_3 and address_4 are columns besides the addr_3 and addr_4 of the shared list, and a
// value stored under one name is not found under the other.
const Table<ArchivedPaymentLine> dpayhist("dpayhist", archiveOf(paymentColumns<ArchivedPaymentLine>(),
                                                                {{"address_3", &ArchivedPaymentLine::address_3, 50},
                                                                 {"address_4", &ArchivedPaymentLine::address_4, 50}}));
const Table<PaymentLine> paytrace("paytrace", paymentColumns<PaymentLine>(), paymentTags);

// These three have the same columns as their List counterparts below, so a row can be copied from
// one to the other unchanged. Only the List tables have a tag on pendingId.
const Table<PendingContract> pendingContract("pendingContract", pendingContractColumns());
const Table<Parcel> pendingPropDet("pendingPropDet", parcelColumns<Parcel>());
const Table<TaxLine> pendingAmtsOwed("pendingAmtsOwed", taxColumns<TaxLine>());
const Table<PendingContract> pendingContractList("pendingContractList", pendingContractColumns(),
                                                 {{"pendingId", {"pendingId"}}});
const Table<Parcel> pendingPropDetList("pendingPropDetList", parcelColumns<Parcel>(), {{"pendingId", {"pendingId"}}});
const Table<TaxLine> pendingAmtsOwedList("pendingAmtsOwedList", taxColumns<TaxLine>(), {{"pendingId", {"pendingId"}}});

const Table<Contract> contrace("contrace", contractColumns<Contract>());
const Table<ParcelChange> chgprop("chgprop", {{"ctl_no", &ParcelChange::ctl_no, 10, Blanks::BothEnds}});
// Lists its columns itself, since OldContract lacks members such as contact that contractColumns
// refers to. Widths differ as well: addresses have 20 characters instead of 50, and pay_freq has
// 20 instead of 10.
const Table<OldContract> contract_old("contract_old", {
                                                          {"entry_yr", &OldContract::entry_yr, 10},
                                                          {"ctl_no", &OldContract::ctl_no, 10, Blanks::BothEnds},
                                                          {"last_name", &OldContract::last_name, 50},
                                                          {"first_name", &OldContract::first_name, 50},
                                                          {"addr_1", &OldContract::addr_1, 20},
                                                          {"addr_2", &OldContract::addr_2, 20},
                                                          {"city_town", &OldContract::city_town, 20},
                                                          {"state", &OldContract::state, 2},
                                                          {"zip5", &OldContract::zip5, 5},
                                                          {"phone", &OldContract::phone, 12},
                                                          {"execution_", &OldContract::execution_},
                                                          {"p_start_da", &OldContract::p_start_da},
                                                          {"pay_freq", &OldContract::pay_freq, 20},
                                                          {"orgtot", &OldContract::orgtot, 10},
                                                          {"orgowd", &OldContract::orgowd, 10},
                                                      });

} // namespace velkor::tables
