#pragma once

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "review/contract_search.h"
#include "shell/screens/desk.h"

namespace velkor {

/// What the find dialog and the pick list answer.
struct FoundContract {
    enum class Left {
        Chosen,   ///< `contract_num` names the contract chosen
        QuitList, ///< the pick list's "Quit Look-Up"
        Returned, ///< the find dialog's "Return to Previous Screen": the loop ends
    };
    Left left = Left::Returned;
    QString contract_num;
};

/// `cbrowse`: the contracts offered, in one order, coloured by status, from a place in that order.
class ContractListScreen : public Screen {
public:
    ContractListScreen(Desk desk, const ContractSearch& search, const SearchResult& from);

    [[nodiscard]] const FoundContract& found() const { return found_; }

private:
    void list(bool withDeleted);

    const ContractSearch& search_;
    SearchResult from_;
    FoundContract found_{FoundContract::Left::QuitList, {}};
    Grid<Contract>* contracts_;
};

/// `cbrowse2`: the parcels of all contracts by tax map number, which nothing opens.
class ParcelListScreen : public Screen {
public:
    explicit ParcelListScreen(Desk desk);

    /// The parcel chosen; none after "Quit Look-Up".
    [[nodiscard]] const std::optional<Parcel>& found() const { return found_; }

private:
    std::optional<Parcel> found_;
    Grid<Parcel>* parcels_;
};

/// `csearch`: a contract by owner, address, tax map number or contract number.
class FindContractScreen : public Screen {
public:
    FindContractScreen(Desk desk, const ContractSearch& search, const QString& browse_title = "Find a Contract");

    [[nodiscard]] const FoundContract& found() const { return found_; }

private:
    void searched(const SearchResult& result);

    Desk desk_;
    const ContractSearch& search_;
    FoundContract found_;
};

/// Opens the pick list where a search left the clerk, or answers the contract it found.
[[nodiscard]] FoundContract pickContract(Desk desk, const ContractSearch& search, const SearchResult& result);

} // namespace velkor
