#pragma once

#include "store/contract_tables.h"
#include "store/pager.h"

namespace velkor {

/// The three ways the main menu goes through contracts, each over its own contracts.
enum class ContractLoopUse {
    Review,       ///< every contract
    PaidInFull,   ///< those paid in full
    RapidPayment, ///< those neither paid in full nor in default
};

/// The contracts that a use offers.
[[nodiscard]] Where contractsOffered(ContractLoopUse use);

/// Where a search left the clerk: on one contract, or at a place in the pick list.
struct SearchResult {
    QString chosen; ///< the contract number found; empty when the pick list is to open
    QString tag;    ///< the pick list's order
    Value from;     ///< its first row: the first key at or after this; none for the first row
};

/// The find dialog's searches, `csearch`, over the contracts that the calling loop offers.
class ContractSearch {
public:
    ContractSearch(Database& db, Where offered) : db_(db), offered_(std::move(offered)) {}

    /// The owner typed, in capitals: always the pick list, at that owner or the next.
    [[nodiscard]] SearchResult byOwner(const QString& text) const;
    /// The address as typed, letter case counting: always the pick list.
    [[nodiscard]] SearchResult byAddress(const QString& text) const;
    /// A parcel's tax map number: its contract, or the pick list from its first row. A contract outside those
    /// offered is chosen all the same, and the loop does not find it.
    [[nodiscard]] SearchResult byTaxMap(const QString& text) const;
    /// The contract of that number exactly, or the pick list at the next number in text order.
    [[nodiscard]] SearchResult byNumber(const QString& text) const;

    /// The pick list's rows in an order, read as they are scrolled to.
    [[nodiscard]] Pager<Contract> pager(const QString& tag, bool withDeleted) const;
    /// The offered contract of that number, if it is still there.
    [[nodiscard]] std::optional<Contract> find(const QString& ctl_no) const;

private:
    Database& db_;
    Where offered_;
};

/// A contract's status colour in the pick list: defaulted, pending, paid in full, bankrupt or active.
struct StatusColour {
    QString legend;
    int red;
    int green;
    int blue;
};
[[nodiscard]] const StatusColour& statusColour(const Contract& contract);
[[nodiscard]] const std::vector<StatusColour>& statusLegend();

} // namespace velkor
