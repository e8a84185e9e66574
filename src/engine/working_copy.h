#pragma once

#include "store/contract_tables.h"

namespace velkor {

class Database;

/// The contract in hand: `temp_con`, `temp_prop` and `temp_amt`. Screens read and change only these copies; the save
/// routines write them back. Each copy remembers what it was when loaded or last saved, so that a save writes only
/// what was changed here and leaves alone what another workstation or screen changed meanwhile.
class WorkingCopy {
public:
    enum class TaxOrder { None, ByYear, ByParcelThenYear };

    WorkingCopy() = default;
    /// A copy of a contract that is not stored, such as the worksheet's.
    explicit WorkingCopy(Contract contract, std::vector<Parcel> parcels = {});

    /// The stored contract of that number, with its parcels in stored order and, if asked, its taxes owed.
    /// Nothing when no contract has the number.
    [[nodiscard]] static std::optional<WorkingCopy> load(Database& db, const QString& ctl_no,
                                                         TaxOrder taxes = TaxOrder::None);

    /// Reads the contract's taxes owed into `temp_amt`, remembered as stored, for a copy loaded without them.
    void loadTaxes(Database& db, TaxOrder order);

    Contract temp_con;
    std::vector<Parcel> temp_prop;
    std::vector<TaxLine> temp_amt;

    // Whether the copies hold edits not yet saved; the editing screens clear them.
    bool con_saved = true;
    bool prop_saved = true;
    bool amt_saved = true;

    /// The contract's number without blanks, as every key holds it.
    [[nodiscard]] QString the_contract() const { return temp_con.ctl_no.trimmed(); }

    /// `csavesum`: the contract's totals from its parcels, paid in full or not. Changes only the copy.
    void csavesum();
    /// `csavecon`: stores the contract row and its `owner`. A contract that is no longer stored is an error.
    void csavecon(Database& db);
    /// `csaveprop`: stores the parcels; a new one gets its amounts at creation, a removed one is deleted.
    void csaveprop(Database& db);
    /// `csaveamt`: stores the taxes owed the same way.
    void csaveamt(Database& db);

    /// The routines above, in that order, as one transaction.
    struct Parts {
        bool sum = false;
        bool contract = false;
        bool parcels = false;
        bool taxes = false;
    };
    void save(Database& db, Parts parts);

    /// A change of the contract row that was stored by itself, such as Change Status makes: the copy takes it and
    /// remembers it as stored, so that a later save writes it again only when it is changed again.
    void changedInStore(const std::function<void(Contract&)>& change);

private:
    Contract storedContract_;
    std::vector<Parcel> storedParcels_;
    std::vector<TaxLine> storedTaxes_;
};

/// "DOE, JANE": trimmed last name, comma, blank, trimmed first name, cut to the column.
[[nodiscard]] QString ownerName(const QString& last_name, const QString& first_name);

/// The contract's taxes owed, of one parcel when one is named, in the order given.
[[nodiscard]] std::vector<TaxLine> taxesOf(Database& db, const QString& ctl_no,
                                           const std::optional<QString>& parcel_no = std::nullopt,
                                           const QString& order = "recno");

} // namespace velkor
