/*
 * Applies the entry rules to a working copy while a pending contract is completed. Edits change
 * memory and clear a saved flag; the database is written only in save(). Taxes go from
 * checkTaxesOwed() through taxLinesOf() to setTaxLines(), which replaces a parcel's lines and its
 * total. save() settles the contract number first and then passes it to all rows.
 */
#include "entry/pending_editor.h"

#include "engine/posting.h"
#include "entry/contract_numbers.h"

namespace velkor {

PendingEditor::PendingEditor(Session& session, WorkingCopy& copy) : session_(session), copy_(copy) {}

void PendingEditor::addParcel()
{
    copy_.temp_prop.push_back({.ctl_no = copy_.the_contract(), .property_a = "New Property"});
    copy_.prop_saved = false;
}

void PendingEditor::deleteParcel(size_t parcel)
{
    const Parcel& row = copy_.temp_prop.at(parcel);
    if (std::ranges::any_of(copy_.temp_amt, [&](const TaxLine& line) { return line.parcel_no == row.parcel_no; }))
        throw Refusal("You must delete the taxes owed for this property before you can delete the property", "Velkor",
                      Icon::Information);
    copy_.temp_prop.erase(copy_.temp_prop.begin() + qsizetype(parcel));
    copy_.prop_saved = false;
}

void PendingEditor::changeParcel(size_t parcel, const Parcel& changed)
{
    Parcel& row = copy_.temp_prop.at(parcel);
    // Tax lines find their parcel by this number, so changing it would cut them off from the
    // parcel.
    if (changed.parcel_no != row.parcel_no && !row.tot_del_am.isZero())
        throw Refusal("You cannot change the parcel number if there are taxes owed. Delete the taxes owed then you "
                      "may change the parcel number.",
                      "Velkor", Icon::Stop);
    row = changed;
    copy_.prop_saved = false;
}

void PendingEditor::checkTaxesOwed(size_t parcel) const
{
    const Parcel& row = copy_.temp_prop.at(parcel);
    if (row.town_name.trimmed().isEmpty())
        throw Refusal("You must select a town name for this parcel, before you can continue.", {}, Icon::None);
    if (row.parcel_no.trimmed().isEmpty())
        throw Refusal("Please highlight a record with a valid parcel number", "Velkor.", Icon::Information);
}

std::vector<TaxLine> PendingEditor::taxLinesOf(size_t parcel) const
{
    // The lines are copies; edits to them reach the working copy only through setTaxLines().
    std::vector<TaxLine> lines;
    const QString id = copy_.temp_prop.at(parcel).parcel_no.trimmed();
    for (const TaxLine& line : copy_.temp_amt) {
        if (line.parcel_no.trimmed() == id)
            lines.push_back(line);
    }
    return lines;
}

void PendingEditor::setTaxLines(size_t parcel, std::vector<TaxLine> lines)
{
    std::map<int, int> years;
    // The whole list is checked before the working copy is touched, so a refusal changes nothing
    // there. A second line for 2021 raises that year's count to 2 and is refused.
    for (TaxLine& line : lines) {
        line.tot_by_yr_ = line.tax_owed + line.int_owed + line.other_owed;
        if (++years[line.yr_owed] > 1)
            throw Refusal("It appears that you have two records with the same year entered.  This is not allowed.  "
                          "Please go back and change or delete one of the duplicate lines.",
                          "Velkor", Icon::Stop);
    }
    Parcel& row = copy_.temp_prop.at(parcel);
    const QString id = row.parcel_no.trimmed();
    // The parcel's old lines are replaced as a whole, so a line left out of the list is gone. A
    // line that kept its recno and year is updated by the next save; one with another year has a
    // new key and is stored as a new row.
    std::erase_if(copy_.temp_amt, [&](const TaxLine& line) { return line.parcel_no.trimmed() == id; });
    for (TaxLine& line : lines) {
        line.ctl_no = copy_.the_contract();
        line.parcel_no = row.parcel_no;
        copy_.temp_amt.push_back(line);
    }
    row.tot_del_am = sum(lines, &TaxLine::tot_by_yr_);
    copy_.amt_saved = false;
}

bool PendingEditor::needsTypedNumber(bool leaving) const
{
    const QString number = copy_.the_contract();
    // "0" asks for a number in both cases, an empty number only while the screen stays open.
    return isOn(session_.common().switch01) && (number == "0" || (!leaving && number.isEmpty()));
}

void PendingEditor::save(bool leaving, const std::optional<QString>& typedNumber)
{
    session_.requireRightToChange();
    if (copy_.temp_con.last_name.trimmed().isEmpty())
        throw Refusal("Please enter a last name for the owner of the contract", "Velkor", Icon::Stop);
    Database& db = session_.db();
    QString number = copy_.the_contract();
    if (typedNumber) {
        number = typedContractNumber(*typedNumber);
        // Typing the contract's own number again is allowed; it would otherwise be found in use by
        // the contract itself.
        if (number != copy_.the_contract() && contractNumberInUse(db, number))
            throw Refusal("This contract number is already in use. Please enter a different number.",
                          "Contract Number In Use", Icon::Stop);
    } else if (leaving && number == "0" && !isOn(session_.common().switch01)) {
        // This commits on its own before the copy is saved, so the number stays used up even if
        // the save then fails.
        number = GetNewContractNumber(db);
    }
    const WorkingCopy before = copy_;
    // A new number changes the key of the parcels and tax lines, so their old rows are deleted and
    // new ones are inserted under the new number.
    copy_.temp_con.ctl_no = number;
    for (Parcel& parcel : copy_.temp_prop)
        parcel.ctl_no = number;
    for (TaxLine& line : copy_.temp_amt)
        line.ctl_no = number;
    try {
        copy_.save(db, {.sum = true, .contract = true, .parcels = true, .taxes = true});
    } catch (...) {
        // WorkingCopy::save() restores the copy as it received it, already renumbered. This second
        // restore brings back the old number too.
        copy_ = before;
        throw;
    }
}

bool PendingEditor::hasPayments() const
{
    return hasHistory(session_.db(), copy_.the_contract());
}

ContractPapers PendingEditor::papers() const
{
    return contractPapers(session_.common(), copy_, session_.clock.today());
}

} // namespace velkor
