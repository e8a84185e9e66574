/*
 * Turns what a clerk types into either a contract number or a place to start in an ordered list,
 * and picks the colour that shows a contract's state. Owner and address searches only prepare the
 * text for the list, while tax map and number searches look in the database first. The condition
 * offered_ narrows both find and pager, so a number search and the list cover the same contracts.
 */
#include "review/contract_search.h"

namespace velkor {

Where contractsOffered(ContractLoopUse use)
{
    switch (use) {
    case ContractLoopUse::PaidInFull: return {"paid_in_fu = 1", {}};
    // DEFAULT is a reserved word in SQL, so the column's name needs the quotes.
    case ContractLoopUse::RapidPayment: return {"paid_in_fu = 0 AND \"default\" IS NULL", {}};
    case ContractLoopUse::Review: break;
    }
    return {};
}

SearchResult ContractSearch::byOwner(const QString& text) const
{
    return {{}, "owner", text.trimmed().toUpper()};
}

SearchResult ContractSearch::byAddress(const QString& text) const
{
    return {{}, "address", text.trimmed()};
}

// Needs the exact parcel number; when none matches, the result is wholly empty and names no list
// to open.
SearchResult ContractSearch::byTaxMap(const QString& text) const
{
    const auto parcel = db_.first(tables::prop_det, {"parcel_no = ?", {text.trimmed()}});
    if (parcel)
        return {parcel->ctl_no.trimmed(), {}, {}};
    return {{}, {}, {}};
}

// A contract outside offered_ counts as not found, and the typed number is then handed back with
// the "contract" order.
SearchResult ContractSearch::byNumber(const QString& text) const
{
    const QString number = text.trimmed();
    if (find(number))
        return {number, {}, {}};
    return {{}, "contract", number};
}

Pager<Contract> ContractSearch::pager(const QString& tag, bool withDeleted) const
{
    return Pager<Contract>(db_, tables::contract, tag, offered_, withDeleted);
}

std::optional<Contract> ContractSearch::find(const QString& ctl_no) const
{
    if (ctl_no.trimmed().isEmpty())
        return std::nullopt;
    return db_.first(tables::contract, offered_ && Where{"ctl_no = ?", {ctl_no.trimmed()}});
}

// statusColour picks entries by position and returns references to them, so the order must stay as
// it is and the list must outlive the call.
const std::vector<StatusColour>& statusLegend()
{
    static const std::vector<StatusColour> legend{{"- Defaulted", 255, 0, 0},
                                                  {"- Pending", 225, 206, 206},
                                                  {"- Paid in Full", 0, 255, 255},
                                                  {"- Bankrupt", 0, 255, 0},
                                                  {"- Active", 221, 221, 255}};
    return legend;
}

// The order of the tests decides when several apply: a defaulted contract that is also paid in
// full shows as defaulted, and one without an execution date is pending even if marked bankrupt.
const StatusColour& statusColour(const Contract& contract)
{
    const auto& legend = statusLegend();
    if (contract.default_.isValid())
        return legend[0];
    if (!contract.execution_.isValid())
        return legend[1];
    if (contract.paid_in_fu)
        return legend[2];
    if (contract.bankrupt)
        return legend[3];
    return legend[4];
}

} // namespace velkor
