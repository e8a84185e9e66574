#pragma once

#include "documents/contract_documents.h"
#include "engine/schedule.h"
#include "entry/unpaid_taxes.h"
#include "platform/held_file.h"
#include "shell/session.h"

namespace velkor {

/// The contract being entered in the new-contract wizard: one live entry for the whole office, kept in
/// `pendingContract`, `pendingPropDet` and `pendingAmtsOwed`, so that it outlives the screen. Every change is written
/// through at once. Copies of unfinished entries are kept in the three list tables under their `pendingId`.
class PendingEntry {
public:
    /// Holds the wizard for this workstation. Refused, naming who has it, while another workstation has it open.
    [[nodiscard]] static HeldFile holdWizard(Session& session);

    /// Prepares the pending and list tables, gives an office without an entry a fresh one, and an entry without an
    /// id its id.
    explicit PendingEntry(Session& session);

    [[nodiscard]] const PendingContract& contract() const { return contract_; }
    [[nodiscard]] const std::vector<Parcel>& parcels() const { return parcels_; }
    [[nodiscard]] const std::vector<TaxLine>& taxes() const { return taxes_; }
    [[nodiscard]] const QString& pendingId() const { return contract_.pendingId; }

    /// The owner page, as the update routine copies it: text without the blanks around it, `owner` made of the
    /// names, the dates, rate and frequency, and the amounts at creation equal to the review figures.
    void setOwner(const PendingContract& fields);

    // Steps: "Owner and Contract Information", "Add Parcels and Taxes Owed", "Review Details and Calculate
    // Payments", "Print Reports and Add Contract". Only these ticks say whether a step is complete.
    std::array<bool, 4> complete{};
    /// Whether the entry on screen has been added as a contract (`gbAddedContract`).
    [[nodiscard]] bool added() const { return added_; }
    /// "Add Contract" may be pressed.
    [[nodiscard]] bool mayAdd() const { return complete[0] && complete[1] && complete[2] && !added_; }

    // Owner page

    /// 12, 24, 36, 48, 60, or 99 for "Custom", or a typed term; the number of payments follows.
    void setTerm(int months);
    /// "Monthly", "Quarterly" or "SemiAnnual"; the number of payments follows.
    void setFrequency(const QString& frequency);
    /// Tiverane's start date follows the execution date: the last day of the following month.
    void setExecutionDate(QDate date);
    void setStartDate(QDate date);
    void setRate(Decimal rate);
    /// The months times the payments a year, over 12, the fraction dropped; one less for Carrowdale.
    [[nodiscard]] int paymentsFor(int months, const QString& frequency) const;
    /// The frequency the owner page shows: Carrowdale's is always quarterly.
    [[nodiscard]] QString shownFrequency() const;

    // Parcel page

    void addParcel(const QString& parcel_no, const QString& town_name, const QString& acct_no, const QString& serial_no,
                   const QString& property_a);
    /// Removes the parcel and exactly its own tax lines.
    void removeParcel(size_t parcel);
    void addTaxLine(size_t parcel, int yr_owed, Money tax_owed, Money int_owed, Money other_owed);
    /// The tax line of that place in `taxes()`.
    void removeTaxLine(size_t line);
    /// Places in `taxes()` of the lines that belong to the parcel.
    [[nodiscard]] std::vector<size_t> linesOf(size_t parcel) const;

    struct Totals {
        Money tot_del_am;
        Money down_payme;
        Money owed_after;
        Money payment_am;
    };
    [[nodiscard]] Totals totals() const;

    // Review page

    struct Review {
        QString owner;
        QString contact;
        QString terms;
        QString parcels;
        Money tax;
        Money interest;
        Money other;
        Money total;
    };
    /// The overview; the delinquent amount becomes the total of the tax lines listed in it, and once a down payment
    /// is set the balance due follows, so that no instalment is reckoned on a balance that has gone stale.
    Review review();
    /// Leaving "Down Payment:": the balance due is what is left of the delinquent amount; a negative down payment
    /// leaves all of it.
    void setDown(Money down);
    /// "Set 25% Down".
    void setDownByPercent();
    [[nodiscard]] QString downCaption() const;
    /// `addcontractcalculatepayments`: shares the down payment, gives each parcel its instalment and the contract its
    /// instalment from the schedule. False when there is nothing to finance, which changes nothing.
    bool calculatePayments();
    /// The schedule of the last computation.
    [[nodiscard]] const Schedule& amort() const { return amort_; }
    [[nodiscard]] Terms terms() const;

    // Saved work

    struct Saved {
        QString first_name;
        QString last_name;
        QString userName;
        QString pendingId;
    };
    /// "Save Work": replaces this entry's copy in the lists.
    void saveWork();
    /// The saved entries with a first name, in the order in which they were last saved.
    [[nodiscard]] std::vector<Saved> savedWork();
    /// "Show Saved Work": the saved entry replaces the one pending, which is discarded.
    void resume(const QString& pendingId);
    void deleteSaved(const QString& pendingId);
    /// Also those that the list does not show.
    void deleteAllSaved();
    /// "Reset Work": a fresh entry with a new id; the saved work stays.
    void reset();

    /// A new entry from a parcel of the unpaid-tax files: its owner, the years it owes with tax or interest, the
    /// office's share down and the payments worked out. The owner page takes `owner`. False when it owes nothing.
    bool import(const UnpaidParcel& parcel, const ImportedOwner& owner, const QString& parcel_no,
                const QString& town_name);

    // Adding

    /// Stores the entry as contract `number`, with its parcels and taxes, and removes its saved copy: all in one
    /// transaction, so that nothing is half-stored. Refused when a contract has a number of the same value.
    void add(const QString& number);

    /// What the agreement, schedule and coupons print, with the schedule built afresh from the entry's terms.
    [[nodiscard]] ContractPapers papers() const;

private:
    enum class Occasion { NewTable, EmptyTable, Reset };
    [[nodiscard]] PendingContract freshContract(Occasion occasion) const;
    [[nodiscard]] QString newPendingId() const;
    void load();
    void store();
    void removeSavedCopy(const QString& pendingId);
    void storeAs(const QString& number);

    Session& session_;
    CommonSettings office_;
    PendingContract contract_;
    std::vector<Parcel> parcels_;
    std::vector<TaxLine> taxes_;
    Schedule amort_;
    bool added_ = false;
};

/// The frequency's code on the review page: 12, 4 or 2 payments a year.
[[nodiscard]] int frequencyCode(const QString& pay_freq);
/// "Monthly", "Quarterly" or "SemiAnnual" for 12, 4 and 2; monthly for any other.
[[nodiscard]] QString frequencyName(int perYear);

} // namespace velkor
