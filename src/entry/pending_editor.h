#pragma once

#include "documents/contract_documents.h"
#include "engine/working_copy.h"
#include "shell/session.h"

namespace velkor {

/// `cadd`'s rules: completing a stored contract that has no execution date yet, on its working copy.
class PendingEditor {
public:
    PendingEditor(Session& session, WorkingCopy& copy);

    [[nodiscard]] WorkingCopy& copy() { return copy_; }

    /// "Step 2 - Add A Parcel": a parcel of no town yet, "New Property".
    void addParcel();
    /// Refused while the parcel has taxes owed.
    void deleteParcel(size_t parcel);
    /// A cell of the parcel grid changed. The number of a parcel that owes taxes stays as it was.
    void changeParcel(size_t parcel, const Parcel& changed);
    /// Step 3's checks before the taxes owed of the parcel can be entered.
    void checkTaxesOwed(size_t parcel) const;
    [[nodiscard]] std::vector<TaxLine> taxLinesOf(size_t parcel) const;
    /// What the taxes owed screen leaves: the parcel's lines, its total. Refused when a year is there twice.
    void setTaxLines(size_t parcel, std::vector<TaxLine> lines);

    /// Whether this save must ask for the number first: typed numbers, and a contract numbered empty or "0" (only
    /// "0" when leaving).
    [[nodiscard]] bool needsTypedNumber(bool leaving) const;
    /// Saves through csavesum, csavecon, csaveprop and csaveamt, as one transaction. A contract numbered "0" gets the
    /// next number on leaving without typed numbers, and a typed number; its stored rows go with it.
    void save(bool leaving, const std::optional<QString>& typedNumber = std::nullopt);
    [[nodiscard]] bool unsaved() const { return !copy_.con_saved || !copy_.prop_saved || !copy_.amt_saved; }
    /// Whether the payment history holds a line of the contract, so that its terms may not be recalculated.
    [[nodiscard]] bool hasPayments() const;

    /// The agreement, schedule and coupons of the copy, with the schedule built from its terms.
    [[nodiscard]] ContractPapers papers() const;

private:
    Session& session_;
    WorkingCopy& copy_;
};

} // namespace velkor
